#include "engine/Interpreter.h"

#include <new>

#include "common/NkMessageBox.h"
#include "common/NkScriptProtocol.h"
#include "common/NkScriptError.h"
#include "engine/CommandTable.h"
#include "engine/ErrorTexts.h"
#include "engine/Hints.h"
#include "script/Directive.h"
#include "script/Scanner.h"

namespace {

// A debug run waits in slices of this many milliseconds, so that a pause request is heard
// within one.
constexpr uint32_t kDebugWaitSlice = 50;

// RunDepth counts the texts being run, whichever way each one ends; the interpreter's own
// list of their ends follows it.
class TextGuard {
 public:
  TextGuard(std::atomic<int32_t>& depth, std::vector<size_t>& ends, size_t end) : depth_(depth), ends_(ends) {
    ends_.push_back(end);
    ++depth_;
  }
  ~TextGuard() {
    --depth_;
    ends_.pop_back();
  }
  TextGuard(const TextGuard&) = delete;
  TextGuard& operator=(const TextGuard&) = delete;

 private:
  std::atomic<int32_t>& depth_;
  std::vector<size_t>& ends_;
};

// A running loop: counted while it runs, its LoopIndex given back to the loop around it (or
// to what the name held before) when it ends, however it ends.
class LoopScope {
 public:
  LoopScope(int& activeLoops, VariableList& vars) : activeLoops_(activeLoops), vars_(vars) {
    if (const auto value = vars_.Find(kLoopIndex)) {
      saved_.assign(value->data(), value->size());
      hadValue_ = true;
    }
    ++activeLoops_;
  }
  ~LoopScope() {
    --activeLoops_;
    if (hadValue_) vars_.Set(kLoopIndex, saved_);
  }
  LoopScope(const LoopScope&) = delete;
  LoopScope& operator=(const LoopScope&) = delete;

  static constexpr const char* kLoopIndex = "LoopIndex";

 private:
  int& activeLoops_;
  VariableList& vars_;
  std::string saved_;
  bool hadValue_ = false;
};

}  // namespace

Interpreter::Interpreter(LibraryState& state, Desktop& desktop, VariableList& vars,
                         const uintptr_t* hostWindow)
    : state_(state),
      desktop_(desktop),
      vars_(vars),
      values_(vars, desktop.DecimalSeparator()),
      hostWindow_(hostWindow),
      stop_(&state.StopRequested) {
  values_.SetStopPoll(stop_);
}

int Interpreter::ShowMessageBox(const std::string& text, const std::string& caption, int32_t flags) {
  PreparedBox box = PrepareMessageBox(text, flags, BoxText::Composed);
  return desktop_.ShowBox(box.text, caption, box.flags);
}

int Interpreter::ShowScriptBox(const std::string& text, const std::string& caption, int32_t flags) {
  PreparedBox box = PrepareMessageBox(text, flags, BoxText::FromScript);
  return desktop_.ShowBox(box.text, caption, box.flags);
}

int Interpreter::ShowLongScriptBox(const std::string& text, const std::string& caption, int32_t flags) {
  PreparedBox box = PrepareMessageBox(text, flags, BoxText::FromScript);
  return desktop_.ShowLongBox(box.text, caption, box.flags);
}

ItemList Interpreter::SplitParams(std::string_view paramText) {
  return SplitParameters(paramText, [this](const std::string& name) {
    return desktop_.FileExists(name) || desktop_.DirectoryExists(name);
  });
}

void Interpreter::ReportError(const std::string& text, const std::string& caption) {
  std::string located = text;
  if (!ends_.empty())
    located += StatementHints(TextOfLevel(ends_.size() - 1), itemPos_,
                              [this](size_t at) { return text_.Locate(at); });
  if (debugger_ && !debugger_->AtError(text_, itemPos_, ends_.empty() ? 0 : ends_.size() - 1, located)) {
    state_.KeepRunning = false;  // stopped while paused at the error: no box
    return;
  }
  const SourceLine place = text_.Locate(itemPos_);
  desktop_.PostWindowMessage(HostWindow(), WM_SCRIPT_NOTIFY, kNotifyScriptError, place.scriptLine);
  located += "\r\n\r\nLine " + std::to_string(place.line);
  const std::string& file = place.file.empty() ? scriptName_ : place.file;
  if (!file.empty()) located += " of " + file;
  ShowMessageBox(located, caption, kMbIconError);
}

int Interpreter::ExecuteText(const std::string& text) {
  text_.Start({});
  ends_.clear();
  scriptName_.clear();
  itemPos_ = 0;
  inclusions_ = 0;
  announced_ = AnnouncedLoop();
  activeLoops_ = 0;
  jump_ = LoopJump::None;
  RunText(0, 0, &text);
  return 0;
}

