// Finding the file manager's windows and running scripts: the menu commands Find TotalCmd
// and Run Script, the "/run" start, the host's command list, and the script library's
// notifications.
#include "common/NkStrings.h"
#include "common/ScriptError.h"
#include "common/win32/NkFuncLib_win.h"
#include "common/win32/scHeader.h"
#include "editor/InternalCommands.h"
#include "editor/win32/main/FormKelvar.h"

CommandTable InternalCommandTable;

namespace {

uint32_t HandleNumber(HWND window) { return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(window)); }

// Brings the file manager to the front before a run, restoring it when it is minimised.
void BringHostToFront(HWND host) {
  if (IsIconic(host)) ShowWindow(host, SW_RESTORE);
  SetForegroundWindow(host);
}

}  // namespace

void TFormKelvar::FindHost() {
  WndHandle = FindWindowA(kHostAppClass, kHostAppTitle);
  MsgHandle = FindWindowA(kHostMainClass, nullptr);
  InvalidateRect(StatusBar1, nullptr, TRUE);
  UpdateWindow(StatusBar1);
}

std::string TFormKelvar::Preamble() const {
  return MakePreamble(InternalCommandTable, HandleNumber(WndHandle), HandleNumber(MsgHandle),
                      static_cast<int32_t>(Settings.CmdInterval));
}

// The host's own list has section headers, comments and blank lines; a line whose number
// does not read is skipped and reported once, and the start-up goes on.
void TFormKelvar::LoadInternalCommands() {
  const std::string fileName = options_.programFolder + "TOTALCMD.INC";
  if (!FileExists(fileName)) return;
  std::string text;
  try {
    text = LoadTextFile(fileName);
  } catch (const ScriptError& error) {
    ShowPlainBox("The command list \"" + fileName + "\" could not be read:\r\n" + error.what(),
                 "Command List Error", MB_ICONERROR);
    return;
  }
  CommandListReport report;
  InternalCommandTable = ParseInternalCommands(text, &report);
  SetStatusText(1, "IntCmds: " + std::to_string(InternalCommandTable.size()));
  if (report.skipped > 0)
    ShowPlainBox(SkippedLinesMessage(report, fileName), "Command List Error", MB_ICONERROR);
}

void TFormKelvar::FindTotalCmd_Cmd() { FindHost(); }

// Run Script and Stop Script take turns: Stop only while a run from the menu goes on, and
// only with a library that can stop.
void TFormKelvar::SetRunEnabled(bool enabled) {
  EnableMenuItem(MainMenu1, kCmdRunScript, MF_BYCOMMAND | (enabled ? MF_ENABLED : MF_GRAYED));
  EnableMenuItem(MainMenu1, kCmdStopScript,
                 MF_BYCOMMAND | (!enabled && ScriptLibStop ? MF_ENABLED : MF_GRAYED));
  DrawMenuBar(window_);
}

// The run ends as after "Break": the completion message comes as usual. The library only
// stops a run that has begun, and the runner thread may not have entered it yet when the
// user is quick: then the request is repeated until the run has begun or has ended.
void TFormKelvar::StopScript_Cmd() {
  if (RunEnabled() || !ScriptLibStop) return;
  stopWanted_ = true;
  RetryStop();
}

void TFormKelvar::RetryStop() {
  KillTimer(window_, kStopRetryTimer);
  if (!stopWanted_ || RunEnabled()) return;
  if (ScriptLib.GetRunDepth && ScriptLib.GetRunDepth() == 0) {
    SetTimer(window_, kStopRetryTimer, 10, nullptr);
    return;
  }
  ScriptLibStop();
  stopWanted_ = false;
}

bool TFormKelvar::RunEnabled() const {
  return !(GetMenuState(MainMenu1, kCmdRunScript, MF_BYCOMMAND) & (MF_DISABLED | MF_GRAYED));
}

void TFormKelvar::RunScript_Cmd() {
  if (!RunEnabled()) return;  // a run is in progress: the hand-over slot is taken
  if (!IsWindow(WndHandle) || !IsWindow(MsgHandle)) {
    ShowMessageBox("The window handles to Total Commander is invalid!", "Invalid Handles!", MB_ICONERROR);
    return;
  }
  const std::string script = Code_Syn->Text();
  if (script.empty()) {
    ShowMessageBox("The script is empty!", "Script Empty!", MB_ICONERROR);
    return;
  }
  if (!CheckBeforeRunAllows()) return;
  SetRunEnabled(false);
  BringHostToFront(WndHandle);
  if (!StartScriptThread(ScriptLib, Preamble() + script)) {
    SetRunEnabled(true);
    ShowMessageBox("The script could not be started: no thread could be created.", "Run Script",
                   MB_ICONERROR);
    return;
  }
  SetStatusText(0, "Script Running...");
}

// "/run FILE": the script runs on this thread, before the window is ever shown, and the
// program ends with it. A "HostCmd" of the script reaches OnScriptNotify directly.
TFormKelvar::StartResult TFormKelvar::CommandLineRun(const std::string& fileName) {
  Sleep(250);
  if (WndHandle) BringHostToFront(WndHandle);
  std::string script;
  try {
    script = LoadTextFile(fileName);
  } catch (const ScriptError&) {
    // As a missing file: the editor reads nothing and runs the preamble alone.
  }
  ScriptLib.RunScript((Preamble() + script).c_str());
  return StartResult::Terminate;
}

void TFormKelvar::OnScriptNotify(WPARAM wParam, LPARAM lParam) {
  const int32_t number = static_cast<int32_t>(lParam);
  if (wParam == kNotifyHostRequest) {
    if (number == 0)
      FindHost();
    else
      ShowMessageBox("The internal command " + std::to_string(number) + " is not valid!",
                     "Invalid Internal Command", MB_ICONERROR);
  } else if (wParam == kNotifyRunDone) {
    stopWanted_ = false;
    KillTimer(window_, kStopRetryTimer);
    MessageBeep(MB_ICONASTERISK);
    SetRunEnabled(true);
    if (Settings.SetForeground) SetForegroundWindow(window_);
    SetStatusText(0, "Script Execution Done");
  }
}
