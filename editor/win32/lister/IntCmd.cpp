// The lister window in raw Win32. The list is a virtual (owner-data) list view over the row
// vector of ListerRows, so refilling it for each filter keystroke costs only the filter,
// never thousands of item insertions.
#include "editor/win32/lister/IntCmd.h"

#include <commctrl.h>

#include <algorithm>
#include <vector>

#include "common/win32/NkScopedWin.h"
#include "editor/CommandLister.h"
#include "editor/win32/WindowClass.h"
#include "editor/win32/lister/ListerWindow.h"

// Lives outside every lister window, so the next lister opens in the order the user last clicked;
// the constructor sorts all_ by it.
int SortColumn = kColumnName;

namespace {

// Height of the bottom strip holding the filter label, the filter edit and the count; the list
// fills the client area above it.
constexpr int kFilterPanelHeight = 36;
// The client size Layout is designed for: at this width the filter edit is 139 wide, and any extra
// width widens it by the same amount.
constexpr int kClientWidth = 283, kClientHeight = 335;
constexpr COLORREF kListBack = RGB(220, 220, 220), kListText = RGB(48, 48, 48), kMaroon = RGB(128, 0, 0),
                   kGreyText = RGB(140, 140, 140);
const char kClassName[] = "TFormIntCmd";

// Handed through CreateWindowEx to WM_NCCREATE, where the form object is made.
struct ListerParams {
  // Pointers to the caller's arguments: the constructor copies `insert` but keeps only a reference
  // to the table, which therefore must outlive the window.
  const InternalCommandList* table;
  const std::function<void(const std::string&)>* insert;
};

class TFormIntCmd {
 public:
  // Members are built in declaration order, so table_ is bound before all_ reads it; declaring
  // all_ above table_ would hand it an unbound reference.
  TFormIntCmd(HWND window, const CREATESTRUCTA& create)
      : table_(*static_cast<const ListerParams*>(create.lpCreateParams)->table),
        all_(table_, SortColumn),
        insert_(*static_cast<const ListerParams*>(create.lpCreateParams)->insert),
        window_(window) {}

  static void ShowModal(HWND owner, const ListerParams& params);
  LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam);
  bool PreTranslate(MSG& msg);  // the window sees keys before its controls
  // Sizes the columns to the widest of their texts and the window to the columns.
  void FitColumns();

 private:
  void FormCreate();
  void Layout(int width, int height);
  void FillList();
  void Choose();
  void Close() { DestroyWindow(window_); }
  LRESULT OnNotify(NMHDR* header);
  LRESULT OnCustomDraw(NMLVCUSTOMDRAW* draw);
  void SelectRow(int row);

  const InternalCommandList& table_;
  ListerRows all_;  // every command, in the chosen order
  std::function<void(const std::string&)> insert_;
  std::vector<ListerRow> rows_;
  std::string cellText_;  // keeps a cell's text alive while the list view reads it
  HWND window_ = nullptr, Cmd_ListView = nullptr, Filter_Edit = nullptr, Filter_Label = nullptr,
       Count_Panel = nullptr;
  GdiObject<HFONT> font_;
  GdiObject<HBRUSH> listBrush_;
};

// The window owns its form: once it is destroyed, only the handle is used here.
void TFormIntCmd::ShowModal(HWND owner, const ListerParams& params) {
  WindowClassInfo cls{kClassName};
  cls.background = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  if (!RegisterWindowClass<TFormIntCmd>(cls)) return;
  HWND window = CreateListerWindow(kClassName, "Internal Command Lister", kClientWidth, kClientHeight, owner,
                                   const_cast<ListerParams*>(&params));
  if (!window) return;
  TFormIntCmd* form = BoundObject<TFormIntCmd>(window);
  // Run once after creation, when the list view already has its four columns to size.
  if (form) form->FitColumns();
  // The focus starts in the filter: typing narrows the list at once.
  RunListerModal(window, owner, form ? form->Filter_Edit : nullptr, [window](MSG& msg) {
    // The form is looked up again for each message instead of being captured, because destroying
    // the window deletes the form; after that the lookup gives null and the message is not claimed
    // here.
    TFormIntCmd* shown = BoundObject<TFormIntCmd>(window);
    return shown && shown->PreTranslate(msg);
  });
}

