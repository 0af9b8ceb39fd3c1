// Kelvar.exe's entry point: creates the main window and runs the message loop, where the
// menu's shortcut keys are translated before any control sees them.
#include <windows.h>

#include <cstdlib>

#include "common/win32/NkFuncLib.h"
#include "editor/win32/CheckCommandLine.h"
#include "editor/win32/main/FormKelvar.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  FormOptions options;
  options.programFolder = ProgramFolder();
  for (int i = 1; i < __argc; ++i) options.arguments.emplace_back(__argv[i]);
  if (IsCheckCommandLine(options.arguments))
    return RunCheckCommandLine(options.programFolder, options.arguments);
  int exitCode = 0;
  options.exitCode = &exitCode;
  TFormKelvar::StartResult result;
  TFormKelvar* form = TFormKelvar::Create(options, result);
  if (!form) return result == TFormKelvar::StartResult::Terminate ? exitCode : 1;
  form->Show();
  const HWND window = form->Handle();
  const HACCEL accelerators = form->Accelerators();
  MSG msg;
  while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
    // The modeless Find or Replace dialog: Tab, Enter and Escape work in it.
    const HWND search = TFormKelvar::SearchDialog();
    if (search && IsDialogMessageA(search, &msg)) continue;
    // Only for the main window and its children: a box or dialog has keys of its own.
    const bool ours = msg.hwnd == window || IsChild(window, msg.hwnd);
    if (ours && TranslateAcceleratorA(window, accelerators, &msg)) continue;
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
  return static_cast<int>(msg.wParam);
}
