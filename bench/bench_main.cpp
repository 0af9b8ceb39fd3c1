// Runs the benchmarks and prints the ratios the engine is held to, measured in this run.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "bench/BenchReport.h"

// The reporter keeps each benchmark's nanoseconds per iteration by its run name, and Time gives 0
// for a benchmark that was filtered out or did not run, so each ratio below is printed only when
// its divisor is above 0.
int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  RecordingReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);

  // A statement's cost: the script behind a preamble less the preamble alone.
  auto statementNs = [&](int defines) {
    // A benchmark with one Arg is named "name/arg", so 1000 gives "BM_PreambleAndScript/1000".
    const std::string arg = "/" + std::to_string(defines);
    // The 10,000 matches kStatements in the interpreter bench: for example, 3 ms for script and
    // preamble less 1 ms for the preamble alone gives 200 ns a statement.
    return (reporter.Time("BM_PreambleAndScript" + arg) - reporter.Time("BM_Preamble" + arg)) / 10000.0;
  };
  const double s0 = statementNs(0), s1k = statementNs(1000), s10k = statementNs(10000);
  const double p1k = reporter.Time("BM_Preamble/1000"), p10k = reporter.Time("BM_Preamble/10000");
  std::printf("\nFigures of this run\n");
  // The statements per second come from 1e9 / s0, so 200 ns gives 5,000,000 a second.
  std::printf("  statement after      0 defines: %8.1f ns (%.0f statements/s)\n", s0, s0 > 0 ? 1e9 / s0 : 0);
  std::printf("  statement after  1,000 defines: %8.1f ns\n", s1k);
  std::printf("  statement after 10,000 defines: %8.1f ns\n", s10k);
  if (s0 > 0) std::printf("  ratio 10,000 / 0 defines:        %6.2f  (goal: at most 1.25)\n", s10k / s0);
  // Dividing nanoseconds by 1e6 prints milliseconds.
  if (p1k > 0)
    std::printf("  preamble 10,000 / 1,000 lines:   %6.2f  (goal: at most 12)  [%.2f ms / %.2f ms]\n",
                p10k / p1k, p10k / 1e6, p1k / 1e6);
  const double normal = reporter.Time("BM_PreambleAndScript/1000"),
               debug = reporter.Time("BM_DebugPreambleAndScript/1000");
  if (normal > 0)
    std::printf("  debug run / run, no breakpoint:  %6.2f  (goal: at most 1.2)  [%.2f ms / %.2f ms]\n",
                debug / normal, debug / 1e6, normal / 1e6);
  std::printf("  calculator short / long:         %8.1f ns / %.1f ns\n", reporter.Time("BM_CalcShort"),
              reporter.Time("BM_CalcLong"));
  const double flat10k = reporter.Time("BM_CalcFlat/10000"), flat100k = reporter.Time("BM_CalcFlat/100000");
  if (flat10k > 0)
    std::printf(
        "  calculator flat sum 100,000 / 10,000 terms: %6.2f  (goal: at most 12)  [%.2f ms / %.2f ms]\n",
        flat100k / flat10k, flat100k / 1e6, flat10k / 1e6);
  // The names carry the args as numbers: 100 << 10 is 102400 and 1 << 20 is 1048576.
  const double bytes100k = reporter.Time("BM_CalcFlatBytes/102400"),
               bytes1m = reporter.Time("BM_CalcFlatBytes/1048576");
  if (bytes100k > 0)
    std::printf("  calculator flat text 1 MB / 100 KB: %6.2f  (goal: at most 10)  [%.2f ms / %.2f ms]\n",
                bytes1m / bytes100k, bytes1m / 1e6, bytes100k / 1e6);
  const double loop = reporter.Time("BM_LoopRounds"), writtenOut = reporter.Time("BM_WrittenOut");
  if (writtenOut > 0)
    std::printf("  statement in Loop(10000) / written out: %6.2f  (goal: at most 1.1)  [%.2f ms / %.2f ms]\n",
                loop / writtenOut, loop / 1e6, writtenOut / 1e6);
  // Arg 1 runs the expression with variable names, Arg 0 the one with numbers.
  const double names = reporter.Time("BM_ExpressionNames/1"), numbers = reporter.Time("BM_ExpressionNames/0");
  if (numbers > 0)
    std::printf("  expression with 10 names / with numbers: %6.2f  (goal: at most 2)  [%.2f ms / %.2f ms]\n",
                names / numbers, names / 1e6, numbers / 1e6);
  // The goals are only printed, so the exit code is 0 whatever the ratios.
  return 0;
}
