/*
 * Builds the variables window and its two controls: an edit box for the filter and an owner-data
 * list view. It answers the list's requests for text, tooltips and colours from the row set. New
 * values, a group toggle and each filter keystroke all go through Refill, which rebuilds the rows
 * and resets only the list's item count; the list then asks for each visible cell by row index,
 * and CellText answers. Create must run CreateControls after the window exists, and WM_SIZE waits
 * for the list handle, so resizes that come before it are ignored.
 */
#include "editor/win32/debug/VariablesPane.h"

#include <commctrl.h>

#include <algorithm>

#include "common/win32/NkDialogs.h"
#include "editor/win32/WindowClass.h"

namespace {

constexpr int kIdFilter = 100, kIdList = 101;
// With these, the list starts 2*4 + 21 = 29 pixels below the client top, under the filter.
constexpr int kMargin = 4, kFilterHeight = 21;
// Text colour for rows whose variable is flagged changed; the custom-draw handler sets it per
// item.
constexpr COLORREF kChangedText = RGB(200, 0, 0);

// Reads a control's whole text. The buffer has one extra byte for the terminating null and is cut
// back to the count actually copied, so an empty or failed read gives an empty string.
std::string TextOf(HWND window) {
  const int length = GetWindowTextLengthA(window);
  std::string text(static_cast<size_t>(length > 0 ? length : 0) + 1, '\0');
  const int copied = GetWindowTextA(window, text.data(), static_cast<int>(text.size()));
  text.resize(static_cast<size_t>(copied > 0 ? copied : 0));
  return text;
}

}  // namespace

TVariablesPane::TVariablesPane(HWND window, const CREATESTRUCTA&) : window_(window) {}

TVariablesPane* TVariablesPane::Create(HWND owner) {
  WindowClassInfo cls{kClassName};
  cls.background = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  // Without the class no pane is made, and the caller gets null.
  if (!RegisterWindowClass<TVariablesPane>(cls)) return nullptr;
  // Owned by the editor, so it stays above it, but not modal: both take input.
  HWND window = CreateWindowExA(WS_EX_TOOLWINDOW, kClassName, "Variables",
                                WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, CW_USEDEFAULT, CW_USEDEFAULT, 420, 460,
                                owner, nullptr, GetModuleHandleA(nullptr), nullptr);
  if (!window) return nullptr;
  // Controls are added only when the new window yields its pane object, so a null here returns
  // null with no controls made.
  TVariablesPane* pane = BoundObject<TVariablesPane>(window);
  if (pane) pane->CreateControls();
  return pane;
}

void TVariablesPane::CreateControls() {
  HINSTANCE instance = GetModuleHandleA(nullptr);
  font_.reset(CreateFontA(-11, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, ANSI_CHARSET, OUT_DEFAULT_PRECIS,
                          CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_SWISS, "Tahoma"));
  filter_ = CreateWindowExA(WS_EX_CLIENTEDGE, "EDIT", "", WS_CHILD | WS_VISIBLE | WS_TABSTOP | ES_AUTOHSCROLL,
                            0, 0, 10, 10, window_, reinterpret_cast<HMENU>(static_cast<INT_PTR>(kIdFilter)),
                            instance, nullptr);
#ifdef EM_SETCUEBANNER
  // Hint text shown while the filter is empty, only where the headers define the message.
  SendMessageA(filter_, EM_SETCUEBANNER, TRUE, reinterpret_cast<LPARAM>(L"Filter by name or value"));
#endif
  list_ = CreateWindowExA(
      WS_EX_CLIENTEDGE, WC_LISTVIEWA, "",
      WS_CHILD | WS_VISIBLE | WS_TABSTOP | LVS_REPORT | LVS_OWNERDATA | LVS_SINGLESEL | LVS_SHOWSELALWAYS, 0,
      0, 10, 10, window_, reinterpret_cast<HMENU>(static_cast<INT_PTR>(kIdList)), instance, nullptr);
  for (HWND control : {filter_, list_})
    SendMessageA(control, WM_SETFONT, reinterpret_cast<WPARAM>(font_.get()), 0);
  // Full-row selection lets a click anywhere on a row select it; info tips make the list send
  // LVN_GETINFOTIPA, where the full value is supplied.
  ListView_SetExtendedListViewStyle(list_, LVS_EX_FULLROWSELECT | LVS_EX_INFOTIP);
  const struct {
    const char* title;
    int width;
  } columns[] = {{"Name", 130}, {"Kind", 55}, {"Value", 210}};
  // Columns are inserted as 0, 1 and 2, which CellText reads as name, kind and value.
  for (int i = 0; i < 3; ++i) {
    LVCOLUMNA column{};
    column.mask = LVCF_TEXT | LVCF_WIDTH;
    column.pszText = const_cast<char*>(columns[i].title);
    column.cx = columns[i].width;
    SendMessageA(list_, LVM_INSERTCOLUMNA, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&column));
  }
  // Places the new controls at once, since the window was sized before they existed.
  Layout();
}

