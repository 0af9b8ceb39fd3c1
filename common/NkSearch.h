// Searching texts with 1-based positions. Every search answers a position, 0 for "not found"
// (also when the start lies beyond the end) and -1 when it refuses its arguments.
#pragma once

#include <string_view>

#include "common/NkStrings.h"

// Letter case is ignored the way the ANSI code page folds it.
int FindTextFrom(std::string_view text, std::string_view sought, int start);
int FindCharInSet(std::string_view text, const CharSet& set, int start);
int CountCharsInSet(std::string_view text, const CharSet& set);
