// The library's single 32-bit pseudo-random generator: a full-period linear congruential
// generator whose state lives as long as the library is loaded.
#pragma once

#include <cstdint>

class Random {
 public:
  void Seed(uint32_t seed) { state_ = seed; }
  uint32_t Next() {
    state_ = state_ * 134775813u + 1u;
    return state_;
  }
  // Uniform in 0 .. range-1 (range read as unsigned 32-bit): the upper half of the product.
  uint32_t Below(uint32_t range) {
    return static_cast<uint32_t>((static_cast<uint64_t>(Next()) * range) >> 32);
  }

 private:
  uint32_t state_ = 0;
};