bool TFormIntCmd::PreTranslate(MSG& msg) {
  return ListerKey(
      msg, Cmd_ListView, Filter_Edit, [this] { Close(); }, [this] { Choose(); });
}

void TFormIntCmd::FormCreate() {
  font_.reset(CreateFontA(-11, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, ANSI_CHARSET, OUT_DEFAULT_PRECIS,
                          CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, "Tahoma"));
  listBrush_.reset(CreateSolidBrush(kListBack));
  const ListerControls controls = CreateListerControls(window_, font_.get());
  Cmd_ListView = controls.list;
  Filter_Edit = controls.filter;
  Filter_Label = controls.label;
  Count_Panel = controls.count;
  struct Column {
    const char* title;
    int width, format;
  } columns[] = {{"Constant Name", 160, LVCFMT_LEFT},
                 {"Value", 60, LVCFMT_RIGHT},
                 {"Order", 40, LVCFMT_CENTER},
                 {"Description", 160, LVCFMT_LEFT}};
  // Four columns, matching the headers FitColumns measures and the column indices ListerCellText
  // is asked for.
  for (int i = 0; i < 4; ++i) {
    LVCOLUMNA column = {};
    column.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_FMT | LVCF_SUBITEM;
    column.pszText = const_cast<char*>(columns[i].title);
    column.cx = columns[i].width;
    column.fmt = columns[i].format;
    column.iSubItem = i;
    SendMessageA(Cmd_ListView, LVM_INSERTCOLUMNA, i, reinterpret_cast<LPARAM>(&column));
  }
  // Both background colours are set, so the area behind the cells and the empty area under the
  // last row share the grey.
  ListView_SetBkColor(Cmd_ListView, kListBack);
  ListView_SetTextBkColor(Cmd_ListView, kListBack);
  ListView_SetTextColor(Cmd_ListView, kListText);
  RECT client;
  GetClientRect(window_, &client);
  Layout(client.right, client.bottom);
  FillList();
}

void TFormIntCmd::Layout(int width, int height) {
  // With the design height 335 the panel starts at y 299.
  const int panelTop = height - kFilterPanelHeight;
  MoveWindow(Cmd_ListView, 0, 0, width, panelTop, TRUE);
  MoveWindow(Filter_Label, 12, panelTop + 12, 34, 14, TRUE);
  MoveWindow(Filter_Edit, 48, panelTop + 8, 139 + (width - kClientWidth), 20, TRUE);
  // The count stays 81 pixels from the right edge: x 202 at the design width, x 302 in a window
  // 100 pixels wider.
  MoveWindow(Count_Panel, width - (kClientWidth - 202), panelTop + 10, 71, 17, TRUE);
}

void TFormIntCmd::FillList() {
  char filter[512] = {};
  // A filter longer than the buffer is cut to 511 characters.
  GetWindowTextA(Filter_Edit, filter, sizeof filter);
  rows_ = all_.Filter(filter);
  SendMessageA(Cmd_ListView, WM_SETREDRAW, FALSE, 0);
  // The list view owns no item data: it only learns the row count and asks for each visible cell's
  // text through LVN_GETDISPINFOA, answered from rows_.
  ListView_SetItemCount(Cmd_ListView, static_cast<int>(rows_.size()));
  // A name that scripts cannot use is never preselected.
  SelectRow(FirstUsableRow(rows_));
  SendMessageA(Cmd_ListView, WM_SETREDRAW, TRUE, 0);
  InvalidateRect(Cmd_ListView, nullptr, TRUE);
  SetWindowTextA(Count_Panel, ListerCountText(rows_.size()).c_str());
}

