// The directives "#define", "#include" and "#line": one directive line read into what it
// asks for. Carrying them out is the business of whoever reads the script.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "common/NkStrings.h"

struct Directive {
  enum Kind { Ignored, Define, Include, Line } kind = Ignored;
  // The variable, or the include file name without its quotes, or the name "#line" gives
  // the script (as in #line 1 "backup.kvs"), without its quotes.
  std::string name;
  std::string value;  // "#define" only, stored exactly as written
  int32_t line = 0;   // "#line" only: what the next line counts as, from 1 on
};

// Reads one directive line (from its "#" up to the line break).
Directive ParseDirective(std::string_view line, const PathProbe& isPath);
