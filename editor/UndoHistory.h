// Undo and redo of the code editor. An edit is kept as the lines it replaced and the lines
// that replaced them, with the caret and selection on both sides. Consecutive edits of the
// same kind (typing, line breaks, backspaces, forward deletes) form one group that is undone
// and redone as a whole; a caret move or an edit of another kind closes the group.
#pragma once

#include <cstddef>
#include <string>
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

enum class EditKind { Typing, LineBreak, Backspace, Delete, Other };

struct UndoRecord {
  int first = 0;                    // first line replaced
  std::vector<std::string> before;  // the lines as they were
  std::vector<std::string> after;   // the lines that replaced them
  TextPos caretBefore, anchorBefore, caretAfter, anchorAfter;
};

struct UndoGroup {
  EditKind kind = EditKind::Other;
  std::vector<UndoRecord> records;  // in the order they were made
};

class UndoHistory {
 public:
  explicit UndoHistory(bool grouping = true) : grouping_(grouping) {}

  // Adds an edit, joining the open group when it is of the same kind (never for Other).
  void Record(UndoRecord record, EditKind kind);
  // The next edit starts a new group, unless a compound group is open.
  void CloseGroup() {
    if (compound_ == 0) open_ = false;
  }
  // Every edit until EndCompound forms one group, whatever its kind.
  void BeginCompound();
  void EndCompound();
  void Clear();
  // The caret and selection that redo of the newest edit restores.
  void SetCaretAfter(TextPos caret, TextPos anchor);

  bool CanUndo() const { return !undo_.empty(); }
  bool CanRedo() const { return !redo_.empty(); }
  size_t UndoGroups() const { return undo_.size(); }
  size_t RedoGroups() const { return redo_.size(); }

  // The newest group, moved out for the caller to reverse; it goes to the redo list.
  const UndoGroup& TakeUndo();
  // The group undone last, moved back to the undo list for the caller to repeat.
  const UndoGroup& TakeRedo();

 private:
  bool grouping_;
  bool open_ = false;
  int compound_ = 0;
  std::vector<UndoGroup> undo_;
  std::vector<UndoGroup> redo_;
};
