/*
 * Gives a file's size by name, and saves a text by writing it to "<name>.saving~" and moving that
 * file over the target. Two scope owners do the cleanup: FindHandle closes a search, and
 * TemporaryFile closes its handle and deletes its file on every exit, a raised error included.
 * Only a Keep call, made after a successful move, stops that delete. Failures raise the script
 * language's input/output error with the system's code.
 */
#include "common/win32/NkFiles_win.h"

#include <windows.h>

#include <algorithm>
#include <utility>

#include "common/ScriptError.h"

namespace {

// Only INVALID_HANDLE_VALUE means none, since that is what FindFirstFileA answers on failure.
class FindHandle {
 public:
  explicit FindHandle(HANDLE handle) : handle_(handle) {}
  ~FindHandle() {
    if (handle_ != INVALID_HANDLE_VALUE) FindClose(handle_);
  }
  FindHandle(const FindHandle&) = delete;
  FindHandle& operator=(const FindHandle&) = delete;
  bool valid() const { return handle_ != INVALID_HANDLE_VALUE; }

 private:
  HANDLE handle_;
};

// The temporary file of a save: closed, and deleted unless it has replaced the target.
class TemporaryFile {
 public:
  // CreateFileA runs here; a failure shows as valid() being false, with the reason left in
  // GetLastError for RaiseLastError.
  explicit TemporaryFile(std::string name) : name_(std::move(name)) {
    handle_ =
        CreateFileA(name_.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  }
  ~TemporaryFile() {
    // The handle is closed before the delete is tried.
    Close();
    if (!kept_) DeleteFileA(name_.c_str());
  }
  TemporaryFile(const TemporaryFile&) = delete;
  TemporaryFile& operator=(const TemporaryFile&) = delete;

  bool valid() const { return handle_ != INVALID_HANDLE_VALUE; }
  HANDLE get() const { return handle_; }
  const std::string& name() const { return name_; }
  // Answers true when already closed, so the destructor's call after an earlier Close does
  // nothing; false only when CloseHandle reports an error.
  bool Close() {
    if (handle_ == INVALID_HANDLE_VALUE) return true;
    const bool closed = CloseHandle(handle_) != FALSE;
    handle_ = INVALID_HANDLE_VALUE;
    return closed;
  }
  void Keep() { kept_ = true; }

 private:
  std::string name_;
  HANDLE handle_;
  bool kept_ = false;
};

// Must run right after the failing call, before anything else resets the thread's last error.
[[noreturn]] void RaiseLastError() { throw Errors::InputOutput(GetLastError()); }

}  // namespace

int32_t FileSizeOf(const std::string& name) {
  WIN32_FIND_DATAA found;
  FindHandle search(FindFirstFileA(name.c_str(), &found));
  if (!search.valid()) return -1;
  return static_cast<int32_t>(found.nFileSizeLow);
}

void SaveTextFile(const std::string& name, const std::string& text) {
  // A name the file system refuses is refused before anything is created.
  if (name.empty() || name.find('\0') != std::string::npos) throw Errors::InputOutput(ERROR_INVALID_NAME);
  // A read-only target must fail as writing over it directly would.
  const DWORD attributes = GetFileAttributesA(name.c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES &&
      (attributes & (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_DIRECTORY)))
    throw Errors::InputOutput(ERROR_ACCESS_DENIED);
  // The target's name with ".saving~" added, in the same folder, so the move is a rename;
  // CREATE_ALWAYS empties any leftover of that name.
  TemporaryFile temporary(name + ".saving~");
  if (!temporary.valid()) RaiseLastError();
  size_t written = 0;
  while (written < text.size()) {
    const DWORD chunk = static_cast<DWORD>(std::min<size_t>(text.size() - written, 1u << 20));
    DWORD done = 0;
    // A write that moves nothing counts as a failure, since the loop would not advance.
    if (!WriteFile(temporary.get(), text.data() + written, chunk, &done, nullptr) || done == 0)
      RaiseLastError();
    written += done;
  }
  // Closed before the move, which the open handle with no sharing would block; a late write error
  // shows here.
  if (!temporary.Close()) RaiseLastError();
  if (!MoveFileExA(temporary.name().c_str(), name.c_str(),
                   MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
    RaiseLastError();
  // Only now is the file kept; any raise above leaves TemporaryFile to delete it.
  temporary.Keep();
}
