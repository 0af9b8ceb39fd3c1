// The finder window: its controls, the buttons that insert statements and copy the details,
// and the list of top-level windows with its filter. The list is a virtual list view over the
// filtered rows, refilled for each filter keystroke as the command lister's is.
#include <windows.h>
// After windows.h, which it needs.
#include <commctrl.h>

#include <algorithm>

#include "common/win32/NkClipboard.h"
#include "common/win32/NkScopedWin.h"
#include "editor/CommandLister.h"
#include "editor/win32/WindowClass.h"
#include "editor/win32/finder/FormFinderWindow.h"
#include "editor/win32/finder/WindowProbe.h"

namespace {

// The client size the window is created with, before it grows to fit wider labels.
constexpr int kClientWidth = 440, kClientHeight = 470;
constexpr int kMargin = 8, kButtonHeight = 24, kGap = 6;
// The rows below follow from these: buttons at 52 + 150 + 6 = 208, filter at 208 + 24 + 10 = 242,
// list at 242 + 24 + 6 = 272.
constexpr int kDetailsTop = 52, kDetailsHeight = 150;
constexpr int kButtonsTop = kDetailsTop + kDetailsHeight + 6;
constexpr int kFilterTop = kButtonsTop + kButtonHeight + 10;
constexpr int kListTop = kFilterTop + kButtonHeight + 6;
constexpr int kCountWidth = 64;
constexpr int kButtonPadding = 12;  // each side of a button's label

// The class button's two labels. Index 1 is used when the pick has a host role, and the button is
// sized for the wider of the two, so the row never shifts when the label changes.
const char* const kClassLabels[] = {"Insert &Class", "Insert &MsgHandle"};

const char kHintText[] = "Drag the crosshair onto a window, or choose one from the list.";

// Registers the finder class with the button-face background; ShowWindowFinder calls this before
// making each new window and gives up if it fails.
bool RegisterFinderClass() {
  WindowClassInfo cls{TFormFinder::kClassName};
  cls.background = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  return RegisterWindowClass<TFormFinder>(cls);
}

}  // namespace

// lpCreateParams must point at the FinderCreateParams passed to CreateWindowExA. The callback is
// copied here because that struct lives only through the creating call.
TFormFinder::TFormFinder(HWND window, const CREATESTRUCTA& create)
    : window_(window), insert_(static_cast<const FinderCreateParams*>(create.lpCreateParams)->insert) {}

// Every control starts 10 by 10 at the origin and is placed later by Layout; each one takes font_,
// so the font must exist before the first control is made.
HWND TFormFinder::AddControl(DWORD exStyle, const char* cls, const char* text, DWORD style, int id) {
  HWND control =
      CreateWindowExA(exStyle, cls, text, WS_CHILD | WS_VISIBLE | style, 0, 0, 10, 10, window_,
                      reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandleA(nullptr), nullptr);
  SendMessageA(control, WM_SETFONT, reinterpret_cast<WPARAM>(font_.get()), FALSE);
  return control;
}

