/*
 * Refuses negative flags by raising the range error, converts backslash-n only in script texts,
 * and always adds the foreground flag.
 */
#include "common/NkMessageBox.h"

#include "common/NkStrings.h"
#include "common/NkScriptError.h"

PreparedBox PrepareMessageBox(std::string text, int32_t flags, BoxText kind) {
  if (flags < 0) throw Errors::Range();
  if (kind == BoxText::FromScript) ReplaceAll(text, "\\n", "\r\n");
  return {std::move(text), static_cast<uint32_t>(flags) | kMbSetForeground};
}
