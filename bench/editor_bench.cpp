// The code editor's model: what typing a character costs at the end of a long script
// against a short one (the edit, its undo record, the re-colouring that follows, and the
// colouring of one screen of lines as a repaint would do it), the same at the end of a 10 MB
// line against a short line, and what loading a script and colouring its first screen costs.
// Prints the ratios the editor is held to, and the memory undo holds for many edits in a
// long line.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>

#include "bench/BenchReport.h"
#include <vector>

#include "bench/BenchScript.h"
#include "editor/BracePairs.h"
#include "editor/EditorModel.h"
#include "editor/Highlighter.h"
#include "editor/Recovery.h"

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

constexpr int kScreenColumns = 120;

// What a repaint of a one-line view does: the columns in view coloured, the caret's column,
// the brackets next to the caret.
size_t PaintOneLine(EditorModel& model, LineStates& states, const TextBuffer& buffer, int leftColumn) {
  std::vector<Token> tokens;
  const int from = model.PosAtColumn(0, leftColumn).index;
  states.TokensIn(0, from, std::min(buffer.LineLength(0), from + kScreenColumns), tokens);
  const BraceMatch brace = MatchBraceAt(buffer, states, model.Caret());
  return tokens.size() + static_cast<size_t>(model.ColumnOf(model.Caret())) + static_cast<size_t>(brace.kind);
}

void BM_TypeAtLineEnd(benchmark::State& state) {
  const KeywordList keywords = Keywords();
  EditorModel model;
  LineStates states(model.Buffer(), keywords);
  model.SetText(OneLineScript(static_cast<size_t>(state.range(0))));
  model.MoveCaret(CaretMove::LineEnd, false);
  const int left = std::max(0, model.ColumnOf(model.Caret()) - kScreenColumns + 10);
  PaintOneLine(model, states, model.Buffer(), left);  // the view is at the end already
  for (auto _ : state) {
    model.TypeChar('x');
    benchmark::DoNotOptimize(PaintOneLine(model, states, model.Buffer(), left));
    model.Undo();
    benchmark::DoNotOptimize(PaintOneLine(model, states, model.Buffer(), left));
  }
}
BENCHMARK(BM_TypeAtLineEnd)->Arg(100)->Arg(10 << 20);

// 1,000 edits apart from each other in a 1 MB line: the bytes the undo list holds.
size_t UndoMemoryOfEditsInALongLine() {
  EditorModel model;
  model.SetText(OneLineScript(1 << 20));
  for (int i = 0; i < 1000; ++i) {
    model.SetCaret({0, i * 1000}, false);
    model.TypeChar('y');
  }
  return model.History().MemoryUsed();
}

// The same keystroke while the recovery copy of the text is due: each key waits for one step
// of the copy, the most a key waits for (the window stops copying when a key is waiting).
// The copy starts again whenever it completes, so every round pays a full step.
void BM_TypeAtEndWhileRecoveryDue(benchmark::State& state) {
  const int lines = static_cast<int>(state.range(0));
  const KeywordList keywords = Keywords();
  EditorModel model;
  LineStates states(model.Buffer(), keywords);
  model.SetText(BenchScript(lines));
  model.MoveCaret(CaretMove::DocEnd, false);
  const int top = std::max(0, model.Buffer().LineCount() - kScreenLines);
  ColourScreen(states, model.Buffer(), keywords, top);
  RecoverySnapshot snapshot(model.Buffer());
  snapshot.Start();
  auto slice = [&] {
    if (snapshot.Step(kRecoveryStepCharacters)) {
      benchmark::DoNotOptimize(snapshot.Take().size());
      snapshot.Start();
    }
  };
  for (auto _ : state) {
    model.TypeChar('x');
    benchmark::DoNotOptimize(ColourScreen(states, model.Buffer(), keywords, top));
    slice();
    model.Undo();
    benchmark::DoNotOptimize(ColourScreen(states, model.Buffer(), keywords, top));
    slice();
  }
}
BENCHMARK(BM_TypeAtEndWhileRecoveryDue)->Arg(100000);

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
  const double lineShort = time("BM_TypeAtLineEnd/100"), lineLong = time("BM_TypeAtLineEnd/10485760");
  if (lineShort > 0)
    std::printf(
        "  typing at a line's end, 10 MB / 100 chars:  %5.2f  (goal: at most 2)   [%.0f ns / %.0f ns]\n",
        lineLong / lineShort, lineLong, lineShort);
  std::printf("  undo memory, 1,000 edits in a 1 MB line:  %zu KB\n", UndoMemoryOfEditsInALongLine() / 1024);

  const double typeRecovery = time("BM_TypeAtEndWhileRecoveryDue/100000");
  if (type1k > 0 && typeRecovery > 0)
    std::printf(
        "  typing at the end while a recovery copy is due, 100,000 / 1,000 lines: %6.2f  (goal: at most 2)"
        "   [%.0f ns / %.0f ns]\n",
        typeRecovery / type1k, typeRecovery, type1k);
  if (load1k > 0)
    std::printf(
        "  load + first screen, 10,000 / 1,000 lines: %5.2f  (goal: at most 12)  [%.2f ms / %.2f ms]\n",
        load10k / load1k, load10k / 1e6, load1k / 1e6);
  return 0;
}
