// The desktop's synthesised input and key states.
#include "engine/win32/Win32Desktop.h"

void Win32Desktop::CursorPos(int32_t& x, int32_t& y) {
  POINT point = {0, 0};
  GetCursorPos(&point);
  x = point.x;
  y = point.y;
}

void Win32Desktop::MoveCursor(int32_t x, int32_t y) { SetCursorPos(x, y); }

// No move flag: the buttons act where the cursor stands, even left of the main screen.
void Win32Desktop::MouseButtons(uint32_t flags) { mouse_event(flags, 0, 0, 0, 0); }

uint32_t Win32Desktop::ScanCode(uint32_t virtualKey) { return MapVirtualKeyA(virtualKey, MAPVK_VK_TO_VSC); }

void Win32Desktop::KeyEvent(uint32_t virtualKey, uint32_t scanCode, uint32_t flags) {
  keybd_event(static_cast<BYTE>(virtualKey), static_cast<BYTE>(scanCode), flags, 0);
}

int16_t Win32Desktop::KeyState(int32_t virtualKey) { return GetKeyState(virtualKey); }

std::string Win32Desktop::ReadKeyTable() {
  BYTE table[256] = {};
  GetKeyboardState(table);
  return std::string(reinterpret_cast<const char*>(table), sizeof table);
}

void Win32Desktop::WriteKeyTable(const std::string& table) {
  BYTE bytes[256] = {};
  for (size_t i = 0; i < sizeof bytes && i < table.size(); ++i) bytes[i] = static_cast<BYTE>(table[i]);
  SetKeyboardState(bytes);
}