// Index -1 clears the selection and focus of every row first, so a row of -1 leaves the list with
// nothing selected.
void TFormIntCmd::SelectRow(int row) {
  ListView_SetItemState(Cmd_ListView, -1, 0, LVIS_SELECTED | LVIS_FOCUSED);
  if (row < 0) return;
  ListView_SetItemState(Cmd_ListView, row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
  ListView_EnsureVisible(Cmd_ListView, row, FALSE);
}

void TFormIntCmd::FitColumns() {
  const char* headers[] = {"Constant Name", "Value", "Order", "Description"};
  // The widths are measured over every command, unfiltered, so they do not depend on what the
  // filter shows when the lister opens.
  const ListerRows all(table_, kColumnOrder);
  const std::vector<ListerRow> rows = all.Filter("");
  // The start leaves room for the vertical scroll bar plus 4 pixels.
  int total = GetSystemMetrics(SM_CXVSCROLL) + 4;
  for (int column = 0; column < 4; ++column) {
    std::vector<std::string> texts;
    texts.reserve(rows.size());
    for (const ListerRow& row : rows) texts.push_back(ListerCellText(row, column));
    const int width = ColumnWidthFor(Cmd_ListView, headers[column], texts);
    ListView_SetColumnWidth(Cmd_ListView, column, width);
    total += width;
  }
  // The window grows to show every column, within the screen.
  RECT frame;
  GetWindowRect(window_, &frame);
  RECT client;
  GetClientRect(window_, &client);
  // Frame width minus client width is the width of the window's borders.
  const int chrome = (frame.right - frame.left) - client.right;
  // With columns totalling 500, borders of 16 and a 1920-pixel screen the window becomes min(516,
  // 1728) = 516 wide and is centred at x 702; its top and height stay as they were.
  const int width =
      std::min(std::max<int>(kClientWidth, total) + chrome, GetSystemMetrics(SM_CXSCREEN) * 9 / 10);
  SetWindowPos(window_, nullptr, (GetSystemMetrics(SM_CXSCREEN) - width) / 2, frame.top, width,
               frame.bottom - frame.top, SWP_NOZORDER | SWP_NOACTIVATE);
}

void TFormIntCmd::Choose() {
  const int selected = ListView_GetNextItem(Cmd_ListView, -1, LVNI_SELECTED);
  // Does nothing without a selection.
  if (selected < 0 || selected >= static_cast<int>(rows_.size())) return;
  // The name is copied, since rows_ is destroyed along with the form when Close runs.
  const std::string name = rows_[selected].entry->Name;
  if (!UsableInScripts(name)) return;  // the preamble cannot hand it to a script
  const auto insert = insert_;         // closing deletes this form
  Close();
  // The copied function is called only after the window is gone.
  if (insert) insert(name);
}

LRESULT TFormIntCmd::OnNotify(NMHDR* header) {
  // Only notifications from the list view are answered; any other control's get 0.
  if (header->idFrom != kListerListId) return 0;
  switch (header->code) {
    case LVN_GETDISPINFOA: {
      auto* info = reinterpret_cast<NMLVDISPINFOA*>(header);
      // The text is cut to the list view's buffer by lstrcpynA; rows outside rows_ get no text.
      if ((info->item.mask & LVIF_TEXT) && info->item.iItem >= 0 &&
          info->item.iItem < static_cast<int>(rows_.size())) {
        cellText_ = ListerCellText(rows_[info->item.iItem], info->item.iSubItem);
        lstrcpynA(info->item.pszText, cellText_.c_str(), info->item.cchTextMax);
      }
      return 0;
    }
    case LVN_COLUMNCLICK: {
      // The chosen row stays chosen in its new place.
      const int selected = ListView_GetNextItem(Cmd_ListView, -1, LVNI_SELECTED);
      // The chosen row is remembered by its entry, since its index changes with the new order.
      const TTCCmd* chosen = selected >= 0 ? rows_[selected].entry : nullptr;
      SortColumn = reinterpret_cast<NMLISTVIEW*>(header)->iSubItem;
      all_.SortBy(SortColumn);
      char filter[512] = {};
      GetWindowTextA(Filter_Edit, filter, sizeof filter);
      // The filter is unchanged, so the row count stays the same and the list view needs no new
      // item count, only a repaint.
      rows_ = all_.Filter(filter);
      ListView_SetItemState(Cmd_ListView, -1, 0, LVIS_SELECTED | LVIS_FOCUSED);
      // Every row whose entry matches is selected and scrolled into view; when nothing was
      // selected, no row is.
      for (size_t i = 0; chosen && i < rows_.size(); ++i)
        if (rows_[i].entry == chosen) {
          ListView_SetItemState(Cmd_ListView, static_cast<int>(i), LVIS_SELECTED | LVIS_FOCUSED,
                                LVIS_SELECTED | LVIS_FOCUSED);
          ListView_EnsureVisible(Cmd_ListView, static_cast<int>(i), FALSE);
        }
      InvalidateRect(Cmd_ListView, nullptr, TRUE);
      return 0;
    }
    case NM_DBLCLK:
      Choose();
      return 0;
    case NM_CUSTOMDRAW:
      return OnCustomDraw(reinterpret_cast<NMLVCUSTOMDRAW*>(header));
    default:
      return 0;
  }
}

// Names that scripts cannot use are greyed.
LRESULT TFormIntCmd::OnCustomDraw(NMLVCUSTOMDRAW* draw) {
  // Asking for item notifications at the prepaint stage is what makes the list view send
  // CDDS_ITEMPREPAINT for each row; every other stage draws as usual.
  if (draw->nmcd.dwDrawStage == CDDS_PREPAINT) return CDRF_NOTIFYITEMDRAW;
  if (draw->nmcd.dwDrawStage != CDDS_ITEMPREPAINT) return CDRF_DODEFAULT;
  // In a virtual list dwItemSpec is the row index into rows_; indices past its end are drawn as
  // usual.
  const size_t row = draw->nmcd.dwItemSpec;
  if (row < rows_.size() && !UsableInScripts(rows_[row].entry->Name)) draw->clrText = kGreyText;
  return CDRF_DODEFAULT;
}

LRESULT TFormIntCmd::Handle(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE:
      FormCreate();
      return 0;
    case WM_SIZE:
      // WM_SIZE can come before FormCreate has made the controls; the layout waits until the list
      // view exists.
      if (Cmd_ListView) Layout(LOWORD(lParam), HIWORD(lParam));
      return 0;
    case WM_NOTIFY:
      return OnNotify(reinterpret_cast<NMHDR*>(lParam));
    case WM_COMMAND:
      // Each change of the filter text refilters the list at once.
      if (LOWORD(wParam) == kListerFilterId && HIWORD(wParam) == EN_CHANGE) FillList();
      return 0;
    // The filter edit is drawn in the list's colours; the returned brush, owned by the form,
    // paints the rest of the edit's background.
    case WM_CTLCOLOREDIT: {
      HDC dc = reinterpret_cast<HDC>(wParam);
      SetTextColor(dc, kListText);
      SetBkColor(dc, kListBack);
      return reinterpret_cast<LRESULT>(listBrush_.get());
    }
    case WM_CTLCOLORSTATIC: {
      HDC dc = reinterpret_cast<HDC>(wParam);
      SetBkColor(dc, GetSysColor(COLOR_BTNFACE));
      // Only the filter label's text turns maroon; the count keeps its default text colour on the
      // button-face background.
      if (reinterpret_cast<HWND>(lParam) == Filter_Label) SetTextColor(dc, kMaroon);
      return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_BTNFACE));
    }
    default:
      return DefWindowProcA(window_, message, wParam, lParam);
  }
}

}  // namespace

void ShowInternalCommandLister(HWND owner, const InternalCommandList& table,
                               const std::function<void(const std::string&)>& insert) {
  // ListerParams points at this call's arguments, so those pointers are valid only until ShowModal
  // returns.
  TFormIntCmd::ShowModal(owner, ListerParams{&table, &insert});
}
