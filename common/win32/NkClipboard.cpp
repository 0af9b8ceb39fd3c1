#include "common/win32/NkClipboard.h"

#include <cstring>

#include "common/win32/NkFuncLib.h"
#include "common/win32/NkScopedWin.h"

namespace {

bool ReadOpenClipboard(std::string& text) {
  if (!IsClipboardFormatAvailable(CF_TEXT)) return false;
  HANDLE data = GetClipboardData(CF_TEXT);
  GlobalLockGuard lock(data);
  if (!lock.data()) return false;
  // Another program's block may lack its terminator: never read past the block's end.
  const size_t size = GlobalSize(data);
  const void* end = std::memchr(lock.data(), '\0', size);
  text.assign(lock.data(), end ? static_cast<size_t>(static_cast<const char*>(end) - lock.data()) : size);
  return true;
}

bool WriteOpenClipboard(const std::string& text) {
  GlobalMemory block(text.size() + 1);
  {
    GlobalLockGuard lock(block.get());
    if (!lock.data()) return false;  // no memory: the clipboard stays as it was
    std::memcpy(lock.data(), text.data(), text.size());
    lock.data()[text.size()] = '\0';
  }
  EmptyClipboard();
  // The clipboard owns the memory once it took it; on failure it stays ours to free.
  if (!SetClipboardData(CF_TEXT, block.get())) return false;
  block.release();
  return true;
}

}  // namespace

bool ReadClipboard(HWND owner, std::string& text) {
  ClipboardOpening clipboard(owner);
  return clipboard.IsOpen() && ReadOpenClipboard(text);
}

bool WriteClipboard(HWND owner, const std::string& text) {
  ClipboardOpening clipboard(owner);
  return clipboard.IsOpen() && WriteOpenClipboard(text);
}

std::string ClipboardAccess(ClipboardMode mode, const std::string& text) {
  const std::string nothing(1, '\0');
  switch (mode) {
    case ClipboardMode::Read: {
      std::string found;
      return ReadClipboard(OwnerWindow, found) ? found : nothing;
    }
    case ClipboardMode::Write:
      WriteClipboard(OwnerWindow, text);
      break;
    case ClipboardMode::Empty: {
      ClipboardOpening clipboard(OwnerWindow);
      if (clipboard.IsOpen()) return std::string(1, EmptyClipboard() ? '\x01' : '\0');
      break;
    }
  }
  return nothing;
}
