// The desktop's window operations: lookup by class, the actions of "WndClass" and placing a window.
#include "engine/win32/Win32Desktop.h"

WindowHandle Win32Desktop::FindWindowByClass(const std::string& className) {
  // A null class would match any window at all; an empty name matches none.
  if (className.empty()) return 0;
  return FromHwnd(FindWindowA(className.c_str(), nullptr));
}

bool Win32Desktop::WindowExists(WindowHandle window) { return IsWindow(ToHwnd(window)) != FALSE; }

int32_t Win32Desktop::WindowVisible(WindowHandle window) { return IsWindowVisible(ToHwnd(window)); }

void Win32Desktop::ShowWindowMode(WindowHandle window, int32_t showMode) {
  ShowWindow(ToHwnd(window), showMode);
}

void Win32Desktop::SetForeground(WindowHandle window) { SetForegroundWindow(ToHwnd(window)); }

void Win32Desktop::BringToTop(WindowHandle window) { BringWindowToTop(ToHwnd(window)); }

// SetActiveWindow and SetFocus act only on windows of the calling thread's input queue; for
// other windows they fail, which the language does not report.
void Win32Desktop::ActivateWindow(WindowHandle window) { SetActiveWindow(ToHwnd(window)); }

void Win32Desktop::FocusWindow(WindowHandle window) { SetFocus(ToHwnd(window)); }

void Win32Desktop::SetWindowTitle(WindowHandle window, const std::string& title) {
  SetWindowTextA(ToHwnd(window), title.c_str());
}

void Win32Desktop::PlaceWindow(WindowHandle window, int32_t x, int32_t y, int32_t width, int32_t height) {
  const HWND handle = ToHwnd(window);
  // SetWindowPos on a minimised or maximised window changes the place it comes back to, not
  // what shows.
  if (IsIconic(handle) || IsZoomed(handle)) ShowWindow(handle, SW_RESTORE);
  RECT frame;
  if (!GetWindowRect(handle, &frame)) return;
  if (width == 0) width = frame.right - frame.left;
  if (height == 0) height = frame.bottom - frame.top;
  SetWindowPos(handle, nullptr, x, y, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
}
