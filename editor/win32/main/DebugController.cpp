/*
 * Runs the script library's debug sessions for the main window, with two threads taking part. On
 * the runner thread, OnPauseThunk and OnPauseInRun store the pause and a list of variables in
 * pending_ under lock_. They then post WM_DEBUG_PAUSED and block on answered_. On the window
 * thread, OnPaused takes that copy, marks the variables that changed and sets paused_. The menu
 * commands then go through Answer, which stores answer_ and signals the event. Attach must come
 * first, because every other step reads window_ and commands_.
 */
#include "editor/win32/main/DebugController.h"

#include <unordered_map>

#include "common/NkAnsiCase.h"
#include "editor/win32/codesyn/CodeSyn.h"
#include "editor/win32/main/RunController.h"

namespace {

const char kDebuggingStatus[] = "Debugging... (the script is read-only until the run ends)";

// The first line of a message, for the status bar.
std::string FirstLine(const std::string& text) { return text.substr(0, text.find_first_of("\r\n")); }

}  // namespace

DebugController::~DebugController() { Release(); }

void DebugController::Attach(Window window, Commands commands) {
  window_ = std::move(window);
  commands_ = commands;
  UpdateMenu();
}

void DebugController::UpdateMenu() {
  if (!window_.menu) return;
  const bool can = Available();
  // Steps are live while paused, or when nothing runs, since each step can then start a run; Pause
  // needs a run that is going.
  const bool steps = can && (paused_ || !library_.Running());
  auto enable = [&](WORD id, bool on) {
    EnableMenuItem(window_.menu, id, MF_BYCOMMAND | (on ? MF_ENABLED : MF_GRAYED));
  };
  enable(commands_.continueRun, steps);
  enable(commands_.stepInto, steps);
  enable(commands_.stepOver, steps);
  enable(commands_.stepOut, steps);
  enable(commands_.runToCursor, steps);
  enable(commands_.pause, can && debugging_ && !paused_);
  enable(commands_.toggleBreakpoint, can);
  enable(commands_.clearBreakpoints, can);
  if (window_.handle) DrawMenuBar(window_.handle);
}

// The editor's lines are the script's: its run text starts the script with "#line 1".
void DebugController::SendBreakpoints(int extraLine) {
  if (!library_.BreakpointsEntry() || !window_.code) return;
  std::vector<int32_t> lines;
  for (int line : window_.code->Model().Breakpoints()) lines.push_back(line + 1);
  // The run-to-cursor line goes as one more breakpoint; a later SendBreakpoints(-1) drops it
  // again.
  if (extraLine >= 0) lines.push_back(extraLine + 1);
  library_.BreakpointsEntry()("", lines.data(), static_cast<int32_t>(lines.size()));
}

void DebugController::Start(bool stepAtStart, int cursorLine) {
  if (!Available() || library_.Running()) return;
  SendBreakpoints(cursorLine);
  runToLine_ = cursorLine;
  stopAsked_ = false;
  compareWithLast_ = false;  // the last run's values are no "before" of this one
  const int32_t flags = stepAtStart ? kScriptDebugStepAtStart : 0;
  // Whether the run started is read from library_.Running() below, not from this call.
  runs_.Run(
      [&](const std::string& text) { return library_.StartDebugThread(text, OnPauseThunk, this, flags); });
  if (!library_.Running()) {
    // No run, so no cursor line is kept for later breakpoint sends.
    runToLine_ = -1;
    return;
  }
  debugging_ = true;
  paused_ = false;
  // Locked so the editor's lines keep matching the lines the run pauses on.
  window_.code->Model().SetReadOnly(true);
  if (window_.setStatus) window_.setStatus(kDebuggingStatus);
  UpdateMenu();
}

void DebugController::Continue() {
  if (paused_)
    Answer(kScriptDebugContinue);
  else if (!debugging_)
    Start(false, -1);
}

void DebugController::StepInto() {
  if (paused_)
    Answer(kScriptDebugStepInto);
  else if (!debugging_)
    Start(true, -1);
}

