// The editing commands that act on whole lines or words: block indent and unindent, Shift+Tab,
// line comments, deleting a word or the rest of a line, going to a line, and inserting a
// statement on a line of its own.
#include <algorithm>

#include "editor/EditorModel.h"

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

size_t LeadingBlanks(const std::string& line) {
  size_t blanks = 0;
  while (blanks < line.size() && IsBlank(line[blanks])) ++blanks;
  return blanks;
}

bool IsWordChar(char c) {
  const auto u = static_cast<unsigned char>(c);
  return (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') || u == '_' || u >= 128;
}

// A position shifted by a change of `delta` characters at `index` of its line.
TextPos Shifted(TextPos pos, int line, int index, int delta) {
  if (pos.line == line && pos.index >= index) pos.index = std::max(index, pos.index + delta);
  return pos;
}

}  // namespace

void EditorModel::BlockLines(int& first, int& last) const {
  const TextPos start = SelectionStart(), end = SelectionEnd();
  first = start.line;
  last = end.line;
  if (HasSelection() && last > first && end.index == 0) --last;
}

bool EditorModel::SelectionCoversLines() const {
  if (!HasSelection()) return false;
  if (caret_.line != anchor_.line) return true;
  return SelectionStart().index == 0 && SelectionEnd().index >= buffer_.LineLength(caret_.line);
}

void EditorModel::FinishCompound(TextPos caret, TextPos anchor) {
  PlaceCaret(caret, anchor);
  history_.SetCaretAfter(caret_, anchor_);
}

void EditorModel::ReplaceRange(TextPos from, TextPos to, std::string_view text) {
  from = Clamp(from);
  to = Clamp(to);
  if (to < from) std::swap(from, to);
  history_.CloseGroup();
  Replace(from, to, text, EditKind::Other);
}

void EditorModel::IndentLines() {
  int first, last;
  BlockLines(first, last);
  TextPos caret = caret_, anchor = anchor_;
  const std::string indent(static_cast<size_t>(std::max(1, options_.blockIndent)), ' ');
  const int width = static_cast<int>(indent.size());
  history_.CloseGroup();
  BeginUndoGroup();
  // A selection that starts at a line's start keeps it, so that it still holds whole lines.
  const bool keepLineStarts = HasSelection();
  for (int line = first; line <= last; ++line) {
    if (buffer_.LineLength(line) == 0) continue;  // an indented empty line would be trimmed again
    Replace({line, 0}, {line, 0}, indent, EditKind::Other);
    if (!keepLineStarts || caret.index > 0) caret = Shifted(caret, line, 0, width);
    if (!keepLineStarts || anchor.index > 0) anchor = Shifted(anchor, line, 0, width);
  }
  EndUndoGroup();
  FinishCompound(caret, anchor);
}

void EditorModel::UnindentLines() {
  int first, last;
  BlockLines(first, last);
  TextPos caret = caret_, anchor = anchor_;
  history_.CloseGroup();
  BeginUndoGroup();
  for (int line = first; line <= last; ++line) {
    const std::string& text = buffer_.Line(line);
    // Up to the block indent's columns of blanks, a tab counting as all of them.
    int count = 0, column = 0;
    while (count < static_cast<int>(text.size()) && column < options_.blockIndent) {
      const char c = text[static_cast<size_t>(count)];
      if (c == '\t') {
        if (column == 0) ++count;
        break;
      }
      if (c != ' ') break;
      ++count, ++column;
    }
    if (count == 0) continue;
    Replace({line, 0}, {line, count}, "", EditKind::Other);
    caret = Shifted(caret, line, 0, -count);
    anchor = Shifted(anchor, line, 0, -count);
  }
  EndUndoGroup();
  FinishCompound(caret, anchor);
}

