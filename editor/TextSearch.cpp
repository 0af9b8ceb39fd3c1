/*
 * Searches line by line, so a match never crosses a line break; the search text must be one
 * non-empty line. Without matchCase the key is upper-cased once by Folded and each line character
 * by AnsiUpperChar inside MatchAt; whole words are checked by looking at the characters on either
 * side. FindText is the core search; FindNextIn and ReplaceNextIn drive it from the model's
 * selection, and ReplaceAllIn scans the buffer itself inside one undo group. SearchTextAtCaret
 * gives the initial search text.
 */
#include "editor/TextSearch.h"

#include <algorithm>
#include <string>

#include "common/NkAnsiCase.h"

namespace {

bool IsWordChar(char c) {
  const auto u = static_cast<unsigned char>(c);
  // Every byte of 128 or above counts as a word character.
  return (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') || u == '_' || u >= 128;
}

// Compares with letter case folded when asked; `what` is already upper-cased then.
bool MatchAt(const std::string& line, size_t at, std::string_view what, const SearchOptions& options) {
  if (at + what.size() > line.size()) return false;
  for (size_t i = 0; i < what.size(); ++i) {
    const char c = options.matchCase ? line[at + i] : AnsiUpperChar(line[at + i]);
    if (c != what[i]) return false;
  }
  if (!options.wholeWord) return true;
  const size_t end = at + what.size();
  // A match touching the line's start or end has a boundary on that side.
  return (at == 0 || !IsWordChar(line[at - 1])) && (end >= line.size() || !IsWordChar(line[end]));
}

// The first match in [from, to) of the line's start positions, or npos.
size_t FirstIn(const std::string& line, std::string_view what, size_t from, size_t to,
               const SearchOptions& options) {
  // The last start where the key still fits: a 10-character line and a 3-character key allow
  // starts 0 to 7; a key longer than the line allows none.
  to = std::min(to, line.size() >= what.size() ? line.size() - what.size() + 1 : 0);
  for (size_t at = from; at < to; ++at)
    if (MatchAt(line, at, what, options)) return at;
  return std::string::npos;
}

// The last match whose start lies in [from, to), or npos.
size_t LastIn(const std::string& line, std::string_view what, size_t from, size_t to,
              const SearchOptions& options) {
  to = std::min(to, line.size() >= what.size() ? line.size() - what.size() + 1 : 0);
  // Walks backwards from to - 1 down to `from`, so the first hit is the last match.
  for (size_t at = to; at > from; --at)
    if (MatchAt(line, at - 1, what, options)) return at - 1;
  return std::string::npos;
}

std::string Folded(std::string_view what, const SearchOptions& options) {
  return options.matchCase ? std::string(what) : AnsiUpperCase(what);
}

bool OneLine(std::string_view what) {
  return !what.empty() && what.find_first_of("\r\n") == std::string_view::npos;
}

}  // namespace

SearchMatch FindText(const TextBuffer& buffer, std::string_view what, TextPos from,
                     const SearchOptions& options) {
  SearchMatch match;
  // An empty or multi-line search text finds nothing.
  if (!OneLine(what)) return match;
  const std::string key = Folded(what, options);
  const size_t n = key.size();
  const int lines = buffer.LineCount();
  // The position is clamped into the text, so an out-of-range `from` still starts a search.
  from.line = std::clamp(from.line, 0, lines - 1);
  const size_t at =
      std::min<size_t>(static_cast<size_t>(std::max(from.index, 0)), buffer.Line(from.line).size());
  auto found = [&](int line, size_t start, bool wrapped) {
    match = {true, wrapped, {line, static_cast<int>(start)}, {line, static_cast<int>(start + n)}};
    return match;
  };
  constexpr size_t kAll = std::string::npos;
  if (options.down) {
    for (int line = from.line; line < lines; ++line) {
      const size_t p = FirstIn(buffer.Line(line), key, line == from.line ? at : 0, kAll, options);
      if (p != kAll) return found(line, p, false);
    }
    if (!options.wrap) return match;
    for (int line = 0; line <= from.line; ++line) {
      // The wrapped pass ends on the starting line before `at`, so no match is checked twice;
      // matches found here are flagged wrapped.
      const size_t p = FirstIn(buffer.Line(line), key, 0, line == from.line ? at : kAll, options);
      if (p != kAll) return found(line, p, true);
    }
    return match;
  }
  // Up: on the first line only matches that end at or before the position count.
  for (int line = from.line; line >= 0; --line) {
    // Example: at 5 with a 3-character key gives starts 0 to 2; a match at 2 ends exactly at 5.
    const size_t to = line == from.line ? (at >= n ? at - n + 1 : 0) : kAll;
    const size_t p = LastIn(buffer.Line(line), key, 0, to, options);
    if (p != kAll) return found(line, p, false);
  }
  if (!options.wrap) return match;
  for (int line = lines - 1; line >= from.line; --line) {
    // On the starting line only matches ending after `at` remain, those the first pass skipped.
    const size_t start = line == from.line ? (at >= n ? at - n + 1 : 0) : 0;
    const size_t p = LastIn(buffer.Line(line), key, start, kAll, options);
    if (p != kAll) return found(line, p, true);
  }
  return match;
}

SearchMatch FindNextIn(EditorModel& model, std::string_view what, const SearchOptions& options) {
  // Searching down from the selection's end, the selected match is not found again.
  const TextPos from = options.down ? model.SelectionEnd() : model.SelectionStart();
  const SearchMatch match = FindText(model.Buffer(), what, from, options);
  if (match.found) model.SetSelection(match.start, match.end);
  return match;
}

bool SelectionMatches(const EditorModel& model, std::string_view what, const SearchOptions& options) {
  const TextPos start = model.SelectionStart(), end = model.SelectionEnd();
  if (!OneLine(what) || start.line != end.line) return false;
  const size_t length = static_cast<size_t>(end.index - start.index);
  return length == what.size() && MatchAt(model.Buffer().Line(start.line), static_cast<size_t>(start.index),
                                          Folded(what, options), options);
}

SearchMatch ReplaceNextIn(EditorModel& model, std::string_view what, std::string_view with,
                          const SearchOptions& options) {
  if (SelectionMatches(model, what, options)) {
    const TextPos start = model.SelectionStart();
    model.ReplaceRange(start, model.SelectionEnd(), with);
    // The search goes on from the replacement, whichever way it goes, and never finds
    // the replacement itself.
    model.SetSelection(start, model.Caret());
  }
  return FindNextIn(model, what, options);
}

int ReplaceAllIn(EditorModel& model, std::string_view what, std::string_view with,
                 const SearchOptions& options) {
  if (!OneLine(what)) return 0;
  const std::string key = Folded(what, options);
  const TextBuffer& buffer = model.Buffer();
  const int addedLines = static_cast<int>(SplitLines(with).size()) - 1;
  int count = 0;
  model.BeginUndoGroup();
  // Line by line, each changed line replaced once: the undo step holds only changed lines.
  for (int line = 0; line < buffer.LineCount(); ++line) {
    const std::string& text = buffer.Line(line);
    std::string replaced;
    size_t copied = 0;
    // Each search resumes just after the previous match, so matches never overlap: "aaa" holds one
    // "aa".
    for (size_t p = FirstIn(text, key, 0, std::string::npos, options); p != std::string::npos;
         p = FirstIn(text, key, copied, std::string::npos, options)) {
      replaced.append(text, copied, p - copied).append(with);
      copied = p + key.size();
      ++count;
    }
    // Copied stays 0 only without a match, since the key is non-empty.
    if (copied == 0) continue;
    replaced.append(text, copied, std::string::npos);
    // The whole line is built first, from `text`, before this call changes the line it refers to.
    model.ReplaceRange({line, 0}, {line, static_cast<int>(text.size())}, replaced);
    // A replacement that holds line breaks adds lines, which need no second look.
    line += addedLines;
  }
  model.EndUndoGroup();
  return count;
}

std::string SearchTextAtCaret(const EditorModel& model) {
  if (model.HasSelection()) {
    const TextPos start = model.SelectionStart(), end = model.SelectionEnd();
    if (start.line != end.line) return {};
    return model.SelectedText();
  }
  const TextPos caret = model.Caret();
  const std::string& line = model.Buffer().Line(caret.line);
  // The caret is clamped to the line, then widened over word characters both ways; between
  // non-word characters the result is empty.
  size_t start = std::min<size_t>(static_cast<size_t>(caret.index), line.size()), end = start;
  while (start > 0 && IsWordChar(line[start - 1])) --start;
  while (end < line.size() && IsWordChar(line[end])) ++end;
  return line.substr(start, end - start);
}