void TFormFinder::FormCreate() {
  // Made first, because AddControl hands it to each control.
  font_.reset(CreateFontA(-11, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, ANSI_CHARSET, OUT_DEFAULT_PRECIS,
                          CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, "Tahoma"));
  crosshair_ = LoadCursor(nullptr, IDC_CROSS);
  // No SS_NOTIFY: a click on the crosshair reaches this window, which starts the drag.
  Target = AddControl(WS_EX_CLIENTEDGE, "STATIC", "", SS_ICON | SS_CENTERIMAGE, kFinderTarget);
  SendMessageA(Target, STM_SETICON, reinterpret_cast<WPARAM>(crosshair_), 0);
  Hint = AddControl(0, "STATIC", kHintText, 0, kFinderHint);
  CopyButton = AddControl(0, "BUTTON", "C&opy", WS_TABSTOP | BS_PUSHBUTTON, kFinderCopy);
  Details = AddControl(WS_EX_CLIENTEDGE, "EDIT", "",
                       WS_TABSTOP | WS_VSCROLL | ES_MULTILINE | ES_READONLY | ES_AUTOVSCROLL, kFinderDetails);
  ClassButton = AddControl(0, "BUTTON", "Insert &Class", WS_TABSTOP | BS_PUSHBUTTON, kFinderInsertClass);
  VerbBox = AddControl(0, "COMBOBOX", "", WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST, kFinderVerb);
  // The verb box lists WndClassVerbs in order, so ChosenVerb can map the selected index back into
  // the same vector.
  for (const std::string& verb : WndClassVerbs())
    SendMessageA(VerbBox, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(verb.c_str()));
  SendMessageA(VerbBox, CB_SETCURSEL, 3, 0);  // "show"
  WndClassButton =
      AddControl(0, "BUTTON", "Insert &WndClass", WS_TABSTOP | BS_PUSHBUTTON, kFinderInsertWndClass);
  PostMsgButton =
      AddControl(0, "BUTTON", "Insert &PostMsg", WS_TABSTOP | BS_PUSHBUTTON, kFinderInsertPostMsg);
  FilterLabel = AddControl(0, "STATIC", "Filter:", 0, kFinderFilterLabel);
  FilterEdit = AddControl(WS_EX_CLIENTEDGE, "EDIT", "", WS_TABSTOP | ES_AUTOHSCROLL, kFinderFilter);
  RefreshButton = AddControl(0, "BUTTON", "&Refresh", WS_TABSTOP | BS_PUSHBUTTON, kFinderRefresh);
  CountPanel = AddControl(WS_EX_STATICEDGE, "STATIC", "", SS_CENTER, kFinderCount);
  WindowList =
      AddControl(WS_EX_CLIENTEDGE, WC_LISTVIEWA, "",
                 WS_TABSTOP | LVS_REPORT | LVS_OWNERDATA | LVS_SINGLESEL | LVS_SHOWSELALWAYS, kFinderList);
  ListView_SetExtendedListViewStyle(WindowList, LVS_EX_FULLROWSELECT);
  struct Column {
    const char* title;
    int width;
  } columns[] = {{"Class", 130}, {"Title", 180}, {"Program", 100}};
  // Three columns as subitems 0 to 2, which WindowListCellText receives as iSubItem.
  for (int i = 0; i < 3; ++i) {
    LVCOLUMNA column = {};
    column.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_SUBITEM;
    column.pszText = const_cast<char*>(columns[i].title);
    column.cx = columns[i].width;
    column.iSubItem = i;
    SendMessageA(WindowList, LVM_INSERTCOLUMNA, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&column));
  }
  // Widths are measured before anything uses them: MinimumClientWidth and Layout both read
  // widths_.
  MeasureControls();
  RECT client;
  GetClientRect(window_, &client);
  if (client.right < MinimumClientWidth()) {
    // Wider labels (another font, larger letters): the window grows to show them whole.
    RECT frame{0, 0, MinimumClientWidth(), client.bottom};
    AdjustWindowRectEx(&frame, static_cast<DWORD>(GetWindowLongA(window_, GWL_STYLE)), FALSE,
                       static_cast<DWORD>(GetWindowLongA(window_, GWL_EXSTYLE)));
    SetWindowPos(window_, nullptr, 0, 0, frame.right - frame.left, frame.bottom - frame.top,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    // Read again, because the client area the new frame gives may differ from the width asked for.
    GetClientRect(window_, &client);
  }
  Layout(client.right, client.bottom);
  // No pick yet, so the details are empty and every action button is disabled; then the list is
  // filled for the first time.
  ShowPick(std::nullopt);
  Refresh();
}

