// The clipboard's plain text, for scripts and the editor. The clipboard is held open, owned
// by OwnerWindow, only for the duration of one call.
#pragma once

#include <string>

enum class ClipboardMode { Read = 0, Write = 1, Empty = 2 };

// Read: the clipboard's plain text up to its terminating code 0. Write: empties the
// clipboard, then hands it the text. Empty: empties it. The answer starts as a one-character
// text of code 0 and stays so unless reading found text; emptying answers code 1 when it
// succeeded. When the clipboard cannot be opened nothing is done; when the memory for the
// text cannot be had, the clipboard is left as it was.
std::string ClipboardAccess(ClipboardMode mode, const std::string& text = std::string());
