#include "editor/win32/main/RunController.h"

#include "common/NkStrings.h"
#include "common/NkScriptProtocol.h"
#include "common/win32/NkFiles.h"
#include "common/win32/NkFuncLib.h"
#include "editor/EditorTexts.h"
#include "editor/HostUse.h"
#include "editor/win32/codesyn/CodeSyn.h"
#include "editor/win32/main/MainTimers.h"

namespace {

constexpr UINT kStopRepeatMs = 100;
constexpr UINT kHostWatchMs = 500;

uint32_t HandleNumber(HWND window) { return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(window)); }

// Brings the file manager to the front before a run, restoring it when it is minimised.
void BringHostToFront(HWND host) {
  if (IsIconic(host)) ShowWindow(host, SW_RESTORE);
  SetForegroundWindow(host);
}

}  // namespace

void RunController::SetStatus(int panel, const std::string& text) const {
  if (window_.setStatus) window_.setStatus(panel, text);
}

void RunController::FindHost() {
  WndHandle = FindWindowA(kHostAppClass, kHostAppTitle);
  MsgHandle = FindWindowA(kHostMainClass, nullptr);
  if (window_.hostChanged) window_.hostChanged();
}

bool RunController::HostWindowsLive() const { return IsWindow(WndHandle) && IsWindow(MsgHandle); }

void RunController::WatchHost() { SetTimer(window_.handle, kHostWatchTimer, kHostWatchMs, nullptr); }

// The status panels follow the file manager as it starts and ends, and the next run gets the
// live handles: two window lookups on a slow timer cost next to nothing.
void RunController::OnHostWatch() {
  if (HostWindowsLive()) return;  // the windows it has are there: nothing to look for
  if (FindWindowA(kHostAppClass, kHostAppTitle) != WndHandle ||
      FindWindowA(kHostMainClass, nullptr) != MsgHandle)
    FindHost();
}

void RunController::LoadInternalCommands(const std::string& programFolder) {
  const std::string fileName = programFolder + "TOTALCMD.INC";
  if (!FileExists(fileName)) return;
  std::string text;
  if (const uint32_t error = ReadFileText(fileName, text, TextReading::UpToEndOfFileMark)) {
    ShowMessageBox("The command list \"" + fileName + "\" could not be read:\r\n" + SystemErrorText(error),
                   "Command List Error", MB_ICONERROR);
    return;
  }
  CommandListReport report;
  InternalCommandTable = ParseInternalCommands(text, &report);
  SetStatus(1, "IntCmds: " + std::to_string(InternalCommandTable.size()));
  if (report.skipped > 0)
    ShowMessageBox(SkippedLinesMessage(report, fileName), "Command List Error", MB_ICONERROR);
}

std::string RunController::RunText(const std::string& script, const std::string& scriptName) const {
  return MakeRunText(InternalCommandTable, HandleNumber(WndHandle), HandleNumber(MsgHandle),
                     settings_.CmdInterval, script, scriptName);
}

// Run Script and Stop Script take turns: Stop only while a run from the menu goes on, and
// only with a library that can stop.
void RunController::SetRunEnabled(bool enabled) {
  EnableMenuItem(window_.menu, window_.runCommand, MF_BYCOMMAND | (enabled ? MF_ENABLED : MF_GRAYED));
  EnableMenuItem(window_.menu, window_.stopCommand,
                 MF_BYCOMMAND | (!enabled && library_.CanStop() ? MF_ENABLED : MF_GRAYED));
  DrawMenuBar(window_.handle);
}

// The run ends as after "Break": the completion message comes as usual. The library takes a
// stop only for a run that has begun; the runner thread may not have entered it yet, so the
// request is made once more a moment later while the run goes on. Asked again after the
// run's end (its completion message still on the way), the library ignores it.
void RunController::Stop() {
  if (!library_.Running()) return;
  stopAsked_ = true;
  if (window_.stopping) window_.stopping();
  library_.Stop();
  SetTimer(window_.handle, kStopRepeatTimer, kStopRepeatMs, nullptr);
}

void RunController::OnTimer(UINT_PTR id) {
  if (id == kHostWatchTimer) OnHostWatch();
  if (id != kStopRepeatTimer) return;
  KillTimer(window_.handle, kStopRepeatTimer);
  library_.Stop();
}

bool RunController::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  if (!indicator_.AsksToStop(message, wParam, lParam)) return false;
  Stop();
  return true;
}

void RunController::BeginRunIndicator(const std::string& scriptName) {
  stopAsked_ = false;
  indicator_.Show(window_.handle, LoadIconA(GetModuleHandleA(nullptr), "MAINICON"), scriptName,
                  settings_.StopKey);
}

