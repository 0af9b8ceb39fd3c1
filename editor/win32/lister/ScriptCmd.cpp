// The script command list in raw Win32: an owner-data list view over the filtered rows, the
// filter field below it with the focus, so typing narrows the list and Enter chooses.
#include "editor/win32/lister/ScriptCmd.h"

#include <commctrl.h>

#include <algorithm>

#include "common/win32/NkScopedWin.h"
#include "editor/win32/WindowClass.h"
#include "editor/win32/lister/ListerWindow.h"

namespace {

// The strip below the list holds the label, the filter and the count; Layout gives the list
// everything above it.
constexpr int kFilterPanelHeight = 36;
constexpr int kClientWidth = 520, kClientHeight = 360;
const char kClassName[] = "TFormScriptCmd";

// Carries the caller's rows and callback through CreateWindow's lpCreateParams to the constructor.
// It points at objects that belong to ShowScriptCommandList, which last only because ShowModal
// returns after the window closes.
struct ScriptCmdParams {
  const std::vector<ScriptCommandRow>* rows;
  const std::function<void(const std::string&)>* insert;
};

class TFormScriptCmd {
 public:
  TFormScriptCmd(HWND window, const CREATESTRUCTA& create)
      : all_(*static_cast<const ScriptCmdParams*>(create.lpCreateParams)->rows),
        insert_(*static_cast<const ScriptCmdParams*>(create.lpCreateParams)->insert),
        window_(window) {}

  static void ShowModal(HWND owner, const ScriptCmdParams& params);
  LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam);
  bool PreTranslate(MSG& msg);

 private:
  void FormCreate();
  void Layout(int width, int height);
  void FillList();
  void Choose();
  void Close() { DestroyWindow(window_); }
  LRESULT OnNotify(NMHDR* header);

  // Refers to the caller's vector, and rows_ points into it, so that vector must outlive the form.
  // insert_ is held as the form's own member.
  const std::vector<ScriptCommandRow>& all_;
  std::function<void(const std::string&)> insert_;
  std::vector<const ScriptCommandRow*> rows_;
  HWND window_ = nullptr, list_ = nullptr, filter_ = nullptr, label_ = nullptr, count_ = nullptr;
  GdiObject<HFONT> font_;
};

// Returns without showing anything when the class cannot be registered or the window cannot be
// made.
void TFormScriptCmd::ShowModal(HWND owner, const ScriptCmdParams& params) {
  WindowClassInfo cls{kClassName};
  cls.background = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  if (!RegisterWindowClass<TFormScriptCmd>(cls)) return;
  HWND window = CreateListerWindow(kClassName, "Script Commands", kClientWidth, kClientHeight, owner,
                                   const_cast<ScriptCmdParams*>(&params));
  if (!window) return;
  TFormScriptCmd* form = BoundObject<TFormScriptCmd>(window);
  // The form is looked up again for each message instead of being captured, because closing
  // deletes it; after that the lookup is null and messages go straight to dispatch.
  RunListerModal(window, owner, form ? form->filter_ : nullptr, [window](MSG& msg) {
    TFormScriptCmd* shown = BoundObject<TFormScriptCmd>(window);
    return shown && shown->PreTranslate(msg);
  });
}

bool TFormScriptCmd::PreTranslate(MSG& msg) {
  return ListerKey(
      msg, list_, filter_, [this] { Close(); }, [this] { Choose(); });
}

void TFormScriptCmd::FormCreate() {
  // A height of -11 asks for an 11-unit character height rather than an 11-unit cell.
  font_.reset(CreateFontA(-11, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, ANSI_CHARSET, OUT_DEFAULT_PRECIS,
                          CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, "Tahoma"));
  const ListerControls controls = CreateListerControls(window_, font_.get());
  list_ = controls.list;
  filter_ = controls.filter;
  label_ = controls.label;
  count_ = controls.count;
  const char* titles[] = {"Command", "Description"};
  std::vector<std::string> names, descriptions;
  for (const ScriptCommandRow& row : all_) {
    names.push_back(row.name);
    descriptions.push_back(row.description);
  }
  // Widths are measured over every row, not only the filtered ones, so the columns keep their
  // widths while the user types.
  const int widths[] = {ColumnWidthFor(list_, titles[0], names),
                        ColumnWidthFor(list_, titles[1], descriptions)};
  for (int i = 0; i < 2; ++i) {
    LVCOLUMNA column = {};
    column.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_SUBITEM;
    column.pszText = const_cast<char*>(titles[i]);
    column.cx = widths[i];
    column.iSubItem = i;
    SendMessageA(list_, LVM_INSERTCOLUMNA, i, reinterpret_cast<LPARAM>(&column));
  }
  RECT client;
  GetClientRect(window_, &client);
  Layout(client.right, client.bottom);
  FillList();
}

