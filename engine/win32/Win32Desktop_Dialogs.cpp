// The desktop's dialogs, clipboard and shell: thin forwards to the shared library.
#include "common/win32/NkClipboard.h"
#include "common/win32/NkDialogs.h"
#include "common/win32/NkShell.h"
#include "engine/win32/Win32Desktop.h"

bool Win32Desktop::InputBox(const std::string& caption, const std::string& prompt, std::string& value) {
  return ::InputBox(caption, prompt, value);
}

int32_t Win32Desktop::ChooseFromList(const std::string& caption, const std::string& prompt,
                                     const std::string& items, int32_t initialIndex) {
  // A stop request ends the box, also while a long list is still filling.
  return ::ChooseFromList(caption, prompt, items, initialIndex, stopSignal_.get());
}

std::string Win32Desktop::ReadClipboardText() { return ClipboardAccess(ClipboardMode::Read); }
void Win32Desktop::WriteClipboardText(const std::string& text) {
  ClipboardAccess(ClipboardMode::Write, text);
}
void Win32Desktop::ClearClipboard() { ClipboardAccess(ClipboardMode::Empty); }

uint32_t Win32Desktop::ShellOpen(const std::string& file, const std::string& parameters,
                                 const std::string& folder, int32_t showMode) {
  return ::ShellOpen(file, parameters, folder, showMode);
}