void RunController::Run(const std::function<bool(const std::string& text)>& start) {
  if (!RunEnabled()) return;  // a run is in progress
  const std::string script = window_.code->Text();
  if (script.empty()) {
    ShowMessageBox("The script is empty!", "Script Empty!", MB_ICONERROR);
    return;
  }
  // The file manager may have started or ended since it was last looked for. Without it a
  // script that only acts on other windows still runs: its commands to the file manager go
  // nowhere, as with a handle of $0.
  if (!HostWindowsLive()) FindHost();
  const bool withHost = HostWindowsLive();
  if (!withHost &&
      ShowMessageBox("Total Commander was not found.\r\n\r\nRun the script without it? Its commands to "
                     "Total Commander then go nowhere.",
                     "Run Script", MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES)
    return;
  if (window_.allowRun && !window_.allowRun()) return;
  if (withHost) BringHostToFront(WndHandle);
  // The run reads the text as a run of the saved file (from "/run" or a button) reads it:
  // up to an end-of-file mark, which the checker warns about.
  const std::string text = RunText(script.substr(0, LengthBeforeEndOfFileMark(script)));
  if (!(start ? start(text) : library_.StartScriptThread(text))) {
    ShowMessageBox("The script could not be started: no thread could be created.", "Run Script",
                   MB_ICONERROR);
    return;
  }
  SetRunEnabled(false);
  runScript_ = script;
  firstErrorLine_ = 0;
  BeginRunIndicator(ExtractFileName(window_.documentName ? window_.documentName() : std::string()));
  SetStatus(0, "Script Running...");
}

// The program ends with the run, and tells how it went by its exit code. The script runs on
// the runner thread while this thread keeps the hidden window's messages flowing, so that
// the stop key, the icon's Stop and the library's reports reach it.
int RunController::RunFile(const std::string& fileName) {
  commandLineRun_ = true;
  Sleep(250);
  std::string script;
  if (const uint32_t error = ReadFileText(fileName, script, TextReading::UpToEndOfFileMark)) {
    ShowMessageBox("The script \"" + fileName + "\" could not be read (" + SystemErrorText(error) + ").",
                   "Run Script", MB_ICONERROR);
    return kRunExitUnreadable;
  }
  if (!HostWindowsLive() && ScriptNeedsHost(script)) {
    ShowMessageBox("The window handles to Total Commander is invalid!", "Invalid Handles!", MB_ICONERROR);
    return kRunExitFailed;
  }
  if (WndHandle) BringHostToFront(WndHandle);
  runFailures_ = 0;
  // A button of the file manager may run any of many scripts: its error boxes say which.
  const std::string text = RunText(script, ExtractFileName(fileName));
  if (library_.StartScriptThread(text)) {
    BeginRunIndicator(ExtractFileName(fileName));
    MSG msg;
    while (library_.Running() && GetMessageA(&msg, nullptr, 0, 0) > 0) {
      TranslateMessage(&msg);
      DispatchMessageA(&msg);
    }
    indicator_.Hide();
  } else {
    library_.RunHere(text);  // no thread to be had: the run still happens, unstoppable
  }
  return runFailures_ > 0 ? kRunExitFailed : kRunExitDone;
}

void RunController::OnScriptNotify(WPARAM wParam, LPARAM lParam) {
  const int32_t number = static_cast<int32_t>(lParam);
  if (wParam == kNotifyHostRequest) {
    if (number == 0) {
      FindHost();
    } else {
      ++runFailures_;
      ShowMessageBox("The internal command " + std::to_string(number) + " is not valid!",
                     "Invalid Internal Command", MB_ICONERROR);
    }
  } else if (wParam == kNotifyScriptError) {
    ++runFailures_;
    if (firstErrorLine_ == 0 && number > 0) firstErrorLine_ = number;
  } else if (wParam == kNotifyRunDone) {
    library_.RunDone();
    indicator_.Hide();
    KillTimer(window_.handle, kStopRepeatTimer);
    if (commandLineRun_) return;  // the window was never shown: the program just ends
    MessageBeep(MB_ICONASTERISK);
    SetRunEnabled(true);
    if (settings_.SetForeground) SetForegroundWindow(window_.handle);
    if (firstErrorLine_ > 0) ShowErrorLine(firstErrorLine_);
    if (stopAsked_)
      SetStatus(0, "Script Stopped");
    else if (firstErrorLine_ > 0)
      SetStatus(0, "Script Error in Line " + std::to_string(firstErrorLine_));
    else
      SetStatus(0, "Script Execution Done");
    stopAsked_ = false;
    firstErrorLine_ = 0;
    runScript_.clear();
    if (window_.runEnded) window_.runEnded();
  }
}

// The runner thread ended without the library's completion message (the library's thread
// was ended under it): the run is over all the same, and the user hears why.
void RunController::OnRunnerEnded(WPARAM runNumber) {
  if (!library_.RunnerEnded(runNumber)) return;
  indicator_.Hide();
  if (commandLineRun_) {
    ++runFailures_;  // the program ends with the failure's exit code
    return;
  }
  SetRunEnabled(true);
  firstErrorLine_ = 0;
  runScript_.clear();
  if (window_.runEnded) window_.runEnded();
  SetStatus(0, "Script Ended Abnormally");
  ShowMessageBox(
      "The script's run ended abnormally: the script library stopped without finishing it.\r\n\r\n"
      "Unsaved changes to the script are kept; you can save them and run the script again.",
      "Run Script", MB_ICONERROR);
}

// Selects the line of a run's first error, unless the user has changed the script since the
// run began: then the line may be another one, and the caret stays where the user put it.
void RunController::ShowErrorLine(int line) {
  if (window_.code->Text() != runScript_) return;
  EditorModel& model = window_.code->Model();
  const int index = line - 1;
  if (index >= model.Buffer().LineCount()) return;
  model.SetSelection({index, 0}, {index, model.Buffer().LineLength(index)});
}
