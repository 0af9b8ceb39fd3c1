#include "common/win32/NkClipboard_win.h"

#include <windows.h>

#include <cstring>

#include "common/win32/NkFuncLib_win.h"

namespace {

// Another program (Wine's own clipboard bridge to X, a clipboard manager on Windows) may hold
// the clipboard open for a moment; a few short tries ride that out without stalling a script.
constexpr int kOpenTries = 5;
constexpr DWORD kOpenRetryMs = 10;

// The clipboard opening, closed in every case by the scope that opened it.
class ClipboardOpening {
 public:
  ClipboardOpening() {
    for (int attempt = 0; attempt < kOpenTries && !open_; ++attempt) {
      if (attempt > 0) Sleep(kOpenRetryMs);
      open_ = OpenClipboard(OwnerWindow) != FALSE;
    }
  }
  ~ClipboardOpening() {
    if (open_) CloseClipboard();
  }
  ClipboardOpening(const ClipboardOpening&) = delete;
  ClipboardOpening& operator=(const ClipboardOpening&) = delete;
  bool IsOpen() const { return open_; }

 private:
  bool open_ = false;
};

// A global memory block, freed unless handed over to the clipboard.
class GlobalBlock {
 public:
  explicit GlobalBlock(size_t size) : handle_(GlobalAlloc(GMEM_MOVEABLE, size)) {}
  ~GlobalBlock() {
    if (handle_) GlobalFree(handle_);
  }
  GlobalBlock(const GlobalBlock&) = delete;
  GlobalBlock& operator=(const GlobalBlock&) = delete;
  HGLOBAL get() const { return handle_; }
  void Release() { handle_ = nullptr; }  // the clipboard owns it now

 private:
  HGLOBAL handle_;
};

// A lock on a global block, undone by the scope that took it.
class GlobalLockGuard {
 public:
  explicit GlobalLockGuard(HGLOBAL block) : block_(block), data_(block ? GlobalLock(block) : nullptr) {}
  ~GlobalLockGuard() {
    if (data_) GlobalUnlock(block_);
  }
  GlobalLockGuard(const GlobalLockGuard&) = delete;
  GlobalLockGuard& operator=(const GlobalLockGuard&) = delete;
  char* data() const { return static_cast<char*>(data_); }

 private:
  HGLOBAL block_;
  void* data_;
};

std::string ReadText() {
  std::string result(1, '\0');
  if (!IsClipboardFormatAvailable(CF_TEXT)) return result;
  HANDLE data = GetClipboardData(CF_TEXT);
  GlobalLockGuard lock(data);
  if (!lock.data()) return result;
  // Another program's block may lack its terminator: never read past the block's end.
  const size_t size = GlobalSize(data);
  const void* end = std::memchr(lock.data(), '\0', size);
  return std::string(lock.data(), end ? static_cast<const char*>(end) - lock.data() : size);
}

void WriteText(const std::string& text) {
  GlobalBlock block(text.size() + 1);
  {
    GlobalLockGuard lock(block.get());
    if (!lock.data()) return;  // no memory: the clipboard stays as it was
    std::memcpy(lock.data(), text.data(), text.size());
    lock.data()[text.size()] = '\0';
  }
  EmptyClipboard();
  if (SetClipboardData(CF_TEXT, block.get())) block.Release();
}

}  // namespace

std::string ClipboardAccess(ClipboardMode mode, const std::string& text) {
  ClipboardOpening clipboard;
  if (!clipboard.IsOpen()) return std::string(1, '\0');
  switch (mode) {
    case ClipboardMode::Read:
      return ReadText();
    case ClipboardMode::Write:
      WriteText(text);
      break;
    case ClipboardMode::Empty:
      return std::string(1, EmptyClipboard() ? '\x01' : '\0');
  }
  return std::string(1, '\0');
}
