/*
 * Saves text without ever writing over the target in place. The text goes to a uniquely named
 * temporary file in the target's folder and is flushed to disk. A new target is then moved into
 * place. An existing one is swapped in by ReplaceFileA under a reserved backup name, and on one
 * replace failure the old file is moved back. Every step that fails removes the temporary file and
 * returns the system's error code. File closes the handle on every early return, and
 * SystemErrorText turns those codes into readable text.
 */
#include "editor/win32/SafeSave.h"

#include <algorithm>

namespace {

// Owns one file handle and closes it in its destructor, so the early returns in WriteAll leave
// nothing open; Close can be called more than once and reports whether CloseHandle succeeded.
class File {
 public:
  explicit File(HANDLE handle) : handle_(handle) {}
  ~File() { Close(); }
  File(const File&) = delete;
  File& operator=(const File&) = delete;
  bool valid() const { return handle_ != INVALID_HANDLE_VALUE; }
  HANDLE get() const { return handle_; }
  bool Close() {
    if (handle_ == INVALID_HANDLE_VALUE) return true;
    const bool closed = CloseHandle(handle_) != 0;
    handle_ = INVALID_HANDLE_VALUE;
    return closed;
  }

 private:
  HANDLE handle_;
};

// Keeps the trailing separator, so "C:\a\b.txt" gives "C:\a\"; a bare name such as "b.txt" gives
// "." and the files go in the current folder.
std::string FolderOf(const std::string& path) {
  const size_t separator = path.find_last_of("\\/");
  return separator == std::string::npos ? std::string(".") : path.substr(0, separator + 1);
}

// A name for a new file in `folder` that no file has yet.
bool UnusedName(const std::string& folder, const char* prefix, std::string& name) {
  char buffer[MAX_PATH];
  if (!GetTempFileNameA(folder.c_str(), prefix, 0, buffer)) return false;  // creates it, empty
  name = buffer;
  return true;
}

DWORD WriteAll(const std::string& path, const std::string& text) {
  File file(
      CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file.valid()) return GetLastError();
  size_t written = 0;
  while (written < text.size()) {
    // At most 1 MiB (1048576 bytes) per call, so the count always fits a DWORD; a 2.5 MiB text is
    // written as 1 MiB, 1 MiB and 0.5 MiB.
    const DWORD chunk = static_cast<DWORD>(std::min<size_t>(text.size() - written, 1u << 20));
    DWORD done = 0;
    if (!WriteFile(file.get(), text.data() + written, chunk, &done, nullptr)) return GetLastError();
    // A call that succeeds but writes nothing would otherwise loop forever.
    if (done == 0) return ERROR_WRITE_FAULT;
    written += done;
  }
  // Flushed and closed before anything is renamed, so the file that takes the target's name is
  // already complete on disk; a failed close is reported too.
  if (!FlushFileBuffers(file.get())) return GetLastError();
  if (!file.Close()) return GetLastError();
  return 0;
}

}  // namespace

DWORD SaveFileReplacing(const std::string& path, const std::string& text) {
  // Read once and reused after the replace to restore the old file's attributes.
  const DWORD attributes = GetFileAttributesA(path.c_str());
  const bool exists = attributes != INVALID_FILE_ATTRIBUTES;
  if (exists && (attributes & FILE_ATTRIBUTE_DIRECTORY)) return ERROR_ACCESS_DENIED;
  // Writing over a read-only file would fail; replacing it must fail the same way.
  if (exists && (attributes & FILE_ATTRIBUTE_READONLY)) return ERROR_ACCESS_DENIED;

  const std::string folder = FolderOf(path);
  std::string temporary;
  // The temporary file sits in the target's own folder, so the move or replace below stays on one
  // volume.
  if (!UnusedName(folder, "kvs", temporary)) return GetLastError();
  if (const DWORD error = WriteAll(temporary, text)) {
    DeleteFileA(temporary.c_str());
    return error;
  }
  // No old file to keep: a plain move puts the new one in place.
  if (!exists) {
    if (!MoveFileExA(temporary.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
      const DWORD error = GetLastError();
      DeleteFileA(temporary.c_str());
      return error;
    }
    return 0;
  }
  std::string backup;
  // A reserved name in the same folder, for ReplaceFileA to move the old file to.
  if (!UnusedName(folder, "bak", backup)) {
    const DWORD error = GetLastError();
    DeleteFileA(temporary.c_str());
    return error;
  }
  DeleteFileA(backup.c_str());  // only its name was wanted
  // ReplaceFileA moves the old file to the backup name and the temporary file to the target's
  // name.
  if (!ReplaceFileA(path.c_str(), temporary.c_str(), backup.c_str(), REPLACEFILE_IGNORE_MERGE_ERRORS, nullptr,
                    nullptr)) {
    const DWORD error = GetLastError();
    // The old file was moved to the backup but the new one could not take its place: the
    // old one goes back.
    if (error == ERROR_UNABLE_TO_MOVE_REPLACEMENT_2) MoveFileExA(backup.c_str(), path.c_str(), 0);
    DeleteFileA(temporary.c_str());
    return error;
  }
  // Not every system carries the attributes over; the old file's stay with the name.
  SetFileAttributesA(path.c_str(), attributes);
  // The replace succeeded, so the old copy is no longer needed.
  DeleteFileA(backup.c_str());
  return 0;
}

// FormatMessageA allocates the buffer itself, which is why it is freed with LocalFree; an unknown
// code such as 12345 gives "System error 12345.".
std::string SystemErrorText(DWORD code) {
  char* buffer = nullptr;
  const DWORD length = FormatMessageA(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
      code, 0, reinterpret_cast<LPSTR>(&buffer), 0, nullptr);
  std::string text =
      length && buffer ? std::string(buffer, length) : "System error " + std::to_string(code) + ".";
  if (buffer) LocalFree(buffer);
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' ')) text.pop_back();
  return text;
}
