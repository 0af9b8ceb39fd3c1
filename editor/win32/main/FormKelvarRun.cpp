// Finding the file manager's windows and running scripts: the menu commands Find TotalCmd
// and Run Script, the "/run" start, the host's command list, and the script library's
// notifications.
#include "common/NkStrings.h"
#include "common/ScriptError.h"
#include "common/win32/NkFiles_win.h"
#include "common/win32/NkFuncLib_win.h"
#include "common/NkInternalCommands.h"
#include "common/win32/NkIni.h"
#include "editor/EditorTexts.h"
#include "editor/HostUse.h"
#include "editor/win32/main/FormKelvar.h"

InternalCommandList InternalCommandTable;

namespace {

uint32_t HandleNumber(HWND window) { return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(window)); }

// Brings the file manager to the front before a run, restoring it when it is minimised.
void BringHostToFront(HWND host) {
  if (IsIconic(host)) ShowWindow(host, SW_RESTORE);
  SetForegroundWindow(host);
}

// The key that stops a run from anywhere, as Kelvar.ini names it; Pause when it names none.
HotKey StopKeyOf(const std::string& programFolder) {
  HotKey key;
  ParseHotKey(kDefaultStopKey, key);
  const TNkIni ini(programFolder + "Kelvar.ini");
  ParseHotKey(ini.ReadString("General", "StopKey", kDefaultStopKey), key);
  return key;
}

}  // namespace

void TFormKelvar::FindHost() {
  WndHandle = FindWindowA(kHostAppClass, kHostAppTitle);
  MsgHandle = FindWindowA(kHostMainClass, nullptr);
  InvalidateRect(StatusBar1, nullptr, TRUE);
  UpdateWindow(StatusBar1);
}

std::string TFormKelvar::RunText(const std::string& script) const {
  return MakeRunText(InternalCommandTable, HandleNumber(WndHandle), HandleNumber(MsgHandle),
                     Settings.CmdInterval, script);
}

