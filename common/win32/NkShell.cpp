#include "common/win32/NkShell.h"

// clang-format off: the shell header needs the types of windows.h.
#include <windows.h>
#include <shellapi.h>
// clang-format on

#include "common/win32/NkFuncLib.h"
#include "common/win32/NkScopedWin.h"

uint32_t ShellOpen(const std::string& file, const std::string& parameters, const std::string& folder,
                   int32_t showMode) {
  // The shell may hand the request to a shell extension, which needs COM on the calling
  // thread; a script's runner thread has none of its own.
  ComInitialisation com;
  HINSTANCE code =
      ShellExecuteA(OwnerWindow, nullptr, file.c_str(), parameters.empty() ? nullptr : parameters.c_str(),
                    folder.empty() ? nullptr : folder.c_str(), showMode);
  // Not a module handle at all: the shell's old result code, kept in that type for Win16's
  // sake. Success values are small too (above 32), so the low 32 bits carry it whole.
  return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(code));
}