// Measures a label in pixels with the finder's font selected into the control's DC, after dropping
// each '&': "C&opy" is measured as "Copy".
int TFormFinder::LabelWidth(HWND control, const char* label) const {
  std::string text;
  for (const char* c = label; *c; ++c)
    if (*c != '&') text += *c;  // the accelerator mark is drawn as an underline
  WindowDC dc(control);
  SelectedObject font(dc.get(), font_.get());
  SIZE size{};
  GetTextExtentPoint32A(dc.get(), text.c_str(), static_cast<int>(text.size()), &size);
  return size.cx;
}

void TFormFinder::MeasureControls() {
  // Added to each button's label width: two edges and the padding on both sides, for example 2*2 +
  // 2*12 = 28 with 2-pixel edges.
  const int frame = 2 * GetSystemMetrics(SM_CXEDGE) + 2 * kButtonPadding;
  auto button = [&](HWND control, const char* label) { return LabelWidth(control, label) + frame; };
  widths_.classButton = 0;
  for (const char* label : kClassLabels)
    widths_.classButton = std::max(widths_.classButton, button(ClassButton, label));
  widths_.wndClassButton = button(WndClassButton, "Insert &WndClass");
  widths_.postMsgButton = button(PostMsgButton, "Insert &PostMsg");
  widths_.copyButton = button(CopyButton, "C&opy");
  widths_.refreshButton = button(RefreshButton, "&Refresh");
  widths_.filterLabel = LabelWidth(FilterLabel, "Filter:") + 4;
  widths_.verbBox = 0;
  for (const std::string& verb : WndClassVerbs())
    widths_.verbBox = std::max(widths_.verbBox, LabelWidth(VerbBox, verb.c_str()));
  // The verb box gets the widest verb, plus a scroll bar's width and 12 pixels.
  widths_.verbBox += GetSystemMetrics(SM_CXVSCROLL) + 12;
}

// The row of insert controls is the widest row, so its controls, gaps and margins set the least
// client width; Layout places them with the same steps.
int TFormFinder::MinimumClientWidth() const {
  return kMargin + widths_.classButton + kGap + widths_.verbBox + kGap + widths_.wndClassButton + kGap +
         widths_.postMsgButton + kMargin;
}

void TFormFinder::Layout(int width, int height) {
  const int right = width - kMargin;
  MoveWindow(Target, kMargin, kMargin, 38, 38, TRUE);
  const int copyLeft = right - widths_.copyButton;
  // The hint runs from x 54, right of the 38-pixel target, to 8 pixels short of Copy, and keeps at
  // least 40 pixels on a narrow window.
  MoveWindow(Hint, 54, kMargin + 4, std::max(40, copyLeft - 8 - 54), 32, TRUE);
  MoveWindow(CopyButton, copyLeft, kMargin + 8, widths_.copyButton, kButtonHeight, TRUE);
  MoveWindow(Details, kMargin, kDetailsTop, width - 2 * kMargin, kDetailsHeight, TRUE);
  // The row of insert buttons, each as wide as its label.
  int x = kMargin;
  MoveWindow(ClassButton, x, kButtonsTop, widths_.classButton, kButtonHeight, TRUE);
  x += widths_.classButton + kGap;
  // For a drop-down list the height given is the open list's height; the closed box keeps the
  // combo's own height.
  MoveWindow(VerbBox, x, kButtonsTop + 1, widths_.verbBox, 200, TRUE);
  x += widths_.verbBox + kGap;
  MoveWindow(WndClassButton, x, kButtonsTop, widths_.wndClassButton, kButtonHeight, TRUE);
  x += widths_.wndClassButton + kGap;
  MoveWindow(PostMsgButton, x, kButtonsTop, widths_.postMsgButton, kButtonHeight, TRUE);
  MoveWindow(FilterLabel, kMargin, kFilterTop + 5, widths_.filterLabel, 14, TRUE);
  const int filterLeft = kMargin + widths_.filterLabel + 4;
  // Refresh and the count sit at the right; the filter edit takes what is left between the label
  // and Refresh, and at least 40 pixels.
  const int refreshLeft = right - kCountWidth - kGap - widths_.refreshButton;
  MoveWindow(FilterEdit, filterLeft, kFilterTop + 1, std::max(40, refreshLeft - kGap - filterLeft), 22, TRUE);
  MoveWindow(RefreshButton, refreshLeft, kFilterTop, widths_.refreshButton, kButtonHeight, TRUE);
  MoveWindow(CountPanel, right - kCountWidth, kFilterTop + 4, kCountWidth, 17, TRUE);
  // The list fills down to the bottom margin: a client 470 high gives 470 - 8 - 272 = 190, and the
  // list is never less than 20.
  const int listHeight = height - kMargin - kListTop;
  MoveWindow(WindowList, kMargin, kListTop, width - 2 * kMargin, listHeight > 20 ? listHeight : 20, TRUE);
}

