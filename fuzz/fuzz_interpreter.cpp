// Whole scripts against the recording desktop, each on a thread with a host's smallest stack:
// no crash, no hang, no sanitizer report, and every run ends with exactly one completion
// message and the run depth back at 0. Two include files that include each other let the
// fuzzer reach the include and depth limits.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/ScriptRun.h"
#include "tests/native/FakeDesktop.h"
#include "tests/native/SmallStack.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FakeDesktop desktop;
  desktop.AddFile(desktop.programFolder + "a.kvs", "#include b.kvs\nPreProcStr(\"a\");");
  desktop.AddFile(desktop.programFolder + "b.kvs", "{ #include a.kvs\n}");
  LibraryState state;
  const uintptr_t host = 7;
  const std::string text(reinterpret_cast<const char*>(data), size);
  RunOnSmallStack([&] { RunScriptText(state, desktop, text, &host); });
  if (state.RunDepth != 0) std::abort();
  size_t completions = 0;
  for (const FakeMessage& m : desktop.messages)
    if (m.message == WM_SCRIPT_NOTIFY && m.wParam == kNotifyRunDone) ++completions;
  if (completions != 1) std::abort();
  return 0;
}
