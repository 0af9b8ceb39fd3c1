// The code editor as a real window under Wine: opening a script (reading the file, loading
// it into Code_Syn, colouring and painting the first screen) at 1,000 and 10,000 lines, and
// typing a character at the end of a 1,000- and a 100,000-line script and at the end of a
// 100-character and a 10 MB one-line script (the edit, the re-colouring and the repaint).
// Prints medians and the ratios the editor is held to.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "common/win32/NkFuncLib.h"
#include "bench/BenchScript.h"
#include "bench/win32/BenchClock.h"
#include "editor/Recovery.h"
#include "editor/SignatureHelp.h"
#include "editor/win32/codesyn/CodeSyn.h"

namespace {

double MedianMs(int rounds, const std::function<void()>& prepare, const std::function<void()>& measured) {
  std::vector<double> times;
  for (int i = 0; i < rounds; ++i) {
    prepare();
    const double start = Now();
    measured();
    times.push_back((Now() - start) * 1000);
  }
  std::sort(times.begin(), times.end());
  return times[times.size() / 2];
}

LRESULT CALLBACK FrameProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return DefWindowProcA(window, message, wParam, lParam);
}

void Pump() {
  MSG msg;
  while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
}

}  // namespace

int main() {
  WNDCLASSA cls{};
  cls.lpfnWndProc = FrameProc;
  cls.hInstance = GetModuleHandleA(nullptr);
  cls.lpszClassName = "KelvarEditorBench";
  RegisterClassA(&cls);
  HWND frame = CreateWindowExA(0, cls.lpszClassName, "Editor bench", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0,
                               800, 600, nullptr, nullptr, cls.hInstance, nullptr);
  TCodeSyn* edit = TCodeSyn::Create(frame, 1);
  RECT client;
  GetClientRect(frame, &client);
  MoveWindow(edit->Handle(), 0, 0, client.right, client.bottom, TRUE);
  for (const char* name : {"IntSet", "if", "MsgBox", "StrCat", "SendCmd"}) edit->AddKeyword(name);
  SetFocus(edit->Handle());
  Pump();

  char temp[MAX_PATH];
  GetTempPathA(sizeof temp, temp);
  auto open = [&](int lines) {
    const std::string path = std::string(temp) + "kelvar-bench-" + std::to_string(lines) + ".kvs";
    const std::string text = BenchScript(lines);
    HANDLE file =
        CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    DWORD written = 0;
    WriteFile(file, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
    CloseHandle(file);
    const double ms = MedianMs(
        15, [&] { edit->SetText(""), UpdateWindow(edit->Handle()), Pump(); },
        [&] {
          edit->SetText(LoadTextFile(path));
          InvalidateRect(edit->Handle(), nullptr, FALSE);
          UpdateWindow(edit->Handle());  // the first paint, here and now
        });
    DeleteFileA(path.c_str());
    return ms;
  };
  auto type = [&](int lines) {
    edit->SetText(BenchScript(lines));
    edit->Model().MoveCaret(CaretMove::DocEnd, false);
    UpdateWindow(edit->Handle());
    Pump();
    return MedianMs(
        101, [&] {},
        [&] {
          SendMessageA(edit->Handle(), WM_CHAR, 'x', 0);
          UpdateWindow(edit->Handle());
          edit->Model().Undo();
          UpdateWindow(edit->Handle());
        });
  };

  auto typeInLine = [&](size_t length) {
    edit->SetText(OneLineScript(length));
    edit->Model().MoveCaret(CaretMove::LineEnd, false);
    UpdateWindow(edit->Handle());
    Pump();
    return MedianMs(
        101, [&] {},
        [&] {
          SendMessageA(edit->Handle(), WM_CHAR, 'x', 0);
          UpdateWindow(edit->Handle());
          edit->Model().Undo();
          UpdateWindow(edit->Handle());
        });
  };

  // A key while the recovery copy of the text is due waits for one step of the copy at most
  // (the main window stops copying as soon as a key waits); here every key pays that step.
  auto typeWhileRecoveryDue = [&](int lines) {
    edit->SetText(BenchScript(lines));
    edit->Model().MoveCaret(CaretMove::DocEnd, false);
    UpdateWindow(edit->Handle());
    Pump();
    RecoverySnapshot snapshot(edit->Model().Buffer());
    snapshot.Start();
    auto step = [&] {
      if (snapshot.Step(kRecoveryStepCharacters)) {
        snapshot.Take();
        snapshot.Start();
      }
    };
    return MedianMs(
        101, [&] {},
        [&] {
          SendMessageA(edit->Handle(), WM_CHAR, 'x', 0);
          step();
          UpdateWindow(edit->Handle());
          edit->Model().Undo();
          step();
          UpdateWindow(edit->Handle());
        });
  };

  // A key while the signature tip shows: the main window looks for the call around the caret
  // after every change, which reads only the lines near it.
  auto typeWithTip = [&](int lines) {
    edit->SetText(BenchScript(lines) + "MsgBox(\"Counter\", ");
    edit->Model().MoveCaret(CaretMove::DocEnd, false);
    UpdateWindow(edit->Handle());
    Pump();
    auto followTip = [&] {
      const CallSite site = FindCallAt(edit->Model().Buffer(), edit->States(), edit->Model().Caret());
      if (!site.found || site.paramIndex != 1) std::printf("the tip lost its call\n");
    };
    return MedianMs(
        101, [&] {},
        [&] {
          SendMessageA(edit->Handle(), WM_CHAR, 'x', 0);
          followTip();
          UpdateWindow(edit->Handle());
          edit->Model().Undo();
          followTip();
          UpdateWindow(edit->Handle());
        });
  };

  const double open1k = open(1000), open10k = open(10000);
  const double type1k = type(1000), type100k = type(100000);
  const double typeRecovery = typeWhileRecoveryDue(100000);
  const double typeShort = typeInLine(100), typeLong = typeInLine(10 << 20);
  const double tip1k = typeWithTip(1000), tip100k = typeWithTip(100000);

  std::printf("Code_Syn under Wine, medians of this run\n");
  std::printf("  open (read, load, colour, first paint)  1,000 lines: %8.3f ms\n", open1k);
  std::printf("  open (read, load, colour, first paint) 10,000 lines: %8.3f ms\n", open10k);
  std::printf("  ratio 10,000 / 1,000 lines:              %6.2f  (goal: at most 12)\n", open10k / open1k);
  std::printf("  type and undo a character at the end,   1,000 lines: %8.3f ms\n", type1k);
  std::printf("  type and undo a character at the end, 100,000 lines: %8.3f ms\n", type100k);
  std::printf("  ratio 100,000 / 1,000 lines:             %6.2f  (goal: at most 2)\n", type100k / type1k);
  std::printf("  type and undo at the end of a 100-character line: %8.3f ms\n", typeShort);
  std::printf("  type and undo at the end of a 10 MB line:         %8.3f ms\n", typeLong);
  std::printf("  ratio 10 MB / 100-character line:        %6.2f  (goal: at most 2)\n", typeLong / typeShort);
  std::printf("  type and undo at the end, 100,000 lines, recovery copy due: %8.3f ms\n", typeRecovery);
  std::printf("  ratio recovery due at 100,000 / 1,000 lines: %6.2f  (goal: at most 2)\n",
              typeRecovery / type1k);
  std::printf("  type and undo with the signature tip showing,   1,000 lines: %8.3f ms\n", tip1k);
  std::printf("  type and undo with the signature tip showing, 100,000 lines: %8.3f ms\n", tip100k);
  std::printf("  ratio tip showing 100,000 / 1,000 lines: %6.2f  (goal: at most 2)\n", tip100k / tip1k);
  DestroyWindow(frame);
  return 0;
}
