#include "editor/BracePairs.h"

#include <algorithm>
#include <vector>

namespace {

bool IsBracket(char c) { return c == '(' || c == ')' || c == '{' || c == '}'; }
bool IsMark(char c) { return IsBracket(c) || c == ';'; }

// The brackets and semicolons that count, walked one at a time from a position forward or
// backward, reading a chunk of a line at a time through the colouring.
class MarkWalker {
 public:
  MarkWalker(const TextBuffer& buffer, LineStates& states, TextPos from, bool forward)
      : buffer_(buffer), states_(states), forward_(forward), line_(from.line), edge_(from.index) {}

  // The next mark; false at the text's end or beyond the reach.
  bool Next(TextPos& pos, char& c) {
    while (marks_.empty()) {
      if (!Fill()) return false;
    }
    pos = {line_, marks_.back()};
    marks_.pop_back();
    c = buffer_.Line(pos.line)[static_cast<size_t>(pos.index)];
    return true;
  }
  bool OutOfReach() const { return read_ > kBraceReach; }

 private:
  static constexpr int kChunk = 1024;

  // Reads the next chunk, moving to the next line when this one is done.
  bool Fill() {
    if (OutOfReach()) return false;
    const int length = buffer_.LineLength(line_);
    if (forward_ ? edge_ >= length : edge_ <= 0) {
      if (forward_ ? line_ + 1 >= buffer_.LineCount() : line_ == 0) return false;
      line_ += forward_ ? 1 : -1;
      edge_ = forward_ ? 0 : buffer_.LineLength(line_);
      ++read_;
      return true;
    }
    const int from = forward_ ? edge_ : std::max(0, edge_ - kChunk);
    const int to = forward_ ? std::min(length, edge_ + kChunk) : edge_;
    tokens_.clear();
    states_.TokensIn(line_, from, to, tokens_);
    const std::string& text = buffer_.Line(line_);
    for (const Token& token : tokens_) {
      if (token.kind != TokenKind::Symbol) continue;
      for (int i = std::max(from, token.start); i < std::min(to, token.start + token.length); ++i)
        if (IsMark(text[static_cast<size_t>(i)])) marks_.push_back(i);
    }
    // Kept so that the next one to hand out is at the back.
    if (forward_) std::reverse(marks_.begin(), marks_.end());
    read_ += to - from;
    edge_ = forward_ ? to : from;
    return true;
  }

  const TextBuffer& buffer_;
  LineStates& states_;
  bool forward_;
  int line_, edge_;
  int read_ = 0;
  std::vector<int> marks_;
  std::vector<Token> tokens_;
};

// The result when a walk ended: unpaired at the text's end, unknown beyond the reach.
BraceMatch Ended(const MarkWalker& walker, TextPos bracket) {
  return {walker.OutOfReach() ? BraceMatch::Kind::None : BraceMatch::Kind::Unpaired, bracket, {}};
}

BraceMatch MatchParenthesis(const TextBuffer& buffer, LineStates& states, TextPos bracket, bool opening) {
  MarkWalker walker(buffer, states, opening ? TextPos{bracket.line, bracket.index + 1} : bracket, opening);
  int depth = 1;
  TextPos pos;
  char c;
  while (walker.Next(pos, c)) {
    if (c == ';' || c == '{' || c == '}') return {BraceMatch::Kind::Unpaired, bracket, {}};
    depth += (c == '(') == opening ? 1 : -1;
    if (depth == 0) return {BraceMatch::Kind::Pair, bracket, pos};
  }
  return Ended(walker, bracket);
}

// The "{" that opened the block open at `pos`, if one is: the first "{" after the last "}"
// before it. `found` tells whether the walk could decide.
bool OpenBlockBefore(const TextBuffer& buffer, LineStates& states, TextPos pos, TextPos& opener,
                     bool& found) {
  MarkWalker walker(buffer, states, pos, false);
  TextPos at;
  char c;
  found = false;
  while (walker.Next(at, c)) {
    if (c == '}') return true;
    if (c == '{') {
      opener = at;
      found = true;
    }
  }
  return !walker.OutOfReach();
}

BraceMatch MatchBrace(const TextBuffer& buffer, LineStates& states, TextPos bracket, bool opening) {
  TextPos opener;
  bool open = false;
  if (!OpenBlockBefore(buffer, states, bracket, opener, open)) return {BraceMatch::Kind::None, bracket, {}};
  if (!opening) return {open ? BraceMatch::Kind::Pair : BraceMatch::Kind::Unpaired, bracket, opener};
  if (open) return {BraceMatch::Kind::Unpaired, bracket, {}};  // blocks do not nest
  MarkWalker walker(buffer, states, {bracket.line, bracket.index + 1}, true);
  TextPos pos;
  char c;
  while (walker.Next(pos, c))
    if (c == '}') return {BraceMatch::Kind::Pair, bracket, pos};
  return Ended(walker, bracket);
}

// Whether the character at `pos` is a bracket that counts (outside quotes and comments).
bool CountingBracket(const TextBuffer& buffer, LineStates& states, TextPos pos) {
  if (pos.index < 0 || pos.index >= buffer.LineLength(pos.line)) return false;
  if (!IsBracket(buffer.Line(pos.line)[static_cast<size_t>(pos.index)])) return false;
  std::vector<Token> tokens;
  states.TokensIn(pos.line, pos.index, pos.index + 1, tokens);
  for (const Token& token : tokens)
    if (token.start <= pos.index && pos.index < token.start + token.length)
      return token.kind == TokenKind::Symbol;
  return false;
}

}  // namespace

BraceMatch MatchBraceAt(const TextBuffer& buffer, LineStates& states, TextPos caret) {
  if (caret.line < 0 || caret.line >= buffer.LineCount()) return {};
  TextPos bracket = caret;
  if (!CountingBracket(buffer, states, bracket)) {
    bracket.index = caret.index - 1;
    if (!CountingBracket(buffer, states, bracket)) return {};
  }
  const char c = buffer.Line(bracket.line)[static_cast<size_t>(bracket.index)];
  if (c == '(' || c == ')') return MatchParenthesis(buffer, states, bracket, c == '(');
  return MatchBrace(buffer, states, bracket, c == '{');
}

TextPos BraceJumpTarget(const BraceMatch& match, TextPos caret) {
  if (match.kind != BraceMatch::Kind::Pair) return caret;
  const bool before = caret == match.bracket;  // the caret stood before the bracket
  return {match.partner.line, match.partner.index + (before ? 0 : 1)};
}
