// Undo and redo of the code editor. An edit is kept as the characters it removed and those it
// inserted in their place, with the caret and selection on both sides: a key typed in a long
// line costs a few bytes, not a copy of the line. Consecutive edits of the
// same kind (typing, line breaks, backspaces, forward deletes) form one group that is undone
// and redone as a whole; a caret move or an edit of another kind closes the group.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "editor/TextBuffer.h"

enum class EditKind { Typing, LineBreak, Backspace, Delete, Other };

// Line breaks in `removed` and `inserted` are single "\n" characters.
struct UndoRecord {
  TextPos from;          // where the change starts
  std::string removed;   // the characters as they were
  std::string inserted;  // the characters that replaced them
  TextPos caretBefore, anchorBefore, caretAfter, anchorAfter;
};

// The position after `text` when it stands at `from`.
TextPos EndOf(TextPos from, std::string_view text);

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
  // Empties both lists; the text as it stands is the saved one.
  void Clear();
  // The caret and selection that redo of the newest edit restores.
  void SetCaretAfter(TextPos caret, TextPos anchor);

  bool CanUndo() const { return !undo_.empty(); }
  bool CanRedo() const { return !redo_.empty(); }
  size_t UndoGroups() const { return undo_.size(); }
  // The saved point: where the history stood when the text was last saved (or loaded). Undo
  // and redo that come back to it are back at the saved text; an edit made after undoing past
  // it loses it for good, as does ForgetSavedPoint (a text that never was on disk).
  void MarkSaved();
  void ForgetSavedPoint() { savedDepth_ = kNoSavedPoint; }
  bool AtSavedPoint() const { return savedDepth_ == undo_.size(); }
  // Bytes held by the undo and redo lists, for measuring.
  size_t MemoryUsed() const;

  // The newest group, moved out for the caller to reverse; it goes to the redo list.
  const UndoGroup& TakeUndo();
  // The group undone last, moved back to the undo list for the caller to repeat.
  const UndoGroup& TakeRedo();

 private:
  static constexpr size_t kNoSavedPoint = static_cast<size_t>(-1);

  bool grouping_;
  bool open_ = false;
  size_t savedDepth_ = 0;  // undo groups at the saved point, or kNoSavedPoint
  int compound_ = 0;
  std::vector<UndoGroup> undo_;
  std::vector<UndoGroup> redo_;
};
