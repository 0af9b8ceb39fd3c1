// The standard text-to-integer conversion of settings and command lists: leading blanks
// (spaces and tabs),
// then an optional sign and decimal digits, or a hexadecimal number of at most 8 digits
// after "$", "x", "X", "0x" or "0X" taken as the 32 bits of the integer. Nothing may follow.
#pragma once

#include <cstdint>
#include <string_view>

// False (value untouched) for anything else, an empty text and values that do not fit.
bool TextToInt32(std::string_view text, int32_t* value);
