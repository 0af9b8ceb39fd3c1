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

enum ListerColumn { kColumnName = 0, kColumnValue = 1, kColumnOrder = 2, kColumnDescription = 3 };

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

// Whether a script can name the command: the preamble defines every name of the list, but a
// name with blanks (the commands with parameters at the list's end) is no variable name.
bool UsableInScripts(const std::string& name);
// The first row whose name scripts can use, or -1; the lister preselects it.
int FirstUsableRow(const std::vector<ListerRow>& rows);

// The script command list: the library's command names, each with its description.
struct ScriptCommandRow {
  std::string name, description;
};
// The rows whose name or description holds the filter text, letter case ignored, in their
// order (all for an empty filter).
std::vector<const ScriptCommandRow*> FilterScriptCommands(const std::vector<ScriptCommandRow>& rows,
                                                          const std::string& filter);
