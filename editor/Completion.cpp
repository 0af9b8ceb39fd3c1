/*
 * Decides whether completion applies at the caret and which names it offers, and keeps those names
 * in an index that answers a typed prefix or substring. Build sorts the items by their upper-cased
 * names and records every proper suffix of each. Candidates finds the prefix run by binary search
 * over the folded names, then the substring matches by binary search over the suffixes.
 * FindCompletionSite reads token kinds from LineStates and walks back to tell a parameter list
 * from a statement start. ScriptNames and LanguageNames gather the items that Build receives.
 */
#include "editor/Completion.h"

#include <algorithm>
#include <cctype>

#include "common/NkAnsiCase.h"
#include "common/NkStrings.h"
#include "editor/CommandLister.h"
#include "editor/SignatureHelp.h"

namespace {

bool IsNameChar(char c) {
  const auto u = static_cast<unsigned char>(c);
  // Bytes from 127 up count as name characters, so a name with letters outside ASCII stays whole;
  // '~' is a name character too.
  return std::isalnum(u) || c == '_' || c == '~' || u >= 127;
}

// How far back the search for the statement's start goes, in lines.
constexpr int kStatementReach = 200;

// The kind of token the character at `index` of `line` belongs to (Space past the end).
TokenKind KindAt(LineStates& states, int line, int index) {
  // Asks the line states only for the one-character span, then picks the token that covers the
  // index; a gap between tokens reads as Space.
  std::vector<Token> tokens;
  states.TokensIn(line, index, index + 1, tokens);
  for (const Token& token : tokens)
    if (index >= token.start && index < token.start + token.length) return token.kind;
  return TokenKind::Space;
}

// Whether the word starting at `start` stands where a statement starts: after ";", "{",
// "}" or at the text's start, with only blanks and comments between.
bool AtStatementStart(const TextBuffer& buffer, LineStates& states, TextPos start) {
  int line = start.line, index = start.index;
  // The walk goes back at most kStatementReach lines. Running out of reach returns false, while
  // passing the text's start (line below 0) returns true.
  for (int steps = 0; steps < kStatementReach && line >= 0; ++steps) {
    const std::string& text = buffer.Line(line);
    // On the word's own line the scan starts just left of the word; on earlier lines it starts at
    // the line's end.
    for (int i = std::min<int>(index, static_cast<int>(text.size())) - 1; i >= 0; --i) {
      const char c = text[static_cast<size_t>(i)];
      if (c == ' ' || c == '\t') continue;
      const TokenKind kind = KindAt(states, line, i);
      if (kind == TokenKind::Comment) continue;
      if (kind == TokenKind::Preprocessor) break;  // a directive line ends where it stands
      // The first character that is neither blank nor comment decides. Only ';', '{' or '}' mark a
      // statement start, so a word after "x =" gets false.
      return c == ';' || c == '{' || c == '}';
    }
    if (--line >= 0) index = buffer.LineLength(line);
  }
  return line < 0;
}

}  // namespace

const char* CompletionKindText(CompletionKind kind) {
  switch (kind) {
    case CompletionKind::Command:
      return "command";
    case CompletionKind::Variable:
      return "variable";
    case CompletionKind::Define:
      return "define";
    case CompletionKind::Preamble:
      return "preamble";
    case CompletionKind::HostCommand:
      return "internal command";
  }
  // Reached only for a value outside the enum's named members.
  return "";
}

void CompletionIndex::Build(std::vector<CompletionItem> items) {
  std::sort(items.begin(), items.end(), [](const CompletionItem& a, const CompletionItem& b) {
    // Both names are upper-cased on every comparison. std::sort is not stable, so names that fold
    // alike keep no set order.
    return AnsiUpperCase(a.name) < AnsiUpperCase(b.name);
  });
  items_ = std::move(items);
  folded_.clear();
  suffixes_.clear();
  for (uint32_t i = 0; i < items_.size(); ++i) {
    folded_.push_back(AnsiUpperCase(items_[i].name));
    // Offsets start at 1, because offset 0 is the whole name, which the prefix search over folded_
    // already covers. "ABC" adds "BC" and "C".
    for (uint32_t offset = 1; offset < folded_.back().size(); ++offset) suffixes_.push_back({i, offset});
  }
  // Sorting by the suffix text lets Candidates binary search the suffixes the same way as the
  // names.
  std::sort(suffixes_.begin(), suffixes_.end(), [this](const Suffix& a, const Suffix& b) {
    return std::string_view(folded_[a.item]).substr(a.offset) <
           std::string_view(folded_[b.item]).substr(b.offset);
  });
}

