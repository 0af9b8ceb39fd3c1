// The key that stops a run from anywhere, as Kelvar.ini names it ("StopKey"): a key name,
// optionally after modifiers, such as "Pause", "Ctrl+Alt+S" or "Shift+F12", or a virtual-key
// code in decimal.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// Modifier bits with the values Windows' RegisterHotKey takes.
constexpr uint32_t kHotKeyAlt = 1, kHotKeyControl = 2, kHotKeyShift = 4, kHotKeyWin = 8;

struct HotKey {
  uint32_t modifiers = 0;
  uint32_t virtualKey = 0;
};

constexpr char kDefaultStopKey[] = "Pause";

// False, leaving `key` alone, for a text that names no key (letter case is ignored).
bool ParseHotKey(std::string_view text, HotKey& key);
// The key kDefaultStopKey names.
HotKey DefaultStopKey();
// The key as the user reads it, e.g. "Ctrl+Alt+S" or "Pause".
std::string HotKeyText(const HotKey& key);