void TFormFinder::ShowPick(const std::optional<PickedWindow>& pick) {
  SetWindowTextA(Details, pick ? DetailsText(*pick).c_str() : "");
  // A pick with a host role switches the class button to its second label.
  const bool host = pick && pick->hostRole != HostRole::None;
  SetWindowTextA(ClassButton, kClassLabels[host ? 1 : 0]);
  // Each button is enabled only if its text for this pick is not empty; the WndClass check uses
  // "show" whatever verb is chosen.
  EnableWindow(ClassButton, pick && !ClassInsertText(*pick).empty());
  EnableWindow(WndClassButton, pick && !WndClassStatement(*pick, "show").empty());
  EnableWindow(PostMsgButton, pick && !PostMsgStatement(*pick).empty());
  EnableWindow(CopyButton, pick.has_value());
}

std::string TFormFinder::ChosenVerb() const {
  // CB_GETCURSEL gives CB_ERR, -1, with no selection; that, or any index past the verbs, falls
  // back to "show".
  const LRESULT index = SendMessageA(VerbBox, CB_GETCURSEL, 0, 0);
  const std::vector<std::string>& verbs = WndClassVerbs();
  return index >= 0 && static_cast<size_t>(index) < verbs.size() ? verbs[static_cast<size_t>(index)] : "show";
}

void TFormFinder::Insert(const std::string& text, InsertPlace place) {
  // Empty text, or a finder with no callback, inserts nothing.
  if (!text.empty() && insert_) insert_(text, place);
}

void TFormFinder::OnCommand(int id, int code) {
  switch (id) {
    case kFinderInsertClass:  // a name, for the statement being written at the caret
      // Each insert needs a pick. The three statements differ in where the editor is asked to put
      // them: AtCaret, OwnLine or OwnLineWithConstants.
      if (picked_) Insert(ClassInsertText(*picked_), InsertPlace::AtCaret);
      break;
    case kFinderInsertWndClass:
      if (picked_) Insert(WndClassStatement(*picked_, ChosenVerb()), InsertPlace::OwnLine);
      break;
    case kFinderInsertPostMsg:
      if (picked_) Insert(PostMsgStatement(*picked_), InsertPlace::OwnLineWithConstants);
      break;
    case kFinderCopy:
      // Copies the same text the details box shows.
      if (picked_) ClipboardAccess(ClipboardMode::Write, DetailsText(*picked_));
      break;
    case kFinderRefresh:
      Refresh();
      break;
    case kFinderFilter:
      // Filter keystrokes only refilter the rows already gathered; windows are listed again only
      // by Refresh.
      if (code == EN_CHANGE) FillList();
      break;
    default:
      break;
  }
}

void TFormFinder::Refresh() {
  // Gathers the visible top-level windows anew, with the finder's own window passed along, then
  // refilters them under the current filter.
  all_ = WindowListRows(VisibleTopLevelWindows(window_));
  FillList();
}

void TFormFinder::FillList() {
  char filter[512] = {};
  // The filter is read into 512 bytes, so only its first 511 characters count.
  GetWindowTextA(FilterEdit, filter, sizeof filter);
  rows_ = all_.Filter(filter);
  // No row is chosen for the user: choosing one picks its window.
  ListView_SetItemState(WindowList, -1, 0, LVIS_SELECTED | LVIS_FOCUSED);
  // Only the count is set; rows are drawn on demand through LVN_GETDISPINFOA.
  ListView_SetItemCount(WindowList, static_cast<int>(rows_.size()));
  InvalidateRect(WindowList, nullptr, TRUE);
  SetWindowTextA(CountPanel, ListerCountText(rows_.size()).c_str());
}

