#include "script/Comments.h"

size_t CountLineBreaks(std::string_view text, char before) {
  size_t breaks = 0;
  char previous = before;
  for (char c : text) {
    if (c == '\r' || (c == '\n' && previous != '\r')) ++breaks;
    previous = c;
  }
  return breaks;
}

namespace {

// The breaks inside the comment [begin, end), and one more when its removal makes a CR and an
// LF meet, which then count as one break where the user wrote two.
void NoteRemovedBreaks(std::string_view text, size_t begin, size_t end, const std::string& kept,
                       RemovedBreakList& removed) {
  size_t breaks = CountLineBreaks(text.substr(begin, end - begin));
  if (end < text.size() && text[end] == '\n' && !kept.empty() && kept.back() == '\r') ++breaks;
  if (breaks == 0) return;
  if (!removed.empty() && removed.back().offset == kept.size())
    removed.back().breaks += breaks;
  else
    removed.push_back({kept.size(), breaks});
}

}  // namespace

// One pass that copies what is not a comment; deleting a comment and looking again at the
// character after it is the same as carrying on from there in the source.
std::string StripComments(std::string_view text, const StopPoll& stop, CommentMap* map) {
  constexpr size_t kPollEvery = 1 << 16;
  std::string result;
  result.reserve(text.size());
  bool outsideQuotes = true;
  size_t pos = 0;
  size_t nextPoll = kPollEvery;
  while (pos < text.size()) {
    if (pos >= nextPoll) {
      stop();
      nextPoll = pos + kPollEvery;
    }
    const char c = text[pos];
    if (c == '"') outsideQuotes = !outsideQuotes;
    if (outsideQuotes && c == '/' && pos + 1 < text.size() &&
        (text[pos + 1] == '*' || text[pos + 1] == '/')) {
      size_t end;
      if (text[pos + 1] == '*') {
        // Searched from the "/" itself, so "/*/" is already a whole comment.
        const size_t close = text.find("*/", pos);
        end = close == std::string_view::npos ? text.size() : close + 2;
        if (close == std::string_view::npos && map) {
          map->openCommentSource = pos;
          map->openCommentKept = result.size();
        }
      } else {
        const size_t lineBreak = text.find_first_of("\r\n", pos);
        end = lineBreak == std::string_view::npos ? text.size() : lineBreak;
      }
      if (map) NoteRemovedBreaks(text, pos, end, result, map->removed);
      pos = end;
      continue;
    }
    result.push_back(c);
    ++pos;
  }
  return result;
}
