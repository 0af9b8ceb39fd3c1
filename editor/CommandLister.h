// What the internal command lister shows: the rows that pass the filter, in the order of the
// chosen column, and the texts of its cells and count. The window only draws these.
#pragma once

#include <string>
#include <vector>

#include "editor/InternalCommands.h"

struct ListerRow {
  const TTCCmd* entry;
  int order;  // position in the command list, from 0
};

enum ListerColumn { kColumnName = 0, kColumnValue = 1, kColumnOrder = 2 };

// Rows whose name holds the filter text, letters folded as the system folds them (every
// row when the filter is empty), ordered by the column, ascending.
std::vector<ListerRow> FilterCommands(const CommandTable& table, const std::string& filter, int sortColumn);

// Orders rows by a column, ascending; rows that compare equal keep their list order.
void SortCommands(std::vector<ListerRow>& rows, int sortColumn);

std::string ListerCellText(const ListerRow& row, int column);
std::string ListerCountText(size_t rows);
