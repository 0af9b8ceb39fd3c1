#include "engine/Checker.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <iterator>
#include <unordered_map>
#include <unordered_set>

#include "common/NkStrings.h"
#include "common/NkScriptError.h"
#include "engine/CheckSource.h"
#include "engine/CommandTable.h"
#include "engine/Limits.h"
#include "engine/Preprocessor.h"
#include "engine/Scanner.h"
#include "engine/Values.h"
#include "engine/VariableList.h"

namespace {

// What a variable set while running holds as far as the checker knows: its kind, not its value.
constexpr const char* kSomeInteger = "0";
constexpr const char* kSomeText = "\"\"";

// A run's message on one line: each line break becomes ": ", or a space after a colon.
std::string OneLine(std::string_view message) {
  std::string line;
  for (size_t i = 0; i < message.size(); ++i) {
    if (message[i] != '\r' && message[i] != '\n') {
      line.push_back(message[i]);
      continue;
    }
    while (i + 1 < message.size() && (message[i + 1] == '\r' || message[i + 1] == '\n')) ++i;
    line += !line.empty() && line.back() == ':' ? " " : ": ";
  }
  return line;
}

bool HasOddQuotes(std::string_view text) { return std::count(text.begin(), text.end(), '"') % 2 != 0; }

// Words the user wrote, on one line: every run of blanks becomes one space.
std::string Flattened(std::string_view text) {
  std::string flat;
  for (char c : text) {
    if (!IsBlank(c))
      flat.push_back(c);
    else if (!flat.empty() && flat.back() != ' ')
      flat.push_back(' ');
  }
  return flat;
}

class Checker {
 public:
  Checker(Desktop& desktop, const std::string& text)
      : desktop_(desktop), source_(text), values_(vars_, desktop.DecimalSeparator()) {
    isPath_ = [this](const std::string& name) {
      return desktop_.FileExists(name) || desktop_.DirectoryExists(name);
    };
  }

  // The place of the text's end, where an end-of-file mark cut it.
  SourcePlace EndPlace() const { return source_.PlaceOf(source_.Text().size()); }

  std::vector<ScriptFinding> Run() {
    vars_.Append("Result=0");
    size_t end = source_.Text().size();
    CheckRange(0, end, 0);
    for (const CheckSource::OpenComment& comment : source_.OpenComments())
      Report(comment.work, comment.place, CheckSeverity::Warning,
             "The comment \"/*\" is never closed: it runs to the end of the text");
    std::stable_sort(found_.begin(), found_.end(),
                     [](const Found& a, const Found& b) { return a.offset < b.offset; });
    std::vector<ScriptFinding> findings;
    for (const Found& f : found_) {
      // The host's preamble ends at the first "#line": what is legal there is its own business.
      if (f.finding.severity == CheckSeverity::Warning && f.offset < hostEnd_) continue;
      findings.push_back(f.finding);
    }
    return findings;
  }

 private:
  struct Found {
    size_t offset;
    ScriptFinding finding;
  };
  struct Definition {
    std::string value;
    size_t offset;
  };

  std::string_view View(size_t end) const { return std::string_view(source_.Text()).substr(0, end); }

  void Report(size_t offset, CheckSeverity severity, const std::string& message) {
    Report(offset, source_.PlaceOf(offset), severity, message);
  }
  void Report(size_t offset, SourcePlace place, CheckSeverity severity, const std::string& message) {
    found_.push_back({offset, {place.line, source_.FileName(place.file), severity, message}});
  }
  void Error(size_t offset, const std::string& message) {
    ++errors_;
    Report(offset, CheckSeverity::Error, message);
  }
  void Warning(size_t offset, const std::string& message) { Report(offset, CheckSeverity::Warning, message); }

  std::string Where(size_t offset) const {
    const SourcePlace place = source_.PlaceOf(offset);
    std::string where = "line " + std::to_string(place.line);
    if (place.file != 0) where += " of " + source_.FileName(place.file);
    return where;
  }

