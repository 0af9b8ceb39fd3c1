#include "engine/Debugger.h"

#include <algorithm>
#include <climits>
#include <utility>

#include "common/NkStrings.h"
#include "script/StopPoll.h"

namespace {

// Lines not yet known after the breakpoints changed: the next item in the file counts as
// arriving from the line before its own.
constexpr int32_t kLineUnknown = INT32_MIN;

std::string FileKey(const std::string& name) { return LowerAscii(name); }

}  // namespace

void Debugger::SetBreakpoints(const std::string& file, std::vector<int32_t> lines) {
  std::sort(lines.begin(), lines.end());
  lines.erase(std::unique(lines.begin(), lines.end()), lines.end());
  const std::string key = FileKey(file);
  std::lock_guard<std::mutex> guard(lock_);
  auto it = std::find_if(breakpoints_.begin(), breakpoints_.end(),
                         [&](const FileBreakpoints& entry) { return entry.key == key; });
  if (it == breakpoints_.end()) {
    if (!lines.empty()) breakpoints_.push_back({key, std::move(lines)});
  } else if (lines.empty()) {
    breakpoints_.erase(it);
  } else {
    it->lines = std::move(lines);
  }
  ++breakpointsVersion_;
}

void Debugger::ClearBreakpoints() {
  std::lock_guard<std::mutex> guard(lock_);
  breakpoints_.clear();
  ++breakpointsVersion_;
}

void Debugger::Begin(Callback callback, bool stepAtStart, const VariableList* vars) {
  callback_ = std::move(callback);
  vars_ = vars;
  paused_ = false;
  step_ = stepAtStart ? StepMode::Into : StepMode::None;
  stepDepth_ = 0;
  lastLine_.clear();
  lastItem_ = 0;
  firstItem_ = true;
  newFileLine_ = 0;
  untracked_ = false;
  activeVersion_ = 0;  // take the breakpoints afresh at the first item
  active_.clear();
}

void Debugger::End() {
  callback_ = nullptr;
  vars_ = nullptr;
  paused_ = false;
  step_ = StepMode::None;
  pauseRequested_ = false;
  lastLine_.clear();
  active_.clear();
}

void Debugger::TakeBreakpoints() {
  std::lock_guard<std::mutex> guard(lock_);
  active_ = breakpoints_;
  activeVersion_ = breakpointsVersion_;
}

bool Debugger::StepDue(size_t depth) const {
  switch (step_) {
    case StepMode::Into:
      return true;
    case StepMode::Over:
      return depth <= stepDepth_;
    case StepMode::Out:
      return depth < stepDepth_;
    case StepMode::None:
      break;
  }
  return false;
}

bool Debugger::BreakpointCrossed(const SourceLine& place, bool again) {
  if (place.fileIndex >= lastLine_.size()) lastLine_.resize(place.fileIndex + 1, newFileLine_);
  int32_t& last = lastLine_[place.fileIndex];
  const int32_t line = place.line;
  // Forward from the last line: every breakpoint passed over counts (one on a line without a
  // statement is reached at the next statement). Back (a loop's next round) or after the
  // breakpoints changed: only one on the item's own line.
  const int32_t from = (last == kLineUnknown || line <= last || again) ? line - 1 : last;
  // A second item of one line: its first item stopped already, or passed it. An item run
  // again (a loop's next round) stops once more, on a line of its own or not.
  const bool sameLine = line == last && !again;
  last = line;
  if (sameLine) return false;
  const std::string key = place.fileIndex == 0 ? std::string() : FileKey(place.file);
  for (const FileBreakpoints& entry : active_) {
    if (entry.key != key) continue;
    auto it = std::upper_bound(entry.lines.begin(), entry.lines.end(), from);
    return it != entry.lines.end() && *it <= line;
  }
  return false;
}

void Debugger::BeforeItem(const WorkingText& text, size_t pos, size_t depth) {
  // The working text only grows after the item being run, so a run that goes forward meets
  // its items at growing offsets; one at or before the last went back to run it again.
  const bool again = !firstItem_ && pos <= lastItem_;
  firstItem_ = false;
  lastItem_ = pos;
  if (activeVersion_ != breakpointsVersion_.load(std::memory_order_relaxed)) {
    TakeBreakpoints();
    // Lines went untracked while there was no breakpoint to look for.
    if (untracked_) {
      std::fill(lastLine_.begin(), lastLine_.end(), kLineUnknown);
      newFileLine_ = kLineUnknown;
      untracked_ = false;
    }
  }
  DebugReason reason = DebugReason::Step;
  bool due = StepDue(depth);
  if (pauseRequested_.load(std::memory_order_relaxed)) {
    reason = DebugReason::PauseRequest;
    due = true;
  }
  if (active_.empty()) {
    untracked_ = true;
    if (!due) return;  // nothing to look for: no line needed
  }
  DebugStop stop;
  stop.place = text.Locate(pos);
  stop.depth = static_cast<int32_t>(depth);
  const bool crossed = !active_.empty() && BreakpointCrossed(stop.place, again);
  if (!due && !crossed) return;
  stop.reason = crossed && reason != DebugReason::PauseRequest ? DebugReason::Breakpoint : reason;
  Follow(Ask(std::move(stop)), depth);
}

void Debugger::PauseInside(const WorkingText& text, size_t pos, size_t depth, DebugReason reason) {
  DebugStop stop;
  stop.place = text.Locate(pos);
  stop.depth = static_cast<int32_t>(depth);
  stop.reason = reason;
  Follow(Ask(std::move(stop)), depth);
}

bool Debugger::AtError(const WorkingText& text, size_t pos, size_t depth, const std::string& message) {
  DebugStop stop;
  stop.place = text.Locate(pos);
  stop.depth = static_cast<int32_t>(depth);
  stop.reason = DebugReason::Error;
  stop.message = message;
  const DebugAction action = Ask(std::move(stop));
  if (action == DebugAction::Stop) {
    step_ = StepMode::None;
    return false;
  }
  Follow(action, depth);
  return true;
}

void Debugger::AtEnd() {
  if (!callback_) return;
  DebugStop stop;
  stop.place.line = stop.place.scriptLine = 0;
  stop.reason = DebugReason::RunEnd;
  paused_ = true;
  try {
    callback_(stop);
  } catch (...) {
  }
  paused_ = false;
}

DebugAction Debugger::Ask(DebugStop stop) {
  pauseRequested_ = false;
  if (!callback_) return DebugAction::Continue;
  // The line the pause stands at is the last one run in its file, whatever made it pause.
  if (!active_.empty()) {
    if (stop.place.fileIndex >= lastLine_.size()) lastLine_.resize(stop.place.fileIndex + 1, newFileLine_);
    lastLine_[stop.place.fileIndex] = stop.place.line;
  }
  paused_ = true;
  DebugAction action = DebugAction::Stop;
  try {
    action = callback_(stop);
  } catch (...) {
    // The host's failure ends the run rather than letting it go on unwatched.
  }
  paused_ = false;
  return action;
}

void Debugger::Follow(DebugAction action, size_t depth) {
  stepDepth_ = depth;
  switch (action) {
    case DebugAction::StepInto:
      step_ = StepMode::Into;
      break;
    case DebugAction::StepOver:
      step_ = StepMode::Over;
      break;
    case DebugAction::StepOut:
      step_ = StepMode::Out;
      break;
    case DebugAction::Stop:
      step_ = StepMode::None;
      throw RunStopped();
    case DebugAction::Continue:
    default:
      step_ = StepMode::None;
      break;
  }
}
