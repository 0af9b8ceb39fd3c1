// Whole scripts against the recording desktop: no crash, no hang, no sanitizer report, and
// every run ends with exactly one completion message and the run depth back at 0. Two
// include files that include each other let the fuzzer reach the include limit.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/ScriptRun.h"
#include "tests/native/FakeDesktop.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 4096) return 0;  // long texts only slow the search down
  FakeDesktop desktop;
  desktop.AddFile(desktop.programFolder + "a.kvs", "#include b.kvs\nPreProcStr(\"a\");");
  desktop.AddFile(desktop.programFolder + "b.kvs", "{ #include a.kvs\n}");
  LibraryState state;
  const uintptr_t host = 7;
  RunScriptText(state, desktop, std::string(reinterpret_cast<const char*>(data), size), &host);
  if (state.RunDepth != 0) std::abort();
  size_t completions = 0;
  for (const FakeMessage& m : desktop.messages)
    if (m.message == WM_SCRIPT_NOTIFY && m.wParam == kNotifyRunDone) ++completions;
  if (completions != 1) std::abort();
  return 0;
}
