// Comment removal: "/* */" and "//" comments go, double quotes protect what they enclose.
// The map it keeps says where line breaks went with the comments and where a comment that
// never ends began, so that lines can still be counted as the user wrote them.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "script/StopPoll.h"

// `breaks` line breaks were removed in front of `offset` of the text comment removal made.
struct RemovedBreaks {
  size_t offset;
  size_t breaks;
};
using RemovedBreakList = std::vector<RemovedBreaks>;

struct CommentMap {
  RemovedBreakList removed;
  // A "/*" without "*/": where it stood in the text given and where the kept text lost it
  // (its end). npos when every comment ends.
  size_t openCommentSource = std::string::npos;
  size_t openCommentKept = std::string::npos;
};

// A line break is CR, LF or CR LF. Counts those that begin in `text`, where `before` is the
// character in front of it (so an LF after a CR counts as part of the CR's break).
size_t CountLineBreaks(std::string_view text, char before = '\0');

// The text without its comments. A long text polls `stop` on the way.
std::string StripComments(std::string_view text, const StopPoll& stop = StopPoll(),
                          CommentMap* map = nullptr);
