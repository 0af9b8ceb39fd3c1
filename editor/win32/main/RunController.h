// The main window's runs of scripts: the host's windows and command list, the watch that
// follows the host starting and ending, the run in progress on its runner thread, the stop
// key and icon while it goes on, how it ended and the line of its first error, and the
// "/run" start with its exit code.
#pragma once

#include <windows.h>

#include <cstdint>
#include <functional>
#include <string>

#include "common/NkInternalCommands.h"
#include "editor/Settings.h"
#include "editor/win32/ScriptLibrary.h"
#include "editor/win32/main/RunIndicator.h"

class TCodeSyn;

// The exit codes of "Kelvar.exe /run FILE", for the authors of file manager buttons.
constexpr int kRunExitDone = 0;        // the run ended without a script error
constexpr int kRunExitFailed = 1;      // a script error, an invalid command, or no file manager
constexpr int kRunExitUnreadable = 2;  // the script could not be read

class RunController {
 public:
  // What the controller needs of the main window.
  struct Window {
    HWND handle = nullptr;
    HMENU menu = nullptr;
    WORD runCommand = 0;  // the menu items that take turns
    WORD stopCommand = 0;
    TCodeSyn* code = nullptr;
    std::function<void(int panel, const std::string& text)> setStatus;
    std::function<void()> hostChanged;  // the host's panels need painting
    std::function<bool()> allowRun;     // asked before a run from the menu starts
    std::function<std::string()> documentName;
    std::function<void()> runEnded;  // a run from the menu is over, whichever way
    std::function<void()> stopping;  // the user asked the run to stop (a paused one hears it)
  };

  RunController(ScriptLibrary& library, const EditorSettings& settings)
      : library_(library), settings_(settings) {}
  RunController(const RunController&) = delete;
  RunController& operator=(const RunController&) = delete;
  void Attach(Window window) { window_ = std::move(window); }

  // The host's internal commands, read once at start-up from TOTALCMD.INC beside the program.
  InternalCommandList InternalCommandTable;
  // The host's windows, looked up by FindHost and the watch; 0 until found.
  HWND WndHandle = nullptr;
  HWND MsgHandle = nullptr;

  // Whether Run Script can start a run: not while a run from the menu is going on.
  bool RunEnabled() const { return !library_.Running(); }

  void FindHost();
  // From now on the status panels follow the file manager as it starts and ends.
  void WatchHost();
  // The host's own list has section headers, comments and blank lines; a line whose number
  // does not read is skipped and reported once, and the start-up goes on.
  void LoadInternalCommands(const std::string& programFolder);
  // What a run or a check of `script` is given; with `scriptName` the run's error boxes name
  // the script.
  std::string RunText(const std::string& script, const std::string& scriptName = std::string()) const;

  // Run Script with the code editor's text, and Stop Script. `start`, when given, starts the
  // run instead of a plain runner thread (a debug run) and answers whether it could.
  void Run(const std::function<bool(const std::string& text)>& start = nullptr);
  void Stop();
  // WM_TIMER; other timers' ids are left alone.
  void OnTimer(UINT_PTR id);
  // The stop key and the icon's Stop; false for a message that is not theirs.
  bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam);
  // "/run FILE": runs the script and returns when the run is over, with the program's exit
  // code. The window is never shown.
  int RunFile(const std::string& fileName);

  // The library's notification and the end of a runner thread.
  void OnScriptNotify(WPARAM wParam, LPARAM lParam);
  void OnRunnerEnded(WPARAM runNumber);

 private:
  bool HostWindowsLive() const;
  void OnHostWatch();
  void BeginRunIndicator(const std::string& scriptName);
  void SetRunEnabled(bool enabled);
  void SetStatus(int panel, const std::string& text) const;
  void ShowErrorLine(int line);

  ScriptLibrary& library_;
  const EditorSettings& settings_;
  Window window_;
  RunIndicator indicator_;       // the stop key and the icon, while a run goes on
  bool stopAsked_ = false;       // the user asked the run in progress to stop
  bool commandLineRun_ = false;  // started with "/run": the window is never shown
  int runFailures_ = 0;          // script errors, invalid commands and a lost runner
  std::string runScript_;        // the script of the run from the menu, as it was at its start
  int32_t firstErrorLine_ = 0;   // the line of the run's first error box, 0 while there is none
};
