/*
 * Orders, filters and words the rows of the internal command lister, and filters the script
 * command list. ListerRows stores, for each command, a pointer to it, its list position and its
 * upper-cased name once, then sorts these rows. Filter afterwards only runs substring tests on the
 * stored names. The cell and count texts are read from the row's command entry.
 */
#include "editor/CommandLister.h"

#include <algorithm>

#include "common/NkAnsiCase.h"
#include "common/NkNumbers.h"

namespace {

// Names compare with only a to z folded to capitals; every other character by its code.
int CompareNames(const std::string& a, const std::string& b) {
  // Only ASCII a to z are folded; every other byte compares by its code. When one name is a prefix
  // of the other, the shorter sorts first, so "CM" comes before "cm_Copy".
  const size_t n = std::min(a.size(), b.size());
  for (size_t i = 0; i < n; ++i) {
    auto fold = [](char c) {
      const auto u = static_cast<unsigned char>(c);
      return u >= 'a' && u <= 'z' ? u - 32 : u;
    };
    const int x = fold(a[i]), y = fold(b[i]);
    if (x != y) return x - y;
  }
  return a.size() < b.size() ? -1 : (a.size() > b.size() ? 1 : 0);
}

}  // namespace

ListerRows::ListerRows(const InternalCommandList& table, int sortColumn) {
  // The rows point into `table`, which must outlive this object and keep its elements in place.
  rows_.reserve(table.size());
  for (size_t i = 0; i < table.size(); ++i)
    rows_.push_back({{&table[i], static_cast<int>(i)}, AnsiUpperCase(table[i].Name)});
  SortBy(sortColumn);
}

void ListerRows::SortBy(int sortColumn) {
  // stable_sort keeps rows with equal keys in the order they had before this call; on construction
  // that is list order.
  std::stable_sort(rows_.begin(), rows_.end(), [sortColumn](const Row& x, const Row& y) {
    const ListerRow &a = x.row, &b = y.row;
    switch (sortColumn) {
      case kColumnValue:
        return a.entry->Number < b.entry->Number;
      case kColumnOrder:
        return a.order < b.order;
      // Any column other than value and order, description included, sorts by name.
      default:
        return CompareNames(a.entry->Name, b.entry->Name) < 0;
    }
  });
}

std::vector<ListerRow> ListerRows::Filter(const std::string& filter) const {
  const std::string sought = AnsiUpperCase(filter);
  std::vector<ListerRow> shown;
  shown.reserve(rows_.size());
  for (const Row& row : rows_)
    if (sought.empty() || row.foldedName.find(sought) != std::string::npos) shown.push_back(row.row);
  return shown;
}

std::string ListerCellText(const ListerRow& row, int column) {
  switch (column) {
    case kColumnValue:
      return std::to_string(row.entry->Number);
    case kColumnOrder:
      return IntToStrPad(4, '0', row.order);
    case kColumnDescription:
      return row.entry->Description;
    // Column 0 and any unknown column show the name.
    default:
      return row.entry->Name;
  }
}

std::string ListerCountText(size_t rows) { return std::to_string(rows) + " Items"; }

bool UsableInScripts(const std::string& name) {
  // Any byte up to and including the space, such as a blank or a control character, rules the name
  // out; an empty name is refused after the loop.
  for (char c : name)
    if (static_cast<unsigned char>(c) <= ' ') return false;
  return !name.empty();
}

int FirstUsableRow(const std::vector<ListerRow>& rows) {
  for (size_t i = 0; i < rows.size(); ++i)
    if (UsableInScripts(rows[i].entry->Name)) return static_cast<int>(i);
  return -1;
}

std::vector<const ScriptCommandRow*> FilterScriptCommands(const std::vector<ScriptCommandRow>& rows,
                                                          const std::string& filter) {
  const std::string sought = AnsiUpperCase(filter);
  std::vector<const ScriptCommandRow*> shown;
  for (const ScriptCommandRow& row : rows)
    if (sought.empty() || AnsiUpperCase(row.name).find(sought) != std::string::npos ||
        AnsiUpperCase(row.description).find(sought) != std::string::npos)
      shown.push_back(&row);
  return shown;
}
