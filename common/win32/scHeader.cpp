// The editor's loader of the script library and the runner thread that carries out one
// script while the editor's window stays responsive.
#include "common/win32/scHeader.h"

#include <cstring>
#include <memory>

#include "common/win32/NkFuncLib_win.h"

ScriptLibDescriptor ScriptLib = {};
ScriptLibStopProc ScriptLibStop = nullptr;
TScriptHandover ScriptHandover = {nullptr, nullptr};

namespace {

// The library's path goes into this box: ShowMessageBox would turn a folder name starting
// with "n" after a backslash ("C:\new\...") into a line break, so the text is shown as is.
void ShowLoadFailure(const std::string& libraryPath) {
  const std::string text =
      "The Scripting Library couldn't be loaded! Make sure the library file still exist, restart the "
      "application and try again.\r\n\r\n\"" +
      libraryPath + "\"";
  MessageBoxA(OwnerWindow, text.c_str(), "Failed Loading Scripting Library!",
              MB_ICONERROR | MB_SETFOREGROUND);
}

}  // namespace

bool LoadScriptLibrary(const std::string& libraryPath, HWND hostWindow, ScriptLibDescriptor& descriptor) {
  HMODULE library = LoadLibraryA(libraryPath.c_str());
  if (!library) {
    ShowLoadFailure(libraryPath);
    return false;
  }
  QueryScriptLibProc query = FindQueryScriptLib(library);
  if (!query) {
    FreeLibrary(library);
    ShowMessageBox("The Scripting Library has no \"QueryScriptLib\" export!", "No QueryScriptLib Export!",
                   MB_ICONERROR);
    return false;
  }
  ScriptLibDescriptor* record = query();
  if (!record || (record->Version & 0xFFFF) < kScriptLibVersion || !record->RunScript) {
    FreeLibrary(library);
    ShowMessageBox(
        "- The Scripting Library denied being loaded!\r\n- Error loading a function address of an export, "
        "maybe "
        "you have an outdated library!",
        "Library Denied Loading!", MB_ICONERROR);
    return false;
  }
  // Into the library's own record: the library reads both from there.
  record->LibHandle = reinterpret_cast<uintptr_t>(library);
  record->HostWnd = reinterpret_cast<uintptr_t>(hostWindow);
  std::memcpy(&descriptor, record, sizeof descriptor);
  ScriptLibStop =
      reinterpret_cast<ScriptLibStopProc>(reinterpret_cast<void*>(GetProcAddress(library, "StopScript")));
  if (descriptor.Init) descriptor.Init();
  return true;  // loaded for good: never unloaded, Done never called
}

bool StartScriptThread(const ScriptLibDescriptor& descriptor, const std::string& text) {
  ScriptHandover.RunEntry = descriptor.RunScript;
  char* buffer = new char[text.size() + 1]();
  std::memcpy(buffer, text.data(), text.size());
  ScriptHandover.Text = buffer;
  HANDLE thread = CreateThread(nullptr, 0, RunnerThreadMain, nullptr, 0, nullptr);
  if (!thread) {
    ScriptHandover.Text = nullptr;
    delete[] buffer;
    return false;
  }
  CloseHandle(thread);  // detached: the completion message tells when it has ended
  return true;
}

DWORD WINAPI RunnerThreadMain(LPVOID) {
  try {
    SetThreadPriority(GetCurrentThread(), THREAD_PRIORITY_NORMAL);
    // Taken at the very start, so the slot is free again for the next run.
    std::unique_ptr<char[]> buffer(ScriptHandover.Text);
    ScriptHandover.Text = nullptr;
    const ScriptLibRunScriptProc run = ScriptHandover.RunEntry;
    const std::string text(buffer ? buffer.get() : "");  // up to the first NUL
    if (run) run(text.c_str());
  } catch (...) {
    // Nothing may leave a thread routine; the run simply ends without a report.
  }
  return 0;
}
