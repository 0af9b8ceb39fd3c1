#include "engine/ScriptRun.h"

#include "engine/Interpreter.h"
#include "engine/VariableList.h"

namespace {

void RunText(LibraryState& state, Desktop& desktop, const std::string& text, const uintptr_t* hostWindow,
             Debugger* debugger, Debugger::Callback onPause, bool stepAtStart) {
  {
    std::lock_guard<std::mutex> lock(state.RunLock);
    state.RunInProgress = true;  // from here a stop request ends this run
  }
  try {
    VariableList vars;
    Interpreter interpreter(state, desktop, vars, hostWindow);
    if (debugger) {
      debugger->Begin(std::move(onPause), stepAtStart, &vars);
      interpreter.SetDebugger(debugger);
    }
    interpreter.ExecuteText(text);
    if (debugger) debugger->AtEnd();
  } catch (...) {
    // ExecuteText reports every error itself; nothing may keep the host from hearing
    // that the run is over.
  }
  if (debugger) debugger->End();
  {
    // Cleared before the host hears of the end: a request it makes after that finds no run
    // and is ignored, so it cannot end the next one.
    std::lock_guard<std::mutex> lock(state.RunLock);
    state.RunInProgress = false;
    state.StopRequested = false;
    desktop.SetStopSignal(false);
  }
  desktop.PostWindowMessage(hostWindow ? static_cast<WindowHandle>(*hostWindow) : 0, WM_SCRIPT_NOTIFY,
                            kNotifyRunDone, 0);
}

}  // namespace

void RunScriptText(LibraryState& state, Desktop& desktop, const std::string& text,
                   const uintptr_t* hostWindow) {
  RunText(state, desktop, text, hostWindow, nullptr, nullptr, false);
}

void DebugScriptText(LibraryState& state, Desktop& desktop, const std::string& text,
                     const uintptr_t* hostWindow, Debugger& debugger, Debugger::Callback onPause,
                     bool stepAtStart) {
  RunText(state, desktop, text, hostWindow, &debugger, std::move(onPause), stepAtStart);
}

bool StopRun(LibraryState& state, Desktop& desktop) {
  std::lock_guard<std::mutex> lock(state.RunLock);
  if (!state.RunInProgress) return false;
  state.StopRequested = true;
  state.KeepRunning = false;
  desktop.SetStopSignal(true);
  return true;
}

void InitLibraryState(LibraryState& state, Desktop& desktop) {
  state.random.Seed(desktop.MillisecondsSinceMidnight());
}
