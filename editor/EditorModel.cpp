/*
 * Keeps the text, caret, selection, undo history and the per-line marks of the editor in step,
 * with no window involved. Every text edit goes through Replace, which clamps virtual positions to
 * the real text, pads or trims blanks, records an undo step and then moves the caret through
 * PlaceCaret. Screen columns come from ColumnOf and PosAtColumn, which count tabs from points kept
 * in columns_ rather than from the line's start. The buffer calls back LinesReplaced and TextReset
 * as a watcher, so bookmarks, breakpoints and the column cache follow each change of line count.
 */
#include "editor/EditorModel.h"

#include <algorithm>

namespace {

// How far past the end of a line the caret may go.
constexpr int kVirtualLimit = 1024;

bool IsBlankChar(char c) { return c == ' ' || c == '\t'; }
bool IsWordChar(char c) {
  const auto u = static_cast<unsigned char>(c);
  // Every byte of 128 and above counts as a word character, so each byte of a multibyte UTF-8
  // character joins the word around it.
  return (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') || u == '_' || u >= 128;
}
// Word characters, blanks and everything else each form runs of their own.
int CharClass(char c) { return IsWordChar(c) ? 0 : IsBlankChar(c) ? 1 : 2; }

void TrimRight(std::string& line) {
  size_t end = line.size();
  while (end > 0 && IsBlankChar(line[end - 1])) --end;
  line.resize(end);
}

bool AllBlank(std::string_view text) { return std::all_of(text.begin(), text.end(), IsBlankChar); }

}  // namespace

EditorModel::EditorModel(EditorOptions options) : options_(options), history_(options.groupUndo) {
  // A bookmark whose line is -1 is unset; all ten start that way.
  bookmarks_.fill({-1, 0});
  // The model watches its own buffer so that LinesReplaced and TextReset reach it; the destructor
  // removes it again.
  buffer_.AddWatcher(this);
}

EditorModel::~EditorModel() { buffer_.RemoveWatcher(this); }

void EditorModel::SetText(std::string_view text) {
  buffer_.SetText(text);
  history_.Clear();
  PlaceCaret({0, 0}, {0, 0});
}

int EditorModel::MaxIndex(int line) const {
  const int length = buffer_.LineLength(line);
  // With scrollPastEol the caret may go to index kVirtualLimit even on a short line, and to a
  // longer line's own length when that is more.
  return options_.scrollPastEol ? std::max(length, kVirtualLimit) : length;
}

TextPos EditorModel::Clamp(TextPos pos) const {
  pos.line = std::clamp(pos.line, 0, buffer_.LineCount() - 1);
  pos.index = std::clamp(pos.index, 0, MaxIndex(pos.line));
  return pos;
}

EditorModel::ColumnPoint EditorModel::ColumnStart(int line, int target, bool byIndex) const {
  const std::string& text = buffer_.Line(line);
  const int length = static_cast<int>(text.size());
  // A line the cache does not want is counted from its start, with origin point {0, 0}.
  if (!LineCache<ColumnPoint>::Wanted(length)) return {0, 0};
  // The kept points lie every kPointSpan characters, and their columns never decrease, so they are
  // sorted both by index and by column.
  auto& points = columns_.For(line, 0).points;
  const auto reaches = [&](const ColumnPoint& point) {
    return (byIndex ? point.pos : point.column) > target;
  };
  // Points are learnt going on from the last one, as far as the target.
  ColumnPoint at = points.empty() ? ColumnPoint{0, 0} : points.back();
  if (!reaches(at)) {
    while (at.pos + kPointSpan <= length) {
      ColumnPoint next{at.pos + kPointSpan, at.column};
      for (int i = at.pos; i < next.pos; ++i)
        next.column = NextColumn(next.column, text[static_cast<size_t>(i)]);
      points.push_back(next);
      // A point already past the target is kept for later calls, but counting restarts from the
      // one before it; `reaches` means strictly past, so a point exactly at the target is a valid
      // start.
      if (reaches(next)) break;
      at = next;
    }
    return at;
  }
  // Known points already pass the target: a binary search finds the first one past it, and the
  // point before it (or the origin) is the start.
  const auto it = std::partition_point(points.begin(), points.end(),
                                       [&](const ColumnPoint& point) { return !reaches(point); });
  return it == points.begin() ? ColumnPoint{0, 0} : *std::prev(it);
}

int EditorModel::ColumnOf(TextPos pos) const {
  const std::string& line = buffer_.Line(pos.line);
  const int inside = std::min(pos.index, static_cast<int>(line.size()));
  const ColumnPoint start = ColumnStart(pos.line, inside, true);
  int column = start.column;
  for (int i = start.pos; i < inside; ++i) column = NextColumn(column, line[static_cast<size_t>(i)]);
  // Example with tabWidth 8: on "\tab", index 5 gives 8 for the tab, 10 after "ab", and 2 more for
  // the missing characters, so 12.
  return column + (pos.index - inside);
}

TextPos EditorModel::PosAtColumn(int line, int column) const {
  const std::string& text = buffer_.Line(line);
  const ColumnPoint start = ColumnStart(line, column, false);
  int at = start.column;
  for (size_t i = static_cast<size_t>(start.pos); i < text.size(); ++i) {
    const int next = NextColumn(at, text[i]);
    if (column < next) {
      // Inside a tab: the nearer of its two edges.
      return {line, static_cast<int>(column - at <= next - column ? i : i + 1)};
    }
    at = next;
  }
  // Past the line's end each further column is a virtual character, but only with scrollPastEol;
  // Clamp then keeps it within MaxIndex.
  const int beyond = options_.scrollPastEol ? std::max(0, column - at) : 0;
  return Clamp({line, static_cast<int>(text.size()) + beyond});
}

TextPos EditorModel::PointedPos(int line, int column) const {
  TextPos pos = PosAtColumn(line, column);
  pos.index = std::min(pos.index, buffer_.LineLength(pos.line));
  return pos;
}

std::string EditorModel::SelectedText() const {
  return buffer_.TextIn(SelectionStart(), SelectionEnd(), "\r\n");
}

void EditorModel::PlaceCaret(TextPos caret, TextPos anchor, bool keepColumn) {
  caret_ = Clamp(caret);
  anchor_ = Clamp(anchor);
  // Up and Down pass keepColumn so a run of vertical moves keeps aiming at the column the caret
  // had before it passed short lines.
  if (!keepColumn) desiredColumn_ = ColumnOf(caret_);
  if (onCaretChange) onCaretChange();
}

void EditorModel::SetCaret(TextPos pos, bool extend) {
  // Closes the history's open group before the caret jumps, so the next edit is not joined to the
  // one before the move.
  history_.CloseGroup();
  PlaceCaret(pos, extend ? anchor_ : pos);
}

void EditorModel::SetSelection(TextPos anchor, TextPos caret) {
  history_.CloseGroup();
  PlaceCaret(caret, anchor);
}

void EditorModel::SelectAll() {
  const int last = buffer_.LineCount() - 1;
  SetSelection({0, 0}, {last, buffer_.LineLength(last)});
}

void EditorModel::SelectWordAt(TextPos pos) {
  pos = Clamp(pos);
  const std::string& line = buffer_.Line(pos.line);
  int start = std::min(pos.index, static_cast<int>(line.size()));
  if (line.empty()) return SetSelection(pos, pos);
  // At the end of a line, the run before the caret is meant.
  const int probe = start < static_cast<int>(line.size()) ? start : start - 1;
  const int cls = CharClass(line[static_cast<size_t>(probe)]);
  start = probe;
  int end = probe + 1;
  while (start > 0 && CharClass(line[static_cast<size_t>(start - 1)]) == cls) --start;
  while (end < static_cast<int>(line.size()) && CharClass(line[static_cast<size_t>(end)]) == cls) ++end;
  SetSelection({pos.line, start}, {pos.line, end});
}

TextPos EditorModel::WordLeftOf(TextPos pos) const {
  const std::string& line = buffer_.Line(pos.line);
  int i = std::min(pos.index, static_cast<int>(line.size()));
  // A caret in virtual space stops at the real end first; from the start of a line it goes to the
  // end of the line above.
  if (pos.index > i) return {pos.line, i};  // from past the end: to the end first
  if (i == 0) return pos.line > 0 ? TextPos{pos.line - 1, buffer_.LineLength(pos.line - 1)} : pos;
  while (i > 0 && IsBlankChar(line[static_cast<size_t>(i - 1)])) --i;
  if (i == 0) return {pos.line, 0};
  const int cls = CharClass(line[static_cast<size_t>(i - 1)]);
  while (i > 0 && CharClass(line[static_cast<size_t>(i - 1)]) == cls) --i;
  // Blanks before the caret are skipped, then one run of the class before them; on "a  bc" from
  // index 5 this gives 3.
  return {pos.line, i};
}

TextPos EditorModel::WordRightOf(TextPos pos) const {
  const std::string& line = buffer_.Line(pos.line);
  const int length = static_cast<int>(line.size());
  int i = pos.index;
  // At or past the end of the line the move goes to the next line's start, or stays at this line's
  // end on the last line.
  if (i >= length)
    return pos.line + 1 < buffer_.LineCount() ? TextPos{pos.line + 1, 0} : TextPos{pos.line, length};
  const int cls = CharClass(line[static_cast<size_t>(i)]);
  // A run of blanks is not skipped twice; for word or other characters the run is passed, then the
  // blanks after it.
  if (cls != 1)
    while (i < length && CharClass(line[static_cast<size_t>(i)]) == cls) ++i;
  while (i < length && IsBlankChar(line[static_cast<size_t>(i)])) ++i;
  return {pos.line, i};
}

void EditorModel::MoveCaret(CaretMove move, bool extend, int count) {
  history_.CloseGroup();
  TextPos pos = caret_;
  bool keepColumn = false;
  const int last = buffer_.LineCount() - 1;
  switch (move) {
    case CaretMove::Left:
      // Without Shift a selection collapses to its start.
      if (!extend && HasSelection()) {
        pos = SelectionStart();
      } else if (pos.index > 0) {
        // The min brings a caret beyond MaxIndex back into range before the step left.
        pos.index = std::min(pos.index, MaxIndex(pos.line)) - 1;
      } else if (pos.line > 0) {
        pos = {pos.line - 1, buffer_.LineLength(pos.line - 1)};
      }
      break;
    case CaretMove::Right:
      if (!extend && HasSelection()) {
        pos = SelectionEnd();
      } else if (pos.index < MaxIndex(pos.line)) {
        ++pos.index;
      } else if (pos.line < last) {
        pos = {pos.line + 1, 0};
      }
      break;
    case CaretMove::WordLeft:
      pos = WordLeftOf(pos);
      break;
    case CaretMove::WordRight:
      pos = WordRightOf(pos);
      break;
    case CaretMove::Up:
    case CaretMove::Down: {
      // count moves several lines at once (a page, say), clamped to the first and last line, to
      // desiredColumn_ on the line reached.
      const int line = std::clamp(pos.line + (move == CaretMove::Up ? -count : count), 0, last);
      pos = PosAtColumn(line, desiredColumn_);
      keepColumn = true;
      break;
    }
    case CaretMove::LineStart:
      pos.index = 0;
      break;
    case CaretMove::LineEnd:
      pos.index = buffer_.LineLength(pos.line);
      break;
    case CaretMove::DocStart:
      pos = {0, 0};
      break;
    case CaretMove::DocEnd:
      pos = {last, buffer_.LineLength(last)};
      break;
  }
  PlaceCaret(pos, extend ? anchor_ : pos, keepColumn);
}

void EditorModel::Apply(TextPos from, std::string_view removed, std::string_view inserted) {
  // Used only by undo and redo: the text is swapped without trimming, padding or a new history
  // record.
  buffer_.Replace(from, EndOf(from, removed), inserted);
  if (onTextChange) onTextChange();
}

void EditorModel::Replace(TextPos from, TextPos to, std::string_view text, EditKind kind) {
  if (readOnly_) return;
  const std::string& fromLine = buffer_.Line(from.line);
  const std::string& toLine = buffer_.Line(to.line);
  // start and end are the positions clamped to the real line text; from keeps any virtual index
  // the caret had.
  TextPos start{from.line, std::min(from.index, static_cast<int>(fromLine.size()))};
  TextPos end{to.line, std::min(to.index, static_cast<int>(toLine.size()))};
  std::vector<std::string> pieces = SplitLines(text);
  // The caret is worked out before trimming: from {2,5} inserting "ab\ncd" lands at {3,2}, and a
  // line break plus indent "  " lands at index 2 of the new line even when trimming leaves that
  // line empty.
  const TextPos caret =
      pieces.size() == 1
          ? TextPos{from.line, from.index + static_cast<int>(pieces[0].size())}
          : TextPos{from.line + static_cast<int>(pieces.size()) - 1, static_cast<int>(pieces.back().size())};
  // Text typed past the line's end gets the missing characters as spaces; e.g. a join at virtual
  // index 10 of a 5-character line inserts five spaces before the next line.
  pieces.front().insert(0, static_cast<size_t>(from.index - start.index), ' ');  // typed past the end

  if (options_.trimTrailingSpaces) {
    // Every line the edit ends gets no trailing blanks. The line it leaves last keeps its own
    // tail as it was unless that tail is blank; then the line's end is trimmed as well.
    const size_t tailText = toLine.find_last_not_of(" \t");
    // blankTail: nothing but blanks follows the end of the edit on its last line.
    const bool blankTail = tailText == std::string::npos || tailText < static_cast<size_t>(end.index);
    if (blankTail) end.index = static_cast<int>(toLine.size());
    for (size_t i = 0; i < pieces.size(); ++i) {
      // Without a blank tail the last piece is followed by kept text, so its own trailing blanks
      // are not at a line's end and stay.
      if (i + 1 == pieces.size() && !blankTail) break;
      TrimRight(pieces[i]);
      // A first line left blank to its end takes the blanks before the edit too.
      if (i == 0 && pieces[0].empty())
        while (start.index > 0 && IsBlankChar(fromLine[static_cast<size_t>(start.index - 1)])) --start.index;
    }
  }

  std::string inserted;
  for (size_t i = 0; i < pieces.size(); ++i) {
    if (i > 0) inserted += '\n';
    inserted += pieces[i];
  }
  std::string removed = buffer_.TextIn(start, end, "\n");
  // An edit that changes nothing is neither applied nor recorded, but the caret still moves.
  if (removed != inserted) {
    buffer_.Replace(start, EndOf(start, removed), inserted);
    const TextPos after = Clamp(caret);
    // The record keeps caret and anchor from before the edit so Undo can put them back; after is
    // clamped to what the options allow.
    history_.Record(UndoRecord{start, std::move(removed), std::move(inserted), caret_, anchor_, after, after},
                    kind);
    if (onTextChange) onTextChange();
  }
  PlaceCaret(caret, caret);
}

void EditorModel::TypeChar(char c) {
  if (HasSelection()) {
    // Typing over a selection starts a new undo step rather than joining earlier typing.
    history_.CloseGroup();
    return Replace(SelectionStart(), SelectionEnd(), std::string_view(&c, 1), EditKind::Typing);
  }
  TextPos end = caret_;
  // Overwrite replaces the next character only inside the text; at or past the end it inserts.
  if (overwrite_ && caret_.index < buffer_.LineLength(caret_.line)) ++end.index;
  Replace(caret_, end, std::string_view(&c, 1), EditKind::Typing);
}

void EditorModel::InsertText(std::string_view text) {
  history_.CloseGroup();
  Replace(SelectionStart(), SelectionEnd(), text, EditKind::Other);
}

void EditorModel::NewLine() {
  std::string indent;
  if (options_.autoIndent) {
    const std::string& line = buffer_.Line(caret_.line);
    const size_t within = std::min<size_t>(static_cast<size_t>(caret_.index), line.size());
    size_t blanks = 0;
    while (blanks < within && IsBlankChar(line[blanks])) ++blanks;
    // On a line that is blank up to the caret (trimmed to nothing, say) the caret's column
    // is the indentation.
    if (blanks == within)
      indent.assign(static_cast<size_t>(ColumnOf(caret_)), ' ');
    else
      indent = line.substr(0, blanks);
  }
  if (HasSelection()) history_.CloseGroup();
  Replace(SelectionStart(), SelectionEnd(), "\r\n" + indent, EditKind::LineBreak);
}

int EditorModel::SmartTabColumn(int line, int column) const {
  for (int above = line - 1; above >= 0; --above) {
    const std::string& text = buffer_.Line(above);
    // The nearest line above that reaches past the caret's column decides.
    if (ColumnOf({above, static_cast<int>(text.size())}) <= column) continue;
    size_t i = static_cast<size_t>(PosAtColumn(above, column).index);
    while (i < text.size() && ColumnOf({above, static_cast<int>(i)}) < column) ++i;
    while (i < text.size() && !IsBlankChar(text[i])) ++i;
    while (i < text.size() && IsBlankChar(text[i])) ++i;
    if (i < text.size()) return ColumnOf({above, static_cast<int>(i)});
    break;
  }
  return -1;
}

void EditorModel::Tab() {
  if (SelectionCoversLines()) return IndentLines();
  const bool replacing = HasSelection();
  if (replacing) {  // the selection goes and the blanks come in one undo step
    history_.CloseGroup();
    BeginUndoGroup();
    Replace(SelectionStart(), SelectionEnd(), "", EditKind::Other);
  }
  const int column = ColumnOf(caret_);
  int target = options_.smartTabs ? SmartTabColumn(caret_.line, column) : -1;
  // With no smart target beyond the caret it is the next tab stop: column 5 with width 8 gives 8,
  // three spaces.
  if (target <= column) target = (column / options_.tabWidth + 1) * options_.tabWidth;
  Replace(caret_, caret_, std::string(static_cast<size_t>(target - column), ' '), EditKind::Typing);
  if (replacing) EndUndoGroup();
}

int EditorModel::IndentColumnAbove(int line, int column) const {
  for (int above = line - 1; above >= 0; --above) {
    const std::string& text = buffer_.Line(above);
    if (AllBlank(text)) continue;
    size_t blanks = 0;
    while (IsBlankChar(text[blanks])) ++blanks;
    const int indent = ColumnOf({above, static_cast<int>(blanks)});
    // Blank lines and lines indented at least as far are passed; the first less indented line
    // decides, and 0 is the fallback.
    if (indent < column) return indent;
  }
  return 0;
}

void EditorModel::Backspace() {
  if (HasSelection()) return DeleteSelection();
  const std::string& line = buffer_.Line(caret_.line);
  const int length = static_cast<int>(line.size());
  const size_t within = std::min<size_t>(static_cast<size_t>(caret_.index), line.size());
  // Applies only when everything before the caret is blank, so the caret stands in the
  // indentation.
  if (options_.smartTabDelete && caret_.index > 0 && AllBlank(std::string_view(line).substr(0, within))) {
    // In the indentation: back to the indentation of a line above that is less indented.
    const int column = ColumnOf(caret_);
    const TextPos target = PosAtColumn(caret_.line, IndentColumnAbove(caret_.line, column));
    return Replace(target, caret_, "", EditKind::Backspace);
  }
  // In virtual space Backspace only moves the caret one left and edits nothing.
  if (caret_.index > length)
    return PlaceCaret({caret_.line, caret_.index - 1}, {caret_.line, caret_.index - 1});
  if (caret_.index == 0) {
    if (caret_.line == 0) return;
    return Replace({caret_.line - 1, buffer_.LineLength(caret_.line - 1)}, caret_, "", EditKind::Backspace);
  }
  Replace({caret_.line, caret_.index - 1}, caret_, "", EditKind::Backspace);
}

void EditorModel::DeleteForward() {
  if (HasSelection()) return DeleteSelection();
  if (caret_.index >= buffer_.LineLength(caret_.line)) {
    if (caret_.line + 1 >= buffer_.LineCount()) return;
    // From virtual space the join pads with spaces in Replace, so the next line's text lands at
    // the caret's column.
    return Replace(caret_, {caret_.line + 1, 0}, "", EditKind::Delete);  // joins the next line here
  }
  Replace(caret_, {caret_.line, caret_.index + 1}, "", EditKind::Delete);
}

void EditorModel::DeleteWordLeft() {
  if (HasSelection()) return DeleteSelection();
  history_.CloseGroup();
  Replace(WordLeftOf(caret_), caret_, "", EditKind::Other);
}

void EditorModel::DeleteLine() {
  history_.CloseGroup();
  const int line = caret_.line, last = buffer_.LineCount() - 1;
  const int index = caret_.index;
  // A line with one below is removed with its line break; the last line takes the break before it;
  // a lone line is only emptied.
  if (line < last) {
    Replace({line, 0}, {line + 1, 0}, "", EditKind::Other);
  } else if (line > 0) {
    Replace({line - 1, buffer_.LineLength(line - 1)}, {line, buffer_.LineLength(line)}, "", EditKind::Other);
  } else {
    Replace({0, 0}, {0, buffer_.LineLength(0)}, "", EditKind::Other);
  }
  // The caret keeps its index on the line that now stands there; PlaceCaret clamps it.
  PlaceCaret({std::min(line, buffer_.LineCount() - 1), index},
             {std::min(line, buffer_.LineCount() - 1), index});
}

void EditorModel::DeleteSelection() {
  if (!HasSelection()) return;
  history_.CloseGroup();
  Replace(SelectionStart(), SelectionEnd(), "", EditKind::Other);
}

bool EditorModel::MoveSelectionTo(TextPos target, bool copy) {
  if (!HasSelection()) return false;
  target = Clamp(target);
  TextPos start = SelectionStart(), end = SelectionEnd();
  start.index = std::min(start.index, buffer_.LineLength(start.line));
  end.index = std::min(end.index, buffer_.LineLength(end.line));
  // A copy may be dropped at either edge of the selection, a move only outside it.
  if (copy ? (start < target && target < end) : (start <= target && target <= end)) return false;
  const std::string text = SelectedText();
  history_.BeginCompound();
  if (!copy) {
    if (end < target) {  // the text before the drop point shrinks by the selection
      // Example: moving {1,2}-{1,5} to {1,8} drops at {1,5}; on a later line only the line moves
      // up by the lines removed.
      if (target.line == end.line)
        target = {start.line, start.index + (target.index - end.index)};
      else
        target.line -= end.line - start.line;
    }
    Replace(start, end, "", EditKind::Other);
  }
  Replace(target, target, text, EditKind::Other);
  history_.EndCompound();
  // After the insert caret_ is at the end of the dropped text, and the anchor at its start, so it
  // is selected.
  PlaceCaret(caret_, target);
  return true;
}

bool EditorModel::Undo() {
  if (readOnly_ || !history_.CanUndo()) return false;
  const UndoGroup& group = history_.TakeUndo();
  // Records are reversed last first, each swapping its inserted text back for the removed one;
  // caret and anchor return to those before the group's first record.
  for (auto it = group.records.rbegin(); it != group.records.rend(); ++it)
    Apply(it->from, it->inserted, it->removed);
  PlaceCaret(group.records.front().caretBefore, group.records.front().anchorBefore);
  return true;
}

bool EditorModel::Redo() {
  if (readOnly_ || !history_.CanRedo()) return false;
  const UndoGroup& group = history_.TakeRedo();
  // Redo replays records in order and takes caret and anchor from after the last one.
  for (const auto& record : group.records) Apply(record.from, record.removed, record.inserted);
  PlaceCaret(group.records.back().caretAfter, group.records.back().anchorAfter);
  return true;
}

namespace {

// Where a mark on `line` goes when lines [first, first + oldCount) become newCount lines.
int MovedLine(int line, int first, int oldCount, int newCount, int index) {
  if (line < first) return line;
  // Lines below the replaced ones shift by the change in line count.
  if (line >= first + oldCount) return line + newCount - oldCount;
  // A change from a line's start (a line break typed there, a line deleted) carries the
  // marks along with the text below it.
  if (index == 0) return std::max(first, first + newCount - 1 - (first + oldCount - 1 - line));
  // Otherwise a mark inside stays on its line, or on the last new line when fewer remain.
  return first + std::min(line - first, newCount - 1);
}

}  // namespace

void EditorModel::LinesReplaced(int first, int oldCount, int newCount, int index) {
  columns_.LinesReplaced(first, oldCount, newCount, index);
  for (TextPos& mark : bookmarks_)
    if (mark.line >= 0) mark.line = MovedLine(mark.line, first, oldCount, newCount, index);
  // Breakpoints are sorted, so when the last lies above the change none of them moves.
  if (breakpoints_.empty() || breakpoints_.back() < first) return;
  for (int& line : breakpoints_) line = MovedLine(line, first, oldCount, newCount, index);
  // MovedLine never reverses two lines' order, so the vector stays sorted and only breakpoints
  // that land on the same line need merging.
  breakpoints_.erase(std::unique(breakpoints_.begin(), breakpoints_.end()), breakpoints_.end());
}

void EditorModel::TextReset() {
  columns_.Clear();
  bookmarks_.fill({-1, 0});
  breakpoints_.clear();
}

void EditorModel::ToggleBreakpoint(int line) {
  if (line < 0 || line >= buffer_.LineCount()) return;
  auto it = std::lower_bound(breakpoints_.begin(), breakpoints_.end(), line);
  if (it != breakpoints_.end() && *it == line)
    breakpoints_.erase(it);
  else
    breakpoints_.insert(it, line);
}

void EditorModel::SetBreakpoints(std::vector<int> lines) {
  const int count = buffer_.LineCount();
  lines.erase(
      std::remove_if(lines.begin(), lines.end(), [count](int line) { return line < 0 || line >= count; }),
      lines.end());
  std::sort(lines.begin(), lines.end());
  lines.erase(std::unique(lines.begin(), lines.end()), lines.end());
  breakpoints_ = std::move(lines);
}

bool EditorModel::HasBreakpoint(int line) const {
  return std::binary_search(breakpoints_.begin(), breakpoints_.end(), line);
}

void EditorModel::ToggleBookmark(int number) {
  if (number < 0 || number >= kBookmarks) return;
  TextPos& mark = bookmarks_[static_cast<size_t>(number)];
  // Setting a bookmark on another line moves it to the caret; a mark on the caret's line is
  // cleared.
  mark = mark.line == caret_.line ? TextPos{-1, 0} : caret_;
}

bool EditorModel::GoToBookmark(int number) {
  if (number < 0 || number >= kBookmarks || bookmarks_[static_cast<size_t>(number)].line < 0) return false;
  // The mark's line follows edits but its index does not; SetCaret clamps it to the text.
  SetCaret(bookmarks_[static_cast<size_t>(number)], false);
  return true;
}

int EditorModel::BookmarkLine(int number) const {
  return number < 0 || number >= kBookmarks ? -1 : bookmarks_[static_cast<size_t>(number)].line;
}
