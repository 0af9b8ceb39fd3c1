#include "editor/CommandLister.h"

#include <algorithm>

#include "common/NkNumbers.h"
#include "common/NkSearch.h"

namespace {

// Names compare with only a to z folded to capitals; every other character by its code.
int CompareNames(const std::string& a, const std::string& b) {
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

void SortCommands(std::vector<ListerRow>& rows, int sortColumn) {
  std::stable_sort(rows.begin(), rows.end(), [sortColumn](const ListerRow& a, const ListerRow& b) {
    switch (sortColumn) {
      case kColumnValue: return a.entry->Number < b.entry->Number;
      case kColumnOrder: return a.order < b.order;
      default: return CompareNames(a.entry->Name, b.entry->Name) < 0;
    }
  });
}

std::vector<ListerRow> FilterCommands(const CommandTable& table, const std::string& filter, int sortColumn) {
  std::vector<ListerRow> rows;
  rows.reserve(table.size());
  for (size_t i = 0; i < table.size(); ++i)
    if (filter.empty() || FindTextFrom(table[i].Name, filter, 1) >= 1)
      rows.push_back({&table[i], static_cast<int>(i)});
  SortCommands(rows, sortColumn);
  return rows;
}

std::string ListerCellText(const ListerRow& row, int column) {
  switch (column) {
    case kColumnValue: return std::to_string(row.entry->Number);
    case kColumnOrder: return IntToStrPad(4, '0', row.order);
    default: return row.entry->Name;
  }
}

std::string ListerCountText(size_t rows) { return std::to_string(rows) + " Items"; }
