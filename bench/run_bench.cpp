// Running against a host with a long command list: the time from Run Script to the script's
// first statement (the preamble written and carried out), the lister's refill for one
// filter keystroke, and the completion list's candidates for each key of a typed name, with
// 500 and with 5,000 internal commands. Prints the ratios.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "bench/BenchReport.h"
#include "editor/CommandLister.h"
#include "editor/Completion.h"
#include "common/NkInternalCommands.h"
#include "engine/ScriptRun.h"
#include "tests/native/FakeDesktop.h"

namespace {

InternalCommandList Table(int entries) {
  InternalCommandList table;
  for (int i = 0; i < entries; ++i) table.push_back({69 + i, "cm_Command" + std::to_string(i)});
  return table;
}

// Everything between F9 and the first statement: the preamble is written and the library
// carries out its lines; the script's first statement ends the run.
void BM_RunToFirstStatement(benchmark::State& state) {
  const InternalCommandList table = Table(static_cast<int>(state.range(0)));
  FakeDesktop desktop;
  LibraryState library;
  const uintptr_t host = 1;
  for (auto _ : state) {
    desktop.Clear();
    RunScriptText(library, desktop, MakePreamble(table, 0x10, 0x20, 0) + "Break;", &host);
  }
}

// One keystroke in the filter: the rows for the new text, in the chosen order.
void BM_ListerRefill(benchmark::State& state) {
  const InternalCommandList table = Table(static_cast<int>(state.range(0)));
  const ListerRows rows(table, kColumnName);
  for (auto _ : state) benchmark::DoNotOptimize(rows.Filter("and1"));
}

// Typing "cm_Command42" with the completion list open: the candidates for each key (as many
// as the list shows), from the index built once when the editor starts.
void BM_CompletionKeys(benchmark::State& state) {
  const InternalCommandList table = Table(static_cast<int>(state.range(0)));
  CompletionIndex index;
  index.Build(LanguageNames({}, CommandHelpTable(), table));
  const std::string typed = "cm_Command42";
  for (auto _ : state)
    for (size_t length = 1; length <= typed.size(); ++length)
      benchmark::DoNotOptimize(index.Candidates(std::string_view(typed).substr(0, length), 200));
}

}  // namespace

BENCHMARK(BM_CompletionKeys)->Arg(500)->Arg(5000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RunToFirstStatement)->Arg(500)->Arg(5000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ListerRefill)->Arg(500)->Arg(5000)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  RecordingReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  const double run500 = reporter.Time("BM_RunToFirstStatement/500"),
               run5k = reporter.Time("BM_RunToFirstStatement/5000");
  const double fill500 = reporter.Time("BM_ListerRefill/500"), fill5k = reporter.Time("BM_ListerRefill/5000");
  std::printf("\nFigures of this run\n");
  if (run500 > 0)
    std::printf(
        "  Run Script to first statement, 5,000 / 500 commands: %6.2f  (goal: at most 12)  [%.0f us / %.0f "
        "us]\n",
        run5k / run500, run5k / 1e3, run500 / 1e3);
  if (fill500 > 0)
    std::printf(
        "  lister refill per keystroke, 5,000 / 500 commands:   %6.2f  (goal: at most 12)  [%.0f us / %.0f "
        "us]\n",
        fill5k / fill500, fill5k / 1e3, fill500 / 1e3);
  const double complete500 = reporter.Time("BM_CompletionKeys/500"),
               complete5k = reporter.Time("BM_CompletionKeys/5000");
  if (complete500 > 0)
    std::printf(
        "  completion list, a name typed key by key, 5,000 / 500 commands: %6.2f  (goal: at most 2)  [%.0f "
        "us / "
        "%.0f us]\n",
        complete5k / complete500, complete5k / 1e3, complete500 / 1e3);
  return 0;
}
