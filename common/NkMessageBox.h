// The preparation every message box of the system goes through: the box is brought to the
// front, and negative flags are refused before any box appears. In a text a script gives
// (scripts write one-line texts), a backslash followed by n becomes a line break; a text the
// library or the editor composes is shown as it stands, so a path such as "C:\new\a.kvs"
// keeps its backslashes.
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

enum class BoxText { FromScript, Composed };

// Raises the range error for negative flags.
PreparedBox PrepareMessageBox(std::string text, int32_t flags, BoxText kind);
