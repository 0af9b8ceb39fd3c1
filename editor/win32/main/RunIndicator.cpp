/*
 * Show registers the stop key and adds a notification-area icon whose mouse events come back to
 * the window as kIconMessage. Hide takes away whichever of the two Show managed to set up, and
 * AsksToStop sorts the window's messages into stop requests. Show calls Hide first, so a second
 * Show replaces the key and icon instead of leaving the old ones behind. A null window_ means
 * nothing is shown, and AsksToStop then answers false.
 */
#include "editor/win32/main/RunIndicator.h"

#include <shellapi.h>

#include <algorithm>
#include <cstring>

namespace {

constexpr UINT kIconId = 1;
constexpr UINT kStopItem = 1;

// The shell tells icons apart by window and id, so NIM_ADD and NIM_DELETE both start from this
// same pair.
NOTIFYICONDATAA IconData(HWND window) {
  NOTIFYICONDATAA data{};
  data.cbSize = sizeof data;
  data.hWnd = window;
  data.uID = kIconId;
  return data;
}

}  // namespace

void RunIndicator::Show(HWND window, HICON icon, const std::string& scriptName, const HotKey& key) {
  Hide();
  window_ = window;
  keyRegistered_ = RegisterHotKey(window, kHotKeyId, key.modifiers, key.virtualKey) != FALSE;
  NOTIFYICONDATAA data = IconData(window);
  data.uFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP;
  data.uCallbackMessage = kIconMessage;
  data.hIcon = icon;
  std::string tip = "Kelvar runs " + scriptName;
  if (keyRegistered_) tip += " (" + HotKeyText(key) + " stops it)";
  // The tip field has a fixed size: a longer tip is cut, and the zeroed last character still ends
  // it.
  const size_t length = std::min(tip.size(), sizeof data.szTip - 1);
  std::memcpy(data.szTip, tip.data(), length);
  iconAdded_ = Shell_NotifyIconA(NIM_ADD, &data) != FALSE;
}

void RunIndicator::Hide() {
  if (!window_) return;
  if (keyRegistered_) UnregisterHotKey(window_, kHotKeyId);
  if (iconAdded_) {
    NOTIFYICONDATAA data = IconData(window_);
    Shell_NotifyIconA(NIM_DELETE, &data);
  }
  window_ = nullptr;
  iconAdded_ = keyRegistered_ = false;
}

bool RunIndicator::AsksToStop(UINT message, WPARAM wParam, LPARAM lParam) {
  if (!window_) return false;
  if (message == WM_HOTKEY) return static_cast<int>(wParam) == kHotKeyId;
  if (message != kIconMessage || wParam != kIconId) return false;
  const UINT mouse = LOWORD(lParam);
  if (mouse == WM_LBUTTONDBLCLK) return true;
  if (mouse == WM_RBUTTONUP || mouse == WM_LBUTTONUP) return IconMenuChoosesStop();
  return false;
}

bool RunIndicator::IconMenuChoosesStop() {
  HMENU menu = CreatePopupMenu();
  if (!menu) return false;
  AppendMenuA(menu, MF_STRING, kStopItem, "&Stop Script");
  POINT at{};
  GetCursorPos(&at);
  // The menu closes when the user clicks elsewhere only while its window is in front.
  SetForegroundWindow(window_);
  // TPM_RETURNCMD returns the chosen item, or 0 when the menu is dismissed; TPM_NONOTIFY keeps the
  // menu from also sending a command to the window.
  const UINT chosen =
      TrackPopupMenu(menu, TPM_RETURNCMD | TPM_NONOTIFY | TPM_RIGHTBUTTON, at.x, at.y, 0, window_, nullptr);
  PostMessageA(window_, WM_NULL, 0, 0);
  DestroyMenu(menu);
  return chosen == kStopItem;
}
