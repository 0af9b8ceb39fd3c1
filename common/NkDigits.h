// The digit tests and values every reader of numbers and every colourer uses: ASCII digits
// only, whatever the locale says.
#pragma once

inline bool IsDecimalDigit(char c) { return c >= '0' && c <= '9'; }

// 0 to 15 for a hexadecimal digit of either case, -1 for anything else.
inline int HexDigitValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

inline bool IsHexDigit(char c) { return HexDigitValue(c) >= 0; }
