// A stand-in script library for the loader's tests, built several times with different
// faults: a low version, a null RunScript, a null Init, a null record, no QueryScriptLib
// export. It counts Init calls, keeps the text of the last run, and can hold a run back
// until the test lets it go.
#include <windows.h>

#include <string>

#include "common/ScriptProtocol.h"
#include "common/win32/scHeader.h"

#ifndef FAKE_VERSION
#define FAKE_VERSION 0x0100
#endif

namespace {

#ifdef FAKE_NULL_INIT
constexpr bool kNullInit = true;
#else
constexpr bool kNullInit = false;
#endif
#ifdef FAKE_NULL_RUN
constexpr bool kNullRun = true;
#else
constexpr bool kNullRun = false;
#endif

int initCalls = 0;
int runs = 0;
std::string lastText;
HANDLE gate = CreateEventA(nullptr, TRUE, TRUE, nullptr);  // open unless a test closes it

void __stdcall Init() { ++initCalls; }
void __stdcall Done() {}
int32_t __stdcall GetRunDepth() { return 0; }
intptr_t __stdcall GetCommandName(int32_t index) {
  static const char* const names[] = {"Zeta", "alpha", "Mid"};
  if (index == -1) return 3;
  return index >= 0 && index < 3 ? reinterpret_cast<intptr_t>(names[index]) : 0;
}

ScriptLibDescriptor* Record();

int32_t __stdcall RunScript(const char* text) {
  WaitForSingleObject(gate, 10000);
  lastText = text;
  ++runs;
  PostMessageA(reinterpret_cast<HWND>(Record()->HostWnd), WM_SCRIPT_NOTIFY, kNotifyRunDone, 0);
  return 0;
}
void __stdcall About(HWND) {}

ScriptLibDescriptor* Record() {
  static ScriptLibDescriptor record = {
      FAKE_VERSION,
      "fake library",
      0,
      0,
      kNullInit ? nullptr : Init,
      Done,
      GetRunDepth,
      GetCommandName,
      kNullRun ? nullptr : RunScript,
      About,
  };
  return &record;
}

}  // namespace

extern "C" {

#ifdef FAKE_NO_EXPORT
__declspec(dllexport) ScriptLibDescriptor* __stdcall QueryScriptLibrary() { return Record(); }
#else
__declspec(dllexport) ScriptLibDescriptor* __stdcall QueryScriptLib() {
#ifdef FAKE_NULL_RECORD
  return nullptr;
#else
  return Record();
#endif
}
#endif

__declspec(dllexport) int __stdcall FakeInitCalls() { return initCalls; }
__declspec(dllexport) int __stdcall FakeRuns() { return runs; }
__declspec(dllexport) const char* __stdcall FakeLastText() { return lastText.c_str(); }
__declspec(dllexport) void __stdcall FakeHoldRuns(int hold) {
  if (hold)
    ResetEvent(gate);
  else
    SetEvent(gate);
}

}  // extern "C"
