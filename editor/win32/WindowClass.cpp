#include "editor/win32/WindowClass.h"

#include "common/win32/NkFuncLib.h"
#include "editor/EditorTexts.h"

void ReportWindowError(HWND window, const std::string& message) {
  // One box at a time: the box's own message loop may repaint the window that failed.
  static bool reporting = false;
  if (reporting) {
    MessageBeep(MB_ICONHAND);
    return;
  }
  reporting = true;
  // The program's caption is the title of the window at the top of the owner chain (the
  // task bar window), the same for every window of the program.
  HWND top = GetAncestor(window, GA_ROOTOWNER);
  char caption[512] = {};
  if (top) GetWindowTextA(top, caption, sizeof caption);
  HWND owner = OwnerWindow && IsWindow(OwnerWindow) ? OwnerWindow : top;
  MessageBoxA(owner, WithFullStop(message).c_str(), caption, MB_ICONERROR | MB_SETFOREGROUND);
  reporting = false;
}

bool RegisterClassOnce(const WindowClassInfo& info, WNDPROC procedure) {
  HINSTANCE instance = GetModuleHandleA(nullptr);
  WNDCLASSA existing{};
  if (GetClassInfoA(instance, info.name, &existing)) return true;
  WNDCLASSA cls{};
  cls.style = info.style;
  cls.lpfnWndProc = procedure;
  cls.hInstance = instance;
  cls.hIcon = info.icon ? LoadIconA(instance, info.icon) : nullptr;
  cls.hCursor = info.cursor ? LoadCursorA(nullptr, info.cursor) : nullptr;
  cls.hbrBackground = info.background;
  cls.lpszClassName = info.name;
  return RegisterClassA(&cls) != 0;
}
