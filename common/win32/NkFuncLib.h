// The Win32 side of the shared utility library: message boxes owned by OwnerWindow and the
// file operations. The editor calls these directly; the script library reaches them through
// its desktop.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>

// The owner of every box, clipboard opening and shell request; 0 in the script library.
extern HWND OwnerWindow;

int ShowMessageBox(const std::string& text, const std::string& caption, int32_t flags);

bool FileExists(const std::string& name);
bool DirectoryExists(const std::string& name);

// ReadFileText (NkFiles.h) for the script language: raises the input/output error (a
// ScriptError) when the file cannot be opened or read.
std::string LoadTextFile(const std::string& name);

// The folder of the process's program file, ending in a backslash.
std::string ProgramFolder();
