// While a script runs, it can be stopped from anywhere: a system-wide key (Pause unless
// Kelvar.ini's "StopKey" names another) and an icon in the notification area that shows
// which script runs and offers Stop. Both go when the run ends.
#pragma once

#include <windows.h>

#include <string>

#include "editor/HotKey.h"

class RunIndicator {
 public:
  // The icon's notifications come to the window as this message.
  static constexpr UINT kIconMessage = WM_APP + 0x41;
  static constexpr int kHotKeyId = 0x4B53;

  RunIndicator() = default;
  ~RunIndicator() { Hide(); }
  RunIndicator(const RunIndicator&) = delete;
  RunIndicator& operator=(const RunIndicator&) = delete;

  // The key may be taken by another program; the icon is there all the same.
  void Show(HWND window, HICON icon, const std::string& scriptName, const HotKey& key);
  void Hide();
  bool Showing() const { return window_ != nullptr; }
  bool KeyRegistered() const { return keyRegistered_; }
  // True when the message asks to stop the run: the key, or Stop chosen from the icon's menu.
  bool AsksToStop(UINT message, WPARAM wParam, LPARAM lParam);

 private:
  bool IconMenuChoosesStop();

  HWND window_ = nullptr;
  bool iconAdded_ = false;
  bool keyRegistered_ = false;
};