size_t Interpreter::RunText(size_t begin, size_t end, const std::string* script, bool addResultLine) {
  TextGuard guard(state_.RunDepth, ends_, end);
  state_.KeepRunning = !state_.StopRequested;
  state_.SkipCount = 0;
  try {
    // The whole script is no block; each running loop counts as one.
    if (ends_.size() - 1 + static_cast<size_t>(activeLoops_) > static_cast<size_t>(kMaxBlockDepth))
      throw ScriptError(ErrorTexts::BlocksTooDeep());
    if (script) {
      if (script->size() > kMaxWorkingText) throw ScriptError(ErrorTexts::ScriptTooLarge());
      text_.Start(*script, stop_);
      ends_.back() = text_.Text().size();
    }
    // A loop's later rounds add no line: a run's variables stay as many however long it loops.
    if (addResultLine) vars_.Append("Result=0");
    RunItems(begin);
  } catch (const RunStopped&) {
    state_.KeepRunning = false;
  } catch (const ScriptError& error) {
    ReportError(error.what(), "Script Error!");
  } catch (const std::bad_alloc&) {
    ReportError("Out of memory: the script is too large.", "Script Error!");
  } catch (const std::exception& error) {
    ReportError(error.what(), "Script Error!");
  }
  return ends_.back();
}

// The scan loop, over the items the scanner finds in this level's range.
void Interpreter::RunItems(size_t begin) {
  const size_t level = ends_.size() - 1;
  size_t pos = NextItemPosition(TextOfLevel(level), begin);
  while (state_.KeepRunning) {
    const std::string_view text = TextOfLevel(level);
    const ScanItem item = ScanItemAt(text, pos);
    if (item.kind == ScanKind::End) break;
    itemPos_ = item.begin;
    if (debugger_ && item.kind != ScanKind::Directive && state_.SkipCount == 0)
      debugger_->BeforeItem(text_, item.begin, level);
    if (item.kind == ScanKind::Directive) {
      pos = CarryOutDirective(pos, item.end) + 1;
    } else if (state_.SkipCount > 0) {
      --state_.SkipCount;
      pos = item.Next();
    } else if (item.kind == ScanKind::Block) {
      pos = RunText(item.InnerBegin(), item.InnerEnd(), nullptr) + 1;
    } else {
      const std::string_view word = text.substr(item.begin, item.wordEnd - item.begin);
      const std::string_view params = text.substr(item.paramBegin, item.paramEnd - item.paramBegin);
      if (ExecuteStatement(word, params) == StatementOutcome::Stop) return;
      if (watcher_) watcher_(text_.Locate(item.begin));
      pos = item.Next();
      if (announced_.announced) pos = RunLoop(level, pos);
    }
    pos = NextItemPosition(TextOfLevel(level), pos);
  }
}

StatementOutcome Interpreter::ExecuteStatement(std::string_view rawWord, std::string_view rawParams) {
  const std::string word = TrimBlanks(rawWord);
  ItemList params = SplitParams(rawParams);

  StatementOutcome outcome = StatementOutcome::Continue;
  const CommandEntry* match = nullptr;
  for (const CommandEntry* entry = CommandTableBegin(); entry != CommandTableEnd(); ++entry) {
    if (MatchCommand(*entry, word, params.size())) {
      match = entry;
      break;
    }
  }
  if (match) {
    CommandCall call{*this, params, word};
    match->handler(call);
    if (!call.pause) return outcome;
    if (jump_ != LoopJump::None) {
      const LoopJump jump{jump_};
      jump_ = LoopJump::None;
      Pause();
      if (watcher_) watcher_(text_.Locate(itemPos_));
      throw jump;
    }
  } else if (!word.empty()) {
    ReportError(ErrorTexts::InvalidCommand(word) + CommandNameHint(word), "Invalid Command!");
    state_.KeepRunning = false;
    outcome = StatementOutcome::Stop;
  }
  Pause();
  return outcome;
}

void Interpreter::AnnounceLoop(LoopKind kind, int32_t count, const ItemList& params, bool firstTest) {
  announced_.announced = true;
  announced_.firstTest = firstTest;
  announced_.kind = kind;
  announced_.count = count;
  announced_.params = params;
  announced_.at = itemPos_;
}

void Interpreter::LeaveRound(LoopJump::Kind kind, const char* command) {
  if (activeLoops_ == 0) throw ScriptError(ErrorTexts::OutsideLoop(command));
  jump_ = kind;
}

bool Interpreter::LoopGoesOn(AnnouncedLoop& loop, int64_t round) {
  switch (loop.kind) {
    case LoopKind::Count:
      return round <= loop.count;
    case LoopKind::While:
      if (round == 1) return loop.firstTest;
      itemPos_ = loop.at;
      return ResultMatchesAny(*this, loop.params);
    case LoopKind::WhileN:
      if (round == 1) return loop.firstTest;
      itemPos_ = loop.at;
      return !ResultEquals(*this, loop.params);
  }
  return false;
}