void TFormFinder::ChooseFromList() {
  // -1 means no selection; an index past the rows is ignored.
  const int selected = ListView_GetNextItem(WindowList, -1, LVNI_SELECTED);
  if (selected < 0 || static_cast<size_t>(selected) >= rows_.size()) return;
  const HWND window =
      reinterpret_cast<HWND>(static_cast<uintptr_t>(rows_[static_cast<size_t>(selected)]->handle));
  if (!IsWindow(window)) return;  // closed since the list was made; Refresh drops it
  // This pick replaces any earlier one, whether it came from the list or from a drag.
  picked_ = ProbeWindow(window);
  ShowPick(picked_);
}

LRESULT TFormFinder::OnNotify(NMHDR* header) {
  // Only the window list's notifications are handled, and every one returns 0.
  if (header->idFrom != kFinderList) return 0;
  switch (header->code) {
    case LVN_GETDISPINFOA: {
      auto* info = reinterpret_cast<NMLVDISPINFOA*>(header);
      if ((info->item.mask & LVIF_TEXT) && info->item.iItem >= 0 &&
          static_cast<size_t>(info->item.iItem) < rows_.size()) {
        // The text is kept in cellText_, then copied into the item's buffer and cut to its size.
        cellText_ = WindowListCellText(*rows_[static_cast<size_t>(info->item.iItem)], info->item.iSubItem);
        lstrcpynA(info->item.pszText, cellText_.c_str(), info->item.cchTextMax);
      }
      return 0;
    }
    case LVN_ITEMCHANGED: {
      const auto* change = reinterpret_cast<NMLISTVIEW*>(header);
      // Only a change from unselected to selected picks a window, so clearing the selection in
      // FillList or a focus change does not.
      if ((change->uChanged & LVIF_STATE) && (change->uNewState & LVIS_SELECTED) &&
          !(change->uOldState & LVIS_SELECTED))
        ChooseFromList();
      return 0;
    }
    default:
      return 0;
  }
}

