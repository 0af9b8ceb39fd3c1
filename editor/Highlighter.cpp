/*
 * Colours script text line by line. ScanLine is the tokenizer. It starts at a line's beginning or
 * resumes inside a token from a ScanPoint, appends merged tokens, and leaves points spaced at
 * least kPointSpan apart. LineStates watches the TextBuffer. Its known_ holds each line's start
 * state, filled lazily from the top by StartOf, and per-line point caches let TokensIn colour only
 * the requested span of a long line. After an edit, LinesReplaced colours again from the changed
 * line down until start states match the old ones, and gathers a repaint range that the view takes
 * with TakeRepaint. KeywordList answers the keyword and unknown host-name tests.
 */
#include "editor/Highlighter.h"
#include "common/NkDigits.h"

#include <algorithm>
#include <limits>

#include "common/NkAnsiCase.h"

namespace {

bool IsIdentStart(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_'; }
bool IsIdentPart(char c) {
  // Digits, '~' and bytes from 127 up may continue a name but never start one, so "x~1" is one
  // identifier.
  return IsIdentStart(c) || IsDecimalDigit(c) || c == '~' || static_cast<unsigned char>(c) >= 127;
}
// Blanks and control characters draw as plain space.
bool IsUnprintable(char c) {
  const auto u = static_cast<unsigned char>(c);
  return u <= 32 || u == 127;
}

void Emit(std::vector<Token>* tokens, size_t start, size_t end, TokenKind kind) {
  // Null tokens means the caller wants only the end state or points. Empty spans are dropped.
  if (!tokens || end <= start) return;
  // Adjacent tokens of the same kind merge, so "+=-" becomes one Symbol token of length 3.
  // Numbers, keywords, identifiers and unknown names stay apart, so each word keeps its own token.
  if (!tokens->empty() && kind != TokenKind::Number && kind != TokenKind::Keyword &&
      kind != TokenKind::Identifier && kind != TokenKind::UnknownName) {
    Token& last = tokens->back();
    if (last.kind == kind && static_cast<size_t>(last.start + last.length) == start) {
      last.length += static_cast<int>(end - start);
      return;
    }
  }
  tokens->push_back({static_cast<int>(start), static_cast<int>(end - start), kind});
}

}  // namespace

TokenStyle StyleOf(TokenKind kind) {
  switch (kind) {
    case TokenKind::Comment:
      return {Rgb(255, 255, 0), Rgb(0, 128, 0), false};  // yellow on green
    case TokenKind::Preprocessor:
      return {Rgb(128, 0, 128), kTextBackground, false};
    case TokenKind::String:
      return {Rgb(0, 128, 0), kTextBackground, false};
    case TokenKind::Number:
      return {Rgb(0, 0, 255), kTextBackground, true};
    case TokenKind::Keyword:
      return {Rgb(0, 0, 0), kTextBackground, true};
    case TokenKind::Symbol:
      return {Rgb(255, 0, 0), kTextBackground, true};
    case TokenKind::UnknownName:
      return {Rgb(176, 0, 0), Rgb(255, 224, 224), false};  // dark red on pink
    case TokenKind::Identifier:
    case TokenKind::Space:
      break;
  }
  // Identifiers and spaces are drawn black on the text background.
  return {Rgb(0, 0, 0), kTextBackground, false};
}

void KeywordList::Add(std::string_view name) {
  std::string key = AnsiUpperCase(name);
  // The upper-cased key decides order and duplicates. names_ gets the same index, so names_[k] and
  // keys_[k] stay paired. Adding "msgbox" after "MsgBox" does nothing, so the first spelling
  // stays.
  const auto at = std::lower_bound(keys_.begin(), keys_.end(), key);
  if (at != keys_.end() && *at == key) return;
  const auto index = at - keys_.begin();
  names_.insert(names_.begin() + index, std::string(name));
  // longest_ lets Contains reject a longer word before upper-casing it.
  longest_ = std::max(longest_, name.size());
  keys_.insert(at, std::move(key));
}

void KeywordList::Clear() {
  names_.clear();
  keys_.clear();
  // hostKeys_ survive Clear; only SetHostNames replaces them.
  longest_ = 0;
}

void KeywordList::SetHostNames(const std::vector<std::string>& names) {
  hostKeys_.clear();
  hostKeys_.reserve(names.size());
  for (const std::string& name : names) hostKeys_.push_back(AnsiUpperCase(name));
  std::sort(hostKeys_.begin(), hostKeys_.end());
}

bool KeywordList::IsUnknownHostName(std::string_view word) const {
  // Words of three characters or fewer are never unknown, so a bare "cm_" is not marked.
  if (hostKeys_.empty() || word.size() <= 3) return false;
  const std::string key = AnsiUpperCase(word);
  return key.compare(0, 3, "CM_") == 0 && !std::binary_search(hostKeys_.begin(), hostKeys_.end(), key);
}

bool KeywordList::Contains(std::string_view word) const {
  return word.size() <= longest_ && std::binary_search(keys_.begin(), keys_.end(), AnsiUpperCase(word));
}

namespace {

// Finds `delimiter` from `from` on, a chunk at a time, leaving a point each kPointSpan
// characters where the search can resume in `mode`. Gives up once past `stop` (then `cut`
// says where it got to).
size_t FindResumable(std::string_view line, size_t from, size_t stop, std::string_view delimiter,
                     ScanMode mode, std::vector<ScanPoint>* points, size_t& cut) {
  // cut stays 0 unless the search gave up, so callers test cut > 0 to tell a stop at the limit
  // from a hit or the line's end.
  cut = 0;
  while (true) {
    const size_t chunkEnd = std::min(line.size(), from + kPointSpan);
    // Searching only up to chunkEnd keeps each step to one span, so the search can stop near
    // `stop` instead of running to the line's end.
    const size_t hit = line.substr(0, chunkEnd).find(delimiter, from);
    if (hit != std::string_view::npos || chunkEnd == line.size()) return hit;
    from = chunkEnd - (delimiter.size() - 1);  // a delimiter may straddle the chunks
    // A point is pushed only at least kPointSpan past the last one, so scanning the same span
    // again adds no duplicates.
    if (points && static_cast<int>(from) >= (points->empty() ? 0 : points->back().pos) + kPointSpan)
      points->push_back({static_cast<int>(from), mode});
    // It gives up only at a chunk boundary at or past stop. Everything before cut has been
    // searched and belongs to the token.
    if (from >= stop) {
      cut = from;
      return std::string_view::npos;
    }
  }
}

// Takes digits, dots and exponent letters, so "1.5e3" is one Number; a sign after 'e' is not
// taken.
bool IsDecimalPart(char c) { return IsDecimalDigit(c) || c == '.' || c == 'e' || c == 'E'; }

// Passes over a run of characters, leaving a point each kPointSpan characters where the run
// can resume in `mode`. Only runs longer than any keyword leave points, so a run resumed in
// its middle is never a keyword.
constexpr size_t kLongRun = 256;

// A run long enough also stops at `stop` (the caller's limit): it is no keyword, and its kind
// is known.
template <typename InRun>
size_t PassRun(std::string_view line, size_t runStart, size_t from, size_t stop, InRun inRun, ScanMode mode,
               std::vector<ScanPoint>* points) {
  size_t end = from;
  // Without a points vector, next lies beyond the line's end, so no push (and no dereference)
  // happens.
  size_t next =
      points ? static_cast<size_t>(points->empty() ? 0 : points->back().pos) + kPointSpan : line.size() + 1;
  // Points start only kLongRun characters into a run. ScanLine's resumed value takes kLongRun off
  // the resume position, so resuming there can push at once.
  next = std::max(next, runStart + kLongRun);
  // A run shorter than kLongRun is never cut by the caller's limit, so a short identifier is
  // scanned whole and can be checked against the keywords.
  stop = std::max(stop, runStart + kLongRun);
  while (end < line.size() && end < stop && inRun(line[end])) {
    ++end;
    if (end >= next) {
      points->push_back({static_cast<int>(end), mode});
      next = end + kPointSpan;
    }
  }
  return end;
}

}  // namespace

std::optional<LineState> ScanLine(std::string_view line, ScanPoint at, int limit, const KeywordList& keywords,
                                  std::vector<Token>* tokens, std::vector<ScanPoint>* points) {
  const size_t n = line.size();
  size_t i = static_cast<size_t>(at.pos);
  // A negative limit counts as 0.
  const auto stop = static_cast<size_t>(std::max(limit, 0));
  // A run resumed at i began at least kLongRun earlier. Passing i - kLongRun as its start lets
  // PassRun honour the limit and leave points straight away.
  const size_t resumed = i >= kLongRun ? i - kLongRun : 0;  // a resumed run is long already
  switch (at.mode) {                                        // the rest of a token first
    case ScanMode::Normal:
      break;
    case ScanMode::InComment:
    case ScanMode::InString: {
      const bool comment = at.mode == ScanMode::InComment;
      size_t cut;
      const size_t close = FindResumable(line, i, stop, comment ? "*/" : "\"", at.mode, points, cut);
      const TokenKind kind = comment ? TokenKind::Comment : TokenKind::String;
      // Stopped at the limit inside the token. Nothing is returned because the line's end state is
      // not known.
      if (cut > 0) {
        Emit(tokens, i, cut, kind);
        return std::nullopt;
      }
      if (close == std::string_view::npos) {
        Emit(tokens, i, n, kind);
        // A string still open at the line's end closes there, and the next line starts Normal.
        // Only a block comment carries over.
        return comment ? LineState::InComment : LineState::Normal;
      }
      const size_t end = close + (comment ? 2 : 1);
      Emit(tokens, i, end, kind);
      i = end;
      break;
    }
    case ScanMode::InIdentifier: {  // longer than any keyword
      const size_t end = PassRun(line, resumed, i, stop, IsIdentPart, at.mode, points);
      Emit(tokens, i, end, TokenKind::Identifier);
      i = end;
      break;
    }
    case ScanMode::InHex:
    case ScanMode::InDecimal: {
      const size_t end = at.mode == ScanMode::InHex
                             ? PassRun(line, resumed, i, stop, IsHexDigit, at.mode, points)
                             : PassRun(line, resumed, i, stop, IsDecimalPart, at.mode, points);
      Emit(tokens, i, end, TokenKind::Number);
      i = end;
      break;
    }
    case ScanMode::InSpace: {
      const size_t end = PassRun(line, resumed, i, stop, IsUnprintable, at.mode, points);
      Emit(tokens, i, end, TokenKind::Space);
      i = end;
      break;
    }
  }
  while (i < n) {
    // Tested only at token starts. A token that begins before the limit runs on until
    // FindResumable or PassRun stops it, so TokensIn may give characters past `to`.
    if (static_cast<int>(i) >= limit) return std::nullopt;
    if (points && static_cast<int>(i) >= (points->empty() ? 0 : points->back().pos) + kPointSpan)
      points->push_back({static_cast<int>(i), ScanMode::Normal});
    const char c = line[i];
    // next is '\0' on the line's last character, so the two-character tests fail there.
    const char next = i + 1 < n ? line[i + 1] : '\0';
    size_t end = i + 1;
    TokenKind kind = TokenKind::Symbol;
    size_t cut = 0;
    if (c == '/' && next == '*') {
      const size_t close = FindResumable(line, i + 2, stop, "*/", ScanMode::InComment, points, cut);
      if (cut > 0) {
        Emit(tokens, i, cut, TokenKind::Comment);
        return std::nullopt;
      }
      if (close == std::string_view::npos) {
        Emit(tokens, i, n, TokenKind::Comment);
        return LineState::InComment;
      }
      end = close + 2;
      kind = TokenKind::Comment;
    } else if (c == '/' && next == '/') {
      end = n;
      kind = TokenKind::Comment;
    } else if (c == '#') {
      end = n;
      kind = TokenKind::Preprocessor;
    } else if (c == '"') {
      const size_t close = FindResumable(line, i + 1, stop, "\"", ScanMode::InString, points, cut);
      // A string cut at the limit ends at cut, which lies at or past the limit, so the next loop
      // test returns nothing. An unclosed string runs to the line's end.
      end = cut > 0 ? cut : close == std::string_view::npos ? n : close + 1;
      kind = TokenKind::String;
    } else if (IsDecimalDigit(c)) {
      kind = TokenKind::Number;
      // Only a lower-case 'x' makes a hex literal. "0x" without digits is still one Number of
      // length 2.
      if (next == 'x')
        end = PassRun(line, i, i + 2, stop, IsHexDigit, ScanMode::InHex, points);
      else
        end = PassRun(line, i, end, stop, IsDecimalPart, ScanMode::InDecimal, points);
    } else if (c == '$' && IsHexDigit(next)) {
      kind = TokenKind::Number;
      end = PassRun(line, i, end, stop, IsHexDigit, ScanMode::InHex, points);
    } else if (IsIdentStart(c)) {
      end = PassRun(line, i, end, stop, IsIdentPart, ScanMode::InIdentifier, points);
      kind = TokenKind::Identifier;
      // Keywords are looked up only when tokens are wanted, because the end state never depends on
      // a word's kind.
      if (tokens && keywords.Contains(line.substr(i, end - i)))
        kind = TokenKind::Keyword;
      else if (tokens && keywords.IsUnknownHostName(line.substr(i, end - i)))
        kind = TokenKind::UnknownName;
    } else if (IsUnprintable(c)) {
      end = PassRun(line, i, end, stop, IsUnprintable, ScanMode::InSpace, points);
      kind = TokenKind::Space;
    }
    Emit(tokens, i, end, kind);
    i = end;
  }
  return LineState::Normal;
}

LineState ColourLine(std::string_view line, LineState start, const KeywordList& keywords,
                     std::vector<Token>* tokens) {
  const ScanPoint at{0, start == LineState::InComment ? ScanMode::InComment : ScanMode::Normal};
  // With no limit, neither FindResumable nor the loop test ever stops early, so a state is always
  // returned.
  return *ScanLine(line, at, std::numeric_limits<int>::max(), keywords, tokens, nullptr);
}

LineStates::LineStates(TextBuffer& buffer, const KeywordList& keywords)
    : buffer_(buffer), keywords_(keywords) {
  buffer_.AddWatcher(this);
}

LineStates::~LineStates() { buffer_.RemoveWatcher(this); }

LineState LineStates::StartOf(int line) {
  if (known_.empty()) known_.push_back(LineState::Normal);
  while (static_cast<int>(known_.size()) <= line) {
    const int previous = static_cast<int>(known_.size()) - 1;
    known_.push_back(EndOf(previous, known_.back()));
  }
  return known_[static_cast<size_t>(line)];
}

LineState LineStates::EndOf(int line, LineState start) {
  const std::string& text = buffer_.Line(line);
  const ScanPoint top{0, start == LineState::InComment ? ScanMode::InComment : ScanMode::Normal};
  // Only lines that PointCache::Wanted accepts keep points; others are scanned straight through.
  if (!PointCache::Wanted(static_cast<int>(text.size())))
    return *ScanLine(text, top, std::numeric_limits<int>::max(), keywords_, nullptr, nullptr);
  auto& points = points_.For(line, static_cast<int>(start)).points;
  // The scan resumes from the last cached point, so a long line already scanned only costs its
  // tail, and this scan extends the cache.
  const ScanPoint at = points.empty() ? top : points.back();
  return *ScanLine(text, at, std::numeric_limits<int>::max(), keywords_, nullptr, &points);
}

void LineStates::TokensIn(int line, int from, int to, std::vector<Token>& tokens) {
  const LineState start = StartOf(line);
  const std::string& text = buffer_.Line(line);
  const ScanPoint top{0, start == LineState::InComment ? ScanMode::InComment : ScanMode::Normal};
  if (!PointCache::Wanted(static_cast<int>(text.size()))) {
    ScanLine(text, top, to, keywords_, &tokens, nullptr);
    return;
  }
  auto& points = points_.For(line, static_cast<int>(start)).points;
  const ScanPoint* before = PointCache::Before(points, from);
  const ScanPoint at = before ? *before : top;
  // New points are only learnt going on from the last one known.
  const bool last = points.empty() ? before == nullptr : before == &points.back();
  ScanLine(text, at, to, keywords_, &tokens, last ? &points : nullptr);
}

void LineStates::LinesReplaced(int first, int oldCount, int newCount, int index) {
  // The point caches are shifted first, so Recolour's EndOf calls find points under the new line
  // numbers.
  points_.LinesReplaced(first, oldCount, newCount, index);
  Recolour(first, oldCount, newCount);
  // Lines below the change move when the count changes; otherwise only the changed lines and
  // those coloured again look different.
  AddRepaint(first, oldCount == newCount ? std::max(first + newCount, first + lastRecoloured_ + 1) - 1
                                         : Repaint::kNoEnd);
}

void LineStates::AddRepaint(int first, int last) {
  // Repaints add up across changes until TakeRepaint: the lowest first and the highest last. A
  // negative first means nothing is pending.
  repaint_.first = repaint_.first < 0 ? first : std::min(repaint_.first, first);
  repaint_.last = std::max(repaint_.last, last);
}

LineStates::Repaint LineStates::TakeRepaint() {
  const Repaint taken = repaint_;
  repaint_ = {};
  return taken;
}

void LineStates::Recolour(int first, int oldCount, int newCount) {
  lastRecoloured_ = 0;
  const int known = KnownLines();
  // With no known state below the change, known_ keeps states at most up to the changed line's
  // own. StartOf works out the rest later.
  if (first + oldCount >= known) {  // nothing known below the change: colour lazily later
    known_.resize(static_cast<size_t>(std::min(known, first + 1)));
    return;
  }
  // The old states from the first line after the change on; they hold again, shifted by
  // the change in line count, once a recoloured line starts as it did before.
  const std::vector<LineState> below(known_.begin() + first + oldCount, known_.end());
  // The changed line's own start state still holds, because only the lines above decide it.
  known_.resize(static_cast<size_t>(first + 1));
  const int lastNew = first + newCount;  // where the first line after the change is now
  const int belowCount = static_cast<int>(below.size());
  // The last line's end state starts no line, so the loop stops before it.
  for (int line = first; line + 1 < buffer_.LineCount(); ++line) {
    const LineState next = EndOf(line, known_.back());
    ++lastRecoloured_;
    const int belowIndex = line + 1 - lastNew;
    // Once a state matches the old one at its shifted place, every later old state holds again.
    // They are copied whole, which ends the recolouring.
    if (belowIndex >= 0 && belowIndex < belowCount && below[static_cast<size_t>(belowIndex)] == next) {
      known_.insert(known_.end(), below.begin() + belowIndex, below.end());
      return;
    }
    known_.push_back(next);
    // Stops once past the lines known before; StartOf colours the rest on demand.
    if (belowIndex + 1 >= belowCount) return;  // as far as was known
  }
}

void LineStates::TextReset() {
  // A reset drops the states and points and asks for the whole text to be repainted.
  points_.Clear();
  known_.clear();
  lastRecoloured_ = 0;
  AddRepaint(0, Repaint::kNoEnd);
}
