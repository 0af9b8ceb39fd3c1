#include "engine/Preprocessor.h"

// One pass that copies what is not a comment; deleting a comment and looking again at the
// character after it is the same as carrying on from there in the source.
std::string StripComments(std::string_view text, const StopPoll& stop) {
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
    if (outsideQuotes && c == '/' && pos + 1 < text.size()) {
      if (text[pos + 1] == '*') {
        // Searched from the "/" itself, so "/*/" is already a whole comment.
        size_t close = text.find("*/", pos);
        pos = close == std::string_view::npos ? text.size() : close + 2;
        continue;
      }
      if (text[pos + 1] == '/') {
        size_t lineBreak = text.find_first_of("\r\n", pos);
        pos = lineBreak == std::string_view::npos ? text.size() : lineBreak;
        continue;
      }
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
  }
  return directive;
}
