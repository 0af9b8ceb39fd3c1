// The clipboard's plain text, for scripts and the editor. The clipboard is held open only for
// the duration of one call.
#pragma once

#include <windows.h>

#include <string>

// The primitive both programs use. Reading answers false when the clipboard cannot be opened
// or holds no text; otherwise `text` gets the text up to its terminating code 0 (never past
// the block's end). Writing empties the clipboard and hands it the text; false when the
// clipboard cannot be opened or the memory cannot be had, and then the clipboard is as it was.
bool ReadClipboard(HWND owner, std::string& text);
bool WriteClipboard(HWND owner, const std::string& text);

enum class ClipboardMode { Read = 0, Write = 1, Empty = 2 };

// The script commands' access, owned by OwnerWindow. Read: the clipboard's plain text.
// Write: empties the clipboard, then hands it the text. Empty: empties it. The answer starts
// as a one-character text of code 0 and stays so unless reading found text; emptying answers
// code 1 when it succeeded. When the clipboard cannot be opened nothing is done.
std::string ClipboardAccess(ClipboardMode mode, const std::string& text = std::string());