  // One text as a run scans it: the whole script, or the inside of a block. `end` grows by
  // what included files add.
  void CheckRange(size_t begin, size_t& end, int depth) {
    const CommandEntry* lastCondition = nullptr;
    size_t lastConditionAt = 0;
    size_t pos = NextItemPosition(View(end), begin);
    while (pos < end) {
      std::string_view text = View(end);
      if (pos + 1 >= end) {
        if (text[pos] == '}')
          Warning(pos, "\"}\" closes no block");
        else
          Warning(pos, "\"" + std::string(1, text[pos]) +
                           "\" stands at the very last character of the text: a run never carries it out");
        break;
      }
      const ScanItem item = ScanItemAt(text, pos);
      if (item.kind == ScanKind::End) break;
      if (item.kind == ScanKind::Directive) {
        CheckDirective(item, end);
      } else if (item.kind == ScanKind::Block) {
        lastCondition = nullptr;
        CheckBlock(item, end, depth);
      } else {
        lastCondition = CheckStatement(item, text, depth);
        lastConditionAt = item.begin;
      }
      pos = NextItemPosition(View(end), item.Next());
    }
    if (lastCondition) {
      Warning(lastConditionAt, depth == 0
                                   ? std::string("\"") + lastCondition->name +
                                         "\" is the last statement: there is nothing left for it to skip"
                                   : std::string("\"") + lastCondition->name +
                                         "\" is the last statement of the block: it governs the "
                                         "statement or block after the block");
    }
  }

  void CheckBlock(const ScanItem& item, size_t& end, int depth) {
    if (depth > 0)
      Warning(item.begin,
              "A \"{\" inside a block: blocks do not nest, the first \"}\" closes the outer block");
    if (item.end >= end && (end >= source_.Text().size() || source_.Text()[end] != '}'))
      Warning(item.begin, "The block is never closed: it runs to the end of the text");
    if (depth + 1 > kMaxBlockDepth) {
      Error(item.begin, "Blocks are nested too deeply: more than " + std::to_string(kMaxBlockDepth) +
                            " levels of blocks inside blocks.");
      return;
    }
    size_t innerEnd = item.InnerEnd();
    const size_t before = innerEnd;
    CheckRange(item.InnerBegin(), innerEnd, depth + 1);
    end += innerEnd - before;
  }

  void CheckDirective(const ScanItem& item, size_t& end) {
    const std::string_view line = View(end).substr(item.begin, item.end - item.begin);
    CheckQuotes(line, item.begin, false);
    const Directive directive = ParseDirective(line, isPath_);
    if (directive.kind == Directive::Line) {
      source_.RenumberAfter(item.begin, directive.line);
      if (!sawLineDirective_ && source_.PlaceOf(item.begin).file == 0) {
        sawLineDirective_ = true;
        hostEnd_ = item.begin;
      }
    } else if (directive.kind == Directive::Define) {
      Define(directive.name, directive.value, item.begin);
    } else if (directive.kind == Directive::Include) {
      end += Include(directive.name, item);
    }
  }

  // A string that one item opens and a later one closes is reported once, where it opens.
  void CheckQuotes(std::string_view item, size_t at, bool endsAtSemicolon) {
    if (!HasOddQuotes(item)) return;
    insideQuotes_ = !insideQuotes_;
    if (!insideQuotes_) return;
    Warning(at, endsAtSemicolon ? "A string is never closed: a \";\" between quotes still ends the statement"
                                : "A string is never closed: its closing \" is missing");
  }

  void Define(const std::string& name, const std::string& value, size_t offset) {
    const std::string key = LowerAscii(name);
    auto it = definitions_.find(key);
    if (it != definitions_.end() && it->second.value != value && it->second.offset >= hostEnd_)
      Warning(offset, "\"" + name + "\" is defined again with a different value (first at " +
                          Where(it->second.offset) + ")");
    definitions_[key] = {value, offset};
    vars_.Set(name, value);
  }

  // Answers the number of characters spliced in.
  size_t Include(const std::string& name, const ScanItem& item) {
    const std::string fullName = desktop_.ProgramFolder() + name;
    if (!desktop_.FileExists(fullName)) {
      Error(item.begin, OneLine("Could not include file, it was not found:\r\n\"" + fullName + "\""));
      return 0;
    }
    if (source_.Includes(item.begin, fullName)) {
      if (reportedCycles_.insert(LowerAscii(fullName)).second)
        Error(item.begin, "\"" + name + "\" includes itself (directly or through other files): a run " +
                              "splices it in again and again until it gives up");
      return 0;
    }
    if (++inclusions_ > kMaxInclusions) {
      if (inclusions_ == kMaxInclusions + 1)
        Error(item.begin, "Too many included files: more than " + std::to_string(kMaxInclusions) +
                              " inclusions in one run.");
      return 0;
    }
    std::string fileText;
    try {
      fileText = desktop_.LoadTextFile(fullName);
    } catch (const ScriptError& error) {
      Error(item.begin, OneLine(error.what()));
      return 0;
    }
    if (fileText.size() + 2 > kMaxWorkingText - std::min(kMaxWorkingText, source_.Text().size())) {
      Error(item.begin, "The script is too large with its included files: \"" + fullName + "\"");
      return 0;
    }
    return source_.Splice(item.end, name, fullName, fileText);
  }