std::vector<const CompletionItem*> CompletionIndex::Candidates(std::string_view typed, size_t limit) const {
  const std::string sought = AnsiUpperCase(typed);
  std::vector<const CompletionItem*> found;
  // The names are sorted by their folded text, so the prefix matches are one run.
  const auto first = std::lower_bound(folded_.begin(), folded_.end(), sought);
  std::vector<uint32_t> prefixItems;
  for (auto it = first;
       it != folded_.end() && found.size() < limit && it->compare(0, sought.size(), sought) == 0; ++it) {
    const auto item = static_cast<uint32_t>(it - folded_.begin());
    found.push_back(&items_[item]);
    prefixItems.push_back(item);
  }
  if (sought.empty()) return found;
  const size_t prefixCount = found.size();
  const auto suffixLess = [this](const Suffix& suffix, const std::string& text) {
    return std::string_view(folded_[suffix.item]).substr(suffix.offset) < text;
  };
  // Every suffix that starts with the typed text lies in one run beginning at this lower bound.
  auto it = std::lower_bound(suffixes_.begin(), suffixes_.end(), sought, suffixLess);
  for (; it != suffixes_.end() && found.size() < limit; ++it) {
    const std::string_view rest = std::string_view(folded_[it->item]).substr(it->offset);
    if (rest.compare(0, sought.size(), sought) != 0) break;
    // A name can hold the text more than once ("ABAB" holds "AB" at 0 and 2), or can already be a
    // prefix match, so prefixItems keeps each item to one entry. The search is linear in the
    // candidates found, which `limit` bounds.
    const bool seen = std::find(prefixItems.begin(), prefixItems.end(), it->item) != prefixItems.end();
    if (seen) continue;
    prefixItems.push_back(it->item);
    found.push_back(&items_[it->item]);
  }
  // Items are stored in name order, so their addresses order the second group by name.
  std::sort(found.begin() + static_cast<std::ptrdiff_t>(prefixCount), found.end());
  return found;
}

CompletionSite FindCompletionSite(const TextBuffer& buffer, LineStates& states, TextPos caret) {
  CompletionSite site;
  // A caret outside the buffer gets the default site, whose context is None.
  if (caret.line < 0 || caret.line >= buffer.LineCount()) return site;
  const std::string& line = buffer.Line(caret.line);
  // A caret past the line's end is treated as standing at the end.
  const int index = std::min<int>(caret.index, static_cast<int>(line.size()));
  int start = index;
  while (start > 0 && IsNameChar(line[static_cast<size_t>(start - 1)])) --start;
  // In a comment, a string or a directive nothing is offered; a name's first character
  // decides (a number is no name).
  const TokenKind kind = KindAt(states, caret.line, start < index ? start : std::max(0, index - 1));
  if (kind == TokenKind::Comment || kind == TokenKind::String || kind == TokenKind::Preprocessor ||
      kind == TokenKind::Number)
    return site;
  // A word that starts with a digit is taken for a number even when the token kind does not say
  // so, as in "12ab".
  if (start < index && std::isdigit(static_cast<unsigned char>(line[static_cast<size_t>(start)])))
    return site;
  site.wordStart = {caret.line, start};
  site.typed = line.substr(static_cast<size_t>(start), static_cast<size_t>(index - start));
  // Parameters is tested first, so a word that FindCallAt places in a call is never taken for a
  // statement start. When neither test holds, the context stays None.
  if (FindCallAt(buffer, states, {caret.line, start}).found)
    site.context = CompletionContext::Parameters;
  else if (AtStatementStart(buffer, states, site.wordStart))
    site.context = CompletionContext::StatementStart;
  return site;
}

