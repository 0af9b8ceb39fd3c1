/*
 * Builds the parts that the two lists of the Insert menu share, in the order a form uses them:
 * CreateListerWindow makes the centred frame, CreateListerControls fills it from the form's
 * WM_CREATE, ColumnWidthFor sizes the columns, and RunListerModal shows the frame and pumps its
 * messages. The form's pre-translate callback usually calls ListerKey, which falls back to
 * ForwardFilterKey, so these keys act before the focused control sees them.
 */
#include "editor/win32/lister/ListerWindow.h"

#include <commctrl.h>

#include <algorithm>
#include <exception>

#include "common/win32/NkScopedWin.h"
#include "editor/win32/WindowClass.h"

// AdjustWindowRect turns the wanted client size into the frame's size for this style, and the
// frame is centred on the primary screen; for example, an outer width of 540 on a 1920-wide screen
// gives a left edge of 690.
HWND CreateListerWindow(const char* className, const char* title, int clientWidth, int clientHeight,
                        HWND owner, void* params) {
  // The list view class must be loaded before CreateListerControls creates the WC_LISTVIEWA child.
  INITCOMMONCONTROLSEX icc = {sizeof icc, ICC_LISTVIEW_CLASSES};
  InitCommonControlsEx(&icc);
  const DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_CLIPCHILDREN;
  RECT frame = {0, 0, clientWidth, clientHeight};
  AdjustWindowRect(&frame, style, FALSE);
  const int width = frame.right - frame.left, height = frame.bottom - frame.top;
  return CreateWindowExA(WS_EX_DLGMODALFRAME, className, title, style,
                         (GetSystemMetrics(SM_CXSCREEN) - width) / 2,
                         (GetSystemMetrics(SM_CYSCREEN) - height) / 2, width, height, owner, nullptr,
                         GetModuleHandleA(nullptr), params);
}

ListerControls CreateListerControls(HWND window, HFONT font) {
  HINSTANCE instance = GetModuleHandleA(nullptr);
  ListerControls controls;
  // The 10 by 10 sizes and the zero positions are placeholders until the form's own layout moves
  // the controls. With LVS_OWNERDATA the list stores no rows; it asks its parent for each cell
  // through LVN_GETDISPINFO.
  controls.list = CreateWindowExA(
      WS_EX_CLIENTEDGE, WC_LISTVIEWA, "",
      WS_CHILD | WS_VISIBLE | WS_TABSTOP | LVS_REPORT | LVS_OWNERDATA | LVS_SINGLESEL | LVS_SHOWSELALWAYS, 0,
      0, 10, 10, window, reinterpret_cast<HMENU>(kListerListId), instance, nullptr);
  controls.label = CreateWindowExA(0, "STATIC", "Filter:", WS_CHILD | WS_VISIBLE, 0, 0, 34, 14, window,
                                   reinterpret_cast<HMENU>(kListerLabelId), instance, nullptr);
  controls.filter =
      CreateWindowExA(WS_EX_CLIENTEDGE, "EDIT", "", WS_CHILD | WS_VISIBLE | WS_TABSTOP | ES_AUTOHSCROLL, 0, 0,
                      139, 20, window, reinterpret_cast<HMENU>(kListerFilterId), instance, nullptr);
  controls.count =
      CreateWindowExA(WS_EX_STATICEDGE, "STATIC", "n/a", WS_CHILD | WS_VISIBLE | SS_CENTER, 0, 0, 71, 17,
                      window, reinterpret_cast<HMENU>(kListerCountId), instance, nullptr);
  // No redraw is asked for when the font is set.
  for (HWND control : {controls.list, controls.label, controls.filter, controls.count})
    SendMessageA(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
  ListView_SetExtendedListViewStyle(controls.list, LVS_EX_FULLROWSELECT);
  return controls;
}

bool ListerKey(const MSG& msg, HWND list, HWND filter, const std::function<void()>& close,
               const std::function<void()>& choose) {
  // Alt+Q arrives as WM_SYSKEYDOWN, not WM_KEYDOWN.
  if (msg.message == WM_SYSKEYDOWN && msg.wParam == 'Q') return close(), true;
  if (msg.message != WM_KEYDOWN) return false;
  switch (msg.wParam) {
    case VK_ESCAPE:
      close();
      return true;
    case VK_RETURN:
      choose();
      return true;
    case VK_TAB:
      SetFocus(GetFocus() == list ? filter : list);
      return true;
    default:
      return ForwardFilterKey(msg, filter, list);
  }
}

// The loop ends once the window has been destroyed or GetMessage returns 0 or -1. Only messages
// for the window or its children reach `preTranslate`, so messages for the disabled owner or other
// windows are dispatched untouched.
void RunListerModal(HWND window, HWND owner, HWND focus, const std::function<bool(MSG&)>& preTranslate) {
  if (owner) EnableWindow(owner, FALSE);
  ShowWindow(window, SW_SHOW);
  if (focus) SetFocus(focus);
  MSG msg;
  while (IsWindow(window) && GetMessageA(&msg, nullptr, 0, 0) > 0) {
    bool handled = false;
    try {
      handled = (msg.hwnd == window || IsChild(window, msg.hwnd)) && preTranslate(msg);
    } catch (const std::exception& error) {
      ReportWindowError(window, error.what());
      handled = true;
    }
    if (handled) continue;
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
  // The owner is enabled again before it is activated, because a disabled window cannot become
  // active.
  if (owner) {
    EnableWindow(owner, TRUE);
    SetActiveWindow(owner);
  }
}

bool ForwardFilterKey(const MSG& msg, HWND filter, HWND list) {
  if (msg.hwnd != filter || msg.message != WM_KEYDOWN) return false;
  if (msg.wParam != VK_DOWN && msg.wParam != VK_UP && msg.wParam != VK_PRIOR && msg.wParam != VK_NEXT)
    return false;
  SendMessageA(list, WM_KEYDOWN, msg.wParam, msg.lParam);
  return true;
}

// The list's own font is selected into the DC so that the sizes match what the list draws. For
// example, a header 50 pixels wide and a widest text of 120 pixels give 136.
int ColumnWidthFor(HWND list, const std::string& header, const std::vector<std::string>& texts) {
  WindowDC dc(list);
  SelectedObject font(dc.get(), reinterpret_cast<HFONT>(SendMessageA(list, WM_GETFONT, 0, 0)));
  LONG widest = 0;
  auto measure = [&](const std::string& text) {
    SIZE size{};
    GetTextExtentPoint32A(dc.get(), text.data(), static_cast<int>(text.size()), &size);
    widest = std::max(widest, size.cx);
  };
  measure(header);
  for (const std::string& text : texts) measure(text);
  constexpr int kCellMargins = 16;  // the list's own padding on both sides of a cell
  return static_cast<int>(widest) + kCellMargins;
}
