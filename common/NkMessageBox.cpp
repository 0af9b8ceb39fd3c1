#include "common/NkMessageBox.h"

#include "common/NkStrings.h"
#include "common/ScriptError.h"

PreparedBox PrepareMessageBox(std::string text, int32_t flags) {
  if (flags < 0) throw Errors::Range();
  ReplaceAll(text, "\\n", "\r\n");
  return {std::move(text), static_cast<uint32_t>(flags) | kMbSetForeground};
}
