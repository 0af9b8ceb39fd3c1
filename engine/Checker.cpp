#include "engine/Checker.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <unordered_map>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

#include "common/NkSpeaker.h"
#include "common/NkStrings.h"
#include "common/NkScriptError.h"
#include "engine/CommandTable.h"
#include "engine/ErrorTexts.h"
#include "engine/Hints.h"
#include "engine/Limits.h"
#include "engine/Values.h"
#include "engine/VariableList.h"
#include "script/Directive.h"
#include "script/Scanner.h"
#include "script/WorkingText.h"

namespace {

// What a variable set while running holds as far as the checker knows: its kind, not its
// value. A run never writes "-0", so a range check can tell an integer it cannot know.
constexpr const char* kSomeInteger = "-0";
constexpr const char* kSomeText = "\"\"";
constexpr const char* kLoopIndex = "LoopIndex";

// A run's message on one line.
std::string OneLine(std::string_view message) { return OneLineMessage(message); }

// `what` is "script" or "file".
std::string EndOfFileMarkText(const char* what) {
  return std::string("An end-of-file mark (code 26, Ctrl+Z) ends the ") + what +
         " here: a run reads nothing after it";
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

// An integer as far as the checker knows it (both members always set, unlike an optional,
// which some optimisers take for read before it is written).
struct KnownValue {
  bool known = false;
  int32_t value = 0;
  explicit operator bool() const { return known; }
  int32_t operator*() const { return value; }
};

// The pause after each statement, within one text being run: a run that fails on it ends
// that text, so each text reports a bad value at its first statement after it went bad.
struct PauseState {
  bool reported = false;
  std::string interval;
  bool warned = false;  // of a value a skipped statement may have left
};

// Whether a run carries out the item being checked: surely, surely not (a condition known to
// fail skips it), or perhaps (a condition on a value only a run knows).
enum class Effects { Apply, Skip, Unknown };

enum class Jump { None, Maybe, Surely };

// What a later round of a loop may fail, after the run's own message.
constexpr const char* kLaterRound = " (in a later round of the loop)";

struct AnnouncedLoop {
  const CommandEntry* entry;
  size_t at;      // the loop statement
  Effects first;  // whether its first round runs
  bool later;     // whether more rounds may follow
};

Effects Within(Effects outer, Effects inner) {
  if (outer == Effects::Skip || inner == Effects::Skip) return Effects::Skip;
  return outer == Effects::Unknown || inner == Effects::Unknown ? Effects::Unknown : Effects::Apply;
}

class Checker {
 public:
  Checker(Desktop& desktop, const StopPoll& stop)
      : desktop_(desktop),
        stop_(stop),
        source_(LineCounting::Indexed),
        values_(vars_, desktop.DecimalSeparator()) {
    values_.SetStopPoll(stop_);
    values_.SetUnknownMarker(kSomeInteger);
    isPath_ = [this](const std::string& name) {
      return desktop_.FileExists(name) || desktop_.DirectoryExists(name);
    };
  }

  // The script's line where the working text ends, where an end-of-file mark cut it.
  int32_t EndLine() const { return source_.Locate(source_.Text().size()).scriptLine; }

  std::vector<ScriptFinding> Run(const std::string& text) {
    source_.Start(text, stop_);
    vars_.Append("Result=0");
    size_t end = source_.Text().size();
    CheckRange(0, end, 0);
    for (const WorkingText::OpenComment& comment : source_.OpenComments())
      Report(comment.offset, comment.place, CheckSeverity::Warning,
             "The comment \"/*\" is never closed: it runs to the end of the text");
    std::stable_sort(found_.begin(), found_.end(),
                     [](const Found& a, const Found& b) { return a.offset < b.offset; });
    std::vector<ScriptFinding> findings;
    // A file spliced in more than once gives its findings once; what a loop's later round
    // would fail is not said again where its first round fails the same way.
    std::unordered_set<std::string> seen, errorsAt;
    const auto placeKey = [](const ScriptFinding& f) {
      return f.file + '\n' + std::to_string(f.line) + '\n' + std::to_string(f.scriptLine) + '\n';
    };
    for (const Found& f : found_)
      if (f.finding.severity == CheckSeverity::Error)
        errorsAt.insert(placeKey(f.finding) + f.finding.message);
    const size_t suffix = std::strlen(kLaterRound);
    for (const Found& f : found_) {
      const std::string& message = f.finding.message;
      if (f.finding.severity == CheckSeverity::Warning && message.size() > suffix &&
          message.compare(message.size() - suffix, suffix, kLaterRound) == 0 &&
          errorsAt.count(placeKey(f.finding) + message.substr(0, message.size() - suffix)))
        continue;
      // The host's preamble ends at the first "#line": what is legal there is its own business.
      if (f.finding.severity == CheckSeverity::Warning && f.offset < hostEnd_) continue;
      const std::string key = f.finding.file + '\n' + std::to_string(f.finding.line) + '\n' +
                              std::to_string(static_cast<int>(f.finding.severity)) + f.finding.message;
      if (!seen.insert(key).second) continue;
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
    Report(offset, source_.Locate(offset), severity, message);
  }
  void Report(size_t offset, const SourceLine& place, CheckSeverity severity, const std::string& message) {
    found_.push_back({offset, {place.line, place.file, severity, message, place.scriptLine}});
  }
  void Error(size_t offset, const std::string& message) {
    if (laterRounds_ > 0) {
      // The statement fails all the same in that round: it stores nothing, and ends its block.
      ++errors_;
      Warning(offset, message + kLaterRound);
      return;
    }
    if (!maybe_.empty()) {
      Warning(offset, message + " (" + maybe_ + " here: a run may have skipped what stored it)");
      return;
    }
    ++errors_;
    if (effects_ == Effects::Apply) ++surelyMet_;
    Report(offset, CheckSeverity::Error, message);
  }
  void Warning(size_t offset, const std::string& message) { Report(offset, CheckSeverity::Warning, message); }

  std::string Where(size_t offset) const {
    const SourceLine place = source_.Locate(offset);
    std::string where = "line " + std::to_string(place.line);
    if (!place.file.empty()) where += " of " + place.file;
    return where;
  }

  // One text as a run scans it: the whole script, or the inside of a block. `end` grows by
  // what included files add.
  void CheckRange(size_t begin, size_t& end, int depth) {
    const CommandEntry* lastCondition = nullptr;
    size_t lastConditionAt = 0;
    std::optional<AnnouncedLoop> loop;  // announced by the statement before, for the next item
    PauseState pause;
    bool stopped = false;  // a run of this text would have stopped before the item
    size_t loopAt = 0;
    // Every text a run starts has no statement to skip yet.
    skipKnown_ = true;
    skip_ = 0;
    size_t pos = NextItemPosition(View(end), begin);
    while (pos < end) {
      stop_();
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
      size_t next = item.Next();
      const int errorsBefore = errors_;
      // Whether the item runs whenever its text runs.
      bool surelyRuns = true;
      // A run that stops in a block goes on after it without the rest of the block: the
      // rest is checked, but what it would do never happens.
      const bool dead = depth > 0 && stopped;
      if (item.kind == ScanKind::Directive) {
        const Effects outer = effects_;
        if (dead) effects_ = Effects::Skip;
        CheckDirective(item, end);
        effects_ = outer;
      } else {
        // A statement or block: skipped when a condition before it failed.
        Effects mode = Effects::Apply;
        if (dead || jump_ == Jump::Surely) {
          mode = Effects::Skip;
        } else if (!skipKnown_) {
          mode = Effects::Unknown;
        } else if (skip_ > 0) {
          mode = Effects::Skip;
          --skip_;
        }
        const bool skipKnownAfter = skipKnown_;
        const uint32_t skipAfter = skip_;
        if (jump_ == Jump::Maybe) mode = Within(mode, Effects::Unknown);
        const Effects outer = effects_;
        effects_ = Within(outer, mode);
        surelyRuns = mode == Effects::Apply;
        bool condition = false;
        if (loop) {
          lastCondition = nullptr;
          next = CheckLoopItem(*loop, item, end, depth, pause);
          loop.reset();
        } else if (item.kind == ScanKind::Block) {
          lastCondition = nullptr;
          // Files included inside the block moved its "}".
          next = CheckBlock(item, end, depth) + 1;
        } else {
          const CommandEntry* previous = lastCondition;
          const size_t foundBefore = found_.size();
          lastCondition = CheckStatement(item, text, depth, pause);
          AddStatementHints(item, text, foundBefore);
          lastConditionAt = item.begin;
          condition = lastCondition != nullptr;
          if (announced_) {
            if (previous)
              Warning(item.begin,
                      std::string("The condition before \"") + announced_->entry->name +
                          "\" skips only the loop statement: the statement or block after it then "
                          "runs once");
            loop = std::move(announced_);
            announced_.reset();
            loopAt = item.begin;
          }
        }
        effects_ = outer;
        if (mode == Effects::Skip) {
          // What a skipped item would have done to the pending skips never happens.
          skipKnown_ = skipKnownAfter;
          skip_ = skipAfter;
        } else if (mode == Effects::Unknown && (item.kind == ScanKind::Block || !condition)) {
          // Run or skipped, it used up the pending skip; a block run leaves its own.
          if (item.kind == ScanKind::Statement || (skipKnown_ && skip_ == 0)) {
            skipKnown_ = true;
            skip_ = 0;
          } else {
            skipKnown_ = false;
          }
        }
      }
      // Only an error a run surely meets ends the rest of a block.
      if (item.kind != ScanKind::Block && errors_ != errorsBefore && surelyRuns) stopped = true;
      pos = NextItemPosition(View(end), next);
    }
    if (loop)
      Warning(loopAt, std::string("\"") + loop->entry->name +
                          "\" is the last statement: there is nothing left for it to repeat");
    if (lastCondition) {
      Warning(lastConditionAt, depth == 0
                                   ? std::string("\"") + lastCondition->name +
                                         "\" is the last statement: there is nothing left for it to skip"
                                   : std::string("\"") + lastCondition->name +
                                         "\" is the last statement of the block: it governs the "
                                         "statement or block after the block");
    }
  }

  // Answers where the block's text ends now.
  size_t CheckBlock(const ScanItem& item, size_t& end, int depth) {
    if (depth > 0)
      Warning(item.begin,
              "A \"{\" inside a block: blocks do not nest, the first \"}\" closes the outer block");
    if (item.end >= end && (end >= source_.Text().size() || source_.Text()[end] != '}'))
      Warning(item.begin, "The block is never closed: it runs to the end of the text");
    if (depth + 1 + loopDepth_ > kMaxBlockDepth) {
      Error(item.begin, ErrorTexts::BlocksTooDeep());
      return item.InnerEnd();
    }
    size_t innerEnd = item.InnerEnd();
    const size_t before = innerEnd;
    CheckRange(item.InnerBegin(), innerEnd, depth + 1);
    end += innerEnd - before;
    return innerEnd;
  }

  void CheckDirective(const ScanItem& item, size_t& end) {
    const std::string_view line = View(end).substr(item.begin, item.end - item.begin);
    CheckQuotes(line, item.begin, false);
    const Directive directive = ParseDirective(line, isPath_);
    if (directive.kind == Directive::Line) {
      if (effects_ == Effects::Skip) return;
      source_.Renumber(item.begin, directive.line);
      if (!sawLineDirective_ && source_.FileAt(item.begin) == 0) {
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
    if (effects_ == Effects::Apply) {
      vars_.Set(name, value);
      if (EqualsNoCaseAscii(name, "CmdInterval")) intervalMayFail_.clear();
      alternatives_.erase(LowerAscii(name));
    } else if (effects_ == Effects::Unknown) {
      // In a block a run may skip: the old value or the new one, known to a run only.
      NoteUncertainInterval(name, value);
      const auto found = vars_.Find(name);
      const std::optional<std::string> old = found ? std::optional<std::string>(*found) : std::nullopt;
      if (!IsQuoted(value)) AddAlternatives(name, value, old);
      vars_.Set(name, old && IsQuoted(*old) && IsQuoted(value) ? kSomeText : kSomeInteger);
    }
  }

  // What a run does at an "#include", in the same order; answers the characters spliced in.
  size_t Include(const std::string& name, const ScanItem& item) {
    const std::string fullName = desktop_.ProgramFolder() + name;
    if (!desktop_.FileExists(fullName)) {
      Error(item.begin, OneLine(ErrorTexts::IncludeNotFound(fullName)));
      return 0;
    }
    // Where a run never arrives it splices nothing, so nothing counts against its bound.
    if (effects_ == Effects::Skip) return 0;
    if (++inclusions_ > kMaxInclusions) {
      Error(item.begin, OneLine(ErrorTexts::TooManyInclusions(fullName)));
      return 0;
    }
    std::string fileText;
    try {
      fileText = desktop_.LoadTextFile(fullName);
    } catch (const ScriptError& error) {
      Error(item.begin, OneLine(error.what()));
      return 0;
    }
    stop_();
    const size_t length = source_.Splice(item.end, fileText, name, item.begin, kMaxWorkingText, stop_);
    if (length == 0) Error(item.begin, OneLine(ErrorTexts::TooLargeWithIncludes(fullName)));
    // As a run does: a loop that comes back here runs the spliced text and splices no copy.
    if (length > 0) source_.Blank(item.begin, item.end);
    if (length > 0 && desktop_.HasEndOfFileMark(fullName)) {
      // The mark stands where the file's text ends: on its last line, or after its last break.
      const size_t last = item.end + length - 1;
      SourceLine place = source_.Locate(last);
      const std::string& text = source_.Text();
      if (text[last] == '\r' || (text[last] == '\n' && text[last - 1] != '\r')) ++place.line;
      Report(last, place, CheckSeverity::Warning, EndOfFileMarkText("file"));
    }
    return length;
  }

  // The errors of a statement, found from `from` on, get the hints a run's box would carry.
  void AddStatementHints(const ScanItem& item, std::string_view text, size_t from) {
    std::string hint;
    bool looked = false;
    for (size_t i = from; i < found_.size(); ++i) {
      ScriptFinding& finding = found_[i].finding;
      if (finding.severity != CheckSeverity::Error || found_[i].offset != item.begin) continue;
      if (!looked) {
        looked = true;
        hint = StatementHints(text, item.begin, [this](size_t at) { return source_.Locate(at); });
      }
      if (hint.empty()) return;
      finding.message = OneLine(finding.message + hint);
    }
  }

  // Answers the entry when the statement is a condition, for the warning about a condition
  // that ends its text.
  const CommandEntry* CheckStatement(const ScanItem& item, std::string_view text, int depth,
                                     PauseState& pause) {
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
      Error(item.begin, OneLine("The command specified is invalid: \"" + Flattened(word) +
                                "\" (a run stops here)" + CommandNameHint(word)));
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
    statementDepth_ = depth;
    const bool paused = CheckParameters(*entry, params, item.begin);
    if (errors_ == errorsBefore && paused) CheckPause(item.begin, pause);
    // What a statement that may not run stored counts for its own pause only.
    for (const std::string& name : uncertain_) {
      const auto value = vars_.Find(name);
      if (value) NoteUncertainInterval(name, std::string(*value));
      if (value) AddAlternatives(name, *value, before_[LowerAscii(name)]);
      vars_.Set(name, value && IsQuoted(*value) ? kSomeText : kSomeInteger);
    }
    uncertain_.clear();
    before_.clear();
    return (entry->facts & kCondition) ? entry : nullptr;
  }

  void CheckParameter(const CommandEntry& entry, const ItemList& params, size_t i, bool verbMatches,
                      size_t at) {
    switch (entry.kinds[i]) {
      case 'i':
        ValueOf(params[i], at);
        break;
      case 'u':
        InRange(params[i], at, 0);
        break;
      case 'b':
        InRange(params[i], at, 0, 255);
        break;
      case 'k':
        CheckKeyCode(params, i, at);
        break;
      case 'h':
        CheckHostRequest(params[i], at);
        break;
      case 't':
        CheckText(params[i], at);
        break;
      case 'v':
        if (entry.verbs && !KnowsVerb(entry, LowerAscii(params[0])))
          Warning(at, "\"" + Flattened(params[i]) + "\" is no verb of \"" + entry.name +
                          "\": a run does nothing with it");
        break;
      case 'I':
        if (verbMatches) ValueOf(params[i], at);
        break;
      case 'U':
        if (verbMatches) InRange(params[i], at, 0);
        break;
      case 'F':
        if (verbMatches) CheckFrequency(params[i], at);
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

  // Checks again with the value a statement that a run may skip stored in the parameter's
  // name, reporting what fails as warnings.
  template <typename Check>
  void TryAlternative(const std::string& item, Check check) {
    const std::string whole = TrimBlanks(item);
    TryAlternativeOf(whole, check);
    if (item.find('"') != std::string::npos) return;
    for (const std::string_view name : Values::NamesInExpression(whole))
      if (!EqualsNoCaseAscii(name, whole)) TryAlternativeOf(std::string(name), check);
  }

  template <typename Check>
  void TryAlternativeOf(const std::string& name, Check check) {
    const auto alternatives = alternatives_.find(LowerAscii(name));
    if (alternatives == alternatives_.end() || !Unknown(name)) return;
    const std::string unknown(vars_.Get(name));
    for (const std::optional<std::string>& value : alternatives->second) {
      if (value) {
        vars_.Set(name, *value);
        maybe_ = "\"" + Flattened(name) + "\" may hold " + Flattened(*value);
      } else {
        vars_.Remove(name);
        maybe_ = "\"" + Flattened(name) + "\" may not exist";
      }
      check();
      maybe_.clear();
    }
    vars_.Set(name, unknown);
  }

  // A statement a run may skip stored `stored` where `old` was: either may be there after
  // it. Only integers a run would read, and a name that did not exist, are worth trying.
  void AddAlternatives(const std::string& name, std::string_view stored,
                       const std::optional<std::string>& old) {
    std::vector<std::optional<std::string>> values;
    const auto worth = [](std::string_view value) { return value != kSomeInteger && !IsQuoted(value); };
    if (worth(stored)) values.emplace_back(std::string(stored));
    if (!old)
      values.emplace_back(std::nullopt);
    else if (worth(*old))
      values.emplace_back(*old);
    if (values.empty())
      alternatives_.erase(LowerAscii(name));
    else
      alternatives_[LowerAscii(name)] = std::move(values);
  }

  // Answers whether the pause follows the statement (a satisfied "if" has none).
  bool CheckParameters(const CommandEntry& entry, const ItemList& params, size_t at) {
    if (entry.facts & kCondition) return CheckCondition(entry, params, at);
    if (entry.facts & kLoop) return CheckLoopStatement(entry, params, at);
    if (entry.handler == Commands::ExitLoop || entry.handler == Commands::ContinueLoop) {
      if (loopDepth_ == 0) {
        Error(at, OneLine(ErrorTexts::OutsideLoop(entry.name)));
        return true;
      }
      // What follows in the round is left out by a run that surely gets here.
      if (effects_ == Effects::Apply) jump_ = Jump::Surely;
      if (effects_ == Effects::Unknown && jump_ == Jump::None) jump_ = Jump::Maybe;
      return true;
    }
    const int errorsAtStart = errors_;
    if (entry.handler == Commands::Input || entry.handler == Commands::QueryItem)
      CheckText(vars_.Get("InputCaption"), at);
    if (entry.handler == Commands::Input) CheckText(vars_.Get("InputRes"), at);
    if (entry.handler == Commands::PostCmd || entry.handler == Commands::SendCmd)
      InRange(vars_.Get("MsgHandle"), at, 0);

    const std::string verb = params.empty() ? std::string() : LowerAscii(params[0]);
    const bool verbMatches = entry.verb && verb == entry.verb;
    const size_t count = std::min(params.size(), std::strlen(entry.kinds));
    for (size_t i = 0; i < count; ++i) {
      CheckParameter(entry, params, i, verbMatches, at);
      // A value that a statement a run may have skipped stored is tried too: what it would
      // fail, a run may meet.
      if (std::strchr("iubkFIU", entry.kinds[i]) && !alternatives_.empty())
        TryAlternative(params[i], [&] { CheckParameter(entry, params, i, verbMatches, at); });
    }
    // The variables a command stores into exist from here on. An integer is kept when the
    // checker can tell it (the run stores it as decimal text); of a text only its kind counts.
    // A statement that fails stores nothing.
    if (errors_ != errorsAtStart) return true;
    for (size_t i = 0; i < count; ++i) {
      const char kind = entry.kinds[i];
      if (kind == 'n') SetWhileRunning(params[i], KnownInteger(i + 1 < params.size() ? params[i + 1] : ""));
      if (kind == 's' || kind == 'a') SetWhileRunning(params[i], kSomeText);
    }
    if (entry.handler == Commands::Input) SetWhileRunning("InputRes", kSomeText);
    if (entry.facts & kSetsResult) SetWhileRunning("Result", kSomeInteger);
    return true;
  }

  enum class Outcome { Pass, Fail, Either, Failed };

  // What a condition list decides, as "if" (`anyOf`) or "ifn" compares: Failed when a run
  // fails on it, which is reported.
  Outcome ConditionOutcome(bool anyOf, const ItemList& params, size_t at) {
    const int errorsAtStart = errors_;
    // Conditions read "Result" as a plain integer text.
    KnownValue result;
    try {
      const int32_t value = ParseIntegerText(vars_.Get("Result"));
      if (!Unknown("Result")) result = {true, value};
    } catch (const ScriptError& error) {
      Error(at, OneLine(error.what()));
      return Outcome::Failed;
    }
    Outcome outcome = Outcome::Fail;
    if (anyOf) {
      // Items at even positions are compared, from the third on only after an "or".
      for (size_t i = 0; i < params.size(); i += 2) {
        if (i > 0 && LowerAscii(params[i - 1]) != "or") continue;
        const KnownValue value = ValueOf(LowerAscii(params[i]), at);
        TryAlternative(LowerAscii(params[i]), [&] { ValueOf(LowerAscii(params[i]), at); });
        if (!value || !result)
          outcome = outcome == Outcome::Pass ? Outcome::Pass : Outcome::Either;
        else if (*value == *result)
          outcome = Outcome::Pass;
      }
    } else {
      if (params.empty()) {
        Error(at, OneLine(ErrorTexts::ParameterCount("ifn", 0, 1)));
        return Outcome::Failed;
      }
      const KnownValue value = ValueOf(params[0], at);
      TryAlternative(params[0], [&] { ValueOf(params[0], at); });
      // Pass: Result differs.
      outcome = !value || !result ? Outcome::Either : *value == *result ? Outcome::Fail : Outcome::Pass;
    }
    return errors_ != errorsAtStart ? Outcome::Failed : outcome;
  }

  // "if" and "ifn": what a run decides when the checker knows "Result" and the values, which
  // sets the skips that follow.
  bool CheckCondition(const CommandEntry& entry, const ItemList& params, size_t at) {
    const Outcome outcome = ConditionOutcome(entry.handler == Commands::If, params, at);
    // A condition that fails sets no skip: the run stops there.
    if (effects_ == Effects::Skip || outcome == Outcome::Failed) return true;
    if (outcome == Outcome::Either || effects_ == Effects::Unknown) {
      if (outcome != Outcome::Pass || entry.handler != Commands::If) skipKnown_ = false;
    } else if (outcome == Outcome::Fail && skipKnown_) {
      ++skip_;
    }
    // A satisfied "if" goes on without the pause.
    return !(outcome == Outcome::Pass && entry.handler == Commands::If);
  }

  // "Loop", "While" and "WhileN": whether their first round runs and whether more may follow,
  // for the item after them.
  bool CheckLoopStatement(const CommandEntry& entry, const ItemList& params, size_t at) {
    const int errorsAtStart = errors_;
    AnnouncedLoop loop{&entry, at, Effects::Unknown, true};
    if (entry.handler == Commands::Loop) {
      const KnownValue count = ValueOf(params[0], at);
      TryAlternative(params[0], [&] { ValueOf(params[0], at); });
      if (count) {
        loop.first = *count > 0 ? Effects::Apply : Effects::Skip;
        loop.later = *count > 1;
      }
    } else {
      const Outcome outcome = ConditionOutcome(entry.handler == Commands::While, params, at);
      loop.first = outcome == Outcome::Pass   ? Effects::Apply
                   : outcome == Outcome::Fail ? Effects::Skip
                                              : Effects::Unknown;
      loop.later = loop.first != Effects::Skip;
    }
    if (errors_ != errorsAtStart || effects_ == Effects::Skip) return true;
    // A loop statement a run may skip leaves its item to run once.
    if (effects_ == Effects::Unknown && loop.first != Effects::Apply) loop.first = Effects::Unknown;
    if (statementDepth_ + loopDepth_ >= kMaxBlockDepth) {
      Error(at, ErrorTexts::BlocksTooDeep());
      return true;
    }
    announced_ = loop;
    return true;
  }

  // The item of a loop: its first round with what the loop statement knows, then, when more
  // rounds may follow, once more as a later round, with what the first one left; what only a
  // later round would fail is a warning. Answers where the scan goes on.
  size_t CheckLoopItem(const AnnouncedLoop& loop, const ScanItem& item, size_t& end, int depth,
                       PauseState& pause) {
    const Effects outer = effects_;
    const Jump jumpBefore = jump_;
    ++loopDepth_;
    const Effects first = Within(outer, loop.first);
    const auto found = vars_.Find(kLoopIndex);
    const std::optional<std::string> indexBefore = found ? std::optional<std::string>(*found) : std::nullopt;
    effects_ = first;
    jump_ = Jump::None;
    const int metBefore = surelyMet_;
    if (first != Effects::Skip) vars_.Set(kLoopIndex, first == Effects::Apply ? "1" : kSomeInteger);
    size_t next = CheckLoopRound(loop, item, end, depth, pause);
    if (item.kind == ScanKind::Block && surelyMet_ != metBefore && first == Effects::Apply)
      Warning(loop.at, std::string("The block of \"") + loop.entry->name +
                           "\" stops at an error in its first round: a run goes on with the next round, "
                           "which may stop there too");
    if (loop.later && first != Effects::Skip) {
      effects_ = Effects::Unknown;
      jump_ = Jump::None;
      const bool quotes = insideQuotes_;
      ++laterRounds_;
      if (loop.entry->handler != Commands::Loop)
        ConditionOutcome(loop.entry->handler == Commands::While, LoopParams(loop), loop.at);
      // Files the first round spliced in moved the item's end.
      const ScanItem again = ScanItemAt(View(end), item.begin);
      vars_.Set(kLoopIndex, kSomeInteger);
      next = CheckLoopRound(loop, again, end, depth, pause);
      --laterRounds_;
      insideQuotes_ = quotes;
    }
    --loopDepth_;
    jump_ = jumpBefore;
    effects_ = outer;
    // LoopIndex: what it held before, else the last round's number, if a round ran.
    if (indexBefore) {
      vars_.Set(kLoopIndex, *indexBefore);
    } else if (first != Effects::Skip) {
      vars_.Set(kLoopIndex, kSomeInteger);
      if (first == Effects::Unknown) alternatives_[LowerAscii(kLoopIndex)] = {std::nullopt};
    }
    // Each round starts without a skip, and so does what follows the loop.
    skipKnown_ = true;
    skip_ = 0;
    return next;
  }

  size_t CheckLoopRound(const AnnouncedLoop& loop, const ScanItem& item, size_t& end, int depth,
                        PauseState& pause) {
    if (item.kind == ScanKind::Block) return CheckBlock(item, end, depth) + 1;
    const size_t foundBefore = found_.size();
    const CommandEntry* condition = CheckStatement(item, View(end), depth, pause);
    AddStatementHints(item, View(end), foundBefore);
    const CommandEntry* inner = announced_ ? announced_->entry : condition;
    announced_.reset();
    if (inner && laterRounds_ == 0)
      Warning(item.begin,
              std::string("\"") + inner->name + "\" is all that \"" + loop.entry->name +
                  "\" repeats: it governs nothing after it; put the statements to repeat in a block");
    return item.Next();
  }

  // The condition list of the loop statement, read again for a later round's test.
  ItemList LoopParams(const AnnouncedLoop& loop) {
    const ScanItem statement = ScanItemAt(View(source_.Text().size()), loop.at);
    return SplitParameters(std::string_view(source_.Text())
                               .substr(statement.paramBegin, statement.paramEnd - statement.paramBegin),
                           isPath_);
  }

  // Whether the item names, through variables, an integer only a run knows.
  bool Unknown(std::string_view item) const {
    std::string_view current = item;
    for (int step = 0; step < kMaxVariableChain; ++step) {
      auto value = vars_.Find(current);
      if (!value || value->empty() || value->front() == '"') break;
      current = *value;
    }
    if (current == kSomeInteger) return true;
    // An expression that names one.
    if (Values::NamesInExpression(current).empty()) return false;
    try {
      values_.IntParam(item);
    } catch (const ScriptError&) {
      return false;
    }
    return values_.LastReadUnknown();
  }

  // The value as a run reads it, reporting what would fail; nothing when only a run knows it.
  KnownValue ValueOf(const std::string& item, size_t at) {
    try {
      const int32_t value = values_.IntParam(item);
      if (values_.LastReadUnknown()) return {};
      return {true, value};
    } catch (const ScriptError& error) {
      Error(at, OneLine(error.what()));
      return {};
    }
  }

  void InRange(const std::string& item, size_t at, int32_t lowest, int32_t highest = INT32_MAX) {
    const KnownValue value = ValueOf(item, at);
    if (value && (*value < lowest || *value > highest)) Error(at, Errors::Range().what());
  }

  // A key code is checked only for the modes that send it.
  void CheckKeyCode(const ItemList& params, size_t i, size_t at) {
    const KnownValue key = ValueOf(params[i], at);
    KnownValue mode;
    try {
      if (i + 1 < params.size() && !Unknown(params[i + 1])) mode = {true, values_.IntParam(params[i + 1])};
    } catch (const ScriptError&) {
      // Reported with the mode itself.
    }
    if (key && mode && *mode >= 0 && *mode <= 2 && (*key < 0 || *key > 255))
      Error(at, Errors::Range().what());
  }

  void CheckFrequency(const std::string& item, size_t at) {
    const KnownValue frequency = ValueOf(item, at);
    if (!frequency) return;
    try {
      if (*frequency < 0 || *frequency > 0xFFFF) throw Errors::Range();
      SpeakerDivisor(static_cast<uint32_t>(*frequency));
    } catch (const ScriptError& error) {
      Error(at, error.what());
    }
  }

  // The editor answers every request but 0 with an error box; the run goes on after it.
  void CheckHostRequest(const std::string& item, size_t at) {
    const KnownValue request = ValueOf(item, at);
    if (request && *request != 0)
      Warning(at, "The internal command " + std::to_string(*request) +
                      " is not valid! (the editor answers every request but 0 with this box)");
  }

  std::string KnownInteger(const std::string& item) const {
    try {
      if (Unknown(item)) return kSomeInteger;
      return std::to_string(values_.IntParam(item));
    } catch (const ScriptError&) {
      return kSomeInteger;
    }
  }

  void CheckText(const std::string& item, size_t at) {
    try {
      values_.StrParam(item);
    } catch (const ScriptError& error) {
      Error(at, OneLine(error.what()));
    }
  }

  // The pause after each statement reads "CmdInterval". A bad value fails the statement and
  // ends the text being run, so each text reports it at its first statement; a value is
  // read once.
  void CheckPause(size_t at, PauseState& pause) {
    const std::string interval = vars_.Get("CmdInterval");
    if (interval != checkedInterval_ || !intervalChecked_) {
      intervalChecked_ = true;
      checkedInterval_ = interval;
      intervalError_ = PauseError(interval);
      if (!intervalError_.empty()) intervalError_ += " (the pause after the statement reads \"CmdInterval\")";
    }
    // A statement a run may have skipped left a bad value or not: which, only a run knows.
    if (intervalError_.empty() && !intervalMayFail_.empty() && Unknown(interval) && !pause.warned &&
        effects_ != Effects::Skip) {
      pause.warned = true;
      Warning(at,
              intervalMayFail_ +
                  " (the pause after the statement reads \"CmdInterval\", which may hold this value: a run "
                  "may have skipped what set it)");
    }
    if (intervalError_.empty() || (pause.reported && pause.interval == interval)) return;
    // A statement a run skips has no pause. One a run may skip reports the value, and so
    // does the next statement: a run that skipped it fails there.
    if (effects_ == Effects::Skip) return;
    if (effects_ == Effects::Apply) {
      pause.reported = true;
      pause.interval = interval;
    }
    Error(at, intervalError_);
  }

  // What the pause makes of a value of "CmdInterval": "" when it is good or only a run knows.
  std::string PauseError(const std::string& interval) const {
    try {
      if (values_.IntParam(interval) < 0 && !Unknown(interval)) throw Errors::Range();
    } catch (const ScriptError& error) {
      return OneLine(error.what());
    }
    return {};
  }

  // "CmdInterval" set by a statement that a run may skip: a bad value may fail the pauses
  // after it.
  void NoteUncertainInterval(const std::string& name, const std::string& value) {
    if (!EqualsNoCaseAscii(name, "CmdInterval")) return;
    const std::string error = PauseError(value);
    if (!error.empty()) intervalMayFail_ = error;
  }

  // A statement that may not run leaves what it stores unknown; one that surely does not
  // run stores nothing.
  void SetWhileRunning(const std::string& name, const std::string& value) {
    if (effects_ == Effects::Skip) return;
    if (effects_ == Effects::Unknown) {
      const auto old = vars_.Find(name);
      before_.emplace(LowerAscii(name), old ? std::optional<std::string>(*old) : std::nullopt);
    }
    vars_.Set(name, value);
    if (effects_ == Effects::Apply) {
      if (EqualsNoCaseAscii(name, "CmdInterval")) intervalMayFail_.clear();
      alternatives_.erase(LowerAscii(name));
    }
    if (effects_ == Effects::Unknown) uncertain_.push_back(name);
  }

  Desktop& desktop_;
  StopPoll stop_;
  WorkingText source_;
  VariableList vars_;
  Values values_;
  PathProbe isPath_;
  std::vector<Found> found_;
  std::unordered_map<std::string, Definition> definitions_;  // by lower-case name
  int inclusions_ = 0;
  int errors_ = 0;
  int surelyMet_ = 0;  // errors a run surely meets
  Effects effects_ = Effects::Apply;
  std::vector<std::string> uncertain_;  // stored by the statement being checked, which may not run
  // Integers that statements a run may have skipped stored, by lower-case name; while one is
  // tried, what it may hold.
  std::unordered_map<std::string, std::vector<std::optional<std::string>>> alternatives_;
  // The values the names held before the statement being checked stored into them.
  std::unordered_map<std::string, std::optional<std::string>> before_;
  std::string maybe_;
  // The statements a run skips next, as far as the checker can tell.
  bool skipKnown_ = true;
  uint32_t skip_ = 0;
  bool intervalChecked_ = false;
  std::string checkedInterval_;
  std::string intervalMayFail_;  // the error a value a skipped statement may have set makes
  std::string intervalError_;
  // A loop statement's announcement, taken up by the scan of its text for the next item.
  std::optional<AnnouncedLoop> announced_;
  int loopDepth_ = 0;    // loops whose item is being checked
  int laterRounds_ = 0;  // inside a later round's check: errors become warnings
  int statementDepth_ = 0;
  // "ExitLoop" or "ContinueLoop" met in the round being checked: surely or perhaps.
  Jump jump_ = Jump::None;
  bool sawLineDirective_ = false;
  bool insideQuotes_ = false;
  size_t hostEnd_ = 0;
};

}  // namespace

std::vector<ScriptFinding> CheckScriptText(Desktop& desktop, const std::string& text, const StopPoll& stop) {
  if (text.size() > kMaxWorkingText) return {{1, "", CheckSeverity::Error, ErrorTexts::ScriptTooLarge(), 1}};
  // A run of the saved script reads it up to an end-of-file mark (code 26), and so does a run
  // from the editor: only that much is checked, and the mark is pointed out.
  const size_t mark = LengthBeforeEndOfFileMark(text);
  Checker checker(desktop, stop);
  if (mark == text.size()) return checker.Run(text);
  std::vector<ScriptFinding> findings = checker.Run(text.substr(0, mark));
  const int32_t line = checker.EndLine();
  findings.push_back({line, "", CheckSeverity::Warning, EndOfFileMarkText("script"), line});
  return findings;
}

std::string FormatFinding(const ScriptFinding& finding, const std::string& scriptName) {
  return (finding.file.empty() ? scriptName : finding.file) + "(" + std::to_string(finding.line) +
         "): " + (finding.severity == CheckSeverity::Error ? "error: " : "warning: ") + finding.message;
}