LRESULT TFormFinder::Handle(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE:
      FormCreate();
      return 0;
    case WM_SIZE:
      // Resizes before the list exists are skipped; after that, Layout gets the new client width
      // and height.
      if (WindowList) Layout(LOWORD(lParam), HIWORD(lParam));
      return 0;
    case WM_COMMAND:
      OnCommand(LOWORD(wParam), HIWORD(wParam));
      return 0;
    case WM_NOTIFY:
      return OnNotify(reinterpret_cast<NMHDR*>(lParam));
    case WM_LBUTTONDOWN: {
      // Coordinates go through short, so points left of or above the client keep their negative
      // sign.
      const POINT client = {static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
      if (OnTarget(client)) BeginDrag();
      return 0;
    }
    case WM_MOUSEMOVE:
      if (dragging_) {
        // Moves reach here during a drag; DragTo takes screen coordinates.
        POINT screen = {static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
        ClientToScreen(window_, &screen);
        DragTo(screen);
      }
      return 0;
    case WM_LBUTTONUP:
      // Releasing the button ends the drag with a pick; Escape and lost capture end it without
      // one.
      if (dragging_) EndDrag(true);
      return 0;
    case WM_CAPTURECHANGED:
      // Capture taken away (another program, a box): the drag ends without a pick.
      if (dragging_) EndDrag(false);
      return 0;
    case WM_KEYDOWN:
      if (dragging_ && wParam == VK_ESCAPE) EndDrag(false);
      return 0;
    default:
      return DefWindowProcA(window_, message, wParam, lParam);
  }
}

POINT FinderPlace(const RECT& owner, SIZE size, const RECT& work) {
  // Beside the editor, where it hides none of the script: right of it, else left of it, else
  // over its right part (scripts are written from the left).
  const long width = size.cx, height = size.cy;
  // With the owner's right edge at 900, a width of 460 and a work area reaching 1920, x is 900. An
  // owner spanning the whole work area fits on neither side, so x is 1920 - 460 = 1460.
  long x = static_cast<long>(work.right) - width;
  if (owner.right + width <= work.right)
    x = owner.right;
  else if (owner.left - width >= work.left)
    x = static_cast<long>(owner.left) - width;
  // The top follows the owner's top, kept inside the work area; lowest stays at work.top when the
  // finder is taller than the area, so the clamp bounds stay ordered.
  const long lowest = std::max(static_cast<long>(work.top), static_cast<long>(work.bottom) - height);
  // x is also kept from going left of the work area.
  return {static_cast<LONG>(std::max(x, static_cast<long>(work.left))),
          static_cast<LONG>(std::clamp(static_cast<long>(owner.top), static_cast<long>(work.top), lowest))};
}

HWND ShowWindowFinder(HWND owner, const InsertText& insert) {
  // One finder at a time: the open one comes to the front.
  for (HWND open = FindWindowExA(nullptr, nullptr, TFormFinder::kClassName, nullptr); open;
       open = FindWindowExA(nullptr, open, TFormFinder::kClassName, nullptr)) {
    // Only a finder of this process with the same owner counts; finders of other owners or other
    // processes are left alone.
    DWORD process = 0;
    GetWindowThreadProcessId(open, &process);
    if (process == GetCurrentProcessId() && GetWindow(open, GW_OWNER) == owner) {
      ShowWindow(open, SW_SHOWNORMAL);
      SetForegroundWindow(open);
      return open;
    }
  }
  if (!RegisterFinderClass()) return nullptr;
  INITCOMMONCONTROLSEX icc = {sizeof icc, ICC_LISTVIEW_CLASSES};
  // The list view class must be registered before FormCreate makes the window list.
  InitCommonControlsEx(&icc);
  const DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_CLIPCHILDREN;
  // Owned by the editor, so it is never behind it, and on top of the other programs' windows,
  // which the user points at.
  const DWORD exStyle = WS_EX_TOOLWINDOW | WS_EX_TOPMOST;
  RECT frame = {0, 0, kClientWidth, kClientHeight};
  // Turns the wanted client size into the outer window size for this style.
  AdjustWindowRectEx(&frame, style, FALSE, exStyle);
  // params lives on this stack frame only through CreateWindowExA; the constructor copies its
  // callback.
  FinderCreateParams params{insert};
  HWND window = CreateWindowExA(exStyle, TFormFinder::kClassName, "Window Finder", style, 0, 0,
                                frame.right - frame.left, frame.bottom - frame.top, owner, nullptr,
                                GetModuleHandleA(nullptr), &params);
  if (!window) return nullptr;
  // Placed once its size is known: the window may have grown to fit its labels.
  RECT own{};
  GetWindowRect(window, &own);
  MONITORINFO monitor{};
  monitor.cbSize = sizeof monitor;
  // The monitor is the owner's, or the finder's own when there is no owner.
  GetMonitorInfoA(MonitorFromWindow(owner ? owner : window, MONITOR_DEFAULTTONEAREST), &monitor);
  RECT ownerRect = monitor.rcWork;
  // With no owner, or a minimized one, the work area is used as the owner rectangle. Neither side
  // then fits, so the finder goes to the work area's top right corner.
  if (owner && !IsIconic(owner)) GetWindowRect(owner, &ownerRect);
  const POINT place = FinderPlace(ownerRect, {own.right - own.left, own.bottom - own.top}, monitor.rcWork);
  // Moved without resizing or activating; ShowWindow then shows it.
  SetWindowPos(window, nullptr, place.x, place.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  ShowWindow(window, SW_SHOWNORMAL);
  return window;
}
