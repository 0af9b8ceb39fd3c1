/*
 * Keeps the finder's window rows with their texts upper-cased and sorted once, so that Filter
 * upper-cases only the filter and searches each stored text; the pointers it answers point into
 * the rows and live as long as the object.
 */
#include "editor/WindowList.h"

#include <algorithm>

#include "common/NkAnsiCase.h"

namespace {

std::string FileNamePart(const std::string& path) {
  // Splits at the last backslash, slash or colon: C:\Tools\app.exe gives app.exe, and a path with
  // none of them is kept whole.
  const size_t slash = path.find_last_of("\\/:");
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

WindowListRows::WindowListRows(std::vector<TopWindowRow> windows) {
  rows_.reserve(windows.size());
  for (TopWindowRow& window : windows) {
    // A line break separates the columns, so a filter never matches across two of them.
    std::string folded =
        AnsiUpperCase(window.className + "\n" + window.title + "\n" + FileNamePart(window.program));
    rows_.push_back({std::move(window), std::move(folded)});
  }
  // Stable, so rows whose folded texts are equal keep the order they came in.
  std::stable_sort(rows_.begin(), rows_.end(),
                   [](const Row& a, const Row& b) { return a.folded < b.folded; });
}

std::vector<const TopWindowRow*> WindowListRows::Filter(const std::string& filter) const {
  const std::string sought = AnsiUpperCase(filter);
  std::vector<const TopWindowRow*> shown;
  shown.reserve(rows_.size());
  for (const Row& row : rows_)
    if (sought.empty() || row.folded.find(sought) != std::string::npos) shown.push_back(&row.window);
  return shown;
}

std::string WindowListCellText(const TopWindowRow& row, int column) {
  switch (column) {
    case kWindowColumnTitle:
      return row.title;
    case kWindowColumnProgram:
      return FileNamePart(row.program);
    default:
      return row.className;
  }
}

bool UserCanSee(const WindowLook& look, const ScreenRect& screen) {
  if (!look.visible) return false;
  if (look.minimised) return true;
  const ScreenRect& r = look.rect;
  // A window without width or height is never listed; the overlap test is strict, so a window that
  // starts at the screen's right edge is off it.
  if (r.right <= r.left || r.bottom <= r.top) return false;
  return r.left < screen.right && r.right > screen.left && r.top < screen.bottom && r.bottom > screen.top;
}
