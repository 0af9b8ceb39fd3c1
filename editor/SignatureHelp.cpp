/*
 * Works out which call the caret is in, and at which parameter, for showing a command's signature.
 * FindCallAt walks back from the caret with StatementBegin to the last ';', '{' or '}', then
 * forward past the caret, building the statement's text. LineReader supplies that text, blanking
 * comments and hiding quoted braces by means of the colouring tokens from LineStates. The first
 * '(' and the last ')' give the called word and, through ParamIndexAt, the parameter index.
 * ParseSignature, SignaturePieces and SignatureTable turn signature texts into the pieces drawn,
 * with the current parameter marked bold.
 */
#include "editor/SignatureHelp.h"

#include <algorithm>
#include <utility>

#include "common/NkStrings.h"

namespace {

// Lines are read in slices of this many characters, so a long line is never copied whole, and the
// kCallReach limit is checked between slices.
constexpr int kChunk = 1024;

// The characters [from, to) of a line as a run sees them: comments become blanks, and a
// brace inside quotes, which never ends a statement there, becomes a plain character.
class LineReader {
 public:
  LineReader(const TextBuffer& buffer, LineStates& states) : buffer_(buffer), states_(states) {}

  std::string Read(int line, int from, int to) {
    const std::string& text = buffer_.Line(line);
    // `from` and `to` are character indices with 0 <= from <= to <= the line's length, which the
    // substr and the indexing below rely on.
    std::string out = text.substr(static_cast<size_t>(from), static_cast<size_t>(to - from));
    tokens_.clear();
    states_.TokensIn(line, from, to, tokens_);
    for (const Token& token : tokens_) {
      if (token.kind != TokenKind::Comment && token.kind != TokenKind::String) continue;
      // Only the part of each token inside [from, to) is changed, since a token may start before
      // `from` or end after `to`.
      for (int i = std::max(from, token.start); i < std::min(to, token.start + token.length); ++i) {
        // Characters are replaced, never removed, so the slice keeps its length and offsets into
        // it still map back to line positions.
        char& c = out[static_cast<size_t>(i - from)];
        if (token.kind == TokenKind::Comment)
          c = ' ';
        else if (c == '{' || c == '}')
          c = '_';
      }
    }
    return out;
  }

  // Where the "#" of a directive line stands, or -1 when the line is none.
  int DirectiveAt(int line) {
    const std::string& text = buffer_.Line(line);
    int first = 0;
    while (first < static_cast<int>(text.size()) && IsBlank(text[static_cast<size_t>(first)])) ++first;
    if (first >= static_cast<int>(text.size()) || text[static_cast<size_t>(first)] != '#') return -1;
    tokens_.clear();
    // Only the token at the '#' decides. A '#' inside a comment or string that the colouring marks
    // otherwise does not make a directive.
    states_.TokensIn(line, first, first + 1, tokens_);
    for (const Token& token : tokens_)
      if (token.start <= first && first < token.start + token.length)
        return token.kind == TokenKind::Preprocessor ? first : -1;
    return -1;
  }

 private:
  const TextBuffer& buffer_;
  LineStates& states_;
  std::vector<Token> tokens_;
};

// Where the statement that holds the caret begins: just after the last ";", "{" or "}" in
// front of it, or at the line after a directive line, or at the text's start.
bool StatementBegin(const TextBuffer& buffer, LineReader& reader, TextPos caret, TextPos& begin) {
  int line = caret.line, edge = caret.index, read = 0;
  const int directive = reader.DirectiveAt(line);
  // A caret after the '#' of a directive line is in no statement, so no call is found.
  if (directive >= 0 && caret.index > directive) return false;
  for (;;) {
    // The scan goes back in slices of kChunk characters: with the caret at index 3000, the first
    // slice is [1976, 3000).
    const int from = std::max(0, edge - kChunk);
    const std::string chunk = reader.Read(line, from, edge);
    const size_t mark = chunk.find_last_of(";{}");
    if (mark != std::string::npos) {
      // The statement starts just after the mark, which may be at the very end of the line.
      begin = {line, from + static_cast<int>(mark) + 1};
      return true;
    }
    read += edge - from;
    // `read` counts the characters passed, plus 2 for each line break, so giving up past
    // kCallReach bounds the work in a text without marks.
    if (read > kCallReach) return false;
    if (from > 0) {
      edge = from;
      continue;
    }
    // A line starts a statement when it is the first line or follows a directive line.
    if (line == 0 || reader.DirectiveAt(line - 1) >= 0) {
      begin = {line, 0};
      return true;
    }
    --line;
    edge = buffer.LineLength(line);
    read += 2;
  }
}

}  // namespace

