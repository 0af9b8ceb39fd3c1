#include "engine/ScriptRun.h"

#include "engine/Interpreter.h"
#include "engine/VariableList.h"

void RunScriptText(LibraryState& state, Desktop& desktop, const std::string& text,
                   const uintptr_t* hostWindow) {
  // A stop asked for before the run has begun is kept: the run ends at once.
  try {
    VariableList vars;
    Interpreter interpreter(state, desktop, vars, hostWindow);
    interpreter.ExecuteText(text);
  } catch (...) {
    // ExecuteText reports every error itself; nothing may keep the host from hearing
    // that the run is over.
  }
  desktop.PostWindowMessage(hostWindow ? static_cast<WindowHandle>(*hostWindow) : 0, WM_SCRIPT_NOTIFY,
                            kNotifyRunDone, 0);
  // Cleared only after the host has been told: a host stops only a run it has not yet heard
  // the end of, so a request made as the run ends cannot outlive it into the next run.
  state.StopRequested = false;
  desktop.SetStopSignal(false);
}

void StopRun(LibraryState& state, Desktop& desktop) {
  state.StopRequested = true;
  state.KeepRunning = false;
  desktop.SetStopSignal(true);
}

void InitLibraryState(LibraryState& state, Desktop& desktop) {
  state.random.Seed(desktop.MillisecondsSinceMidnight());
}
