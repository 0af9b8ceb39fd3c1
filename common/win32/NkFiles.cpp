/*
 * Reads and saves whole text files through the Win32 file API, and turns system error codes into
 * text. A save writes the text with WriteAll to a fresh temporary file in the target's folder.
 * That file is then either moved onto a new name or swapped in for an existing file with
 * ReplaceFileA through a backup name, so a failure leaves the old file as it was. Error codes
 * travel back as return values, and only SaveTextFile turns one into the script language's
 * input/output error. FileSizeOf, FullPathName and SystemErrorText stand alone.
 */
#include "common/win32/NkFiles.h"

#include <windows.h>

#include <algorithm>

#include "common/NkScriptError.h"
#include "common/win32/NkScopedWin.h"

namespace {

// Keeps the trailing separator, so "C:\work\a.txt" gives "C:\work\"; a bare name such as "a.txt"
// gives ".", the current folder, which GetTempFileNameA takes as a folder.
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

// Answers 0 or a system error code instead of raising, so the caller can delete the temporary file
// first. The text goes out in pieces of at most 1 MiB (1u << 20), which keeps each count within a
// DWORD; a 3 MiB text takes three WriteFile calls. CREATE_ALWAYS with no sharing empties the file
// that GetTempFileNameA made.
DWORD WriteAll(const std::string& path, const std::string& text) {
  ScopedHandle file(
      CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file.valid()) return GetLastError();
  size_t written = 0;
  while (written < text.size()) {
    const DWORD chunk = static_cast<DWORD>(std::min<size_t>(text.size() - written, 1u << 20));
    DWORD done = 0;
    if (!WriteFile(file.get(), text.data() + written, chunk, &done, nullptr)) return GetLastError();
    // A write that reports success but moves nothing would never advance the loop, so it counts as
    // a fault.
    if (done == 0) return ERROR_WRITE_FAULT;
    written += done;
  }
  // The flush comes before the close so the text is on disk before the file takes the target's
  // place.
  if (!FlushFileBuffers(file.get())) return GetLastError();
  // Closing can report a late failure of buffered data, so its result is checked too.
  if (!file.Close()) return GetLastError();
  return 0;
}

// The error of the last call, after the temporary file has gone.
DWORD DropTemporary(const std::string& temporary) {
  // Taken before DeleteFileA, which may overwrite the thread's last error.
  const DWORD error = GetLastError();
  DeleteFileA(temporary.c_str());
  return error;
}

}  // namespace

// Read and write sharing lets a file that another program holds open for writing still be read.
// The string is sized from the file size, filled by one ReadFile, then cut to the count actually
// read; text is assigned only at the end.
uint32_t ReadFileText(const std::string& name, std::string& text, TextReading reading) {
  ScopedHandle file(CreateFileA(name.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file.valid()) return GetLastError();
  LARGE_INTEGER size;
  if (!GetFileSizeEx(file.get(), &size)) return GetLastError();
  // Sizes above 2^31 - 1 bytes are refused, which keeps the count within the DWORD that ReadFile
  // takes.
  if (size.QuadPart > 0x7FFFFFFF) return ERROR_NOT_ENOUGH_MEMORY;
  std::string read(static_cast<size_t>(size.QuadPart), '\0');  // sized once, before reading
  DWORD count = 0;
  // An empty file skips ReadFile and yields an empty text.
  if (!read.empty() && !ReadFile(file.get(), read.data(), static_cast<DWORD>(read.size()), &count, nullptr))
    return GetLastError();
  read.resize(count);
  if (reading == TextReading::UpToEndOfFileMark) read.resize(LengthBeforeEndOfFileMark(read));
  text = std::move(read);
  return 0;
}

// The target's attributes decide the path: no file means a plain move, and an existing file means
// ReplaceFileA with a backup. The attributes are also written back after a replacement.
uint32_t SaveFileReplacing(const std::string& name, const std::string& text) {
  // A name the file system refuses is refused before anything is created.
  if (name.empty() || name.find('\0') != std::string::npos) return ERROR_INVALID_NAME;
  const DWORD attributes = GetFileAttributesA(name.c_str());
  const bool exists = attributes != INVALID_FILE_ATTRIBUTES;
  if (exists && (attributes & (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_DIRECTORY)))
    return ERROR_ACCESS_DENIED;

  const std::string folder = FolderOf(name);
  std::string temporary;
  // In the target's own folder, so the final move stays on one volume.
  if (!UnusedName(folder, "kvs", temporary)) return GetLastError();
  if (const DWORD error = WriteAll(temporary, text)) {
    DeleteFileA(temporary.c_str());
    return error;
  }
  // No file of that name: a write-through move puts the temporary file in place, and
  // REPLACE_EXISTING covers a file that appeared since the check.
  if (!exists) {
    if (!MoveFileExA(temporary.c_str(), name.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
      return DropTemporary(temporary);
    return 0;
  }
  std::string backup;
  // A second unused name in the folder, for the backup that ReplaceFileA makes of the old file.
  if (!UnusedName(folder, "bak", backup)) return DropTemporary(temporary);
  DeleteFileA(backup.c_str());  // only its name was wanted
  // ReplaceFileA gives the target's name to the temporary file's content and moves the old file to
  // the backup name; merge errors are ignored, so failing to carry over details of the old file
  // does not fail the save.
  if (!ReplaceFileA(name.c_str(), temporary.c_str(), backup.c_str(), REPLACEFILE_IGNORE_MERGE_ERRORS, nullptr,
                    nullptr)) {
    const DWORD error = GetLastError();
    // The old file was moved to the backup but the new one could not take its place: the
    // old one goes back.
    if (error == ERROR_UNABLE_TO_MOVE_REPLACEMENT_2) MoveFileExA(backup.c_str(), name.c_str(), 0);
    // The temporary file is removed on every failure, and ReplaceFileA's error is answered.
    DeleteFileA(temporary.c_str());
    return error;
  }
  // Not every system carries the attributes over; the old file's stay with the name.
  SetFileAttributesA(name.c_str(), attributes);
  // The backup holds the old content and is removed only once the replacement has succeeded.
  DeleteFileA(backup.c_str());
  return 0;
}

void SaveTextFile(const std::string& name, const std::string& text) {
  if (const uint32_t error = SaveFileReplacing(name, text)) throw Errors::InputOutput(error);
}

int32_t FileSizeOf(const std::string& name) {
  WIN32_FIND_DATAA found;
  ScopedFind search(FindFirstFileA(name.c_str(), &found));
  if (!search.valid()) return -1;
  return static_cast<int32_t>(found.nFileSizeLow);
}

// Asks twice: first with no buffer, for the needed length including the null, then into a string
// of that size. For "a.txt" in C:\work, needed is 14, length is 13, and the result is
// "C:\work\a.txt". If the second call fails or wants more room than the first said, the name
// itself comes back.
std::string FullPathName(const std::string& name) {
  if (name.empty()) return name;
  const DWORD needed = GetFullPathNameA(name.c_str(), 0, nullptr, nullptr);
  if (needed == 0) return name;
  std::string path(needed, '\0');
  const DWORD length = GetFullPathNameA(name.c_str(), needed, path.data(), nullptr);
  if (length == 0 || length >= needed) return name;
  path.resize(length);
  return path;
}

// FORMAT_MESSAGE_ALLOCATE_BUFFER makes the system allocate the text, hence LocalFree. Inserts are
// ignored, so "%1" placeholders come back as written. An unknown code gives "System error 12345.".
std::string SystemErrorText(uint32_t code) {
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
