// The code editor without its window: the text, the caret and selection, the editing
// commands a user gives with keys and mouse, and undo. The window turns messages into these
// calls and paints what the model holds.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <string_view>

#include "editor/LineCache.h"
#include "editor/TextBuffer.h"
#include "editor/UndoHistory.h"

struct EditorOptions {
  int tabWidth = 8;
  bool autoIndent = true;
  bool smartTabs = true;       // Tab goes to the next word start of the line above
  bool smartTabDelete = true;  // Backspace in the indentation goes back to an indent above
  bool trimTrailingSpaces = true;
  bool scrollPastEol = true;  // the caret may stand beyond a line's last character
  bool groupUndo = true;
  int blockIndent = 2;  // columns that block indent and unindent move a line by
};

enum class CaretMove {
  Left,
  Right,
  WordLeft,
  WordRight,
  Up,
  Down,
  LineStart,
  LineEnd,
  DocStart,
  DocEnd,
};

class EditorModel : private BufferWatcher {
 public:
  static constexpr int kBookmarks = 10;

  explicit EditorModel(EditorOptions options = {});
  ~EditorModel() override;
  EditorModel(const EditorModel&) = delete;
  EditorModel& operator=(const EditorModel&) = delete;

  const EditorOptions& Options() const { return options_; }
  TextBuffer& Buffer() { return buffer_; }
  const TextBuffer& Buffer() const { return buffer_; }

  // Replaces the whole text; the caret goes to the start and the undo history is emptied.
  void SetText(std::string_view text);
  std::string Text() const { return buffer_.Text(); }

  // Caret and selection. The selection runs from the anchor to the caret.
  TextPos Caret() const { return caret_; }
  TextPos Anchor() const { return anchor_; }
  bool HasSelection() const { return caret_ != anchor_; }
  TextPos SelectionStart() const { return caret_ < anchor_ ? caret_ : anchor_; }
  TextPos SelectionEnd() const { return caret_ < anchor_ ? anchor_ : caret_; }
  // Line breaks inside the selection come out as CR LF.
  std::string SelectedText() const;
  // The length of SelectedText() without copying the selection.
  size_t SelectedLength() const { return buffer_.LengthIn(SelectionStart(), SelectionEnd(), 2); }
  void SetCaret(TextPos pos, bool extend);
  void SetSelection(TextPos anchor, TextPos caret);
  void MoveCaret(CaretMove move, bool extend, int count = 1);
  void SelectAll();
  void SelectWordAt(TextPos pos);
  bool Overwrite() const { return overwrite_; }
  void SetOverwrite(bool on) { overwrite_ = on; }

  // Editing; each replaces the selection where there is one.
  void TypeChar(char c);
  void InsertText(std::string_view text);  // paste and inserted names: one undo step
  void NewLine();
  // Tab: a selection of whole lines, or over several, is indented as a block; otherwise the
  // selection goes and blanks come to the next tab stop.
  void Tab();
  void Backspace();
  void DeleteForward();
  void DeleteWordLeft();
  void DeleteLine();
  void DeleteSelection();
  // Drag and drop of the selection to `target`; false when nothing moved (no selection, or a
  // drop inside the selection itself). The dropped text ends up selected.
  bool MoveSelectionTo(TextPos target, bool copy);
  // Deletes from the caret to the start of the next word (Ctrl+T).
  void DeleteWordRight();
  // Deletes from the caret to where Ctrl+Right goes (Ctrl+Delete); a selection is dropped
  // first, not deleted. One undo step.
  void DeleteToWordRight();
  // Deletes from the caret to the end of its line (Ctrl+Shift+Y).
  void DeleteToLineEnd();
  // Shift+Tab: a selection of whole lines, or over several, is unindented; otherwise the
  // caret goes back to the previous tab stop, taking the blanks before it.
  void ShiftTab();
  // The lines of the selection (or the caret's line) move right or left by the block indent,
  // one undo step each; a selection ending at a line's start leaves that line alone.
  void IndentLines();
  void UnindentLines();
  // Comments the lines of the selection with "//" at their start, or, when every non-blank
  // one is commented already, removes the first "//" of each. One undo step.
  void ToggleLineComments();
  // Inserts a text as a line of its own, one undo step: on the caret's line when that is
  // blank, else below it with the same indentation; never into the middle of a line. The
  // caret ends after the text.
  void InsertLine(std::string_view text);
  // The caret goes to the start of a 1-based line, clamped to the text.
  void GoToLine(int line);

