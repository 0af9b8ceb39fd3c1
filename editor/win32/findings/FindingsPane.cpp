/*
 * Wraps a report-style list view that shows one check's findings in three columns. Create must run
 * first: it makes the control and its columns, and every other method sends messages to the handle
 * it stores. Fill rebuilds all rows with redrawing suspended, Selected and Select read and set the
 * single selection, and OnNotify turns a double click or Enter into a call of onActivate with the
 * row's index. The pane sees those notifications only when the parent forwards its WM_NOTIFY
 * messages from the list view.
 */
#include "editor/win32/findings/FindingsPane.h"

// After windows.h, which it needs.
#include <commctrl.h>

#include <iterator>
#include <string>

namespace {

struct Column {
  const char* title;
  int width;
};
// The order fixes the column indices that Fill writes to: 0 for the line, 1 for the kind, 2 for
// the message; widths are in pixels.
constexpr Column kColumns[] = {{"Line", 80}, {"Kind", 60}, {"Message", 600}};

// Typed wrappers around the list view's messages.
void InsertColumn(HWND list, int index, const Column& column) {
  LVCOLUMNA lvc{};
  lvc.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_SUBITEM;
  lvc.pszText = const_cast<char*>(column.title);
  lvc.cx = column.width;
  lvc.iSubItem = index;
  SendMessageA(list, LVM_INSERTCOLUMNA, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&lvc));
}

// Column 0 must be written first for each row: LVM_INSERTITEMA creates the row at index `row`, and
// LVM_SETITEMTEXTA can then only fill subitems of a row that already exists.
void SetCell(HWND list, int row, int column, const std::string& text) {
  LVITEMA item{};
  item.mask = LVIF_TEXT;
  item.iItem = row;
  item.iSubItem = column;
  item.pszText = const_cast<char*>(text.c_str());
  if (column == 0)
    SendMessageA(list, LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&item));
  else
    SendMessageA(list, LVM_SETITEMTEXTA, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
}

// LVM_SETITEMSTATE changes only the state bits named in `mask`, so other state bits of the row are
// left as they are.
void SetRowState(HWND list, int row, UINT state, UINT mask) {
  LVITEMA item{};
  item.stateMask = mask;
  item.state = state;
  SendMessageA(list, LVM_SETITEMSTATE, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
}

}  // namespace

// InitCommonControlsEx registers the list view class before CreateWindowExA asks for it. The
// control is made with zero size and without WS_VISIBLE, so the parent must size and show it. The
// answer is false only when the window cannot be made; a null font keeps the control's default.
bool TFindingsPane::Create(HWND parent, int id, HFONT font) {
  INITCOMMONCONTROLSEX controls{sizeof controls, ICC_LISTVIEW_CLASSES};
  InitCommonControlsEx(&controls);
  list_ = CreateWindowExA(WS_EX_CLIENTEDGE, WC_LISTVIEWA, "",
                          WS_CHILD | WS_TABSTOP | LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS, 0, 0, 0, 0,
                          parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                          GetModuleHandleA(nullptr), nullptr);
  if (!list_) return false;
  // FALSE asks for no repaint, since the control is not shown yet.
  if (font) SendMessageA(list_, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
  // Both the mask and the value name only LVS_EX_FULLROWSELECT, so no other extended style
  // changes; a click anywhere on a row selects it.
  SendMessageA(list_, LVM_SETEXTENDEDLISTVIEWSTYLE, LVS_EX_FULLROWSELECT, LVS_EX_FULLROWSELECT);
  for (int i = 0; i < static_cast<int>(std::size(kColumns)); ++i) InsertColumn(list_, i, kColumns[i]);
  return true;
}

void TFindingsPane::Fill(const CheckFindingList& findings) {
  // Redrawing stays off while rows are deleted and added, so N findings cost one repaint instead
  // of N.
  SendMessageA(list_, WM_SETREDRAW, FALSE, 0);
  SendMessageA(list_, LVM_DELETEALLITEMS, 0, 0);
  // The row index equals the finding's index in the list, which is what lets onActivate's index be
  // looked up with findings.At.
  for (int row = 0; row < findings.Count(); ++row) {
    const CheckFinding& finding = findings.At(row);
    SetCell(list_, row, 0, FindingLineText(finding));
    SetCell(list_, row, 1, FindingKindText(finding.kind));
    SetCell(list_, row, 2, FindingMessageText(finding.message));
  }
  SendMessageA(list_, WM_SETREDRAW, TRUE, 0);
  // Turning redraw back on does not repaint by itself; the invalidation forces the one repaint.
  InvalidateRect(list_, nullptr, TRUE);
}

// Searching from -1 with LVNI_SELECTED returns the first selected item, or -1 when there is none.
int TFindingsPane::Selected() const {
  return static_cast<int>(SendMessageA(list_, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED));
}

void TFindingsPane::Select(int index) {
  SetRowState(list_, index, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
  // FALSE scrolls until the row is fully visible, not just partly.
  SendMessageA(list_, LVM_ENSUREVISIBLE, static_cast<WPARAM>(index), FALSE);
}

// Notifications from other controls are ignored, and nothing is done while no handler is set.
void TFindingsPane::OnNotify(const NMHDR& header) {
  if (header.hwndFrom != list_ || !onActivate) return;
  if (header.code == NM_DBLCLK) {
    // A list view's NM_DBLCLK carries an NMITEMACTIVATE; iItem is below zero when the double click
    // lands below the last row, and then nothing is activated.
    const auto& click = reinterpret_cast<const NMITEMACTIVATE&>(header);
    if (click.iItem >= 0) onActivate(click.iItem);
  } else if (header.code == NM_RETURN && Selected() >= 0) {
    // Enter activates the selected row; with no row selected it does nothing.
    onActivate(Selected());
  }
}
