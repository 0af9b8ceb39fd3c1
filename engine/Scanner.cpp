/*
 * Splits a script's working text into items one at a time. FirstItemPosition gives the first
 * start. ScanItemAt reads the directive, block or statement that starts there and marks its
 * parameter text. NextItemPosition steps over blanks to the next start, and SplitParameters cuts a
 * statement's parameter text at commas.
 */
#include "engine/Scanner.h"

namespace {

size_t SkipBlanks(std::string_view text, size_t pos) {
  while (pos < text.size() && IsBlank(text[pos])) ++pos;
  return pos;
}

size_t FindOrSize(std::string_view text, char c, size_t from) {
  const size_t found = text.find(c, from);
  return found == std::string_view::npos ? text.size() : found;
}

}  // namespace

size_t FirstItemPosition(std::string_view text) { return SkipBlanks(text, 0); }

ScanItem ScanItemAt(std::string_view text, size_t pos) {
  ScanItem item;
  item.begin = pos;
  // With fewer than two characters left, for example at the last character, the item is empty: end
  // equals begin and the kind keeps its default.
  if (pos + 1 >= text.size()) {
    item.end = pos;
    return item;
  }
  const char c = text[pos];
  if (c == '#') {
    item.kind = ScanKind::Directive;
    const size_t lineBreak = text.find_first_of("\r\n", pos);
    item.end = lineBreak == std::string_view::npos ? text.size() : lineBreak;
  } else if (c == '{') {
    // Blocks do not nest: the first "}" closes the block, quoted or not.
    item.kind = ScanKind::Block;
    item.end = FindOrSize(text, '}', pos + 1);
  } else {
    item.kind = ScanKind::Statement;
    item.end = FindOrSize(text, ';', pos);
    // Only the first "(" and the last ")" delimit the parameter text.
    const std::string_view statement = text.substr(pos, item.end - pos);
    size_t close = statement.rfind(')');
    if (close == std::string_view::npos) close = statement.size();
    size_t open = statement.find('(');
    if (open == std::string_view::npos) open = close;
    // For "Wait(500)" at 0, wordEnd is 4 and the parameters run from 5 to 8. "Beep()" gives an
    // empty parameter range at 4. A statement without brackets has its word run to its ";".
    item.wordEnd = item.paramBegin = item.paramEnd = pos + open;
    if (close > open + 1) {
      item.paramBegin = pos + open + 1;
      item.paramEnd = pos + close;
    }
  }
  return item;
}

size_t NextItemPosition(std::string_view text, size_t next) {
  if (next < text.size() && IsBlank(text[next])) return SkipBlanks(text, next);
  return next;
}

ItemList SplitParameters(std::string_view paramText, const PathProbe& isPath) {
  static const CharSet comma = MakeCharSet(",");
  return SplitItems(TrimBlanks(paramText), comma, isPath);
}
