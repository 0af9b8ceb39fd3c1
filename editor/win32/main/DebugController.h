// The main window's debug runs: starting one (paused at the first statement or not), the
// Debug menu's steps, the breakpoints the code editor shows and the library is told, the
// current line and the status while paused, and the variables as the run last showed them.
//
// The library calls back on the runner thread wherever the run pauses; that thread takes the
// variables, posts WM_DEBUG_PAUSED to the window and waits for the user's answer, so the
// window thread never waits for the run.
#pragma once

#include <windows.h>

#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "common/win32/NkScopedWin.h"
#include "editor/VariableRows.h"
#include "editor/win32/ScriptLibrary.h"

class TCodeSyn;
class RunController;

// Posted by the runner thread when a debug run has paused.
constexpr UINT WM_DEBUG_PAUSED = WM_APP + 0x42;

class DebugController {
 public:
  struct Window {
    HWND handle = nullptr;
    HMENU menu = nullptr;
    TCodeSyn* code = nullptr;
    std::function<void(const std::string& text)> setStatus;
    std::function<void()> variablesChanged;  // the pane shows the new values
    std::function<std::string()> documentName;
  };
  // The Debug menu's commands, in the menu's order; the controller greys them.
  struct Commands {
    WORD continueRun, stepInto, stepOver, stepOut, runToCursor, pause, toggleBreakpoint, clearBreakpoints;
  };

  DebugController(ScriptLibrary& library, RunController& runs) : library_(library), runs_(runs) {}
  ~DebugController();
  DebugController(const DebugController&) = delete;
  DebugController& operator=(const DebugController&) = delete;
  void Attach(Window window, Commands commands);

  // Whether the library has the debug interface (an older one greys the Debug menu).
  bool Available() const { return library_.CanDebug(); }
  bool Debugging() const { return debugging_; }
  bool Paused() const { return paused_; }

  // F11: starts a debug run, or continues the paused one.
  void Continue();
  // F7, Shift+F7, Ctrl+Shift+F7: steps from the pause; with nothing running, each starts a
  // debug run paused at the first statement.
  void StepInto();
  void StepOver();
  void StepOut();
  // Ctrl+F7: runs (or starts) until the caret's line.
  void RunToCursor();
  // Ctrl+F11.
  void Pause();
  // Shift+F9 while paused: the run ends. False when no debug run is paused.
  bool StopPaused();
  // Stop asked for during a debug run: a pause that comes now is answered with Stop.
  void StopAsked() { stopAsked_ = debugging_; }
  // F2 on the caret's line, a click in the gutter (line 0-based), Ctrl+Shift+F2.
  void ToggleBreakpoint();
  void ToggleBreakpointAt(int line);
  void ClearBreakpoints();
  // The breakpoints moved with an edit: the library learns them at the next run.
  void BreakpointsChanged();

  // WM_DEBUG_PAUSED, and the end of a run.
  void OnPaused();
  void OnRunEnded();
  // The window goes away: a paused run is told to stop, so its thread does not wait for good.
  void Release();

  // The variables as the last pause or the end of the last run showed them, each marked when
  // it changed since the pause before.
  const std::vector<DebugVariable>& Variables() const { return variables_; }
  // What the last pause was, for the parent (the "Debug" statement shows the pane).
  int32_t LastReason() const { return lastReason_; }

  void UpdateMenu();

 private:
  struct PauseInfo {
    int32_t line = 0, scriptLine = 0, depth = 0, reason = 0;
    std::string file, message;
  };
  static int32_t __stdcall OnPauseThunk(void* context, const ScriptDebugPause* pause);
  static void __stdcall OnVariableThunk(void* context, const char* name, int32_t kind, const char* value,
                                        int32_t length);
  int32_t OnPauseInRun(const ScriptDebugPause& pause);
  void Start(bool stepAtStart, int cursorLine);
  void Answer(int32_t action);
  void SendBreakpoints(int extraLine);
  void ShowCurrentLine(int line);
  std::string PauseStatus(const PauseInfo& info) const;

  ScriptLibrary& library_;
  RunController& runs_;
  Window window_;
  Commands commands_{};
  bool debugging_ = false;
  bool paused_ = false;
  bool stopAsked_ = false;
  int runToLine_ = -1;  // Ctrl+F7's line (0-based) while the run goes there

  // Shared with the runner thread.
  std::mutex lock_;
  ScopedHandle answered_{CreateEventA(nullptr, FALSE, FALSE, nullptr)};
  int32_t answer_ = 0;
  PauseInfo pending_;
  std::vector<DebugVariable> pendingVariables_;

  std::vector<DebugVariable> variables_;
  int32_t lastReason_ = -1;
  bool compareWithLast_ = false;
};
