#include "editor/UndoHistory.h"

#include <algorithm>
#include <utility>

namespace {

// Folds `next` into `last` when it goes on where `last` ended, as a run of typing, overwriting
// or backspaces does: one record per run, however long, instead of one per key.
bool Merge(UndoRecord& last, UndoRecord& next) {
  if (next.from == EndOf(last.from, last.inserted)) {
    last.removed += next.removed;
    last.inserted += next.inserted;
  } else if (last.inserted.empty() && next.inserted.empty() && EndOf(next.from, next.removed) == last.from) {
    last.removed.insert(0, next.removed);
    last.from = next.from;
  } else {
    return false;
  }
  last.caretAfter = next.caretAfter;
  last.anchorAfter = next.anchorAfter;
  return true;
}

size_t GroupMemory(const UndoGroup& group) {
  size_t bytes = sizeof group + group.records.capacity() * sizeof(UndoRecord);
  for (const auto& record : group.records) bytes += record.removed.capacity() + record.inserted.capacity();
  return bytes;
}

}  // namespace

TextPos EndOf(TextPos from, std::string_view text) {
  const size_t lastBreak = text.rfind('\n');
  if (lastBreak == std::string_view::npos) return {from.line, from.index + static_cast<int>(text.size())};
  const auto breaks = std::count(text.begin(), text.end(), '\n');
  return {from.line + static_cast<int>(breaks), static_cast<int>(text.size() - lastBreak - 1)};
}

size_t UndoHistory::MemoryUsed() const {
  size_t bytes = (undo_.capacity() + redo_.capacity()) * sizeof(UndoGroup);
  for (const auto& group : undo_) bytes += GroupMemory(group) - sizeof group;
  for (const auto& group : redo_) bytes += GroupMemory(group) - sizeof group;
  return bytes;
}

void UndoHistory::Record(UndoRecord record, EditKind kind) {
  redo_.clear();
  const bool join = !undo_.empty() && open_ &&
                    (compound_ > 0 || (grouping_ && kind != EditKind::Other && undo_.back().kind == kind));
  // The saved point is gone when this edit changes or replaces a group it stands on or after:
  // no undo or redo leads back to it any more.
  if (savedDepth_ != kNoSavedPoint && (join ? undo_.size() <= savedDepth_ : undo_.size() < savedDepth_))
    savedDepth_ = kNoSavedPoint;
  if (!join) {
    undo_.push_back(UndoGroup{kind, {}});
    open_ = true;
  }
  auto& records = undo_.back().records;
  if (records.empty() || !Merge(records.back(), record)) records.push_back(std::move(record));
  if (compound_ == 0 && (kind == EditKind::Other || !grouping_)) open_ = false;
}

void UndoHistory::BeginCompound() {
  if (compound_++ == 0) {
    open_ = false;
    // The group is made by the first record; mark it so that it joins nothing before.
    undo_.push_back(UndoGroup{EditKind::Other, {}});
    open_ = true;
  }
}

void UndoHistory::EndCompound() {
  if (compound_ == 0 || --compound_ > 0) return;
  if (!undo_.empty() && undo_.back().records.empty()) undo_.pop_back();
  open_ = false;
}

void UndoHistory::Clear() {
  undo_.clear();
  redo_.clear();
  open_ = false;
  savedDepth_ = 0;
}

void UndoHistory::MarkSaved() {
  // Typing after a save starts a group of its own, so that undo can stop at the saved text.
  CloseGroup();
  savedDepth_ = undo_.size();
}

void UndoHistory::SetCaretAfter(TextPos caret, TextPos anchor) {
  if (undo_.empty() || undo_.back().records.empty()) return;
  undo_.back().records.back().caretAfter = caret;
  undo_.back().records.back().anchorAfter = anchor;
}

const UndoGroup& UndoHistory::TakeUndo() {
  open_ = false;
  redo_.push_back(std::move(undo_.back()));
  undo_.pop_back();
  return redo_.back();
}

const UndoGroup& UndoHistory::TakeRedo() {
  open_ = false;
  undo_.push_back(std::move(redo_.back()));
  redo_.pop_back();
  return undo_.back();
}