void DebugController::StepOver() {
  if (paused_)
    Answer(kScriptDebugStepOver);
  else if (!debugging_)
    Start(true, -1);
}

void DebugController::StepOut() {
  if (paused_)
    Answer(kScriptDebugStepOut);
  else if (!debugging_)
    Start(true, -1);
}

void DebugController::RunToCursor() {
  if (!window_.code) return;
  const int line = window_.code->Model().Caret().line;
  if (paused_) {
    // From a pause, the caret line becomes a temporary breakpoint; OnPaused removes it at the next
    // pause, reached or not.
    runToLine_ = line;
    SendBreakpoints(line);
    Answer(kScriptDebugContinue);
  } else if (!debugging_) {
    Start(false, line);
  }
}

void DebugController::Pause() {
  // Only a request: the pause itself comes later, through WM_DEBUG_PAUSED.
  if (debugging_ && !paused_ && library_.PauseEntry()) library_.PauseEntry()();
}

bool DebugController::StopPaused() {
  if (!paused_) return false;
  Answer(kScriptDebugStop);
  return true;
}

void DebugController::ToggleBreakpoint() {
  if (window_.code) ToggleBreakpointAt(window_.code->Model().Caret().line);
}

void DebugController::ToggleBreakpointAt(int line) {
  if (!window_.code || !Available()) return;
  window_.code->Model().ToggleBreakpoint(line);
  InvalidateRect(window_.code->Handle(), nullptr, FALSE);
  // While a run goes on, the library gets the new set at once, still with any run-to-cursor line.
  if (debugging_) SendBreakpoints(runToLine_);
}

void DebugController::ClearBreakpoints() {
  if (!window_.code || !Available()) return;
  window_.code->Model().ClearBreakpoints();
  InvalidateRect(window_.code->Handle(), nullptr, FALSE);
  if (debugging_) SendBreakpoints(runToLine_);
}

void DebugController::Answer(int32_t action) {
  if (!paused_) return;
  // paused_ is cleared first, so a second Answer before the next pause does nothing.
  paused_ = false;
  {
    std::lock_guard<std::mutex> guard(lock_);
    // Written under lock_ before SetEvent, so the woken runner thread reads this action.
    answer_ = action;
  }
  SetEvent(answered_.get());
  ShowCurrentLine(0);
  if (window_.setStatus) window_.setStatus(kDebuggingStatus);
  UpdateMenu();
}

void DebugController::Release() {
  // Without this, a paused runner thread would wait on answered_ for good.
  if (paused_) Answer(kScriptDebugStop);
}

int32_t __stdcall DebugController::OnPauseThunk(void* context, const ScriptDebugPause* pause) {
  try {
    // context is the controller passed in Start; a null pause just lets the run go on.
    return pause ? static_cast<DebugController*>(context)->OnPauseInRun(*pause) : kScriptDebugContinue;
  } catch (...) {
    return kScriptDebugStop;  // nothing crosses back into the library
  }
}

void __stdcall DebugController::OnVariableThunk(void* context, const char* name, int32_t kind,
                                                const char* value, int32_t length) {
  auto* list = static_cast<std::vector<DebugVariable>*>(context);
  DebugVariable variable;
  variable.name = name ? name : "";
  // Copied by length, so a value may hold zero bytes; a null or empty value stays "".
  if (value && length > 0) variable.value.assign(value, static_cast<size_t>(length));
  variable.text = kind == kScriptVariableText;
  list->push_back(std::move(variable));
}

