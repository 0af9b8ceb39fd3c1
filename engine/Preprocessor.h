// Comment removal and the two directives, "#define" and "#include". Directives are carried
// out by the interpreter when its scan reaches them; this file only reads them.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "common/NkStrings.h"
#include "engine/SourceMap.h"
#include "engine/StopRequest.h"

// The text without its "/* */" and "//" comments; double quotes protect what they enclose.
// A long text polls `stop` on the way. `removed`, when given, learns where line breaks went
// with the comments, so that lines can still be counted as the user wrote them.
std::string StripComments(std::string_view text, const StopPoll& stop = StopPoll(),
                          RemovedBreakList* removed = nullptr);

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
