// Syntax colouring of script text: the token rules, the keyword list (the library's command
// names) and the line-start states that let colouring resume at any line. Only block
// comments reach past a line end, so a line's start state is "in a comment" or not.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "editor/TextBuffer.h"

enum class TokenKind : uint8_t { Space, Comment, Preprocessor, String, Number, Keyword, Identifier, Symbol };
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

 private:
  std::vector<std::string> names_;
  std::vector<std::string> keys_;  // the names upper-cased, parallel to names_
};

// Appends the tokens of one line to `tokens` (when given) and answers the state the next
// line starts in.
LineState ColourLine(std::string_view line, LineState start, const KeywordList& keywords,
                     std::vector<Token>* tokens);

// The start state of every line, worked out lazily from the top as far as a view asks and
// kept across edits: after a change only the lines from the changed one onward are
// coloured again, and only until a start state comes out as it was before.
class LineStates : public BufferWatcher {
 public:
  LineStates(TextBuffer& buffer, const KeywordList& keywords);
  ~LineStates() override;
  LineStates(const LineStates&) = delete;
  LineStates& operator=(const LineStates&) = delete;

  LineState StartOf(int line);
  // How many lines have a known start state, counted from the top.
  int KnownLines() const { return static_cast<int>(known_.size()); }
  // Lines coloured by the last change (for tests and benchmarks).
  int LastRecoloured() const { return lastRecoloured_; }

  void LinesReplaced(int first, int oldCount, int newCount, int index) override;
  void TextReset() override;

 private:
  TextBuffer& buffer_;
  const KeywordList& keywords_;
  std::vector<LineState> known_;  // start states of lines [0, known_.size())
  int lastRecoloured_ = 0;
};
