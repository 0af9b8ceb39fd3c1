// What the internal command lister shows: the rows that pass the filter, in the order of the
// chosen column, and the texts of its cells and count. The window only draws these.
#pragma once

#include <string>
#include <vector>

#include "common/NkInternalCommands.h"

struct ListerRow {
  const TTCCmd* entry;
  int order;  // position in the command list, from 0
};

enum ListerColumn { kColumnName = 0, kColumnValue = 1, kColumnOrder = 2 };

// Every command once, sorted by a column and with its name folded as the system folds
// letters, so a filter keystroke only walks the list: no sorting, no case folding per row.
class ListerRows {
 public:
  ListerRows(const InternalCommandList& table, int sortColumn);
  // Orders by a column, ascending; rows that compare equal keep their list order.
  void SortBy(int sortColumn);
  // The rows whose name holds the filter text, letter case ignored (all for an empty one).
  std::vector<ListerRow> Filter(const std::string& filter) const;

 private:
  struct Row {
    ListerRow row;
    std::string foldedName;
  };
  std::vector<Row> rows_;
};

std::string ListerCellText(const ListerRow& row, int column);
std::string ListerCountText(size_t rows);
