#include "common/NkIniValues.h"

#include "common/NkConvert.h"

// Settings read numbers as every text of the system that names a number does.
std::optional<int32_t> ParseIniInteger(std::string_view text) {
  int32_t value = 0;
  if (!TextToInt32(text, &value)) return std::nullopt;
  return value;
}