size_t Interpreter::RunLoop(size_t level, size_t pos) {
  AnnouncedLoop loop = std::move(announced_);
  announced_ = AnnouncedLoop();
  if (ends_.size() - 1 + static_cast<size_t>(activeLoops_) >= static_cast<size_t>(kMaxBlockDepth))
    throw ScriptError(ErrorTexts::BlocksTooDeep());
  // Directives between the loop statement and its item are carried out once, as they come.
  pos = NextItemPosition(TextOfLevel(level), pos);
  ScanItem item = ScanItemAt(TextOfLevel(level), pos);
  while (item.kind == ScanKind::Directive) {
    itemPos_ = item.begin;
    pos = NextItemPosition(TextOfLevel(level), CarryOutDirective(pos, item.end) + 1);
    item = ScanItemAt(TextOfLevel(level), pos);
  }
  if (item.kind == ScanKind::End) return pos;

  const LoopScope scope(activeLoops_, vars_);
  for (int64_t round = 1;; ++round) {
    stop_();
    if (!LoopGoesOn(loop, round)) break;
    vars_.Set(LoopScope::kLoopIndex, std::to_string(round));
    itemPos_ = item.begin;
    const size_t sizeBefore = text_.Text().size();
    LoopJump::Kind jumped = LoopJump::None;
    try {
      if (item.kind == ScanKind::Block) {
        RunText(item.InnerBegin(), item.InnerEnd(), nullptr, round == 1);
      } else {
        // A debug run stops at the repeated statement in each round, one level inside the
        // loop; a block's statements are asked for by its own scan.
        if (debugger_) debugger_->BeforeItem(text_, item.begin, level + 1);
        const std::string_view text = TextOfLevel(level);
        const std::string_view word = text.substr(item.begin, item.wordEnd - item.begin);
        const std::string_view params = text.substr(item.paramBegin, item.paramEnd - item.paramBegin);
        if (ExecuteStatement(word, params) == StatementOutcome::Stop) return item.Next();
        if (watcher_) watcher_(text_.Locate(item.begin));
      }
    } catch (const LoopJump& jump) {
      jumped = jump.kind;
    }
    // Files included during the round lie inside the block, which now ends that much later
    // (also when a jump left it before its end was known).
    item.end += text_.Text().size() - sizeBefore;
    if (jumped == LoopJump::Exit) break;
    // A loop statement as the item has nothing to repeat, and a condition there nothing to
    // skip: each round starts afresh.
    announced_ = AnnouncedLoop();
    state_.SkipCount = 0;
    if (!state_.KeepRunning) break;
  }
  announced_ = AnnouncedLoop();
  state_.SkipCount = 0;
  return item.Next();
}

void Interpreter::Pause() {
  const int32_t interval = values_.IntParam(vars_.Get("CmdInterval"));
  if (interval < 0) throw Errors::Range();
  if (interval > 0) Wait(static_cast<uint32_t>(interval));
}

void Interpreter::SetDebugger(Debugger* debugger) {
  debugger_ = debugger;
  text_ = WorkingText(debugger ? LineCounting::Indexed : LineCounting::Lazy);
}

bool Interpreter::PauseInside(DebugReason reason) {
  if (!debugger_) return false;
  debugger_->PauseInside(text_, itemPos_, ends_.empty() ? 0 : ends_.size() - 1, reason);
  return true;
}

void Interpreter::Wait(uint32_t milliseconds) {
  if (!debugger_) {
    desktop_.Sleep(milliseconds);
    return;
  }
  // In slices, so that a pause request is heard within one; the pause stands inside the
  // wait, and the rest of it follows when the run goes on.
  while (milliseconds > 0) {
    const uint32_t slice = milliseconds < kDebugWaitSlice ? milliseconds : kDebugWaitSlice;
    desktop_.Sleep(slice);
    milliseconds -= slice;
    if (stop_.Requested()) return;
    if (debugger_->PauseRequested()) PauseInside(DebugReason::PauseRequest);
  }
}

// `end` is the directive's line break, or the end of the text being run.
size_t Interpreter::CarryOutDirective(size_t pos, size_t end) {
  Directive directive =
      ParseDirective(std::string_view(text_.Text()).substr(pos, end - pos), [this](const std::string& name) {
        return desktop_.FileExists(name) || desktop_.DirectoryExists(name);
      });
  if (directive.kind == Directive::Define) {
    vars_.Set(directive.name, directive.value);
  } else if (directive.kind == Directive::Line) {
    text_.Renumber(pos, directive.line);
    // A name given to the script itself; an included file is named by its "#include".
    if (!directive.name.empty() && text_.FileAt(pos) == 0) scriptName_ = directive.name;
  } else if (directive.kind == Directive::Include) {
    const std::string fullName = desktop_.ProgramFolder() + directive.name;
    if (!desktop_.FileExists(fullName)) throw ScriptError(ErrorTexts::IncludeNotFound(fullName));
    if (++inclusions_ > kMaxInclusions) throw ScriptError(ErrorTexts::TooManyInclusions(fullName));
    const std::string loaded = desktop_.LoadTextFile(fullName);
    stop_();
    const size_t length = text_.Splice(end, loaded, directive.name, pos, kMaxWorkingText, stop_);
    stop_();
    if (length == 0) throw ScriptError(ErrorTexts::TooLargeWithIncludes(fullName));
    for (size_t& textEnd : ends_) textEnd += length;
    // The file is in the text now: a loop that comes here again runs it, and splices no copy.
    text_.Blank(pos, end);
  }
  return end;
}