CallSite FindCallAt(const TextBuffer& buffer, LineStates& states, TextPos caret) {
  CallSite site;
  if (caret.line < 0 || caret.line >= buffer.LineCount()) return site;
  caret.index = std::clamp(caret.index, 0, buffer.LineLength(caret.line));
  LineReader reader(buffer, states);
  TextPos begin;
  if (!StatementBegin(buffer, reader, caret, begin)) return site;

  // The statement's text from its beginning to its end, lines joined by CR LF, and where
  // each line's piece starts in it.
  std::string statement;
  std::vector<std::pair<size_t, TextPos>> pieces;
  size_t caretAt = std::string::npos;
  int read = 0;
  // The forward walk stops at the end of the text, after kCallReach characters, or at the first
  // mark after the caret.
  for (TextPos at = begin; at.line < buffer.LineCount() && read <= kCallReach;) {
    // The slice that ends at caret.index makes the walk land exactly on the caret, so this
    // equality is met when the caret is reached.
    if (caretAt == std::string::npos && at == caret) caretAt = statement.size();
    const int length = buffer.LineLength(at.line);
    // At a line's end a CR LF joins the next line; at the end of the last line the walk stops.
    if (at.index >= length) {
      if (at.line + 1 >= buffer.LineCount()) break;
      statement += "\r\n";
      at = {at.line + 1, 0};
      continue;
    }
    const int to =
        at.line == caret.line && at.index < caret.index ? caret.index : std::min(length, at.index + kChunk);
    pieces.push_back({statement.size(), at});
    const std::string chunk = reader.Read(at.line, at.index, to);
    const bool pastCaret = caretAt != std::string::npos;
    // Marks are looked for only after the caret. Before it there are none, as StatementBegin
    // stopped at the last one.
    const size_t end = pastCaret ? chunk.find_first_of(";{}") : std::string::npos;
    statement += chunk.substr(0, end);
    if (end != std::string::npos) break;
    read += to - at.index;
    at.index = to;
  }
  // If kCallReach stops the walk short of the caret, the caret counts as being at the statement's
  // end.
  if (caretAt == std::string::npos) caretAt = statement.size();

  const size_t first = statement.find_first_not_of(" \t\r\n");
  const size_t open = statement.find('(');
  // The word is always what stands before the statement's first '('. The caret must be after that
  // '(' for a call to be found.
  if (open == std::string::npos || first == std::string::npos || caretAt <= open) return site;
  size_t close = statement.rfind(')');
  // Without a ')' after the '(', the parameters run to the statement's end, so help still shows
  // while a call is being typed.
  if (close == std::string::npos || close < open) close = statement.size();
  // A caret after the last ')' is outside the call.
  if (caretAt > close) return site;
  // Maps an offset in `statement` to a line and index through the last piece starting at or before
  // it. Offset 10, in a piece that starts at offset 4 at (7, 20), gives (7, 26).
  auto position = [&](size_t offset) {
    auto it =
        std::upper_bound(pieces.begin(), pieces.end(), offset,
                         [](size_t value, const std::pair<size_t, TextPos>& p) { return value < p.first; });
    if (it == pieces.begin()) return begin;
    --it;
    return TextPos{it->second.line, it->second.index + static_cast<int>(offset - it->first)};
  };
  site.found = true;
  site.word = TrimBlanks(std::string_view(statement).substr(0, open));
  site.statementStart = position(first);
  site.paramStart = position(open + 1);
  // The parameter text has neither bracket, and the caret's offset is counted from just after the
  // '('.
  site.paramIndex =
      ParamIndexAt(std::string_view(statement).substr(open + 1, close - open - 1), caretAt - open - 1);
  return site;
}

Signature ParseSignature(std::string_view text) {
  Signature signature;
  const size_t open = text.find('(');
  signature.name = TrimBlanks(text.substr(0, open));
  // A text without '(' gives a signature with its name and no parameters.
  if (open == std::string_view::npos) return signature;
  size_t close = text.rfind(')');
  if (close == std::string_view::npos || close < open) close = text.size();
  const std::string_view inside = text.substr(open + 1, close - open - 1);
  // Blank brackets mean no parameters, not one empty one.
  if (TrimBlanks(inside).empty()) return signature;
  size_t start = 0;
  for (;;) {
    const size_t comma = inside.find(',', start);
    // Each comma splits, so "Move(x, y)" gives "x" and "y"; an empty part between two commas is
    // kept.
    signature.params.push_back(TrimBlanks(inside.substr(start, comma - start)));
    if (comma == std::string_view::npos) break;
    start = comma + 1;
  }
  return signature;
}

std::vector<SignaturePiece> SignaturePieces(const Signature& signature, int paramIndex) {
  const int count = static_cast<int>(signature.params.size());
  int bold = paramIndex;
  // Past the last parameter, a last parameter that contains "..." stays bold, and otherwise none
  // is. For "Print(text, ...)" with index 4, bold becomes 1, the "..." parameter.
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
  // A text with nothing before its '(' is not added.
  if (signature.name.empty()) return;
  // The first signature of a name stays, as the first command of a name is the one run.
  if (!Find(signature.name)) signatures_.push_back(std::move(signature));
}

const Signature* SignatureTable::Find(std::string_view word) const {
  // Names are compared in the order they were added, with letter case ignored.
  for (const Signature& signature : signatures_)
    if (EqualsNoCaseAscii(signature.name, word)) return &signature;
  return nullptr;
}
