#include "editor/UndoHistory.h"

#include <utility>

namespace {

// Folds `next` into `last` when it only changed lines that `last` produced: one record per
// run of typing, however long, instead of one per key.
bool Merge(UndoRecord& last, UndoRecord& next) {
  const int lastEnd = last.first + static_cast<int>(last.after.size());
  const int nextEnd = next.first + static_cast<int>(next.before.size());
  if (next.first < last.first || nextEnd > lastEnd) return false;
  const auto from = last.after.begin() + (next.first - last.first);
  const auto to = from + static_cast<std::ptrdiff_t>(next.before.size());
  const auto at = last.after.erase(from, to) - last.after.begin();
  last.after.insert(last.after.begin() + at, std::make_move_iterator(next.after.begin()),
                    std::make_move_iterator(next.after.end()));
  last.caretAfter = next.caretAfter;
  last.anchorAfter = next.anchorAfter;
  return true;
}

}  // namespace

void UndoHistory::Record(UndoRecord record, EditKind kind) {
  redo_.clear();
  const bool join = !undo_.empty() && open_ &&
                    (compound_ > 0 || (grouping_ && kind != EditKind::Other && undo_.back().kind == kind));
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
