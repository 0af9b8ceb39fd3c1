/*
 * Keeps the text as a vector of line strings with a running character total and widest-line width,
 * which each edit adjusts so that TextLength and WidestLine need no scan. SetText rebuilds lines
 * and totals and sends TextReset; ReplaceLines and Replace splice lines in place, correct the
 * totals, then send LinesReplaced with the changed line range. Watchers are called only after the
 * lines and totals are fully updated. TextIn and LengthIn read a range with indices clamped to
 * each line's end.
 */
#include "editor/TextBuffer.h"

#include <algorithm>

// Example: "a\r\nb\n" gives {"a", "b", ""}; the CR LF pair counts as one break, and an empty text
// gives one empty piece.
std::vector<std::string> SplitLines(std::string_view text) {
  std::vector<std::string> lines;
  size_t start = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\r' && text[i] != '\n') continue;
    lines.emplace_back(text.substr(start, i - start));
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    start = i + 1;
  }
  lines.emplace_back(text.substr(start));
  return lines;
}

void TextBuffer::SetText(std::string_view text) {
  lines_ = SplitLines(text);
  // The empty piece after a final break is dropped, but a lone empty line stays, so "" and "\n"
  // both leave the one empty line of an empty buffer.
  if (lines_.size() > 1 && lines_.back().empty()) lines_.pop_back();
  characters_ = 0;
  widest_ = 0;
  for (const auto& line : lines_) {
    characters_ += line.size();
    // This is the only place widest_ is reset; edits can only raise it.
    widest_ = std::max(widest_, static_cast<int>(line.size()));
  }
  for (auto* watcher : watchers_) watcher->TextReset();
}

std::string TextBuffer::Text() const {
  std::string text;
  if (IsEmpty()) return text;
  // Every line adds CR LF, so TextLength is the exact size to reserve.
  text.reserve(TextLength());
  for (const auto& line : lines_) {
    text += line;
    text += "\r\n";
  }
  return text;
}

void TextBuffer::ReplaceLines(int first, int count, std::vector<std::string> newLines) {
  // Replacing every line with nothing keeps one empty line; watchers are then told of one new
  // line.
  if (newLines.empty() && count == LineCount()) newLines.emplace_back();
  const auto begin = lines_.begin() + first;
  // The old lengths are read before the lines are overwritten below.
  for (auto it = begin; it != begin + count; ++it) characters_ -= it->size();
  for (const auto& line : newLines) {
    characters_ += line.size();
    widest_ = std::max(widest_, static_cast<int>(line.size()));
  }
  const int newCount = static_cast<int>(newLines.size());
  // Equal counts, the common case of typing, move no other line.
  const int common = std::min(count, newCount);
  // Example: count 3, three new lines: all three are assigned in place. Count 3, one new line: one
  // assigned, two erased.
  std::move(newLines.begin(), newLines.begin() + common, begin);
  if (count > common) {
    lines_.erase(begin + common, begin + count);
  } else if (newCount > common) {
    lines_.insert(begin + common, std::make_move_iterator(newLines.begin() + common),
                  std::make_move_iterator(newLines.end()));
  }
  // Index 0 tells watchers nothing on line `first` is known to be unchanged.
  for (auto* watcher : watchers_) watcher->LinesReplaced(first, count, newCount, 0);
}

void TextBuffer::Replace(TextPos from, TextPos to, std::string_view text) {
  std::vector<std::string> pieces = SplitLines(text);
  const int oldCount = to.line - from.line + 1;
  const int newCount = static_cast<int>(pieces.size());
  std::string& first = lines_[static_cast<size_t>(from.line)];
  const auto fromIndex = static_cast<size_t>(from.index), toIndex = static_cast<size_t>(to.index);
  if (oldCount == 1 && newCount == 1) {
    // Within one line, as in typing: the line changes in place.
    characters_ = characters_ - (toIndex - fromIndex) + pieces[0].size();
    first.replace(fromIndex, toIndex - fromIndex, pieces[0]);
    widest_ = std::max(widest_, static_cast<int>(first.size()));
  } else {
    // The tail is copied before `first` is cut, because `from` and `to` can be the same line when
    // the new text holds breaks.
    std::string tail = lines_[static_cast<size_t>(to.line)].substr(toIndex);
    for (int line = from.line; line <= to.line; ++line) characters_ -= Line(line).size();
    // Example: line "abcdef", from index 2 to index 4, text "X\nY": pieces {"X", "Yef"}, the line
    // becomes "abX" and "Yef" is inserted after it.
    pieces.back() += tail;
    first.resize(fromIndex);
    first += pieces[0];
    const auto at = lines_.begin() + from.line + 1;
    // Lines in the middle move over; the first stays where it is.
    const int common = std::min(oldCount, newCount) - 1;
    std::move(pieces.begin() + 1, pieces.begin() + 1 + common, at);
    if (oldCount > newCount)
      lines_.erase(at + common, at + (oldCount - 1));
    else
      lines_.insert(at + common, std::make_move_iterator(pieces.begin() + 1 + common),
                    std::make_move_iterator(pieces.end()));
    // Each new line is counted once, its totals added after it holds its final text.
    for (int line = from.line; line < from.line + newCount; ++line) {
      characters_ += Line(line).size();
      widest_ = std::max(widest_, LineLength(line));
    }
  }
  for (auto* watcher : watchers_) watcher->LinesReplaced(from.line, oldCount, newCount, from.index);
}

std::string TextBuffer::TextIn(TextPos from, TextPos to, std::string_view lineBreak) const {
  std::string text;
  for (int line = from.line; line <= to.line; ++line) {
    const std::string& s = Line(line);
    // Positions past a line's end are clamped, so a caret beyond the last character reads as the
    // line end.
    const size_t start = line == from.line ? std::min(static_cast<size_t>(from.index), s.size()) : 0;
    const size_t end = line == to.line ? std::min(static_cast<size_t>(to.index), s.size()) : s.size();
    if (start < end) text.append(s, start, end - start);
    if (line != to.line) text += lineBreak;
  }
  return text;
}

// The same clamping as TextIn, so both agree for a break of the same length.
size_t TextBuffer::LengthIn(TextPos from, TextPos to, size_t lineBreakLength) const {
  size_t length = 0;
  for (int line = from.line; line <= to.line; ++line) {
    const size_t size = Line(line).size();
    const size_t start = line == from.line ? std::min(static_cast<size_t>(from.index), size) : 0;
    const size_t end = line == to.line ? std::min(static_cast<size_t>(to.index), size) : size;
    if (start < end) length += end - start;
    if (line != to.line) length += lineBreakLength;
  }
  return length;
}

void TextBuffer::RemoveWatcher(BufferWatcher* watcher) {
  // Every entry equal to `watcher` is removed, including duplicates.
  watchers_.erase(std::remove(watchers_.begin(), watchers_.end(), watcher), watchers_.end());
}