// The host's own list has section headers, comments and blank lines; a line whose number
// does not read is skipped and reported once, and the start-up goes on.
void TFormKelvar::LoadInternalCommands() {
  const std::string fileName = options_.programFolder + "TOTALCMD.INC";
  if (!FileExists(fileName)) return;
  std::string text;
  if (const uint32_t error = ReadFileText(fileName, text, TextReading::UpToEndOfFileMark)) {
    ShowPlainBox("The command list \"" + fileName + "\" could not be read:\r\n" + SystemErrorText(error),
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
                 MF_BYCOMMAND | (!enabled && Library.CanStop() ? MF_ENABLED : MF_GRAYED));
  DrawMenuBar(window_);
}

// The run ends as after "Break": the completion message comes as usual. A request made
// before the runner thread has entered the run is kept by the library until that run ends.
// The library takes a stop only for a run that has begun; the runner thread may not have
// entered it yet, so the request is made once more a moment later while the run goes on.
// Asked again after the run's end (its completion message still on the way), the library
// ignores it.
void TFormKelvar::StopScript_Cmd() {
  if (!Library.Running()) return;
  stopAsked_ = true;
  Library.Stop();
  SetTimer(window_, kStopRepeatTimer, kStopRepeatMs, nullptr);
}

bool TFormKelvar::HostWindowsLive() const { return IsWindow(WndHandle) && IsWindow(MsgHandle); }

// The status panels follow the file manager as it starts and ends, and the next run gets the
// live handles: two window lookups on a slow timer cost next to nothing.
void TFormKelvar::OnHostWatchTimer() {
  if (HostWindowsLive()) return;  // the windows it has are there: nothing to look for
  if (FindWindowA(kHostAppClass, kHostAppTitle) != WndHandle ||
      FindWindowA(kHostMainClass, nullptr) != MsgHandle)
    FindHost();
}

void TFormKelvar::BeginRunIndicator(const std::string& scriptName) {
  stopAsked_ = false;
  runIndicator_.Show(window_, LoadIconA(GetModuleHandleA(nullptr), "MAINICON"), scriptName,
                     StopKeyOf(options_.programFolder));
}

void TFormKelvar::OnStopRepeatTimer() {
  KillTimer(window_, kStopRepeatTimer);
  Library.Stop();
}

void TFormKelvar::RunScript_Cmd() {
  if (!RunEnabled()) return;  // a run is in progress
  const std::string script = Code_Syn->Text();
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
      ShowPlainBox("Total Commander was not found.\r\n\r\nRun the script without it? Its commands to "
                   "Total Commander then go nowhere.",
                   "Run Script", MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES)
    return;
  if (!CheckBeforeRunAllows()) return;
  if (withHost) BringHostToFront(WndHandle);
  // The run reads the text as a run of the saved file (from "/run" or a button) reads it:
  // up to an end-of-file mark, which the checker warns about.
  if (!Library.StartScriptThread(RunText(script.substr(0, LengthBeforeEndOfFileMark(script))))) {
    ShowMessageBox("The script could not be started: no thread could be created.", "Run Script",
                   MB_ICONERROR);
    return;
  }
  SetRunEnabled(false);
  runScript_ = script;
  firstErrorLine_ = 0;
  BeginRunIndicator(ExtractFileName(DocumentName));
  SetStatusText(0, "Script Running...");
}

// "/run FILE": the program ends with the run, and tells how it went by its exit code. The
// script runs on the runner thread while this thread keeps the hidden window's messages
// flowing, so that the stop key, the icon's Stop and the library's reports reach it.
TFormKelvar::StartResult TFormKelvar::CommandLineRun(const std::string& fileName) {
  commandLineRun_ = true;
  Sleep(250);
  std::string script;
  if (const uint32_t error = ReadFileText(fileName, script, TextReading::UpToEndOfFileMark)) {
    ShowPlainBox("The script \"" + fileName + "\" could not be read (" + SystemErrorText(error) + ").",
                 "Run Script", MB_ICONERROR);
    SetExitCode(kRunExitUnreadable);
    return StartResult::Terminate;
  }
  if (!HostWindowsLive() && ScriptNeedsHost(script)) {
    ShowMessageBox("The window handles to Total Commander is invalid!", "Invalid Handles!", MB_ICONERROR);
    SetExitCode(kRunExitFailed);
    return StartResult::Terminate;
  }
  if (WndHandle) BringHostToFront(WndHandle);
  runFailures_ = 0;
  const std::string text = RunText(script);
  if (Library.StartScriptThread(text)) {
    BeginRunIndicator(ExtractFileName(fileName));
    MSG msg;
    while (Library.Running() && GetMessageA(&msg, nullptr, 0, 0) > 0) {
      TranslateMessage(&msg);
      DispatchMessageA(&msg);
    }
    runIndicator_.Hide();
  } else {
    Library.RunHere(text);  // no thread to be had: the run still happens, unstoppable
  }
  SetExitCode(runFailures_ > 0 ? kRunExitFailed : kRunExitDone);
  return StartResult::Terminate;
}

void TFormKelvar::SetExitCode(int code) {
  if (options_.exitCode) *options_.exitCode = code;
}

void TFormKelvar::OnScriptNotify(WPARAM wParam, LPARAM lParam) {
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
    Library.RunDone();
    runIndicator_.Hide();
    KillTimer(window_, kStopRepeatTimer);
    if (commandLineRun_) return;  // the window was never shown: the program just ends
    MessageBeep(MB_ICONASTERISK);
    SetRunEnabled(true);
    if (Settings.SetForeground) SetForegroundWindow(window_);
    if (firstErrorLine_ > 0) ShowErrorLine(firstErrorLine_);
    if (stopAsked_)
      SetStatusText(0, "Script Stopped");
    else if (firstErrorLine_ > 0)
      SetStatusText(0, "Script Error in Line " + std::to_string(firstErrorLine_));
    else
      SetStatusText(0, "Script Execution Done");
    stopAsked_ = false;
    firstErrorLine_ = 0;
    runScript_.clear();
  }
}

// The runner thread ended without the library's completion message (the library's thread
// was ended under it): the run is over all the same, and the user hears why.
void TFormKelvar::OnRunnerEnded(WPARAM runNumber) {
  if (!Library.RunnerEnded(runNumber)) return;
  runIndicator_.Hide();
  if (commandLineRun_) {
    SetExitCode(kRunExitFailed);
    return;
  }
  SetRunEnabled(true);
  firstErrorLine_ = 0;
  runScript_.clear();
  SetStatusText(0, "Script Ended Abnormally");
  ShowPlainBox(
      "The script's run ended abnormally: the script library stopped without finishing it.\r\n\r\n"
      "Unsaved changes to the script are kept; you can save them and run the script again.",
      "Run Script", MB_ICONERROR);
}

// Selects the line of a run's first error, unless the user has changed the script since the
// run began: then the line may be another one, and the caret stays where the user put it.
void TFormKelvar::ShowErrorLine(int line) {
  if (Code_Syn->Text() != runScript_) return;
  EditorModel& model = Code_Syn->Model();
  const int index = line - 1;
  if (index >= model.Buffer().LineCount()) return;
  model.SetSelection({index, 0}, {index, model.Buffer().LineLength(index)});
}
