// Filling the variables pane under Wine: the time from new values to the list painted, for
// 1,000 and for 10,000 variables (most of them the preamble's, as with a long command list,
// the group open so every row is there). Prints medians and the ratio; it is not a test.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "bench/win32/BenchClock.h"
#include "editor/win32/debug/VariablesPane.h"

namespace {

double Median(std::vector<double> times) {
  std::sort(times.begin(), times.end());
  return times[times.size() / 2];
}

std::vector<DebugVariable> Variables(int count, std::vector<std::string>& preamble) {
  std::vector<DebugVariable> variables;
  preamble.clear();
  for (int i = 0; i < count; ++i) {
    const bool own = i % 10 == 0;
    DebugVariable variable;
    variable.name = (own ? "Value" : "cm_Command") + std::to_string(i);
    variable.value = own ? "text number " + std::to_string(i) : std::to_string(69 + i);
    variable.text = own;
    if (!own) preamble.push_back(variable.name);
    variables.push_back(std::move(variable));
  }
  return variables;
}

double FillMs(int count) {
  std::vector<std::string> preamble;
  const std::vector<DebugVariable> variables = Variables(count, preamble);
  TVariablesPane* pane = TVariablesPane::Create(nullptr);
  if (!pane) return 0;
  pane->SetPreambleNames(preamble);
  pane->SetGroupOpen(true);
  pane->Show();
  std::vector<double> times;
  for (int i = 0; i < 15; ++i) {
    const double start = Now();
    pane->SetVariables(variables);
    UpdateWindow(pane->List());
    times.push_back((Now() - start) * 1000);
  }
  DestroyWindow(pane->Handle());
  return Median(times);
}

}  // namespace

int main() {
  const double small = FillMs(1000), large = FillMs(10000);
  std::printf("variables pane filled, 1,000 variables:  %8.3f ms\n", small);
  std::printf("variables pane filled, 10,000 variables: %8.3f ms\n", large);
  if (small > 0)
    std::printf("variables pane 10,000 / 1,000 variables: %.2f  (goal: at most 12)\n", large / small);
  return 0;
}