std::vector<CompletionItem> ScriptNames(const TextBuffer& buffer, const CommandHelpTable& help) {
  // The commands whose first parameter receives a value.
  std::vector<std::string> setters;
  for (const CommandHelpRecord& record : help.Records())
    if (!record.params.empty() && record.params[0].kind.rfind("variable name", 0) == 0)
      setters.push_back(AnsiUpperCase(record.name));
  std::vector<CompletionItem> names;
  std::vector<std::string> seen;
  auto add = [&](std::string_view name, CompletionKind kind, const std::string& description) {
    const std::string trimmed = TrimBlanks(name);
    // Only a trimmed run of name characters is taken, so "a b" or "x+1" adds nothing. `seen` holds
    // upper-cased names, so the first spelling of a name wins.
    if (trimmed.empty() || !IsNameChar(trimmed[0])) return;
    for (char c : trimmed)
      if (!IsNameChar(c)) return;
    const std::string folded = AnsiUpperCase(trimmed);
    if (std::find(seen.begin(), seen.end(), folded) != seen.end()) return;
    seen.push_back(folded);
    names.push_back({trimmed, kind, description});
  };
  for (int i = 0; i < buffer.LineCount(); ++i) {
    const std::string& line = buffer.Line(i);
    const size_t first = line.find_first_not_of(" \t");
    if (first != std::string::npos && line.compare(first, 7, "#define") == 0) {
      std::string_view rest = std::string_view(line).substr(first + 7);
      const size_t nameStart = rest.find_first_not_of(" \t");
      if (nameStart == std::string_view::npos) continue;
      rest.remove_prefix(nameStart);
      add(rest.substr(0, rest.find_first_of(" \t")), CompletionKind::Define, "#define in this script");
      continue;
    }
    // "Setter(NAME," anywhere on the line.
    for (size_t open = line.find('('); open != std::string::npos; open = line.find('(', open + 1)) {
      size_t wordEnd = open;
      while (wordEnd > 0 && (line[wordEnd - 1] == ' ' || line[wordEnd - 1] == '\t')) --wordEnd;
      size_t wordStart = wordEnd;
      while (wordStart > 0 && IsNameChar(line[wordStart - 1])) --wordStart;
      const std::string word = AnsiUpperCase(line.substr(wordStart, wordEnd - wordStart));
      if (std::find(setters.begin(), setters.end(), word) == setters.end()) continue;
      // The argument runs to the next ',' or ')', or to the line's end; add trims the blanks
      // around it, so "Word( n , 1)" adds "n".
      const size_t end = line.find_first_of(",)", open + 1);
      add(std::string_view(line).substr(open + 1, (end == std::string::npos ? line.size() : end) - open - 1),
          CompletionKind::Variable, "variable of this script");
    }
  }
  return names;
}

std::vector<CompletionItem> LanguageNames(const std::vector<std::string>& commandNames,
                                          const CommandHelpTable& help,
                                          const InternalCommandList& hostCommands) {
  std::vector<CompletionItem> names;
  // The 4 extra places are for the preamble's variables added below.
  names.reserve(commandNames.size() + hostCommands.size() + 4);
  for (const std::string& name : commandNames) {
    const CommandHelpRecord* record = help.Find(name);
    // A command that the help does not describe gets an empty description.
    names.push_back({name, CompletionKind::Command, record ? record->summary : std::string()});
  }
  names.push_back(
      {"Result", CompletionKind::Preamble, "the integer answer of the last command that gives one"});
  names.push_back({"WndHandle", CompletionKind::Preamble, "Total Commander's application window"});
  names.push_back(
      {"MsgHandle", CompletionKind::Preamble, "Total Commander's main window, for PostCmd and SendCmd"});
  names.push_back(
      {"CmdInterval", CompletionKind::Preamble, "the pause after every statement, in milliseconds"});
  for (const TTCCmd& command : hostCommands)
    if (UsableInScripts(command.Name))
      names.push_back({command.Name, CompletionKind::HostCommand,
                       std::to_string(command.Number) +
                           (command.Description.empty() ? std::string() : " " + command.Description)});
  return names;
}