void EditorModel::ShiftTab() {
  if (SelectionCoversLines()) return UnindentLines();
  const std::string& line = buffer_.Line(caret_.line);
  const int length = static_cast<int>(line.size());
  const int column = ColumnOf(caret_);
  if (column == 0) return;
  const int stop = (column - 1) / options_.tabWidth * options_.tabWidth;
  if (caret_.index > length) {  // past the end there is nothing to take: only the caret moves
    const int endColumn = ColumnOf({caret_.line, length});
    return SetCaret(PosAtColumn(caret_.line, std::max(stop, endColumn)), false);
  }
  int from = caret_.index;
  for (int at = column; from > 0 && at > stop && line[static_cast<size_t>(from - 1)] == ' '; --at) --from;
  if (from == caret_.index) return;
  history_.CloseGroup();
  Replace({caret_.line, from}, caret_, "", EditKind::Other);
}

void EditorModel::ToggleLineComments() {
  int first, last;
  BlockLines(first, last);
  bool allCommented = true, anyText = false;
  for (int line = first; line <= last; ++line) {
    const std::string& text = buffer_.Line(line);
    const size_t blanks = LeadingBlanks(text);
    if (blanks == text.size()) continue;
    anyText = true;
    if (text.compare(blanks, 2, "//") != 0) allCommented = false;
  }
  if (!anyText) return;
  TextPos caret = caret_, anchor = anchor_;
  history_.CloseGroup();
  BeginUndoGroup();
  for (int line = first; line <= last; ++line) {
    const std::string& text = buffer_.Line(line);
    const size_t blanks = LeadingBlanks(text);
    if (blanks == text.size()) continue;
    const int at = allCommented ? static_cast<int>(blanks) : 0;
    if (allCommented)
      Replace({line, at}, {line, at + 2}, "", EditKind::Other);
    else
      Replace({line, 0}, {line, 0}, "//", EditKind::Other);
    caret = Shifted(caret, line, at, allCommented ? -2 : 2);
    anchor = Shifted(anchor, line, at, allCommented ? -2 : 2);
  }
  EndUndoGroup();
  FinishCompound(caret, anchor);
}

void EditorModel::DeleteWordRight() {
  if (HasSelection()) return DeleteSelection();
  const std::string& line = buffer_.Line(caret_.line);
  const int length = static_cast<int>(line.size());
  history_.CloseGroup();
  if (caret_.index >= length) {  // at the end: joins the next line
    if (caret_.line + 1 >= buffer_.LineCount()) return;
    return Replace(caret_, {caret_.line + 1, 0}, "", EditKind::Other);
  }
  // The rest of the word under the caret (or the run of other characters), then blanks.
  int end = caret_.index;
  const auto at = [&](int i) { return line[static_cast<size_t>(i)]; };
  if (IsWordChar(at(end)))
    while (end < length && IsWordChar(at(end))) ++end;
  else if (!IsBlank(at(end)))
    while (end < length && !IsWordChar(at(end)) && !IsBlank(at(end))) ++end;
  while (end < length && IsBlank(at(end))) ++end;
  Replace(caret_, {caret_.line, end}, "", EditKind::Other);
}

void EditorModel::DeleteToWordRight() {
  const TextPos end = WordRightOf(caret_);
  if (!(caret_ < end)) return SetCaret(caret_, false);
  history_.CloseGroup();
  Replace(caret_, end, "", EditKind::Other);
}

void EditorModel::DeleteToLineEnd() {
  const int length = buffer_.LineLength(caret_.line);
  if (caret_.index >= length) return SetCaret(caret_, false);
  history_.CloseGroup();
  Replace(caret_, {caret_.line, length}, "", EditKind::Other);
}

void EditorModel::GoToLine(int line) {
  const int target = std::clamp(line - 1, 0, buffer_.LineCount() - 1);
  SetCaret({target, 0}, false);
}

void EditorModel::InsertLine(std::string_view text) {
  history_.CloseGroup();
  const int line = caret_.line;
  const std::string& current = buffer_.Line(line);
  const int blanks = static_cast<int>(LeadingBlanks(current));
  if (blanks == static_cast<int>(current.size())) {
    // A blank line takes the text itself, after its indentation.
    Replace({line, blanks}, {line, blanks}, text, EditKind::Other);
    return;
  }
  // Below the line, as far indented, whatever the caret stood in the middle of.
  const TextPos end{line, static_cast<int>(current.size())};
  Replace(end, end, "\r\n" + current.substr(0, static_cast<size_t>(blanks)) + std::string(text),
          EditKind::Other);
}
