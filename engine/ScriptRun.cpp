#include "engine/ScriptRun.h"

#include "engine/Interpreter.h"
#include "engine/VariableList.h"

void RunScriptText(LibraryState& state, Desktop& desktop, const std::string& text, const uintptr_t* hostWindow) {
  try {
    VariableList vars;
    Interpreter interpreter(state, desktop, vars, hostWindow);
    interpreter.ExecuteText(text);
  } catch (...) {
    // ExecuteText reports every error itself; nothing may keep the host from hearing
    // that the run is over.
  }
  desktop.PostWindowMessage(hostWindow ? static_cast<WindowHandle>(*hostWindow) : 0, WM_SCRIPT_NOTIFY, kNotifyRunDone, 0);
}

void InitLibraryState(LibraryState& state, Desktop& desktop) {
  state.random.Seed(desktop.MillisecondsSinceMidnight());
}
