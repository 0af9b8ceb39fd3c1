// The interpreter: scans a script text left to right, carries out directives as it meets
// them, runs blocks by calling itself on the part of the text between braces, and dispatches
// each statement through the command table. Script errors end the innermost text being run.
//
// A run works on one text: the script without its comments, with included files spliced in
// where their directives stand. A block is a range of that text, never a copy, so a run's
// memory follows its text's size however its blocks nest.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "common/NkStrings.h"
#include "engine/Debugger.h"
#include "engine/Desktop.h"
#include "engine/LibraryState.h"
#include "engine/Limits.h"
#include "engine/StopRequest.h"
#include "engine/Values.h"
#include "engine/VariableList.h"
#include "script/WorkingText.h"

enum class StatementOutcome { Continue, Stop };

enum class LoopKind { Count, While, WhileN };

// "ExitLoop" and "ContinueLoop" leave their round by this, to the innermost loop running; it
// is no script error and passes every block on its way.
struct LoopJump {
  enum Kind { None, Exit, Continue };
  Kind kind;
};

class Interpreter {
 public:
  // hostWindow points at the host's window field of the library's record, read when a
  // command needs it (the host may write it at any time before a run).
  Interpreter(LibraryState& state, Desktop& desktop, VariableList& vars, const uintptr_t* hostWindow);

  // Runs a whole script.
  int ExecuteText(const std::string& text);
  StatementOutcome ExecuteStatement(std::string_view word, std::string_view paramText);

  LibraryState& State() { return state_; }
  Desktop& Platform() { return desktop_; }
  Values& Vals() { return values_; }
  VariableList& Vars() { return vars_; }
  WindowHandle HostWindow() const { return hostWindow_ ? static_cast<WindowHandle>(*hostWindow_) : 0; }
  // Long work polls this; it throws RunStopped once the host asked the run to stop.
  const StopPoll& Stop() const { return stop_; }

  // Shows a box the way every report of the library is shown (no owner window), its text as
  // it stands.
  int ShowMessageBox(const std::string& text, const std::string& caption, int32_t flags);
  // The same for a text the script gave ("MsgBox", the debug views): a backslash followed by
  // n becomes a line break.
  int ShowScriptBox(const std::string& text, const std::string& caption, int32_t flags);
  // The same for a text that may be taller than the screen.
  int ShowLongScriptBox(const std::string& text, const std::string& caption, int32_t flags);
  // An error box of the run: the text with the line of the item being carried out, which the
  // host also learns from a notification.
  void ReportError(const std::string& text, const std::string& caption);

  // A loop statement announces its loop: the scan repeats the next statement or block.
  // `firstTest`: whether the first round of a "While" or "WhileN" runs.
  void AnnounceLoop(LoopKind kind, int32_t count, const ItemList& params, bool firstTest = false);
  // "ExitLoop" and "ContinueLoop": the statement ends (with its pause), then its round. Outside
  // a loop, the script error that names `command`.
  void LeaveRound(LoopJump::Kind kind, const char* command);

  // Splits a parameter text into the parameter list, keeping an existing path whole.
  ItemList SplitParams(std::string_view paramText);

  // Told the place of each statement that ran to its end without an error (tests that
  // compare runs with checks, a debugger). Costs nothing while unset.
  void SetStatementWatcher(std::function<void(const SourceLine&)> watcher) { watcher_ = std::move(watcher); }

  // A debug run: the debugger is asked before each item and at each error. Set before
  // ExecuteText; lines are then counted from an index, so asking for one stays cheap.
  void SetDebugger(Debugger* debugger);
  // Pauses the debug run in the middle of the item being carried out; false when this is no
  // debug run.
  bool PauseInside(DebugReason reason);
  // Waits as "Sleep" and the command interval wait; a debug run's pause request is heard
  // during the wait as well.
  void Wait(uint32_t milliseconds);

 private:
  // Runs the range [begin, end) of the working text as one text; `script`, for the whole run
  // only, is the text the working text is made from. Answers where the range ends now (the
  // directives inside it may have spliced in text).
  size_t RunText(size_t begin, size_t end, const std::string* script, bool addResultLine = true);
  void RunItems(size_t begin);
  // Runs the announced loop on the item at or after `pos` of the text at `level`; answers
  // where the scan goes on after the item.
  size_t RunLoop(size_t level, size_t pos);
  void Pause();
  size_t CarryOutDirective(size_t pos, size_t end);
  std::string_view TextOfLevel(size_t level) const {
    return std::string_view(text_.Text()).substr(0, ends_[level]);
  }

  LibraryState& state_;
  Desktop& desktop_;
  VariableList& vars_;
  Values values_;
  const uintptr_t* hostWindow_;
  StopPoll stop_;
  int inclusions_ = 0;
  WorkingText text_;
  std::function<void(const SourceLine&)> watcher_;
  Debugger* debugger_ = nullptr;
  std::string scriptName_;  // what error boxes call the script itself; "": nothing
  size_t itemPos_ = 0;      // the item being carried out, for the line an error names
  // Where each text being run ends in the working text, the innermost last; a splice moves
  // them all, since every text being run holds the directive that made it.
  std::vector<size_t> ends_;
  // The loop a loop statement announced, until the scan takes it up.
  struct AnnouncedLoop {
    bool announced = false;
    LoopKind kind = LoopKind::Count;
    int32_t count = 0;
    ItemList params;         // the condition of "While" and "WhileN"
    bool firstTest = false;  // theirs before the first round, made by the statement itself
    size_t at = 0;           // the loop statement, for the line an error in its condition names
  };
  AnnouncedLoop announced_;
  bool LoopGoesOn(AnnouncedLoop& loop, int64_t round);
  int activeLoops_ = 0;
  LoopJump::Kind jump_ = LoopJump::None;
};
