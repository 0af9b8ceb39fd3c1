// Any text must come back from the calculator as an answer: no crash, no hang, no undefined
// behaviour, and a failure must leave the value alone.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/NkCalc.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // The first byte picks the locale separator, so both kinds of number text get exercised.
  char separator = '.';
  if (size > 0) {
    separator = (data[0] & 1U) != 0 ? ',' : '.';
    ++data;
    --size;
  }
  const std::string text(reinterpret_cast<const char*>(data), size);
  constexpr long double sentinel = -7.25L;
  long double value = sentinel;
  if (!CalcExpression(text, &value, separator) && !(value == sentinel)) std::abort();
  return 0;
}
