// Holds a file open without sharing, as another program may: "file_holder FILE READY" opens
// FILE, then creates READY so the test knows, and keeps the file until it is ended (at most
// a minute, so that a failed test never leaves it behind for long).
#include <windows.h>

#include <cstdlib>

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  if (__argc < 3) return 2;
  HANDLE held = CreateFileA(__argv[1], GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (held == INVALID_HANDLE_VALUE) return 1;
  HANDLE ready =
      CreateFileA(__argv[2], GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (ready == INVALID_HANDLE_VALUE) return 1;
  CloseHandle(ready);
  WaitForSingleObject(GetCurrentProcess(), 60000);  // the process handle is signalled only at its end
  CloseHandle(held);
  return 0;
}
