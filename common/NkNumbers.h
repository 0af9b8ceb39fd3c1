// Small number helpers: bit tests, binary and zero-padded decimal text.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// Bit numbers run from 0 to 63 and digit counts from 0 to 255; others are a range error.
bool IsBitSet(int bit, int64_t value);

// Two's complement for negative values: 64 digits beginning with 1.
std::string IntToBin(int minDigits, int64_t value);

// Characters other than 0 and 1 are skipped; bits beyond 64 are shifted out without notice.
int64_t BinToInt64(std::string_view text);

// The pad characters go after the sign; the sign does not count as a digit.
std::string IntToStrPad(int minDigits, char padChar, int64_t value);

std::string RepeatChar(char c, int count);
int32_t Choose(int32_t a, int32_t b, bool flag);
