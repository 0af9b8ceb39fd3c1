// A stop asked for from outside (the host's stop entry for a run, the editor's flag for a
// check), as long work looks at it. Work that may take long polls the request between its
// steps and, once a stop is asked for, leaves by throwing RunStopped, which a run takes as
// its quiet end.
#pragma once

#include <atomic>
#include <cstdint>

// Not a script error: it shows no message and ends every text of the run.
struct RunStopped {};

class StopPoll {
 public:
  StopPoll() = default;
  explicit StopPoll(const std::atomic<bool>* requested) : requested_(requested) {}
  // A flag another module sets (non-zero: stop).
  explicit StopPoll(const std::atomic<int32_t>* flag) : flag_(flag) {}

  bool Requested() const {
    return (requested_ != nullptr && requested_->load(std::memory_order_relaxed)) ||
           (flag_ != nullptr && flag_->load(std::memory_order_relaxed) != 0);
  }
  void operator()() const {
    if (Requested()) throw RunStopped();
  }

 private:
  const std::atomic<bool>* requested_ = nullptr;
  const std::atomic<int32_t>* flag_ = nullptr;
};
