#include "script/Scanner.h"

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

std::vector<ItemSpan> ParameterSpans(std::string_view text) {
  std::vector<ItemSpan> spans;
  size_t p = 0, n = text.size();
  while (p < n && IsBlank(text[p])) ++p;
  while (n > p && IsBlank(text[n - 1])) --n;
  while (p < n) {
    size_t e;  // one past the item's last character
    // A quoted item may follow the comma after blanks, as in f(a, "b, c"): the quotes still
    // protect its commas.
    size_t first = p;
    while (first < n && IsBlank(text[first]) && text[first] != ',') ++first;
    if (first < n && text[first] == '"') {
      const size_t close = text.find('"', first + 1);
      // Without its closing quote the item runs to the end, blanks after it included.
      e = close == std::string_view::npos ? text.size() : close + 1;
    } else {
      e = p + 1;
      while (e < n && text[e] != ',') ++e;
    }
    // The character at e (a comma, or whatever follows a closing quote) is passed over.
    size_t next = e + 1;
    while (next < n && text[next] == ',') ++next;
    spans.push_back({p, e, next});
    p = next;
  }
  return spans;
}

ItemList SplitParameters(std::string_view paramText, const PathProbe& isPath) {
  const std::string trimmed = TrimBlanks(paramText);
  // Only a path that holds a comma needs keeping whole; probing any other text could only
  // turn one parameter into two because of what happens to lie in the current folder.
  if (trimmed.find(',') != std::string::npos && isPath && isPath(trimmed)) return {trimmed, std::string()};
  ItemList items;
  const std::vector<ItemSpan> spans = ParameterSpans(paramText);
  items.reserve(spans.size());
  for (const ItemSpan& span : spans)
    items.push_back(TrimBlanks(paramText.substr(span.begin, span.end - span.begin)));
  return items;
}

int ParamIndexAt(std::string_view paramText, size_t offset) {
  int index = 0;
  for (const ItemSpan& span : ParameterSpans(paramText)) {
    if (offset <= span.end) return index;
    ++index;
    if (offset < span.next) return index;
  }
  return index;
}
