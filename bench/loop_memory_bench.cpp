// The memory of a run whose loop sets a variable in every round: 1,000,000 rounds against 10.
// Counts the bytes the program holds at its peak through the global allocation functions.
#include <malloc.h>

#include <cstdio>
#include <cstdlib>
#include <new>
#include <string>

#include "engine/LibraryState.h"
#include "engine/ScriptRun.h"
#include "tests/native/FakeDesktop.h"

namespace {

size_t held = 0, peak = 0;

}  // namespace

void* operator new(size_t size) {
  void* block = std::malloc(size == 0 ? 1 : size);
  if (!block) throw std::bad_alloc();
  held += malloc_usable_size(block);
  if (held > peak) peak = held;
  return block;
}
void operator delete(void* block) noexcept {
  if (!block) return;
  held -= malloc_usable_size(block);
  std::free(block);
}
void operator delete(void* block, size_t) noexcept { operator delete(block); }

namespace {

// The peak of a run, over what was held before it.
size_t PeakOfRun(int rounds) {
  const std::string text = "#define CmdInterval 0\r\n#line 1\r\nLoop(" + std::to_string(rounds) +
                           "); { IntSet(Value, LoopIndex * 2); StrCopy(Text, \"round\"); }\r\n";
  FakeDesktop desktop;
  LibraryState state;
  const uintptr_t host = 1;
  const size_t before = held;
  peak = held;
  RunScriptText(state, desktop, text, &host);
  return peak - before;
}

}  // namespace

int main() {
  const size_t ten = PeakOfRun(10), million = PeakOfRun(1000000);
  std::printf("Figures of this run\n");
  std::printf(
      "  loop memory 1,000,000 rounds - 10 rounds: %lld bytes  (goal: at most 1 MB)  [%zu / %zu bytes]\n",
      static_cast<long long>(million) - static_cast<long long>(ten), million, ten);
  return 0;
}
