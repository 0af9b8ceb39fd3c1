// Stepping through a run: the breakpoints, the pause request, the step in progress, and the
// call to the host that says where the run stands and asks what to do next. The interpreter
// calls BeforeItem before each statement or block it carries out (never before a directive
// or an item a condition skips); a run without a debugger pays one test of a null pointer.
//
// Breakpoints and the pause request may be set from any thread; everything else belongs to
// the run's thread. One debugger serves the library's one run at a time.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "script/WorkingText.h"

class VariableList;

// Why the run stopped to ask: the numbers cross the library's boundary. RunEnd is no pause:
// the run is over, its variables can be listed once more, and the answer is not heeded.
enum class DebugReason : int32_t {
  Breakpoint = 0,
  Step = 1,
  PauseRequest = 2,
  Error = 3,
  DebugStatement = 4,
  RunEnd = 5
};
// What the host wants next: the numbers cross the library's boundary.
enum class DebugAction : int32_t { Continue = 0, StepInto = 1, StepOver = 2, StepOut = 3, Stop = 4 };

struct DebugStop {
  SourceLine place;   // the item's line, in its file and in the script
  int32_t depth = 0;  // blocks around the item: 0 for the script's own items
  DebugReason reason = DebugReason::Step;
  std::string message;  // the error's message (DebugReason::Error), else empty
};

class Debugger {
 public:
  using Callback = std::function<DebugAction(const DebugStop&)>;

  // Any thread. `file` is "" for the script itself, else an included file's name as its
  // "#include" writes it (matched without regard to case); `lines` are counted as a run
  // reports lines, after any "#line". Replaces that file's breakpoints.
  void SetBreakpoints(const std::string& file, std::vector<int32_t> lines);
  void ClearBreakpoints();
  // Asks the run in progress to stop before its next item (or inside a wait). A request made
  // while no debug run is in progress is kept for the next one's first item.
  void RequestPause() { pauseRequested_ = true; }
  bool PauseRequested() const { return pauseRequested_.load(std::memory_order_relaxed); }

  // The run's thread. A debug run begins: no step in progress unless `stepAtStart` (the run
  // pauses before its first item), the variables the listing reads.
  void Begin(Callback callback, bool stepAtStart, const VariableList* vars);
  void End();
  bool Active() const { return static_cast<bool>(callback_); }

  // Before a statement or block at `pos` of the working text, `depth` blocks deep. Throws
  // RunStopped when the host answers Stop.
  void BeforeItem(const WorkingText& text, size_t pos, size_t depth);
  // A pause in the middle of an item (a pause request during a wait, the "Debug" statement).
  // Throws RunStopped when the host answers Stop.
  void PauseInside(const WorkingText& text, size_t pos, size_t depth, DebugReason reason);
  // A script error at the item at `pos`, before its box shows. Answers false when the host
  // stopped the run (the box then stays away).
  bool AtError(const WorkingText& text, size_t pos, size_t depth, const std::string& message);

  // The run is over (however it ended): the host hears it while the variables still stand.
  void AtEnd();

  // The run's variables while it is paused (the host's callback lists them); null otherwise.
  const VariableList* PausedVariables() const { return paused_ ? vars_ : nullptr; }

 private:
  enum class StepMode { None, Into, Over, Out };
  struct FileBreakpoints {
    std::string key;             // the name folded to lower case; "" for the script
    std::vector<int32_t> lines;  // sorted
  };

  DebugAction Ask(DebugStop stop);
  void Follow(DebugAction action, size_t depth);
  bool StepDue(size_t depth) const;
  bool BreakpointCrossed(const SourceLine& place, bool again);
  void TakeBreakpoints();

  // Shared with other threads.
  std::mutex lock_;
  std::vector<FileBreakpoints> breakpoints_;
  std::atomic<uint32_t> breakpointsVersion_{1};
  std::atomic<bool> pauseRequested_{false};

  // The run's own.
  Callback callback_;
  const VariableList* vars_ = nullptr;
  bool paused_ = false;
  StepMode step_ = StepMode::None;
  size_t stepDepth_ = 0;
  std::vector<FileBreakpoints> active_;  // the run's copy of breakpoints_
  uint32_t activeVersion_ = 0;
  // The line of the last item run in each file of the working text (by file index); a
  // breakpoint is reached when an item arrives at or past it from a line before it.
  std::vector<int32_t> lastLine_;
  int32_t newFileLine_ = 0;  // the last line of a file not met yet
  size_t lastItem_ = 0;      // where the last item began in the working text
  bool firstItem_ = true;
  bool untracked_ = false;  // items ran while no breakpoint was looked for
};
