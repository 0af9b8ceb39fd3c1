#include "engine/ScriptRun.h"

#include "engine/Interpreter.h"
#include "engine/VariableList.h"

void RunScriptText(LibraryState& state, Desktop& desktop, const std::string& text,
                   const uintptr_t* hostWindow) {
  state.StopRequested = false;
  desktop.SetStopSignal(false);
  try {
    VariableList vars;
    Interpreter interpreter(state, desktop, vars, hostWindow);
    interpreter.ExecuteText(text);
  } catch (...) {
    // ExecuteText reports every error itself; nothing may keep the host from hearing
    // that the run is over.
  }
  state.StopRequested = false;
  desktop.SetStopSignal(false);
  desktop.PostWindowMessage(hostWindow ? static_cast<WindowHandle>(*hostWindow) : 0, WM_SCRIPT_NOTIFY,
                            kNotifyRunDone, 0);
}

void StopRun(LibraryState& state, Desktop& desktop) {
  if (state.RunDepth <= 0) return;
  state.StopRequested = true;
  state.KeepRunning = false;
  desktop.SetStopSignal(true);
}

void InitLibraryState(LibraryState& state, Desktop& desktop) {
  state.random.Seed(desktop.MillisecondsSinceMidnight());
}