// A minimized pane is restored; otherwise it is shown without taking activation, so the editor
// keeps the keyboard.
void TVariablesPane::Show() { ShowWindow(window_, IsIconic(window_) ? SW_RESTORE : SW_SHOWNOACTIVATE); }

void TVariablesPane::Layout() {
  RECT client;
  GetClientRect(window_, &client);
  MoveWindow(filter_, kMargin, kMargin, client.right - 2 * kMargin, kFilterHeight, TRUE);
  const int top = 2 * kMargin + kFilterHeight;
  // The list takes the full width below the filter, and its height is never negative: with a
  // client 300 tall the list gets 300 - 29 = 271.
  MoveWindow(list_, 0, top, client.right, std::max<int>(0, client.bottom - top), TRUE);
}

void TVariablesPane::SetVariables(const std::vector<DebugVariable>& variables) {
  variables_ = variables;
  Refill();
}

void TVariablesPane::SetGroupOpen(bool open) {
  groupOpen_ = open;
  Refill();
}

// The list view asks for each row it shows; only the count is set here, so ten thousand
// variables cost no more to show than a screenful.
void TVariablesPane::Refill() {
  // Rows come from the stored values, the filter text as it stands and the group state, so a
  // change to any of the three needs a call here.
  rows_.Build(variables_, TextOf(filter_), groupOpen_);
  // LVSICF_NOSCROLL keeps the scroll position as the count changes; FALSE repaints without erasing
  // first.
  SendMessageA(list_, LVM_SETITEMCOUNT, rows_.Rows().size(), LVSICF_NOSCROLL);
  InvalidateRect(list_, nullptr, FALSE);
}

std::string TVariablesPane::CellText(size_t index, int column) const {
  if (index >= rows_.Rows().size()) return std::string();
  const VariableRow& row = rows_.Rows()[index];
  // A group row is a heading: it has text only in the name column, built from the group's size and
  // whether it is open.
  if (row.group) return column == 0 ? GroupHeading(rows_.GroupSize(), groupOpen_) : std::string();
  const DebugVariable& variable = variables_[row.variable];
  switch (column) {
    case 0:
      return variable.name;
    case 1:
      // Only two kinds are shown: text, and every other variable as integer.
      return variable.text ? "text" : "integer";
    default:
      // Values are cut to kShownValueLength on one line; text values are also put in double
      // quotes, integers are not.
      return variable.text ? "\"" + OneLineValue(variable.value, kShownValueLength) + "\""
                           : OneLineValue(variable.value, kShownValueLength);
  }
}

void TVariablesPane::Activate(int index) {
  // An index outside the rows, such as the -1 the list gives when nothing is selected, does
  // nothing.
  if (index < 0 || static_cast<size_t>(index) >= rows_.Rows().size()) return;
  const VariableRow& row = rows_.Rows()[static_cast<size_t>(index)];
  // A heading toggles its group instead of showing a value.
  if (row.group) {
    SetGroupOpen(!groupOpen_);
    return;
  }
  const DebugVariable& variable = variables_[row.variable];
  // A variable row shows its whole value in a box titled with the variable's name.
  TextBox(variable.name, variable.value);
}

