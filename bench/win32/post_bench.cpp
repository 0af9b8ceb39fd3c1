// What the script language adds to the host's command message. In one run, from a worker
// thread each time: a script of 5,000 "PostCmd" statements run by vantor.dll, and a bare loop
// of 5,000 PostMessageA calls, both to the same window of this program. Prints both times and
// their ratio; the goal is a ratio of at most 1.5 (the language adds at most half of what the
// unavoidable call costs).
//
//   post_bench.exe [ROUNDS]      (default 7; the median round of each kind counts)
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "bench/win32/BenchClock.h"
#include "common/NkScriptProtocol.h"
#include "common/win32/scHeader.h"

namespace {

constexpr int kStatements = 5000;

// The receiver's queue is emptied between rounds, so every round posts into an empty queue.
void Drain() {
  MSG msg;
  while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
}

template <typename Work>
double TimeOnWorker(Work work) {
  double seconds = 0;
  std::thread worker([&] {
    const double start = Now();
    work();
    seconds = Now() - start;
  });
  worker.join();
  return seconds;
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

std::string HandleText(HWND window) {
  char text[16];
  std::snprintf(text, sizeof text, "$%X", static_cast<unsigned>(reinterpret_cast<uintptr_t>(window)));
  return text;
}

}  // namespace

int main(int argc, char** argv) {
  const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 7;
  WNDCLASSA wc = {};
  wc.lpfnWndProc = DefWindowProcA;
  wc.hInstance = GetModuleHandleA(nullptr);
  wc.lpszClassName = "KelvarPostBench";
  RegisterClassA(&wc);
  HWND window = CreateWindowExA(0, wc.lpszClassName, "post bench", WS_OVERLAPPED, 0, 0, 10, 10, nullptr,
                                nullptr, wc.hInstance, nullptr);
  HMODULE library = LoadLibraryA("vantor.dll");
  QueryScriptLibProc query = library ? FindQueryScriptLib(library) : nullptr;
  ScriptLibDescriptor* record = query ? query() : nullptr;
  if (!window || !record) {
    std::fprintf(stderr, "post_bench: needs a window and vantor.dll beside the program\n");
    return 1;
  }
  record->LibHandle = reinterpret_cast<uintptr_t>(library);
  record->HostWnd = reinterpret_cast<uintptr_t>(window);  // receives the completion message too
  record->Init();

  std::string script = "#define MsgHandle " + HandleText(window) + "\n#define CmdInterval 0\n";
  for (int i = 0; i < kStatements; ++i) script += "PostCmd(1);\n";

  std::vector<double> scriptTimes, bareTimes;
  for (int round = 0; round < rounds; ++round) {
    Drain();
    scriptTimes.push_back(TimeOnWorker([&] { record->RunScript(script.c_str()); }));
    Drain();
    bareTimes.push_back(TimeOnWorker([&] {
      for (int i = 0; i < kStatements; ++i) PostMessageA(window, kHostCommandMessage, 1, 0);
    }));
  }
  Drain();
  const double scriptTime = Median(scriptTimes), bareTime = Median(bareTimes);
  std::printf("%d PostCmd statements in a script: %8.2f ms  (%.2f us each)\n", kStatements, scriptTime * 1e3,
              scriptTime * 1e6 / kStatements);
  std::printf("%d bare PostMessageA calls:        %8.2f ms  (%.2f us each)\n", kStatements, bareTime * 1e3,
              bareTime * 1e6 / kStatements);
  std::printf("ratio script / bare loop: %.2f (goal: at most 1.5; median of %d rounds)\n",
              scriptTime / bareTime, rounds);
  return 0;
}
