#include "editor/win32/ApplicationWindow.h"

#include "editor/win32/WindowClass.h"

namespace {

constexpr char kClassName[] = "TKelvarApplication";
constexpr UINT kActivateMain = WM_APP + 1;

HWND MainWindowOf(HWND application) {
  return reinterpret_cast<HWND>(GetWindowLongPtrA(application, GWLP_USERDATA));
}

LRESULT CALLBACK ApplicationProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  const HWND main = MainWindowOf(window);
  switch (message) {
    case WM_ACTIVATE:
      // Activated from the task bar or by Alt+Tab: the main window (or its open box) takes
      // over, after this activation has finished.
      if (LOWORD(wParam) != WA_INACTIVE) PostMessageA(window, kActivateMain, 0, 0);
      return 0;
    case kActivateMain:
      if (main && IsWindowVisible(main) && !IsIconic(window)) {
        HWND target = IsWindowEnabled(main) ? main : GetLastActivePopup(main);
        SetActiveWindow(target ? target : main);
      }
      return 0;
    case WM_SYSCOMMAND:
      if ((wParam & 0xFFF0) == SC_CLOSE) {
        if (main) PostMessageA(main, WM_CLOSE, 0, 0);
        return 0;
      }
      if ((wParam & 0xFFF0) == SC_RESTORE) {
        const LRESULT result = DefWindowProcA(window, message, wParam, lParam);
        PostMessageA(window, kActivateMain, 0, 0);
        return result;
      }
      break;
    case WM_SIZE:
      // Owned windows hide with their minimised owner on some systems only: do it here, and
      // bring the main window back when the program is restored.
      if (main && wParam == SIZE_MINIMIZED) ShowWindow(main, SW_HIDE);
      if (main && wParam == SIZE_RESTORED && !IsWindowVisible(main)) {
        ShowWindow(main, SW_SHOW);
        PostMessageA(window, kActivateMain, 0, 0);
      }
      return 0;
    case WM_CLOSE:
      if (main) PostMessageA(main, WM_CLOSE, 0, 0);
      return 0;
    default:
      break;
  }
  return DefWindowProcA(window, message, wParam, lParam);
}

}  // namespace

HWND CreateApplicationWindow(HINSTANCE instance) {
  WindowClassInfo cls{kClassName};
  cls.icon = "MAINICON";
  if (!RegisterClassOnce(cls, ApplicationProc)) return nullptr;
  // A pop-up without a sizing border may have no size at all; it sits in the middle of the
  // screen, where its (invisible) minimise animation starts.
  const int x = GetSystemMetrics(SM_CXSCREEN) / 2, y = GetSystemMetrics(SM_CYSCREEN) / 2;
  return CreateWindowExA(0, kClassName, "",
                         WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_CLIPSIBLINGS, x, y, 0, 0,
                         nullptr, nullptr, instance, nullptr);
}

void SetApplicationMainWindow(HWND application, HWND mainWindow) {
  SetWindowLongPtrA(application, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(mainWindow));
}
