#include <benchmark/benchmark.h>

#include <string>

#include "engine/NkCalc.h"

namespace {

void Evaluate(benchmark::State& state, const std::string& text) {
  long double value = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(CalcExpression(text, &value));
    benchmark::DoNotOptimize(value);
  }
}

void BM_CalcShort(benchmark::State& state) { Evaluate(state, "2+3*4"); }

// 40 operators over all four levels, with nested brackets.
void BM_CalcLong(benchmark::State& state) {
  const std::string group = "((12.5*3-4/2)^2:2+$1F&7|5-(3!\\2<1>1)~%101)*1.5i";
  const std::string text = group + "+" + group + "+1+2+3";
  Evaluate(state, text);
}

void BM_CalcPlainNumber(benchmark::State& state) { Evaluate(state, "1234567"); }

// A flat sum of N terms: the work must grow with the text, not with its square.
void BM_CalcFlat(benchmark::State& state) {
  std::string text = "1";
  for (int64_t i = 1; i < state.range(0); ++i) text += "+1";
  Evaluate(state, text);
}

}  // namespace

BENCHMARK(BM_CalcShort);
BENCHMARK(BM_CalcLong);
BENCHMARK(BM_CalcPlainNumber);
// Flat texts of 100 KB and 1 MB, every level's operators mixed: worked out, or rejected, in
// time that grows with the text.
void BM_CalcFlatBytes(benchmark::State& state) {
  const std::string piece = "1+2*3-4/2+5^1-6\\2+";
  std::string text;
  while (text.size() + piece.size() < static_cast<size_t>(state.range(0))) text += piece;
  text += "1";
  Evaluate(state, text);
}

BENCHMARK(BM_CalcFlat)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CalcFlatBytes)->Arg(100 << 10)->Arg(1 << 20)->Unit(benchmark::kMillisecond);
