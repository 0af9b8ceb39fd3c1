// A stand-in script library for the loader's tests, built several times with different
// faults: a low version, a null RunScript, a null Init, a null record, no QueryScriptLib
// export, a run whose thread ends under it without the completion message. It counts Init calls, keeps the
// text of the last run, and can hold a run back until the test lets it go.
#include <windows.h>

#include <atomic>
#include <string>
#include <vector>

#include "common/NkScriptProtocol.h"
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
#ifdef FAKE_EXIT_THREAD
  ExitThread(0);
#endif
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

#ifdef FAKE_CHECK
// A checker that knows four marks, so the editor's side can be tested apart from the real
// one: a line holding "Bogus" is an error, one holding "Odd" a warning, and an "#include"
// line an error on line 2 of the included file. Lines count from the first line after the
// editor's preamble. A line holding "Endless" makes CheckScriptAt wait for its stop flag
// (20 s at most) and answer -1, as a stopped check does.
namespace {

bool IsPreambleLine(const std::string& line) {
  return line.rfind("#define ", 0) == 0 || line.rfind("#line ", 0) == 0;
}

// Both check exports walk the text alike; `report` takes the line, the script's line, the
// file, the severity and the message.
template <typename Report>
int32_t FakeCheck(const char* text, Report report, const int32_t* stop = nullptr) {
  std::string all(text);
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < all.size()) {
    size_t end = all.find("\r\n", start);
    if (end == std::string::npos) end = all.size();
    lines.push_back(all.substr(start, end - start));
    start = end + 2;
  }
  size_t first = 0;
  while (first < lines.size() && IsPreambleLine(lines[first])) ++first;
  int32_t errors = 0;
  for (size_t i = first; i < lines.size(); ++i) {
    const int32_t line = static_cast<int32_t>(i - first + 1);
    if (stop && lines[i].find("Endless") != std::string::npos) {
      const DWORD start = GetTickCount();
      const auto* flag = reinterpret_cast<const std::atomic<int32_t>*>(stop);
      while (flag->load() == 0 && GetTickCount() - start < 20000) Sleep(1);
      return -1;
    }
    if (lines[i].find("Bogus") != std::string::npos) {
      report(line, line, "", 0, "Unknown command \"Bogus\"\r\n(not in the command list)");
      ++errors;
    } else if (lines[i].find("Odd") != std::string::npos) {
      report(line, line, "", 1, "Odd, but legal");
    } else if (lines[i].rfind("#include ", 0) == 0) {
      std::string name = lines[i].substr(9);
      if (name.size() >= 2 && name.front() == '"' && name.back() == '"')
        name = name.substr(1, name.size() - 2);
      report(2, line, name.c_str(), 0, "Error in an included file");
      ++errors;
    }
  }
  return errors;
}

}  // namespace

extern "C" {

__declspec(dllexport) int32_t
    __stdcall CheckScript(const char* text, ScriptCheckFindingProc onFinding, void* context) {
  return FakeCheck(text, [&](int32_t line, int32_t, const char* file, int32_t severity, const char* message) {
    onFinding(context, line, file, severity, message);
  });
}

__declspec(dllexport) int32_t __stdcall CheckScriptAt(const char* text, ScriptCheckPlaceProc onFinding,
                                                      void* context, const int32_t* stop) {
  return FakeCheck(
      text,
      [&](int32_t line, int32_t scriptLine, const char* file, int32_t severity, const char* message) {
        onFinding(context, line, scriptLine, file, severity, message);
      },
      stop);
}

__declspec(dllexport) const char* __stdcall GetCommandSignature(int32_t index) {
  static const char* const signatures[] = {"MsgBox(text, caption, flags)", "Sleep(milliseconds)"};
  return index >= 0 && index < 2 ? signatures[index] : nullptr;
}

}  // extern "C"
#endif
