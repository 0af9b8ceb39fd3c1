/*
 * Win32 forms of the shared library's message box, existence tests, whole-file loading and program
 * folder. Every failure while loading raises the input/output error with the system's code.
 */
#include "common/win32/NkFuncLib_win.h"

#include "common/NkMessageBox.h"
#include "common/ScriptError.h"
#include "common/win32/ScopedWin.h"

HWND OwnerWindow = nullptr;

// PrepareMessageBox turns the text and flags into what MessageBoxA takes; the answer is
// MessageBoxA's button code.
int ShowMessageBox(const std::string& text, const std::string& caption, int32_t flags) {
  PreparedBox box = PrepareMessageBox(text, flags, BoxText::Composed);
  return MessageBoxA(OwnerWindow, box.text.c_str(), caption.c_str(), box.flags);
}

bool FileExists(const std::string& name) {
  const DWORD attributes = GetFileAttributesA(name.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool DirectoryExists(const std::string& name) {
  const DWORD attributes = GetFileAttributesA(name.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// Read and write sharing lets a file that another program holds open still be read. The string is
// sized from the file, filled by one ReadFile and cut to the count read. Sizes above 2^31 - 1 are
// refused, so the count fits a DWORD.
std::string LoadTextFile(const std::string& name) {
  ScopedHandle file(CreateFileA(name.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file.valid()) throw Errors::InputOutput(GetLastError());
  LARGE_INTEGER size;
  if (!GetFileSizeEx(file.get(), &size)) throw Errors::InputOutput(GetLastError());
  if (size.QuadPart > 0x7FFFFFFF) throw Errors::InputOutput(ERROR_NOT_ENOUGH_MEMORY);
  std::string text(static_cast<size_t>(size.QuadPart), '\0');  // sized once, before reading
  DWORD read = 0;
  if (!text.empty() && !ReadFile(file.get(), text.data(), static_cast<DWORD>(text.size()), &read, nullptr))
    throw Errors::InputOutput(GetLastError());
  text.resize(read);
  // The text ends at the first Ctrl+Z (0x1A), the end-of-file mark, so a file "ab\x1Acd" loads as
  // "ab".
  const size_t endMark = text.find('\x1A');
  if (endMark != std::string::npos) text.resize(endMark);
  return text;
}

std::string ProgramFolder() {
  char path[MAX_PATH * 4];
  const DWORD length = GetModuleFileNameA(nullptr, path, sizeof path);
  // When the path is too long, GetModuleFileNameA fills the whole buffer; that case gives an empty
  // folder.
  std::string folder(path, length < sizeof path ? length : 0);
  const size_t slash = folder.find_last_of("\\/:");
  return slash == std::string::npos ? std::string() : folder.substr(0, slash + 1);
}
