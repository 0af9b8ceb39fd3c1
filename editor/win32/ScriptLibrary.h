// The editor's binding of the script library: the module, the copy of its record, its stop
// export and whether a run is in progress. Each run's text goes to its own runner thread
// directly; the thread is watched, so a run that ends without its completion message (the
// library's thread died) is noticed instead of leaving the editor waiting for good.
#pragma once

#include <windows.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "common/win32/NkScopedWin.h"
#include "common/win32/scHeader.h"

// Posted to the host window when a runner thread has ended, whichever way; wParam is the
// run's number (ScriptLibrary::RunnerEnded takes it).
constexpr UINT WM_SCRIPT_RUNNER_ENDED = WM_APP + 0x40;

class ScriptLibrary {
 public:
  // What a runner thread gets: the library's entry and the run's own text.
  struct ScriptHandover {
    ScriptLibRunScriptProc RunEntry;
    std::string Text;
    // A debug run's entry and what it is given (RunEntry is then null).
    ScriptLibDebugProc DebugEntry = nullptr;
    ScriptDebugPauseProc OnPause = nullptr;
    void* PauseContext = nullptr;
    int32_t DebugFlags = 0;
  };

  ScriptLibrary() = default;
  ~ScriptLibrary();
  ScriptLibrary(const ScriptLibrary&) = delete;
  ScriptLibrary& operator=(const ScriptLibrary&) = delete;

  // How a load goes: for the editor's window, or quietly for a tool that only checks scripts
  // (no boxes, no Init, no host window; the module is freed with this object).
  enum class LoadMode { Editor, Quiet };

  // Loads the library file, checks its record, writes the module handle and hostWindow into
  // the library's own record, copies it and calls Init. On failure shows why (owned by
  // OwnerWindow), unloads what it loaded, keeps the record all zero and answers false. Once
  // loaded for the editor, the library stays for the life of the process and Done is never
  // called.
  bool LoadScriptLibrary(const std::string& libraryPath, HWND hostWindow, LoadMode mode = LoadMode::Editor);

  const ScriptLibDescriptor& Record() const { return record_; }
  bool CanStop() const { return stop_ != nullptr; }
  // The exports for checking a script and for the commands' signatures and help; null when the
  // library is older than they are.
  ScriptLibCheckProc CheckEntry() const { return check_; }
  ScriptLibCheckAtProc CheckAtEntry() const { return checkAt_; }
  ScriptLibSignatureProc SignatureEntry() const { return signature_; }
  ScriptLibHelpProc HelpEntry() const { return help_; }
  // The debug interface; CanDebug is false when the library is older than it.
  bool CanDebug() const { return debug_ && breakpoints_ && pause_ && listVariables_; }
  ScriptLibBreakpointsProc BreakpointsEntry() const { return breakpoints_; }
  ScriptLibPauseProc PauseEntry() const { return pause_; }
  ScriptLibListVariablesProc ListVariablesEntry() const { return listVariables_; }
  bool Running() const { return running_; }

  // Starts a runner thread for `text` (up to its first NUL) and returns at once; the library
  // posts WM_SCRIPT_NOTIFY when the run is over. False (nothing started) while a run is in
  // progress, without a library, or when no thread can be created.
  bool StartScriptThread(const std::string& text);
  // The same as a debug run: the library calls `onPause` on the runner thread wherever the
  // run pauses. False as above, and without the debug interface.
  bool StartDebugThread(const std::string& text, ScriptDebugPauseProc onPause, void* context, int32_t flags);
  // Runs `text` on the calling thread and returns when the run is over.
  void RunHere(const std::string& text);
  // Asks the library to end the run in progress; the completion message follows as usual.
  // The library keeps a request made while the run is still starting.
  void Stop();

  // The host window got the completion message.
  void RunDone() { running_ = false; }
  // The host window got WM_SCRIPT_RUNNER_ENDED. True when that run never sent its completion
  // message: it ended abnormally, and is over now.
  bool RunnerEnded(WPARAM runNumber);

  // The runner thread's stack: reserved, committed only as it is used. The interpreter stops
  // nesting at 200 levels, which its 32-bit frames fit in well under 1 MB (a host thread may
  // have no more); 4 MB leaves the editor's own run a wide margin for the desktop's calls
  // (dialogs, shell extensions) on top of the deepest script.
  static constexpr SIZE_T kRunnerStackReservation = 4u << 20;

 private:
  // A runner thread and the system's wait on it, which posts WM_SCRIPT_RUNNER_ENDED.
  struct Watch {
    HWND host = nullptr;
    uint32_t runNumber = 0;
    ScopedHandle thread;
    HANDLE wait = nullptr;
    static void CALLBACK Ended(void* context, BOOLEAN timedOut);
    ~Watch();
  };
  static DWORD WINAPI RunnerThreadMain(LPVOID handover);

  HWND host_ = nullptr;
  ScopedModule quietModule_;  // held by a quiet load only
  ScriptLibDescriptor record_{};
  ScriptLibStopProc stop_ = nullptr;
  ScriptLibCheckProc check_ = nullptr;
  ScriptLibCheckAtProc checkAt_ = nullptr;
  ScriptLibSignatureProc signature_ = nullptr;
  ScriptLibHelpProc help_ = nullptr;
  ScriptLibDebugProc debug_ = nullptr;
  ScriptLibBreakpointsProc breakpoints_ = nullptr;
  ScriptLibPauseProc pause_ = nullptr;
  ScriptLibListVariablesProc listVariables_ = nullptr;
  bool StartRunner(std::unique_ptr<ScriptHandover> handover);
  bool running_ = false;
  uint32_t runNumber_ = 0;
  std::vector<std::unique_ptr<Watch>> watches_;  // runner threads not yet seen to end
};
