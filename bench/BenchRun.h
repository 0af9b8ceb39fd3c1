// Running a script once per benchmark iteration against the recording desktop, whose
// records are emptied before each run so that they do not grow with the iterations.
#pragma once

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "engine/LibraryState.h"
#include "engine/ScriptRun.h"
#include "tests/native/FakeDesktop.h"

inline void RunEachIteration(benchmark::State& state, const std::string& text) {
  FakeDesktop desktop;
  LibraryState library;
  const uintptr_t host = 1;
  for (auto _ : state) {
    desktop.Clear();
    RunScriptText(library, desktop, text, &host);
  }
}