  // Bookmarks 0 to 9 mark a line; they move with the text around them and are cleared with
  // the text. Toggling sets one at the caret, or clears it when it is on the caret's line.
  void ToggleBookmark(int number);
  // Puts the caret where the bookmark was set; false when it is not set.
  bool GoToBookmark(int number);
  // The line of a bookmark, or -1.
  int BookmarkLine(int number) const;

  // Breakpoints: lines (0-based) where a debug run pauses. They move with the text around
  // them as bookmarks do, two that meet become one, and they are cleared with the text.
  void ToggleBreakpoint(int line);
  void SetBreakpoints(std::vector<int> lines);
  void ClearBreakpoints() { breakpoints_.clear(); }
  const std::vector<int>& Breakpoints() const { return breakpoints_; }  // sorted
  bool HasBreakpoint(int line) const;

  // While read-only (a debug run, whose lines must stay true) edits, undo and redo change
  // nothing; the caret and the selection still move.
  void SetReadOnly(bool on) { readOnly_ = on; }
  bool ReadOnly() const { return readOnly_; }

  // Replaces a range with a text as one undo step; the caret ends after the text.
  void ReplaceRange(TextPos from, TextPos to, std::string_view text);
  // Every edit between these forms one undo step (they nest).
  void BeginUndoGroup() { history_.BeginCompound(); }
  void EndUndoGroup() { history_.EndCompound(); }

  // Whether the text differs from the one last saved or loaded, by the undo history: undo and
  // redo that come back to the saved text make it unmodified again.
  bool Modified() const { return !history_.AtSavedPoint(); }
  // The text as it stands is on disk now.
  void MarkSaved() { history_.MarkSaved(); }
  // The text in hand was never on disk (restored after a crash, say): no undo unmodifies it.
  void MarkUnsaved() { history_.ForgetSavedPoint(); }

  bool CanUndo() const { return history_.CanUndo(); }
  bool CanRedo() const { return history_.CanRedo(); }
  bool Undo();
  bool Redo();
  const UndoHistory& History() const { return history_; }

  // Screen columns with tabs expanded; a position beyond the line's end counts one column
  // per missing character.
  int ColumnOf(TextPos pos) const;
  TextPos PosAtColumn(int line, int column) const;
  // Where a click at a column of a line puts the caret: the nearer edge of the character
  // there, or the line's end when the click is past it (typing there must not pad the line).
  TextPos PointedPos(int line, int column) const;
  // A position inside the text: line in range, index at most the limit the options allow.
  TextPos Clamp(TextPos pos) const;

  // Called after every change of the text (with the undo history already up to date, so
  // that Modified answers for the new text), and after every move of caret or anchor.
  std::function<void()> onTextChange;
  std::function<void()> onCaretChange;

 private:
  void Replace(TextPos from, TextPos to, std::string_view text, EditKind kind);
  // The lines a block command acts on: those of the selection, or the caret's line.
  void BlockLines(int& first, int& last) const;
  // A selection over several lines, or over the whole of one: Tab and Shift+Tab move its
  // lines rather than replace it.
  bool SelectionCoversLines() const;
  // Places caret and anchor after a compound edit and makes redo restore them too.
  void FinishCompound(TextPos caret, TextPos anchor);
  // Puts `inserted` in place of `removed`, which stands at `from`.
  void Apply(TextPos from, std::string_view removed, std::string_view inserted);
  void PlaceCaret(TextPos caret, TextPos anchor, bool keepColumn = false);
  TextPos WordLeftOf(TextPos pos) const;
  TextPos WordRightOf(TextPos pos) const;
  int SmartTabColumn(int line, int column) const;
  int IndentColumnAbove(int line, int column) const;
  int MaxIndex(int line) const;
  void LinesReplaced(int first, int oldCount, int newCount, int index) override;
  void TextReset() override;

  // Screen columns kept along long lines, so that a column is found without counting from the
  // line's start.
  struct ColumnPoint {
    int pos;
    int column;
  };
  // The kept point to count from for a character index (byIndex) or a column of a line.
  ColumnPoint ColumnStart(int line, int target, bool byIndex) const;
  int NextColumn(int column, char c) const {
    return c == '\t' ? (column / options_.tabWidth + 1) * options_.tabWidth : column + 1;
  }

  EditorOptions options_;
  TextBuffer buffer_;
  UndoHistory history_;
  TextPos caret_, anchor_;
  int desiredColumn_ = 0;  // the column Up and Down aim for
  bool overwrite_ = false;
  std::array<TextPos, kBookmarks> bookmarks_;  // line -1: not set
  std::vector<int> breakpoints_;
  bool readOnly_ = false;
  mutable LineCache<ColumnPoint> columns_;
};