void TVariablesPane::OnNotify(const NMHDR& header, LRESULT& result) {
  // Only the list's notifications are handled; the others leave result at 0.
  if (header.hwndFrom != list_) return;
  switch (header.code) {
    case LVN_GETDISPINFOA: {
      auto& info = reinterpret_cast<NMLVDISPINFOA&>(const_cast<NMHDR&>(header));
      // Only text requests are answered; lstrcpynA cuts the cell to the buffer the list gave and
      // null-terminates it.
      if (info.item.mask & LVIF_TEXT) {
        cell_ = CellText(static_cast<size_t>(info.item.iItem), info.item.iSubItem);
        lstrcpynA(info.item.pszText, cell_.c_str(), info.item.cchTextMax);
      }
      break;
    }
    case LVN_GETINFOTIPA: {
      auto& tip = reinterpret_cast<NMLVGETINFOTIPA&>(const_cast<NMHDR&>(header));
      // Tooltips hold the full value of variable rows; headings and out-of-range rows leave the
      // tip as the list gave it.
      if (tip.iItem >= 0 && static_cast<size_t>(tip.iItem) < rows_.Rows().size()) {
        const VariableRow& row = rows_.Rows()[static_cast<size_t>(tip.iItem)];
        if (!row.group) lstrcpynA(tip.pszText, variables_[row.variable].value.c_str(), tip.cchTextMax);
      }
      break;
    }
    case NM_DBLCLK: {
      // A heading has opened or closed at the click already.
      const int item = reinterpret_cast<const NMITEMACTIVATE&>(header).iItem;
      if (item >= 0 && static_cast<size_t>(item) < rows_.Rows().size() &&
          !rows_.Rows()[static_cast<size_t>(item)].group)
        Activate(item);
      break;
    }
    case NM_CLICK: {
      const int item = reinterpret_cast<const NMITEMACTIVATE&>(header).iItem;
      // A single click on a heading toggles the group; clicks on variable rows only select them.
      if (item >= 0 && static_cast<size_t>(item) < rows_.Rows().size() &&
          rows_.Rows()[static_cast<size_t>(item)].group)
        SetGroupOpen(!groupOpen_);
      break;
    }
    case LVN_KEYDOWN:
      // Enter acts on the selected row through Activate, so on a heading it toggles the group,
      // which a double click does not.
      if (reinterpret_cast<const NMLVKEYDOWN&>(header).wVKey == VK_RETURN)
        Activate(
            static_cast<int>(SendMessageA(list_, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED)));
      break;
    case NM_CUSTOMDRAW: {
      auto& draw = reinterpret_cast<NMLVCUSTOMDRAW&>(const_cast<NMHDR&>(header));
      // Asking for item notifications at the prepaint stage is what makes CDDS_ITEMPREPAINT arrive
      // for each row.
      if (draw.nmcd.dwDrawStage == CDDS_PREPAINT) {
        result = CDRF_NOTIFYITEMDRAW;
      } else if (draw.nmcd.dwDrawStage == CDDS_ITEMPREPAINT) {
        // Only variable rows flagged changed get red text; all others keep the default colour.
        const size_t index = static_cast<size_t>(draw.nmcd.dwItemSpec);
        if (index < rows_.Rows().size() && !rows_.Rows()[index].group &&
            variables_[rows_.Rows()[index].variable].changed)
          draw.clrText = kChangedText;
        result = CDRF_DODEFAULT;
      }
      break;
    }
    default:
      break;
  }
}

LRESULT TVariablesPane::Handle(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_SIZE:
      if (list_) Layout();
      return 0;
    case WM_COMMAND:
      // Each keystroke in the filter rebuilds the rows at once.
      if (LOWORD(wParam) == kIdFilter && HIWORD(wParam) == EN_CHANGE) Refill();
      return 0;
    case WM_NOTIFY: {
      LRESULT result = 0;
      // The notify handler sets the return value, which custom draw needs in order to ask for
      // per-item calls.
      OnNotify(*reinterpret_cast<const NMHDR*>(lParam), result);
      return result;
    }
    case WM_CLOSE:
      ShowWindow(window_, SW_HIDE);  // kept, with its filter, for the next time
      return 0;
    default:
      break;
  }
  return DefWindowProcA(window_, message, wParam, lParam);
}
