#include "editor/SignatureHelp.h"

#include "common/NkStrings.h"

namespace {

// The text with every comment turned into blanks, so that offsets stay those of the editor
// while ";" and "(" inside comments lose their meaning, as in a run, which removes comments
// first. Quotes protect comment marks, and every double quote counts.
std::string BlankComments(std::string_view text) {
  std::string out(text);
  const size_t n = out.size();
  bool quoted = false;
  size_t i = 0;
  while (i < n) {
    const char c = out[i];
    if (c == '"') quoted = !quoted;
    if (!quoted && c == '/' && i + 1 < n && (out[i + 1] == '*' || out[i + 1] == '/')) {
      size_t end;
      if (out[i + 1] == '*') {
        const size_t close = out.find("*/", i + 1);
        end = close == std::string::npos ? n : close + 2;
      } else {
        end = out.find_first_of("\r\n", i);
        if (end == std::string::npos) end = n;
      }
      for (size_t k = i; k < end; ++k) out[k] = ' ';
      i = end;
      continue;
    }
    ++i;
  }
  return out;
}

size_t SkipBlanksFrom(const std::string& text, size_t pos, size_t limit) {
  while (pos < limit && IsBlank(text[pos])) ++pos;
  return pos;
}

}  // namespace

CallSite FindCallAt(std::string_view original, size_t caret) {
  CallSite site;
  const std::string text = BlankComments(original);
  const size_t n = text.size();
  if (caret > n) return site;
  size_t limit = n;  // the "}" of the block being scanned, or the end of the text
  size_t pos = SkipBlanksFrom(text, 0, n);
  // Every pass moves pos forward by at least one character.
  while (pos < caret) {
    if (pos >= limit) {  // the block's "}"
      limit = n;
      pos = SkipBlanksFrom(text, pos + 1, n);
      continue;
    }
    const char c = text[pos];
    if (c == '#') {
      size_t end = text.find_first_of("\r\n", pos);
      if (end == std::string::npos || end > limit) end = limit;
      pos = end < limit ? SkipBlanksFrom(text, end + 1, n) : end;
      if (end >= caret) return site;  // in a directive
      continue;
    }
    if (c == '{') {
      // Blocks do not nest: the first "}" closes whatever "{" stand before it.
      if (limit == n) {
        const size_t close = text.find('}', pos + 1);
        limit = close == std::string::npos ? n : close;
      }
      pos = SkipBlanksFrom(text, pos + 1, limit);
      continue;
    }
    size_t end = text.find(';', pos);
    if (end == std::string::npos || end > limit) end = limit;
    if (caret <= end) {
      const std::string_view statement = std::string_view(text).substr(pos, end - pos);
      const size_t open = statement.find('(');
      if (open == std::string_view::npos) return site;
      size_t close = statement.rfind(')');
      if (close == std::string_view::npos || close < open) close = statement.size();
      const size_t at = caret - pos;
      if (at <= open || at > close) return site;
      site.found = true;
      site.word = TrimBlanks(original.substr(pos, open));
      site.statementStart = pos;
      site.paramStart = pos + open + 1;
      site.paramIndex = ParamIndexAt(original.substr(site.paramStart, close - open - 1), at - open - 1);
      return site;
    }
    pos = end < limit ? SkipBlanksFrom(text, end + 1, n) : end;
  }
  return site;
}

int ParamIndexAt(std::string_view text, size_t offset) {
  const size_t n = text.size();
  // A run trims the parameter text before splitting it.
  size_t p = 0;
  while (p < n && IsBlank(text[p])) ++p;
  if (offset <= p) return 0;
  int index = 0;
  while (p < n) {
    size_t first = p;
    while (first < n && IsBlank(text[first]) && text[first] != ',') ++first;
    size_t e;
    if (first < n && text[first] == '"') {
      const size_t close = text.find('"', first + 1);
      e = close == std::string_view::npos ? n : close + 1;
    } else {
      e = p + 1;
      while (e < n && text[e] != ',') ++e;
    }
    if (offset <= e) return index;
    p = e + 1;
    while (p < n && text[p] == ',') ++p;
    ++index;
    if (offset < p) return index;  // among the commas after an item: the next one comes
  }
  return index;
}

Signature ParseSignature(std::string_view text) {
  Signature signature;
  const size_t open = text.find('(');
  signature.name = TrimBlanks(text.substr(0, open));
  if (open == std::string_view::npos) return signature;
  size_t close = text.rfind(')');
  if (close == std::string_view::npos || close < open) close = text.size();
  const std::string_view inside = text.substr(open + 1, close - open - 1);
  if (TrimBlanks(inside).empty()) return signature;
  size_t start = 0;
  for (;;) {
    const size_t comma = inside.find(',', start);
    signature.params.push_back(TrimBlanks(inside.substr(start, comma - start)));
    if (comma == std::string_view::npos) break;
    start = comma + 1;
  }
  return signature;
}

std::vector<SignaturePiece> SignaturePieces(const Signature& signature, int paramIndex) {
  const int count = static_cast<int>(signature.params.size());
  int bold = paramIndex;
  if (bold >= count) {
    const bool variadic = count > 0 && signature.params.back().find("...") != std::string::npos;
    bold = variadic ? count - 1 : -1;
  }
  std::vector<SignaturePiece> pieces;
  pieces.push_back({signature.name + "(", false});
  for (int i = 0; i < count; ++i) {
    if (i > 0) pieces.push_back({", ", false});
    pieces.push_back({signature.params[static_cast<size_t>(i)], i == bold});
  }
  pieces.push_back({")", false});
  return pieces;
}

void SignatureTable::Add(std::string_view signatureText) {
  Signature signature = ParseSignature(signatureText);
  if (signature.name.empty()) return;
  // The first signature of a name stays, as the first command of a name is the one run.
  if (!Find(signature.name)) signatures_.push_back(std::move(signature));
}

const Signature* SignatureTable::Find(std::string_view word) const {
  for (const Signature& signature : signatures_)
    if (EqualsNoCaseAscii(signature.name, word)) return &signature;
  return nullptr;
}
