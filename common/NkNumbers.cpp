/*
 * Bit, binary and padded decimal text helpers for scripts; out-of-range bit numbers and digit
 * counts raise the range error.
 */
#include "common/NkNumbers.h"

#include "common/NkScriptError.h"

namespace {
void CheckDigitCount(int minDigits) {
  if (minDigits < 0 || minDigits > 255) throw Errors::Range();
}
}  // namespace

bool IsBitSet(int bit, int64_t value) {
  if (bit < 0 || bit > 63) throw Errors::Range();
  // The shift is done on the unsigned copy, giving the two's-complement bit pattern.
  return ((static_cast<uint64_t>(value) >> bit) & 1U) != 0;
}

std::string IntToBin(int minDigits, int64_t value) {
  CheckDigitCount(minDigits);
  std::string digits;
  for (int bit = 63; bit >= 0; --bit) digits.push_back(IsBitSet(bit, value) ? '1' : '0');
  const size_t firstOne = digits.find('1');
  // Leading zeros go, but for zero the last digit stays, so 0 gives "0"; IntToBin(4, 5) pads "101"
  // to "0101".
  digits.erase(0, firstOne == std::string::npos ? digits.size() - 1 : firstOne);
  if (digits.size() < static_cast<size_t>(minDigits))
    digits.insert(0, static_cast<size_t>(minDigits) - digits.size(), '0');
  return digits;
}

int64_t BinToInt64(std::string_view text) {
  uint64_t value = 0;
  for (char c : text) {
    if (c == '0')
      value <<= 1;
    else if (c == '1')
      value = (value << 1) | 1U;
  }
  return static_cast<int64_t>(value);
}

std::string IntToStrPad(int minDigits, char padChar, int64_t value) {
  CheckDigitCount(minDigits);
  std::string digits = std::to_string(value);
  const bool negative = value < 0;
  // Dropping the '-' from to_string avoids negating, so INT64_MIN pads without overflow.
  if (negative) digits.erase(0, 1);
  if (digits.size() < static_cast<size_t>(minDigits))
    digits.insert(0, RepeatChar(padChar, minDigits - static_cast<int>(digits.size())));
  return negative ? "-" + digits : digits;
}

std::string RepeatChar(char c, int count) {
  // Zero or negative counts give an empty string.
  return count <= 0 ? std::string() : std::string(static_cast<size_t>(count), c);
}

int32_t Choose(int32_t a, int32_t b, bool flag) { return flag ? b : a; }
