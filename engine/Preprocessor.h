// Comment removal and the two directives, "#define" and "#include". Directives are carried
// out by the interpreter when its scan reaches them; this file only reads them.
#pragma once

#include <string>
#include <string_view>

#include "common/NkStrings.h"
#include "engine/StopRequest.h"

// The text without its "/* */" and "//" comments; double quotes protect what they enclose.
// A long text polls `stop` on the way.
std::string StripComments(std::string_view text, const StopPoll& stop = StopPoll());

struct Directive {
  enum Kind { Ignored, Define, Include } kind = Ignored;
  std::string name;   // the variable, or the include file name without its quotes
  std::string value;  // "#define" only, stored exactly as written
};

// Reads one directive line (from its "#" up to the line break).
Directive ParseDirective(std::string_view line, const PathProbe& isPath);