  // Answers the entry when the statement is a condition, for the warning about a condition
  // that ends its text.
  const CommandEntry* CheckStatement(const ScanItem& item, std::string_view text, int depth) {
    const std::string_view statement = text.substr(item.begin, item.end - item.begin);
    CheckQuotes(statement, item.begin, item.end < text.size());
    if (item.end >= text.size() && depth == 0)
      Warning(item.begin, "The last statement is never closed with \";\"");
    const std::string word = TrimBlanks(text.substr(item.begin, item.wordEnd - item.begin));
    if (word.empty()) return nullptr;
    if (word[0] == '}') {
      Error(item.begin,
            "\"}\" closes no block: a run takes it for a command word and stops (\"Invalid Command!\")");
      return nullptr;
    }
    const CommandEntry* entry = FindCommand(word);
    if (!entry) {
      Error(item.begin, "The command specified is invalid: \"" + Flattened(word) + "\" (a run stops here)");
      return nullptr;
    }
    ItemList params = SplitParameters(text.substr(item.paramBegin, item.paramEnd - item.paramBegin), isPath_);
    try {
      MatchCommand(*entry, word, params.size());
    } catch (const ScriptError& error) {
      Error(item.begin, OneLine(error.what()));
      return nullptr;
    }
    const int errorsBefore = errors_;
    CheckParameters(*entry, params, item.begin);
    if (errors_ == errorsBefore) CheckPause(item.begin);
    const bool condition = entry->handler == Commands::If || entry->handler == Commands::Ifn;
    return condition ? entry : nullptr;
  }

  void CheckParameters(const CommandEntry& entry, const ItemList& params, size_t at) {
    if (entry.handler == Commands::If || entry.handler == Commands::Ifn) {
      // Conditions read "Result" as a plain integer text.
      try {
        ParseIntegerText(vars_.Get("Result"));
      } catch (const ScriptError& error) {
        Error(at, OneLine(error.what()));
        return;
      }
    }
    if (entry.handler == Commands::If) {
      // Items at even positions are compared, from the third on only after an "or".
      for (size_t i = 0; i < params.size(); i += 2)
        if (i == 0 || LowerAscii(params[i - 1]) == "or") CheckInteger(LowerAscii(params[i]), at);
      return;
    }
    if (entry.handler == Commands::Ifn && params.empty()) {
      Error(at, "function \"ifn\": Not Enough Parameters: 0, It Needs 1.");
      return;
    }
    if (entry.handler == Commands::Input || entry.handler == Commands::QueryItem)
      CheckText(vars_.Get("InputCaption"), at);
    if (entry.handler == Commands::Input) CheckText(vars_.Get("InputRes"), at);
    if (entry.handler == Commands::PostCmd || entry.handler == Commands::SendCmd)
      CheckInteger(vars_.Get("MsgHandle"), at, 0);

    const std::string verb = params.empty() ? std::string() : LowerAscii(params[0]);
    const bool verbMatches = entry.verb && verb == entry.verb;
    const size_t count = std::min(params.size(), std::strlen(entry.kinds));
    for (size_t i = 0; i < count; ++i) {
      switch (entry.kinds[i]) {
        case 'i':
          CheckInteger(params[i], at);
          break;
        case 'u':
          CheckInteger(params[i], at, 0);
          break;
        case 'b':
          CheckInteger(params[i], at, 0, 255);
          break;
        case 't':
          CheckText(params[i], at);
          break;
        case 'I':
          if (verbMatches) CheckInteger(params[i], at);
          break;
        case 'T':
          if (verbMatches) CheckText(params[i], at);
          break;
        case 'a':
          CheckText(vars_.Get(params[i]), at);
          break;
        default:
          break;
      }
    }
    // The variables a command stores into exist from here on. An integer is kept when the
    // checker can tell it (the run stores it as decimal text); of a text only its kind counts.
    for (size_t i = 0; i < count; ++i) {
      const char kind = entry.kinds[i];
      if (kind == 'n') SetWhileRunning(params[i], KnownInteger(i + 1 < params.size() ? params[i + 1] : ""));
      if (kind == 's' || kind == 'a') SetWhileRunning(params[i], kSomeText);
    }
    if (entry.handler == Commands::Input) SetWhileRunning("InputRes", kSomeText);
    if (SetsResult(entry)) SetWhileRunning("Result", kSomeInteger);
  }

