// Syntax colouring of script text: the token rules, the keyword list (the library's command
// names) and the line-start states that let colouring resume at any line. Only block
// comments reach past a line end, so a line's start state is "in a comment" or not.
#pragma once

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "editor/LineCache.h"
#include "editor/TextBuffer.h"

// UnknownName: an internal command's name ("cm_" and more) that the host's command list lacks,
// marked so that a misspelt one does not look like a good one.
enum class TokenKind : uint8_t {
  Space,
  Comment,
  Preprocessor,
  String,
  Number,
  Keyword,
  Identifier,
  Symbol,
  UnknownName
};
enum class LineState : uint8_t { Normal, InComment };

struct Token {
  int start;
  int length;
  TokenKind kind;
};

// How a kind of token is drawn. Colours are 0x00BBGGRR, the layout of a Windows COLORREF.
struct TokenStyle {
  uint32_t text;
  uint32_t background;
  bool bold;
};
constexpr uint32_t Rgb(uint32_t r, uint32_t g, uint32_t b) { return r | (g << 8) | (b << 16); }
constexpr uint32_t kTextBackground = Rgb(255, 255, 255);
TokenStyle StyleOf(TokenKind kind);

// Sorted alphabetically with letter case ignored, without duplicates.
class KeywordList {
 public:
  void Add(std::string_view name);
  void Clear();
  bool Contains(std::string_view word) const;
  // In list order.
  const std::vector<std::string>& Names() const { return names_; }
  // The host's command names; until some are given, no name counts as unknown.
  void SetHostNames(const std::vector<std::string>& names);
  // A word that starts with "cm_" (any case) and is not among the host's names.
  bool IsUnknownHostName(std::string_view word) const;

 private:
  std::vector<std::string> hostKeys_;  // upper-cased, sorted
  std::vector<std::string> names_;
  std::vector<std::string> keys_;  // the names upper-cased, parallel to names_
  size_t longest_ = 0;
};

// Where colouring can resume inside a line: at a token's start, or inside a token (a block
// comment, a string, or a long run of an identifier, a number or blanks).
enum class ScanMode : uint8_t { Normal, InComment, InString, InIdentifier, InHex, InDecimal, InSpace };
struct ScanPoint {
  int pos;
  ScanMode mode;
};

// Colours `line` from `at` on, appending its tokens (when given) until the next token would
// start at `limit` or beyond, and a resumable point each kPointSpan characters to `points`
// (when given; they go on from its last one). Answers the state the next line starts in, or
// nothing when it stopped at the limit.
std::optional<LineState> ScanLine(std::string_view line, ScanPoint at, int limit, const KeywordList& keywords,
                                  std::vector<Token>* tokens, std::vector<ScanPoint>* points);

// Appends the tokens of one line to `tokens` (when given) and answers the state the next
// line starts in.
LineState ColourLine(std::string_view line, LineState start, const KeywordList& keywords,
                     std::vector<Token>* tokens);

// The start state of every line, worked out lazily from the top as far as a view asks and
// kept across edits: after a change only the lines from the changed one onward are
// coloured again, and only until a start state comes out as it was before. Long lines keep
// points inside them, so that a view colours only what it shows and an edit near a line's
// end does not colour the whole line again.
class LineStates : public BufferWatcher {
 public:
  LineStates(TextBuffer& buffer, const KeywordList& keywords);
  ~LineStates() override;
  LineStates(const LineStates&) = delete;
  LineStates& operator=(const LineStates&) = delete;

  LineState StartOf(int line);
  // Appends the tokens of a line that overlap characters [from, to) (and perhaps a few more).
  void TokensIn(int line, int from, int to, std::vector<Token>& tokens);
  // How many lines have a known start state, counted from the top.
  int KnownLines() const { return static_cast<int>(known_.size()); }
  // Lines coloured by the last change (for tests and benchmarks).
  int LastRecoloured() const { return lastRecoloured_; }

  // The lines a view must paint again since it last asked: those the changes replaced and
  // those they coloured differently; `last` is kNoEnd when lines moved up or down. `first` is
  // -1 when nothing changed.
  struct Repaint {
    static constexpr int kNoEnd = std::numeric_limits<int>::max();
    int first = -1;
    int last = -1;
  };
  Repaint TakeRepaint();

  void LinesReplaced(int first, int oldCount, int newCount, int index) override;
  void TextReset() override;

 private:
  using PointCache = LineCache<ScanPoint>;
  LineState EndOf(int line, LineState start);
  void Recolour(int first, int oldCount, int newCount);
  void AddRepaint(int first, int last);

  TextBuffer& buffer_;
  const KeywordList& keywords_;
  std::vector<LineState> known_;  // start states of lines [0, known_.size())
  int lastRecoloured_ = 0;
  Repaint repaint_;
  PointCache points_;  // tagged with the line's start state
};
