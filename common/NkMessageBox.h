// The preparation every message box of the system goes through: a backslash followed by n
// becomes a line break (scripts write one-line texts), the box is brought to the front, and
// negative flags are refused before any box appears.
#pragma once

#include <cstdint>
#include <string>

constexpr uint32_t kMbOk = 0x0;
constexpr uint32_t kMbIconError = 0x10;
constexpr uint32_t kMbIconInformation = 0x40;
constexpr uint32_t kMbSetForeground = 0x10000;

struct PreparedBox {
  std::string text;
  uint32_t flags;
};

// Raises the range error for negative flags.
PreparedBox PrepareMessageBox(std::string text, int32_t flags);
