#include "common/NkStrings.h"

CharSet MakeCharSet(std::string_view members) {
  CharSet set;
  for (char c : members) set.set(static_cast<unsigned char>(c));
  return set;
}

std::string TrimBlanks(std::string_view text) {
  size_t begin = 0, end = text.size();
  while (begin < end && IsBlank(text[begin])) ++begin;
  while (end > begin && IsBlank(text[end - 1])) --end;
  return std::string(text.substr(begin, end - begin));
}

int ReplaceAll(std::string& text, std::string_view sought, std::string_view replacement) {
  if (sought.empty()) return -1;
  int count = 0;
  std::string result;
  size_t pos = 0;
  for (;;) {
    size_t hit = text.find(sought, pos);
    if (hit == std::string::npos) break;
    result.append(text, pos, hit - pos);
    result.append(replacement);
    pos = hit + sought.size();
    ++count;
  }
  if (count > 0) {
    result.append(text, pos, std::string::npos);
    text.swap(result);
  }
  return count;
}

std::string Quoted(std::string_view text) {
  std::string quoted;
  quoted.reserve(text.size() + 2);
  return quoted.append(1, '"').append(text).append(1, '"');
}

bool IsQuoted(std::string_view text, char quote) {
  return !text.empty() && text.front() == quote && text.back() == quote;
}

std::string Unquote(std::string_view text, char quote) {
  if (!IsQuoted(text, quote)) return std::string(text);
  if (text.size() == 1) return std::string();
  return std::string(text.substr(1, text.size() - 2));
}

ItemList SplitItems(const std::string& text, const CharSet& separators, const PathProbe& isPath) {
  ItemList items;
  if (text.empty()) return items;
  items.reserve(4);  // parameter lists and directives are short
  // Only a path that holds a separator needs keeping whole; probing any other text could
  // only turn one parameter into two because of what happens to lie in the current folder.
  bool hasSeparator = false;
  for (char c : text) hasSeparator = hasSeparator || InSet(separators, c);
  if (hasSeparator && isPath && isPath(text)) return {text, std::string()};
  const size_t n = text.size();
  size_t p = 0;
  while (p < n) {
    size_t e;  // one past the item's last character
    // A quoted item may follow the separator after blanks, as in f(a, "b, c"): the quotes
    // still protect its commas.
    size_t first = p;
    while (first < n && IsBlank(text[first]) && !InSet(separators, text[first])) ++first;
    if (first < n && text[first] == '"') {
      size_t close = text.find('"', first + 1);
      e = close == std::string::npos ? n : close + 1;
    } else {
      e = p + 1;
      while (e < n && !InSet(separators, text[e])) ++e;
    }
    items.push_back(TrimBlanks(std::string_view(text).substr(p, e - p)));
    // The character at e (a separator, or whatever follows a closing quote) is passed over.
    p = e + 1;
    while (p < n && InSet(separators, text[p])) ++p;
  }
  return items;
}

std::string LowerAscii(std::string_view text) {
  std::string result(text);
  for (char& c : result)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return result;
}

bool EqualsNoCaseAscii(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    char x = a[i], y = b[i];
    if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
    if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
    if (x != y) return false;
  }
  return true;
}

size_t LengthBeforeEndOfFileMark(std::string_view text) {
  const size_t mark = text.find(kEndOfFileMark);
  return mark == std::string_view::npos ? text.size() : mark;
}