// With the 520 by 360 client, panelTop is 324, the filter is 382 wide starting at x 48, and the
// count starts at x 439. The filter never gets narrower than 60.
void TFormScriptCmd::Layout(int width, int height) {
  const int panelTop = height - kFilterPanelHeight;
  MoveWindow(list_, 0, 0, width, panelTop, TRUE);
  MoveWindow(label_, 12, panelTop + 12, 34, 14, TRUE);
  MoveWindow(filter_, 48, panelTop + 8, std::max(60, width - 48 - 90), 20, TRUE);
  MoveWindow(count_, width - 81, panelTop + 10, 71, 17, TRUE);
}

// Runs again on every EN_CHANGE, so each keystroke in the filter rebuilds rows_ from all_. Text
// beyond 511 characters is cut off by the buffer.
void TFormScriptCmd::FillList() {
  char filter[512] = {};
  GetWindowTextA(filter_, filter, sizeof filter);
  rows_ = FilterScriptCommands(all_, filter);
  SendMessageA(list_, WM_SETREDRAW, FALSE, 0);
  ListView_SetItemCount(list_, static_cast<int>(rows_.size()));
  // All rows are cleared first. The first remaining row is then selected and focused, so that
  // Enter chooses the top match without the user touching the list; when nothing matches, no row
  // is selected and Choose does nothing.
  ListView_SetItemState(list_, -1, 0, LVIS_SELECTED | LVIS_FOCUSED);
  if (!rows_.empty()) {
    ListView_SetItemState(list_, 0, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    ListView_EnsureVisible(list_, 0, FALSE);
  }
  SendMessageA(list_, WM_SETREDRAW, TRUE, 0);
  InvalidateRect(list_, nullptr, TRUE);
  SetWindowTextA(count_, ListerCountText(rows_.size()).c_str());
}

void TFormScriptCmd::Choose() {
  // With LVS_SINGLESEL there is at most one selected row. The bounds check covers a list count
  // that lags behind rows_.
  const int selected = ListView_GetNextItem(list_, -1, LVNI_SELECTED);
  if (selected < 0 || selected >= static_cast<int>(rows_.size())) return;
  const std::string name = rows_[static_cast<size_t>(selected)]->name;
  // The name and the callback are copied before Close, because DestroyWindow deletes this form and
  // its members. The callback then runs after the list has gone.
  const auto insert = insert_;  // closing deletes this form
  Close();
  if (insert) insert(name);
}

LRESULT TFormScriptCmd::OnNotify(NMHDR* header) {
  // Only the list's notifications matter; other children's notifications are ignored.
  if (header->idFrom != kListerListId) return 0;
  if (header->code == NM_DBLCLK) {
    Choose();
  } else if (header->code == LVN_GETDISPINFOA) {
    auto* info = reinterpret_cast<NMLVDISPINFOA*>(header);
    // The owner-data list asks for one cell at a time. Sub-item 0 is the name and any other
    // sub-item is the description, cut off by lstrcpynA to the list's buffer size.
    if ((info->item.mask & LVIF_TEXT) && info->item.iItem >= 0 &&
        info->item.iItem < static_cast<int>(rows_.size())) {
      const ScriptCommandRow& row = *rows_[static_cast<size_t>(info->item.iItem)];
      lstrcpynA(info->item.pszText, (info->item.iSubItem == 0 ? row.name : row.description).c_str(),
                info->item.cchTextMax);
    }
  }
  return 0;
}

LRESULT TFormScriptCmd::Handle(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE:
      FormCreate();
      return 0;
    case WM_SIZE:
      // WM_SIZE can come before the controls exist, so layout waits until FormCreate has set
      // list_.
      if (list_) Layout(LOWORD(lParam), HIWORD(lParam));
      return 0;
    case WM_NOTIFY:
      return OnNotify(reinterpret_cast<NMHDR*>(lParam));
    case WM_COMMAND:
      if (LOWORD(wParam) == kListerFilterId && HIWORD(wParam) == EN_CHANGE) FillList();
      return 0;
    default:
      return DefWindowProcA(window_, message, wParam, lParam);
  }
}

}  // namespace

void ShowScriptCommandList(HWND owner, const std::vector<ScriptCommandRow>& rows,
                           const std::function<void(const std::string&)>& insert) {
  TFormScriptCmd::ShowModal(owner, ScriptCmdParams{&rows, &insert});
}
