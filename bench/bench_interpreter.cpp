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

// One statement in a loop of 10,000 rounds against the same statement written out 10,000
// times; both after the same preamble, without the pause.
void BM_LoopRounds(benchmark::State& state) {
  RunEachIteration(state, Preamble(0) + "IntSet(Counter, 0);\r\nLoop(10000); IntSet(Counter, 7);\r\n");
}

void BM_WrittenOut(benchmark::State& state) {
  std::string text = Preamble(0) + "IntSet(Counter, 0);\r\n";
  for (int i = 0; i < 10000; ++i) text += "IntSet(Counter, 7);\r\n";
  RunEachIteration(state, text);
}

// An expression with ten variable names against the same expression with the numbers.
void BM_ExpressionNames(benchmark::State& state) {
  std::string text = Preamble(0);
  for (int i = 0; i < 10; ++i)
    text += "IntSet(V" + std::to_string(i) + ", " + std::to_string(i + 1) + ");\r\n";
  const std::string names = "V0+V1*V2-V3+V4*V5-V6+V7*V8-V9";
  const std::string numbers = "1+2*3-4+5*6-7+8*9-10";
  for (int i = 0; i < 1000; ++i) text += "IntSet(X, " + (state.range(0) ? names : numbers) + ");\r\n";
  RunEachIteration(state, text);
}

BENCHMARK(BM_LoopRounds)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WrittenOut)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExpressionNames)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Preamble)->Arg(0)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PreambleAndScript)->Arg(0)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DebugPreambleAndScript)->Arg(1000)->Unit(benchmark::kMillisecond);
