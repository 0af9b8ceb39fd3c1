// How the INI wrapper reads numbers and truth values out of a profile string. Kept apart
// from the Windows calls so the rules can be checked on any machine.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

// Leading blanks, then either an optional sign and decimal digits that fit 32 bits, or a
// hexadecimal number of at most 8 digits introduced by "$", "x", "X", "0x" or "0X" (no sign,
// taken as the 32 bits). Nothing may follow the digits. Anything else has no value.
std::optional<int32_t> ParseIniInteger(std::string_view text);

// A truth value is on when the lowest eight bits of its number are not all zero.
inline bool IniBoolFromInteger(int32_t value) { return (value & 0xFF) != 0; }
