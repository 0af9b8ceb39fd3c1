#include "editor/TextBuffer.h"

#include <algorithm>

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
  if (lines_.size() > 1 && lines_.back().empty()) lines_.pop_back();
  characters_ = 0;
  widest_ = 0;
  for (const auto& line : lines_) {
    characters_ += line.size();
    widest_ = std::max(widest_, static_cast<int>(line.size()));
  }
  for (auto* watcher : watchers_) watcher->TextReset();
}

std::string TextBuffer::Text() const {
  std::string text;
  if (IsEmpty()) return text;
  text.reserve(TextLength());
  for (const auto& line : lines_) {
    text += line;
    text += "\r\n";
  }
  return text;
}

void TextBuffer::ReplaceLines(int first, int count, std::vector<std::string> newLines) {
  if (newLines.empty() && count == LineCount()) newLines.emplace_back();
  const auto begin = lines_.begin() + first;
  for (auto it = begin; it != begin + count; ++it) characters_ -= it->size();
  for (const auto& line : newLines) {
    characters_ += line.size();
    widest_ = std::max(widest_, static_cast<int>(line.size()));
  }
  const int newCount = static_cast<int>(newLines.size());
  // Equal counts, the common case of typing, move no other line.
  const int common = std::min(count, newCount);
  std::move(newLines.begin(), newLines.begin() + common, begin);
  if (count > common) {
    lines_.erase(begin + common, begin + count);
  } else if (newCount > common) {
    lines_.insert(begin + common, std::make_move_iterator(newLines.begin() + common),
                  std::make_move_iterator(newLines.end()));
  }
  for (auto* watcher : watchers_) watcher->LinesReplaced(first, count, newCount);
}

void TextBuffer::RemoveWatcher(BufferWatcher* watcher) {
  watchers_.erase(std::remove(watchers_.begin(), watchers_.end(), watcher), watchers_.end());
}
