// How long a stop request takes to end a run: for each kind of long work the library can be
// given (a calculation, a growing text, an include splicing itself in, a script near the size
// limit), the time from the "StopScript" call in the middle of the work to the completion
// message at the host window. Prints each and the worst; the goal is at most one second.
//
//   stop_bench.exe [ROUNDS]      (default 3; the worst round of each kind counts)
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "tests/win32/LongRuns.h"

int main(int argc, char** argv) {
  const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
  longruns::Host host;
  HMODULE library = LoadLibraryA("vantor.dll");
  QueryScriptLibProc query = library ? FindQueryScriptLib(library) : nullptr;
  ScriptLibDescriptor* record = query ? query() : nullptr;
  auto stop = library ? FindExport<ScriptLibStopProc>(library, "StopScript") : nullptr;
  if (!host.Handle() || !record || !stop || !longruns::WriteIncludeFile()) {
    std::fprintf(stderr, "stop_bench: needs a window, a writable folder and vantor.dll beside the program\n");
    return 1;
  }
  record->LibHandle = reinterpret_cast<uintptr_t>(library);
  record->HostWnd = reinterpret_cast<uintptr_t>(host.Handle());
  record->Init();

  double worst = 0;
  for (const longruns::LongRun& run : longruns::LongRuns()) {
    double kindWorst = 0;
    for (int round = 0; round < rounds; ++round) {
      const double seconds = longruns::StopInTheMiddle(record, stop, host, run);
      if (seconds == -1) {
        std::printf("%-18s did not end within a minute of the stop\n", run.name);
        std::fflush(stdout);
        TerminateProcess(GetCurrentProcess(), 2);
      }
      if (seconds == -2) {
        std::printf("%-18s ended by itself before the stop came\n", run.name);
        continue;
      }
      kindWorst = std::max(kindWorst, seconds);
    }
    std::printf("stop to completion, %-18s %8.1f ms (worst of %d)\n", run.name, kindWorst * 1e3, rounds);
    worst = std::max(worst, kindWorst);
  }
  longruns::RemoveIncludeFile();
  std::printf("stop to completion, worst kind: %.1f ms (goal: at most 1000 ms)\n", worst * 1e3);
  return 0;
}