  std::string KnownInteger(const std::string& item) const {
    try {
      return std::to_string(values_.IntParam(item));
    } catch (const ScriptError&) {
      return kSomeInteger;
    }
  }

  static bool SetsResult(const CommandEntry& entry) {
    static const CommandHandler setters[] = {
        Commands::MsgBox,  Commands::Input,    Commands::QueryItem,  Commands::PostMsg,
        Commands::SendMsg, Commands::StrLen,   Commands::Rnd,        Commands::TickCount,
        Commands::Exec,    Commands::WndClass, Commands::SysMetrics, Commands::GetKeyState,
    };
    return std::find(std::begin(setters), std::end(setters), entry.handler) != std::end(setters);
  }

  // The value as a run reads it, when that can fail; the range the command takes.
  void CheckInteger(const std::string& item, size_t at, int32_t lowest = INT32_MIN,
                    int32_t highest = INT32_MAX) {
    try {
      const int32_t value = values_.IntParam(item);
      if (value < lowest || value > highest) throw Errors::Range();
    } catch (const ScriptError& error) {
      Error(at, OneLine(error.what()));
    }
  }

  void CheckText(const std::string& item, size_t at) {
    try {
      values_.StrParam(item);
    } catch (const ScriptError& error) {
      Error(at, OneLine(error.what()));
    }
  }

  // The pause after each statement reads "CmdInterval"; each value it takes is judged once.
  void CheckPause(size_t at) {
    const std::string interval = vars_.Get("CmdInterval");
    if (pauseChecked_ && interval == checkedInterval_) return;
    pauseChecked_ = true;
    checkedInterval_ = interval;
    try {
      if (values_.IntParam(interval) < 0) throw Errors::Range();
    } catch (const ScriptError& error) {
      Error(at, OneLine(error.what()) + " (the pause after the statement reads \"CmdInterval\")");
    }
  }

  void SetWhileRunning(const std::string& name, const std::string& value) { vars_.Set(name, value); }

  Desktop& desktop_;
  CheckSource source_;
  VariableList vars_;
  Values values_;
  PathProbe isPath_;
  std::vector<Found> found_;
  std::unordered_map<std::string, Definition> definitions_;  // by lower-case name
  std::unordered_set<std::string> reportedCycles_;
  int inclusions_ = 0;
  int errors_ = 0;
  bool pauseChecked_ = false;
  std::string checkedInterval_;
  bool sawLineDirective_ = false;
  bool insideQuotes_ = false;
  size_t hostEnd_ = 0;
};

}  // namespace

std::vector<ScriptFinding> CheckScriptText(Desktop& desktop, const std::string& text) {
  if (text.size() > kMaxWorkingText)
    return {
        {1, "", CheckSeverity::Error,
         "The script is too large: it may hold at most " + std::to_string(kMaxWorkingText >> 20) + " MB."}};
  // A run of the saved script reads it up to an end-of-file mark (code 26), and so does a run
  // from the editor: only that much is checked, and the mark is pointed out.
  const size_t mark = LengthBeforeEndOfFileMark(text);
  if (mark == text.size()) return Checker(desktop, text).Run();
  Checker checker(desktop, text.substr(0, mark));
  std::vector<ScriptFinding> findings = checker.Run();
  const SourcePlace place = checker.EndPlace();
  findings.push_back(
      {place.line, "", CheckSeverity::Warning,
       "An end-of-file mark (code 26, Ctrl+Z) ends the script here: a run reads nothing after it"});
  return findings;
}

std::string FormatFinding(const ScriptFinding& finding, const std::string& scriptName) {
  return (finding.file.empty() ? scriptName : finding.file) + "(" + std::to_string(finding.line) +
         "): " + (finding.severity == CheckSeverity::Error ? "error: " : "warning: ") + finding.message;
}
