// Runs that would keep the library busy for a long time, and a stop in the middle of one,
// through the library's "StopScript" export as a host calls it. The Wine test of the stop and
// the stop benchmark share them. Header-only, on plain Win32, so a benchmark program can use
// it without the test support library.
#pragma once

#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

#include "common/NkScriptProtocol.h"
#include "common/win32/scHeader.h"

namespace longruns {

struct LongRun {
  const char* name;
  std::string script;
  // The stop comes after this many host requests ("HostCmd") of the run, and then once the
  // runner thread has spent some processor time more: by then it is inside the long work.
  int handshakes;
};

inline std::string Repeat(const std::string& piece, size_t times) {
  std::string text;
  text.reserve(piece.size() * times);
  for (size_t i = 0; i < times; ++i) text += piece;
  return text;
}

// The folder of this program, where the library looks for included files.
inline std::string ProgramFolder() {
  char path[MAX_PATH];
  const DWORD length = GetModuleFileNameA(nullptr, path, MAX_PATH);
  const std::string full(path, length);
  return full.substr(0, full.find_last_of("\\/") + 1);
}

constexpr char kIncludeName[] = "long_run_include.kvs";

// Each one, left alone, runs for many seconds or into one of the run's size limits (which
// shows a "Script Error!" box); stopped, it ends without a box.
inline std::vector<LongRun> LongRuns() {
  std::vector<LongRun> runs;
  // A flat expression near the size limit: the calculator rewrites it step by step.
  runs.push_back({"long calculation", "HostCmd(1); IntSet(X, 1" + Repeat("+1", 480000) + ");", 1});
  // A text that grows by a megabyte at every statement.
  runs.push_back({"growing text",
                  "StrCopy(B, \"0123456789abcdef\");" + Repeat("StrCat(B, B);", 16) +
                      Repeat("StrCat(A, B); HostCmd(1);", 80),
                  8});
  runs.push_back({"large include", std::string("#include ") + kIncludeName + "\n", 3});
  // A script near the size limit: the stop lands while it is being prepared or scanned.
  runs.push_back({"large script", Repeat("IntSet(X, 1);\r\n", 4000000), 0});
  return runs;
}

// The file the include run splices in again and again.
inline bool WriteIncludeFile() {
  const std::string text =
      "HostCmd(1);\r\n#include " + std::string(kIncludeName) + "\r\n" + std::string(1 << 20, ' ');
  FILE* file = std::fopen((ProgramFolder() + kIncludeName).c_str(), "wb");
  if (!file) return false;
  const bool written = std::fwrite(text.data(), 1, text.size(), file) == text.size();
  return std::fclose(file) == 0 && written;
}

inline void RemoveIncludeFile() { DeleteFileA((ProgramFolder() + kIncludeName).c_str()); }

// A host window that counts the run's requests and notes the completion message.
class Host {
 public:
  Host() {
    WNDCLASSA wc = {};
    wc.lpfnWndProc = Proc;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = "KelvarLongRunHost";
    RegisterClassA(&wc);
    window_ = CreateWindowExA(0, wc.lpszClassName, "long run host", WS_OVERLAPPED, 0, 0, 10, 10, nullptr,
                              nullptr, wc.hInstance, nullptr);
    SetWindowLongPtrA(window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  }
  ~Host() { DestroyWindow(window_); }
  Host(const Host&) = delete;
  Host& operator=(const Host&) = delete;

  HWND Handle() const { return window_; }
  int requests = 0;
  bool done = false;
  LARGE_INTEGER doneAt{};

 private:
  static LRESULT CALLBACK Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    Host* host = reinterpret_cast<Host*>(GetWindowLongPtrA(window, GWLP_USERDATA));
    if (host && message == WM_SCRIPT_NOTIFY) {
      if (wParam == kNotifyHostRequest) ++host->requests;
      if (wParam == kNotifyRunDone && !host->done) {
        QueryPerformanceCounter(&host->doneAt);
        host->done = true;
      }
      return 0;
    }
    return DefWindowProcA(window, message, wParam, lParam);
  }
  HWND window_ = nullptr;
};

// Pumps the thread's messages until `ready` answers true, looking again every few
// milliseconds; false when the timeout passes first.
template <typename Ready>
bool PumpUntil(Ready ready, DWORD timeoutMs) {
  const ULONGLONG deadline = GetTickCount64() + timeoutMs;
  for (;;) {
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
    if (ready()) return true;
    if (GetTickCount64() >= deadline) return false;
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 5, QS_ALLINPUT);
  }
}

inline double ThreadSeconds(HANDLE thread) {
  FILETIME created, exited, kernel, user;
  if (!GetThreadTimes(thread, &created, &exited, &kernel, &user)) return 0;
  const auto ticks = [](const FILETIME& t) {
    return (static_cast<ULONGLONG>(t.dwHighDateTime) << 32) | t.dwLowDateTime;
  };
  return static_cast<double>(ticks(kernel) + ticks(user)) / 1e7;
}

struct RunArgs {
  ScriptLibDescriptor* record;
  const char* text;
};

inline DWORD WINAPI RunOnThread(void* argument) {
  RunArgs* args = static_cast<RunArgs*>(argument);
  args->record->RunScript(args->text);
  return 0;
}

// Starts the run on its own thread with `host` as the host window, stops it in the middle of
// its long work and waits for the completion message. Answers the seconds from the stop
// request to the completion message; -1 when the run did not end within the timeout (the
// runner is then left behind: the caller should end the process), -2 when it ended by itself
// before the stop.
inline double StopInTheMiddle(ScriptLibDescriptor* record, ScriptLibStopProc stop, Host& host,
                              const LongRun& run, DWORD timeoutMs = 60000) {
  record->HostWnd = reinterpret_cast<uintptr_t>(host.Handle());
  host.requests = 0;
  host.done = false;
  RunArgs args{record, run.script.c_str()};
  HANDLE runner = CreateThread(nullptr, 0, RunOnThread, &args, 0, nullptr);
  if (!runner) return -1;
  PumpUntil([&] { return host.done || (record->GetRunDepth() > 0 && host.requests >= run.handshakes); },
            timeoutMs);
  const double busyBefore = ThreadSeconds(runner);
  PumpUntil([&] { return host.done || ThreadSeconds(runner) > busyBefore + 0.05; }, timeoutMs);
  const bool endedBefore = host.done;
  LARGE_INTEGER stoppedAt;
  QueryPerformanceCounter(&stoppedAt);
  stop();
  if (!PumpUntil([&] { return host.done; }, timeoutMs)) return -1;
  WaitForSingleObject(runner, INFINITE);
  CloseHandle(runner);
  if (endedBefore) return -2;
  LARGE_INTEGER frequency;
  QueryPerformanceFrequency(&frequency);
  return static_cast<double>(host.doneAt.QuadPart - stoppedAt.QuadPart) /
         static_cast<double>(frequency.QuadPart);
}

}  // namespace longruns
