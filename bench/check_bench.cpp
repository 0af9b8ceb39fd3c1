// The checker's speed: a script of 1,000 and of 10,000 lines behind the editor's preamble
// (500 host commands), and the same 10,000 lines run against the recording desktop at
// CmdInterval 0. Prints how checking grows with the script and what it costs beside a run.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "bench/BenchReport.h"
#include "bench/BenchRun.h"
#include "editor/CheckFindings.h"
#include "common/NkInternalCommands.h"
#include "engine/Checker.h"
#include "engine/ScriptRun.h"
#include "tests/native/FakeDesktop.h"

namespace {

// A clean script, so that the run goes through every line as the check does: definitions,
// variables, conditions, blocks, host commands, boxes and comments in turn.
std::string Script(int lines) {
  static const char* const shapes[] = {
      "#define Limit 10",
      "IntSet(Count, 5 * (2 + 1));",
      "StrCopy(Name, \"Kelvar\");",
      "if(15, or, Limit);",
      "{ IntToStr(Text, Count); SendCmd(cm_Command7); }",
      "ifn(3);",
      "  MsgBox(Name, \"Bench\", 64); // the answer goes to Result",
      "/* a comment */ PostMsg(\"Shell_TrayWnd\", 1024, 0, Count);",
  };
  std::string text;
  for (int i = 0; i < lines; ++i) text.append(shapes[i % 8]).append("\r\n");
  return text;
}

std::string Preamble() {
  InternalCommandList table;
  for (int i = 0; i < 500; ++i) table.push_back({69 + i, "cm_Command" + std::to_string(i)});
  return MakePreamble(table, 0x10, 0x20, 0);
}

void BM_Check(benchmark::State& state) {
  const std::string text = TextToCheck(Preamble(), Script(static_cast<int>(state.range(0))));
  FakeDesktop desktop;
  for (auto _ : state) benchmark::DoNotOptimize(CheckScriptText(desktop, text));
}

void BM_Run(benchmark::State& state) {
  RunEachIteration(state, TextToCheck(Preamble(), Script(static_cast<int>(state.range(0)))));
}

}  // namespace

BENCHMARK(BM_Check)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Run)->Arg(10000)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  RecordingReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  const double check1k = reporter.Time("BM_Check/1000"), check10k = reporter.Time("BM_Check/10000");
  const double run10k = reporter.Time("BM_Run/10000");
  std::printf("\nFigures of this run\n");
  if (check1k > 0)
    std::printf("  check, 10,000 / 1,000 lines:             %6.2f  (goal: at most 12)  [%.2f ms / %.2f ms]\n",
                check10k / check1k, check10k / 1e6, check1k / 1e6);
  if (run10k > 0)
    std::printf("  check / run, 10,000 lines, CmdInterval 0: %5.2f  (goal: at most 2)  [%.2f ms / %.2f ms]\n",
                check10k / run10k, check10k / 1e6, run10k / 1e6);
  return 0;
}
