// The interpreter's speed: statements per second of a plain script behind preambles of
// 0, 1,000 and 10,000 host-command definitions, the time to process a preamble alone, and
// the same script as a debug run without breakpoints.
// A statement must cost the same however many variables a preamble defined.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/BenchRun.h"

namespace {

constexpr int kStatements = 10000;

std::string Preamble(int defines) {
  std::string text;
  for (int i = 0; i < defines; ++i)
    text += "#define cm_Command" + std::to_string(i) + " " + std::to_string(69 + i) + "\r\n";
  return text + "#define WndHandle $10\r\n#define MsgHandle $20\r\n#define CmdInterval 0\r\n";
}

// IntSet, StrCat and if in turn, 10,000 statements in all.
std::string Script() {
  std::string text;
  for (int i = 0; i < kStatements; ++i) {
    switch (i % 3) {
      case 0:
        text += "IntSet(Counter, " + std::to_string(i) + ");\r\n";
        break;
      case 1:
        text += "StrCat(Line, \"x\");\r\n";
        break;
      default:
        text += "if(" + std::to_string(i) + ");\r\n";
        break;
    }
  }
  return text;
}

void BM_Preamble(benchmark::State& state) {
  RunEachIteration(state, Preamble(static_cast<int>(state.range(0))));
}

void BM_PreambleAndScript(benchmark::State& state) {
  RunEachIteration(state, Preamble(static_cast<int>(state.range(0))) + Script());
}

// The same as a debug run without a breakpoint: the debugger is asked before every item.
void BM_DebugPreambleAndScript(benchmark::State& state) {
  const std::string text = Preamble(static_cast<int>(state.range(0))) + Script();
  FakeDesktop desktop;
  LibraryState library;
  Debugger debugger;
  const uintptr_t host = 1;
  for (auto _ : state) {
    desktop.Clear();
    DebugScriptText(
        library, desktop, text, &host, debugger, [](const DebugStop&) { return DebugAction::Continue; },
        false);
  }
}

}  // namespace

BENCHMARK(BM_Preamble)->Arg(0)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PreambleAndScript)->Arg(0)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DebugPreambleAndScript)->Arg(1000)->Unit(benchmark::kMillisecond);
