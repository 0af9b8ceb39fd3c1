// The code editor without its window: the text, the caret and selection, the editing
// commands a user gives with keys and mouse, and undo. The window turns messages into these
// calls and paints what the model holds.
#pragma once

#include <functional>
#include <string>
#include <string_view>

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

class EditorModel {
 public:
  explicit EditorModel(EditorOptions options = {});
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
  void Tab();
  void Backspace();
  void DeleteForward();
  void DeleteWordLeft();
  void DeleteLine();
  void DeleteSelection();
  // Drag and drop of the selection to `target`; false when nothing moved (no selection, or a
  // drop inside the selection itself). The dropped text ends up selected.
  bool MoveSelectionTo(TextPos target, bool copy);
  bool CanUndo() const { return history_.CanUndo(); }
  bool CanRedo() const { return history_.CanRedo(); }
  bool Undo();
  bool Redo();
  const UndoHistory& History() const { return history_; }

  // Screen columns with tabs expanded; a position beyond the line's end counts one column
  // per missing character.
  int ColumnOf(TextPos pos) const;
  TextPos PosAtColumn(int line, int column) const;
  // A position inside the text: line in range, index at most the limit the options allow.
  TextPos Clamp(TextPos pos) const;

  // Called after every change of the text, and after every move of caret or anchor.
  std::function<void()> onTextChange;
  std::function<void()> onCaretChange;

 private:
  void Replace(TextPos from, TextPos to, std::string_view text, EditKind kind);
  void ApplyLines(int first, int count, const std::vector<std::string>& lines);
  void PlaceCaret(TextPos caret, TextPos anchor, bool keepColumn = false);
  TextPos WordLeftOf(TextPos pos) const;
  TextPos WordRightOf(TextPos pos) const;
  int SmartTabColumn(int line, int column) const;
  int IndentColumnAbove(int line, int column) const;
  int MaxIndex(int line) const;

  EditorOptions options_;
  TextBuffer buffer_;
  UndoHistory history_;
  TextPos caret_, anchor_;
  int desiredColumn_ = 0;  // the column Up and Down aim for
  bool overwrite_ = false;
};
