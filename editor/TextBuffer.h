// The script text as lines of 8-bit characters. Views and the colouring follow its changes
// through a watcher, so the buffer never knows who shows it.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

struct TextPos {
  int line = 0;
  int index = 0;  // may lie beyond the line's end: the caret can stand past the last character
};
inline bool operator==(TextPos a, TextPos b) { return a.line == b.line && a.index == b.index; }
inline bool operator!=(TextPos a, TextPos b) { return !(a == b); }
inline bool operator<(TextPos a, TextPos b) {
  return a.line < b.line || (a.line == b.line && a.index < b.index);
}
inline bool operator<=(TextPos a, TextPos b) { return !(b < a); }

class BufferWatcher {
 public:
  virtual ~BufferWatcher() = default;
  // Lines [first, first + oldCount) were replaced by newCount lines starting at first; the
  // characters of line `first` before `index` are as they were.
  virtual void LinesReplaced(int first, int oldCount, int newCount, int index) = 0;
  // The whole text was replaced.
  virtual void TextReset() = 0;
};

class TextBuffer {
 public:
  TextBuffer() : lines_(1) {}

  int LineCount() const { return static_cast<int>(lines_.size()); }
  const std::string& Line(int index) const { return lines_[static_cast<size_t>(index)]; }
  int LineLength(int index) const { return static_cast<int>(Line(index).size()); }

  // Splits at CR LF, CR and LF; a line break at the very end starts no further line.
  void SetText(std::string_view text);
  // Every line followed by CR LF; an empty buffer (one empty line) gives an empty text.
  std::string Text() const;
  // The length of Text(), kept up to date without building it.
  size_t TextLength() const { return IsEmpty() ? 0 : characters_ + 2 * lines_.size(); }
  bool IsEmpty() const { return lines_.size() == 1 && lines_[0].empty(); }
  // The number of lines as the status bar counts them: none for an empty buffer.
  int TextLineCount() const { return IsEmpty() ? 0 : LineCount(); }
  // The longest line seen since the text was set; it only grows while editing.
  int WidestLine() const { return widest_; }

  // Lines [first, first + count) become newLines (at least one line remains in the buffer).
  void ReplaceLines(int first, int count, std::vector<std::string> newLines);
  // The characters from `from` to `to` (positions inside the text) become `text`, split at its
  // line breaks. Only the characters that change are copied, whatever the lines' length.
  void Replace(TextPos from, TextPos to, std::string_view text);
  // The characters from `from` to `to`, lines joined by `lineBreak`.
  std::string TextIn(TextPos from, TextPos to, std::string_view lineBreak) const;
  // The length of TextIn(from, to, a line break of `lineBreakLength` characters), without
  // building it.
  size_t LengthIn(TextPos from, TextPos to, size_t lineBreakLength) const;

  void AddWatcher(BufferWatcher* watcher) { watchers_.push_back(watcher); }
  void RemoveWatcher(BufferWatcher* watcher);

 private:
  std::vector<std::string> lines_;
  size_t characters_ = 0;  // sum of the line lengths
  int widest_ = 0;
  std::vector<BufferWatcher*> watchers_;
};

// Splits a text at its line breaks (CR LF, CR or LF); always at least one piece.
std::vector<std::string> SplitLines(std::string_view text);
