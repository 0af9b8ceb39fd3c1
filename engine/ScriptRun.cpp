#include "engine/ScriptRun.h"

#include "engine/Interpreter.h"
#include "engine/VariableList.h"

void RunScriptText(LibraryState& state, Desktop& desktop, const std::string& text,
                   const uintptr_t* hostWindow) {
  {
    std::lock_guard<std::mutex> lock(state.RunLock);
    state.RunInProgress = true;  // from here a stop request ends this run
  }
  try {
    VariableList vars;
    Interpreter interpreter(state, desktop, vars, hostWindow);
    interpreter.ExecuteText(text);
  } catch (...) {
    // ExecuteText reports every error itself; nothing may keep the host from hearing
    // that the run is over.
  }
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
