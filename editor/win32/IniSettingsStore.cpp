/*
 * Sends writes to a temporary copy made lazily by Target, lets reads see that copy, and has Commit
 * save the copy's text over the file.
 */
#include "editor/win32/IniSettingsStore.h"

#include <windows.h>

#include "common/win32/NkFiles.h"

// A commit error is dropped here; a caller that needs it calls Commit first.
IniSettingsStore::~IniSettingsStore() { Commit(); }

const TNkIni& IniSettingsStore::Target() {
  if (copy_) return *copy_;
  char folder[MAX_PATH] = {};
  char name[MAX_PATH] = {};
  const DWORD length = GetTempPathA(sizeof folder, folder);
  // GetTempPathA answers the needed size when the buffer is short, hence the second test;
  // GetTempFileNameA with 0 also creates the empty file.
  if (length == 0 || length >= sizeof folder || !GetTempFileNameA(folder, "kvi", 0, name)) return file_;
  // A missing file leaves the copy empty, as the file would have started.
  if (!CopyFileA(file_.FileName.c_str(), name, FALSE) && GetLastError() != ERROR_FILE_NOT_FOUND) {
    DeleteFileA(name);
    return file_;
  }
  copy_ = std::make_unique<TNkIni>(name);
  return *copy_;
}

std::string IniSettingsStore::ReadString(const std::string& section, const std::string& key) {
  return (copy_ ? *copy_ : file_).ReadString(section, key, "");
}

void IniSettingsStore::WriteString(const std::string& section, const std::string& key,
                                   const std::string& value) {
  Target().WriteString(section, key, value);
}

void IniSettingsStore::DeleteKey(const std::string& section, const std::string& key) {
  Target().DeleteKey(section, key);
}

uint32_t IniSettingsStore::Commit() {
  if (!copy_) return 0;
  const std::string copyName = copy_->FileName;
  copy_.reset();  // the system writes out its cached copy of the file
  std::string text;
  uint32_t error = ReadFileText(copyName, text, TextReading::WholeFile);
  if (error == 0) error = SaveFileReplacing(file_.FileName, text);
  // The copy is deleted even when the save fails, so the writes since the last commit are then
  // lost.
  DeleteFileA(copyName.c_str());
  return error;
}
