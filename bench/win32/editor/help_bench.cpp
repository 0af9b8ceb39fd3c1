// Opening help beside showing the About box, under Wine: the time from the command to the
// window being there, for the help window's first opening (made, filled with every topic of
// the guide and of a 5,000-name command list, shown) and for a later one (reused), against
// the About box (made and initialised). Prints medians and the ratio; it is not a test.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "bench/win32/BenchClock.h"
#include "common/win32/NkDialogs.h"
#include "common/win32/NkFuncLib.h"
#include "editor/HelpTopics.h"
#include "editor/win32/help/HelpWindow.h"

namespace {

double aboutShownAt = 0;
HHOOK hook = nullptr;

// Notes when the About box has finished WM_INITDIALOG, and closes it.
LRESULT CALLBACK AfterMessage(int code, WPARAM wParam, LPARAM lParam) {
  const auto* message = reinterpret_cast<const CWPRETSTRUCT*>(lParam);
  if (code == HC_ACTION && message->message == WM_INITDIALOG) {
    aboutShownAt = Now();
    PostMessageA(message->hwnd, WM_COMMAND, IDCANCEL, 0);
  }
  return CallNextHookEx(hook, code, wParam, lParam);
}

double Median(std::vector<double> times) {
  std::sort(times.begin(), times.end());
  return times[times.size() / 2];
}

}  // namespace

int main() {
  const std::string guide = LoadTextFile(KELVAR_GUIDE);
  InternalCommandList host;
  for (int i = 0; i < 5000; ++i)
    host.push_back({69 + i, "cm_Command" + std::to_string(i), "Does command " + std::to_string(i)});
  CommandHelpTable help;
  help.Add("signature\tMsgBox(text, caption, flags)\nsummary\tShows a message box.\n");

  hook = SetWindowsHookExA(WH_CALLWNDPROCRET, AfterMessage, nullptr, GetCurrentThreadId());
  std::vector<double> about;
  for (int i = 0; i < 15; ++i) {
    const double start = Now();
    AboutBox("Kelvar Editor");
    about.push_back((aboutShownAt - start) * 1000);
  }
  UnhookWindowsHookEx(hook);

  std::vector<double> first, again;
  for (int i = 0; i < 15; ++i) {
    // The editor makes its topics at the first opening, and the window with them.
    double start = Now();
    const HelpTopics topics(help, host, guide);
    THelpWindow* window = THelpWindow::Open(nullptr, topics, topics.TopicForWord("MsgBox"), false);
    first.push_back((Now() - start) * 1000);
    start = Now();
    THelpWindow::Open(nullptr, topics, topics.TopicForWord("cm_Command42"), false);
    again.push_back((Now() - start) * 1000);
    if (window) DestroyWindow(window->Handle());
  }
  const double aboutMs = Median(about), firstMs = Median(first), againMs = Median(again);
  std::printf("About box shown:              %8.2f ms\n", aboutMs);
  std::printf("help opened, first time:      %8.2f ms (guide and 5,000 internal commands)\n", firstMs);
  std::printf("help opened again:            %8.2f ms\n", againMs);
  std::printf("opening help / About box: first %.2f, again %.2f  (goal: at most 2)\n", firstMs / aboutMs,
              againMs / aboutMs);
  return 0;
}
