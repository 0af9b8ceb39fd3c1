// The Debug menu and View > Variables: the debug controller does the work; the variables pane
// shows what it last saw of the run.
#include "editor/win32/main/FormKelvar.h"

#include "editor/win32/debug/VariablesPane.h"

void TFormKelvar::CreateDebugPart() {
  DebugController::Window window;
  window.handle = window_;
  window.menu = MainMenu1;
  window.code = Code_Syn;
  window.setStatus = [this](const std::string& text) { SetStatusText(0, text); };
  window.variablesChanged = [this] {
    // The "Debug" statement of a debug run shows the pane instead of its box.
    if (debug_.LastReason() == kScriptPauseDebugStatement) ViewVariables_Cmd();
    if (variables_) variables_->SetVariables(debug_.Variables());
  };
  window.documentName = [this] { return DocumentName; };
  debug_.Attach(std::move(window),
                {kCmdDebugContinue, kCmdStepInto, kCmdStepOver, kCmdStepOut, kCmdRunToCursor, kCmdPauseScript,
                 kCmdToggleBreakpoint, kCmdClearBreakpoints});
  Code_Syn->onGutterClick = [this](int line) { debug_.ToggleBreakpointAt(line); };
}

// A debug run shows the pane.
void TFormKelvar::DebugStarting() {
  if (debug_.Available()) ViewVariables_Cmd();
}

void TFormKelvar::DebugContinue_Cmd() {
  if (!debug_.Debugging()) DebugStarting();
  debug_.Continue();
}

void TFormKelvar::StepInto_Cmd() {
  if (!debug_.Debugging()) DebugStarting();
  debug_.StepInto();
}

void TFormKelvar::StepOver_Cmd() {
  if (!debug_.Debugging()) DebugStarting();
  debug_.StepOver();
}

void TFormKelvar::StepOut_Cmd() {
  if (!debug_.Debugging()) DebugStarting();
  debug_.StepOut();
}

void TFormKelvar::RunToCursor_Cmd() {
  if (!debug_.Debugging()) DebugStarting();
  debug_.RunToCursor();
}

void TFormKelvar::PauseScript_Cmd() { debug_.Pause(); }

void TFormKelvar::ToggleBreakpoint_Cmd() { debug_.ToggleBreakpoint(); }

void TFormKelvar::ClearBreakpoints_Cmd() { debug_.ClearBreakpoints(); }

void TFormKelvar::ViewVariables_Cmd() {
  if (!variables_) {
    variables_ = TVariablesPane::Create(window_);
    if (!variables_) return;
    std::vector<std::string> names;
    for (const TTCCmd& command : run_.InternalCommandTable) names.push_back(command.Name);
    variables_->SetPreambleNames(names);
    variables_->SetVariables(debug_.Variables());
  }
  variables_->Show();
}
