// The code editor's model: what typing a character costs at the end of a long script
// against a short one (the edit, its undo record, the re-colouring that follows, and the
// colouring of one screen of lines as a repaint would do it), and what loading a script and
// colouring its first screen costs. Prints the ratios the editor is held to.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>

#include "bench/BenchReport.h"
#include <vector>

#include "bench/BenchScript.h"
#include "editor/EditorModel.h"
#include "editor/Highlighter.h"

namespace {

constexpr int kScreenLines = 40;

KeywordList Keywords() {
  KeywordList keywords;
  for (const char* name :
       {"if",      "ifn",        "StrCopy",    "StrCat",      "StrLen",      "IntSet",      "IntToStr",
        "IntShow", "Rnd",        "TickCount",  "Exec",        "Input",       "QueryItem",   "PostMsg",
        "SendMsg", "SysMetrics", "DrawText",   "DrawTextCls", "GetKeyState", "SetKeyState", "WndClass",
        "Sleep",   "Mouse",      "GetClipbrd", "SetClipbrd",  "DelClipBrd",  "SendVKey",    "SendText",
        "PcSpk",   "PlaySnd",    "MsgBox",     "Break",       "PostCmd",     "SendCmd",     "HostCmd"})
    keywords.Add(name);
  return keywords;
}

// Colours the lines a window of kScreenLines rows starting at `top` would show.
size_t ColourScreen(LineStates& states, const TextBuffer& buffer, const KeywordList& keywords, int top) {
  std::vector<Token> tokens;
  const int end = std::min(buffer.LineCount(), top + kScreenLines);
  for (int line = top; line < end; ++line)
    ColourLine(buffer.Line(line), states.StartOf(line), keywords, &tokens);
  return tokens.size();
}

void BM_TypeAtEnd(benchmark::State& state) {
  const int lines = static_cast<int>(state.range(0));
  const KeywordList keywords = Keywords();
  EditorModel model;
  LineStates states(model.Buffer(), keywords);
  model.SetText(BenchScript(lines));
  model.MoveCaret(CaretMove::DocEnd, false);
  const int top = std::max(0, model.Buffer().LineCount() - kScreenLines);
  ColourScreen(states, model.Buffer(), keywords, top);  // the view is at the end already
  for (auto _ : state) {
    // One character typed and taken back, so every round starts from the same text (and the
    // undo history stays one step long).
    model.TypeChar('x');
    benchmark::DoNotOptimize(ColourScreen(states, model.Buffer(), keywords, top));
    model.Undo();
    benchmark::DoNotOptimize(ColourScreen(states, model.Buffer(), keywords, top));
  }
}
BENCHMARK(BM_TypeAtEnd)->Arg(1000)->Arg(100000);

void BM_LoadAndColourFirstScreen(benchmark::State& state) {
  const std::string text = BenchScript(static_cast<int>(state.range(0)));
  const KeywordList keywords = Keywords();
  for (auto _ : state) {
    EditorModel model;
    LineStates states(model.Buffer(), keywords);
    model.SetText(text);
    benchmark::DoNotOptimize(ColourScreen(states, model.Buffer(), keywords, 0));
  }
}
BENCHMARK(BM_LoadAndColourFirstScreen)->Arg(1000)->Arg(10000);

void BM_ColourLines(benchmark::State& state) {
  const KeywordList keywords = Keywords();
  TextBuffer buffer;
  buffer.SetText(BenchScript(1000));
  std::vector<Token> tokens;
  for (auto _ : state) {
    LineState start = LineState::Normal;
    tokens.clear();
    for (int line = 0; line < buffer.LineCount(); ++line)
      start = ColourLine(buffer.Line(line), start, keywords, &tokens);
    benchmark::DoNotOptimize(tokens.data());
  }
  state.SetItemsProcessed(state.iterations() * buffer.LineCount());
}
BENCHMARK(BM_ColourLines);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  RecordingReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  auto time = [&](const std::string& name) { return reporter.Time(name); };
  const double type1k = time("BM_TypeAtEnd/1000"), type100k = time("BM_TypeAtEnd/100000");
  const double load1k = time("BM_LoadAndColourFirstScreen/1000"),
               load10k = time("BM_LoadAndColourFirstScreen/10000");
  std::printf("\nFigures of this run (model only; bench/win32/editor adds the window)\n");
  if (type1k > 0)
    std::printf(
        "  typing at the end, 100,000 / 1,000 lines: %6.2f  (goal: at most 2)   [%.0f ns / %.0f ns]\n",
        type100k / type1k, type100k, type1k);
  if (load1k > 0)
    std::printf(
        "  load + first screen, 10,000 / 1,000 lines: %5.2f  (goal: at most 12)  [%.2f ms / %.2f ms]\n",
        load10k / load1k, load10k / 1e6, load1k / 1e6);
  return 0;
}
