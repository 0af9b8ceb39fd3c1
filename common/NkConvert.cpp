/*
 * Converts text to a 32-bit integer in two branches: a prefixed hexadecimal number taken as raw
 * bits, or a signed decimal checked against the int32 range.
 */
#include "common/NkConvert.h"
#include "common/NkDigits.h"

bool TextToInt32(std::string_view text, int32_t* value) {
  size_t pos = 0;
  while (pos < text.size() && (text[pos] == ' ' || text[pos] == '\t')) ++pos;
  std::string_view rest = text.substr(pos);
  size_t prefix = 0;
  if (!rest.empty() && (rest[0] == '$' || rest[0] == 'x' || rest[0] == 'X'))
    prefix = 1;
  else if (rest.size() >= 2 && rest[0] == '0' && (rest[1] == 'x' || rest[1] == 'X'))
    prefix = 2;
  if (prefix > 0) {
    std::string_view digits = rest.substr(prefix);
    // Eight hex digits fit the uint32, so "$FFFFFFFF" yields -1 through the cast.
    if (digits.empty() || digits.size() > 8) return false;
    uint32_t bits = 0;
    for (char c : digits) {
      const int d = HexDigitValue(c);
      if (d < 0) return false;
      bits = bits * 16 + static_cast<uint32_t>(d);
    }
    if (value) *value = static_cast<int32_t>(bits);
    return true;
  }
  bool negative = false;
  // A sign is only accepted before decimal digits; "-$1" fails at the "$".
  if (!rest.empty() && (rest[0] == '+' || rest[0] == '-')) {
    negative = rest[0] == '-';
    rest.remove_prefix(1);
  }
  if (rest.empty()) return false;
  int64_t magnitude = 0;
  for (char c : rest) {
    if (c < '0' || c > '9') return false;
    magnitude = magnitude * 10 + (c - '0');
    // Stopping at 2147483648 keeps the int64 from overflowing on long digit strings and still
    // admits -2147483648.
    if (magnitude > 2147483648LL) return false;
  }
  if (!negative && magnitude > 2147483647LL) return false;
  if (value) *value = static_cast<int32_t>(negative ? -magnitude : magnitude);
  return true;
}