// The runner thread: the variables as they stand now, then the window hears of the pause and
// this thread waits for the user's answer.
int32_t DebugController::OnPauseInRun(const ScriptDebugPause& pause) {
  std::vector<DebugVariable> variables;
  // The variables are listed here on the runner thread, while the run is stopped.
  if (ScriptLibListVariablesProc list = library_.ListVariablesEntry()) list(OnVariableThunk, &variables);
  {
    std::lock_guard<std::mutex> guard(lock_);
    pending_.line = pause.line;
    pending_.scriptLine = pause.scriptLine;
    pending_.depth = pause.depth;
    pending_.reason = pause.reason;
    pending_.file = pause.file ? pause.file : "";
    pending_.message = pause.message ? pause.message : "";
    pendingVariables_ = std::move(variables);
  }
  ResetEvent(answered_.get());
  // If the window never hears of the pause, no one will answer, so the run stops.
  if (!PostMessageA(window_.handle, WM_DEBUG_PAUSED, 0, 0)) return kScriptDebugStop;
  // At run end the window still gets the final variables, but nothing waits for an answer.
  if (pause.reason == kScriptPauseRunEnd) return kScriptDebugContinue;  // nothing to wait for
  WaitForSingleObject(answered_.get(), INFINITE);
  std::lock_guard<std::mutex> guard(lock_);
  return answer_;
}

void DebugController::OnPaused() {
  PauseInfo info;
  std::vector<DebugVariable> variables;
  {
    std::lock_guard<std::mutex> guard(lock_);
    info = pending_;
    variables = std::move(pendingVariables_);
    // The moved-from vector is cleared so it is empty for certain before the next pause fills it.
    pendingVariables_.clear();
  }
  // Changed since the last pause: a value that differs, or a name that was not there.
  if (compareWithLast_) {
    // Names match without regard to case: "count" and "COUNT" are one variable. The pointers stay
    // valid until variables_ is replaced below.
    std::unordered_map<std::string, const std::string*> before;
    for (const DebugVariable& variable : variables_)
      before.emplace(AnsiUpperCase(variable.name), &variable.value);
    for (DebugVariable& variable : variables) {
      auto it = before.find(AnsiUpperCase(variable.name));
      // On a run's first pause this step is skipped, so changed keeps its default.
      variable.changed = it == before.end() || *it->second != variable.value;
    }
  }
  variables_ = std::move(variables);
  lastReason_ = info.reason;
  compareWithLast_ = true;
  if (window_.variablesChanged) window_.variablesChanged();
  // Run end, or a pause that arrives after OnRunEnded: only the variables are updated.
  if (info.reason == kScriptPauseRunEnd || !debugging_) return;

  paused_ = true;
  // Stop was asked while the run went on, so this pause ends it at once.
  if (stopAsked_) {
    Answer(kScriptDebugStop);
    return;
  }
  if (runToLine_ >= 0) {  // reached it or not, the run went as far as it goes
    runToLine_ = -1;
    SendBreakpoints(-1);
  }
  // With no file the pause is in the editor's script and line is shown; otherwise scriptLine is
  // shown.
  ShowCurrentLine(info.file.empty() ? info.line : info.scriptLine);
  if (window_.setStatus) window_.setStatus(PauseStatus(info));
  SetForegroundWindow(window_.handle);
  UpdateMenu();
}

void DebugController::OnRunEnded() {
  // A second call, or a run that was not a debug run, changes nothing.
  if (!debugging_) return;
  debugging_ = false;
  paused_ = false;
  stopAsked_ = false;
  runToLine_ = -1;
  if (window_.code) window_.code->Model().SetReadOnly(false);
  ShowCurrentLine(0);
  // Sends the editor's breakpoints alone, without any leftover cursor line.
  SendBreakpoints(-1);
  UpdateMenu();
}

// `line` is 1-based; 0 shows none.
void DebugController::ShowCurrentLine(int line) {
  if (window_.code) window_.code->SetCurrentLine(line - 1);
}

std::string DebugController::PauseStatus(const PauseInfo& info) const {
  std::string text = "Paused in line " + std::to_string(info.line);
  if (!info.file.empty()) text += " of " + info.file;
  switch (info.reason) {
    case kScriptPauseBreakpoint:
      return text + " (breakpoint)";
    case kScriptPauseStep:
      return text + " (step)";
    case kScriptPauseRequest:
      return text + " (pause)";
    case kScriptPauseError:
      return text + " (error: " + FirstLine(info.message) + ")";
    case kScriptPauseDebugStatement:
      return text + " (Debug statement)";
    default:
      return text;
  }
}
