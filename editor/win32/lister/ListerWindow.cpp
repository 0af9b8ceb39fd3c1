#include "editor/win32/lister/ListerWindow.h"

#include <commctrl.h>

#include <algorithm>
#include <exception>

#include "common/win32/NkScopedWin.h"
#include "editor/win32/WindowClass.h"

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
