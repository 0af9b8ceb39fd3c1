#include "engine/Interpreter.h"

#include <new>

#include "common/NkMessageBox.h"
#include "common/ScriptError.h"
#include "engine/CommandTable.h"
#include "engine/Preprocessor.h"
#include "engine/Scanner.h"

namespace {

// RunDepth counts the texts being run, whichever way each one ends.
class DepthGuard {
 public:
  explicit DepthGuard(std::atomic<int32_t>& depth) : depth_(depth) { ++depth_; }
  ~DepthGuard() { --depth_; }
  DepthGuard(const DepthGuard&) = delete;
  DepthGuard& operator=(const DepthGuard&) = delete;

 private:
  std::atomic<int32_t>& depth_;
};

}  // namespace

Interpreter::Interpreter(LibraryState& state, Desktop& desktop, VariableList& vars,
                         const uintptr_t* hostWindow)
    : state_(state),
      desktop_(desktop),
      vars_(vars),
      values_(vars, desktop.DecimalSeparator()),
      hostWindow_(hostWindow) {}

int Interpreter::ShowMessageBox(const std::string& text, const std::string& caption, int32_t flags) {
  PreparedBox box = PrepareMessageBox(text, flags);
  return desktop_.ShowBox(box.text, caption, box.flags);
}

ItemList Interpreter::SplitParams(std::string_view paramText) {
  return SplitParameters(paramText, [this](const std::string& name) {
    return desktop_.FileExists(name) || desktop_.DirectoryExists(name);
  });
}

int Interpreter::ExecuteText(const std::string& text) {
  DepthGuard depth(state_.RunDepth);
  state_.KeepRunning = !state_.StopRequested;
  state_.SkipCount = 0;
  try {
    std::string working = StripComments(text);
    vars_.Append("Result=0");
    RunItems(working);
  } catch (const ScriptError& error) {
    ShowMessageBox(error.what(), "Script Error!", kMbIconError);
  } catch (const std::bad_alloc&) {
    ShowMessageBox("Out of memory: the script is too large.", "Script Error!", kMbIconError);
  } catch (const std::exception& error) {
    ShowMessageBox(error.what(), "Script Error!", kMbIconError);
  }
  return 0;
}

// The scan loop, over the items the scanner finds.
void Interpreter::RunItems(std::string& text) {
  size_t pos = FirstItemPosition(text);
  while (state_.KeepRunning) {
    const ScanItem item = ScanItemAt(text, pos);
    if (item.kind == ScanKind::End) break;
    if (item.kind == ScanKind::Directive) {
      pos = CarryOutDirective(text, pos) + 1;
    } else if (state_.SkipCount > 0) {
      --state_.SkipCount;
      pos = item.Next();
    } else if (item.kind == ScanKind::Block) {
      ExecuteText(text.substr(item.InnerBegin(), item.InnerEnd() - item.InnerBegin()));
      pos = item.Next();
    } else {
      const std::string_view all(text);
      const std::string_view word = all.substr(item.begin, item.wordEnd - item.begin);
      const std::string_view params = all.substr(item.paramBegin, item.paramEnd - item.paramBegin);
      if (ExecuteStatement(word, params) == StatementOutcome::Stop) return;
      pos = item.Next();
    }
    pos = NextItemPosition(text, pos);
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
  } else if (!word.empty()) {
    ShowMessageBox(
        "The command specified is invalid!\r\nScript execution has been stopped.\r\n\r\n\"" + word + "\"",
        "Invalid Command!", kMbIconError);
    state_.KeepRunning = false;
    outcome = StatementOutcome::Stop;
  }
  Pause();
  return outcome;
}

void Interpreter::Pause() {
  const int32_t interval = values_.IntParam(vars_.Get("CmdInterval"));
  if (interval < 0) throw Errors::Range();
  if (interval > 0) desktop_.Sleep(static_cast<uint32_t>(interval));
}

size_t Interpreter::CarryOutDirective(std::string& text, size_t pos) {
  size_t end = text.find_first_of("\r\n", pos);
  if (end == std::string::npos) end = text.size();
  Directive directive =
      ParseDirective(std::string_view(text).substr(pos, end - pos), [this](const std::string& name) {
        return desktop_.FileExists(name) || desktop_.DirectoryExists(name);
      });
  if (directive.kind == Directive::Define) {
    vars_.Set(directive.name, directive.value);
  } else if (directive.kind == Directive::Include) {
    const std::string fullName = desktop_.ProgramFolder() + directive.name;
    if (!desktop_.FileExists(fullName))
      throw ScriptError("Could not include file, it was not found:\r\n\"" + fullName + "\"");
    if (++inclusions_ > kMaxInclusions)
      throw ScriptError("Too many included files: more than " + std::to_string(kMaxInclusions) +
                        " inclusions in one run.\r\nA file probably includes itself.\r\n\"" + fullName +
                        "\"");
    text.insert(end, "\r\n" + StripComments(desktop_.LoadTextFile(fullName)));
  }
  return end;
}
