#include "engine/Preprocessor.h"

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
std::string StripComments(std::string_view text, const StopPoll& stop, RemovedBreakList* removed) {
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
      } else {
        const size_t lineBreak = text.find_first_of("\r\n", pos);
        end = lineBreak == std::string_view::npos ? text.size() : lineBreak;
      }
      if (removed) NoteRemovedBreaks(text, pos, end, result, *removed);
      pos = end;
      continue;
    }
    result.push_back(c);
    ++pos;
  }
  return result;
}

Directive ParseDirective(std::string_view line, const PathProbe& isPath) {
  static const CharSet space = MakeCharSet(" ");
  const ItemList words = SplitItems(std::string(line), space, isPath);
  Directive directive;
  if (words.size() >= 3 && EqualsNoCaseAscii(words[0], "#define")) {
    directive.kind = Directive::Define;
    directive.name = words[1];
    directive.value = words[2];
  } else if (words.size() >= 2 && EqualsNoCaseAscii(words[0], "#include")) {
    directive.kind = Directive::Include;
    directive.name = Unquote(words[1]);
  } else if (words.size() >= 2 && EqualsNoCaseAscii(words[0], "#line")) {
    // Decimal digits for a number from 1 on; anything else leaves the directive ignored.
    const std::string& number = words[1];
    bool digits = !number.empty() && number.size() <= 9;
    for (char c : number) digits = digits && c >= '0' && c <= '9';
    if (digits && std::stoi(number) >= 1) {
      directive.kind = Directive::Line;
      directive.line = std::stoi(number);
      if (words.size() >= 3) directive.name = Unquote(words[2]);
    }
  }
  return directive;
}
