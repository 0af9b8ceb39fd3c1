/*
 * Win32 forms of the shared library's message box, existence tests, text loading and program
 * folder. The box and LoadTextFile hand their work to PrepareMessageBox and ReadFileText, then
 * only show the result or raise the error.
 */
#include "common/win32/NkFuncLib.h"

#include "common/NkMessageBox.h"
#include "common/NkScriptError.h"
#include "common/win32/NkFiles.h"

HWND OwnerWindow = nullptr;

int ShowMessageBox(const std::string& text, const std::string& caption, int32_t flags) {
  PreparedBox box = PrepareMessageBox(text, flags, BoxText::Composed);
  return MessageBoxA(OwnerWindow, box.text.c_str(), caption.c_str(), box.flags);
}

bool FileExists(const std::string& name) {
  const DWORD attributes = GetFileAttributesA(name.c_str());
  // A failing attributes call (no such path, no access) counts as absent, and a folder is not a
  // file.
  return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool DirectoryExists(const std::string& name) {
  const DWORD attributes = GetFileAttributesA(name.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

std::string LoadTextFile(const std::string& name) {
  std::string text;
  if (const uint32_t error = ReadFileText(name, text, TextReading::UpToEndOfFileMark))
    throw Errors::InputOutput(error);
  return text;
}

std::string ProgramFolder() {
  char path[MAX_PATH * 4];
  const DWORD length = GetModuleFileNameA(nullptr, path, sizeof path);
  // A length equal to the buffer size means the path was cut, so the folder comes out empty rather
  // than wrong.
  std::string folder(path, length < sizeof path ? length : 0);
  // ':' counts too, so a drive-only path keeps its drive; "C:\kv\kv.exe" gives "C:\kv\".
  const size_t slash = folder.find_last_of("\\/:");
  return slash == std::string::npos ? std::string() : folder.substr(0, slash + 1);
}
