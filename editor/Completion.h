// Completion while typing a script: the names that fit the place of the caret (a command at a
// statement's start; variables, defines, the preamble's variables and the host's command names
// inside a parameter list; nothing in a string, a comment or a directive), found through an
// index: names sorted for a binary search by prefix, and every name's suffixes sorted the
// same way for the names that contain the typed text. A key costs a search and the shown
// candidates, never a walk through all names or through the script.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "common/NkInternalCommands.h"
#include "editor/CommandHelpTable.h"
#include "editor/Highlighter.h"
#include "editor/TextBuffer.h"

enum class CompletionKind : uint8_t { Command, Variable, Define, Preamble, HostCommand };
// "command", "variable", "define", "preamble", "internal command".
const char* CompletionKindText(CompletionKind kind);

struct CompletionItem {
  std::string name;
  CompletionKind kind;
  std::string description;
};

class CompletionIndex {
 public:
  void Build(std::vector<CompletionItem> items);
  size_t Size() const { return items_.size(); }
  // The names that start with `typed` (letter case ignored), then the names that contain it
  // elsewhere, each group in name order; at most `limit` in all, each name once.
  std::vector<const CompletionItem*> Candidates(std::string_view typed, size_t limit) const;

 private:
  struct Suffix {
    uint32_t item;
    uint32_t offset;
  };
  std::vector<CompletionItem> items_;
  std::vector<std::string> folded_;  // the names upper-cased, parallel to items_
  std::vector<Suffix> suffixes_;     // every suffix of every name, sorted by its folded text
};

enum class CompletionContext : uint8_t { None, StatementStart, Parameters };

struct CompletionSite {
  CompletionContext context = CompletionContext::None;
  TextPos wordStart;  // where the typed word begins; the caret ends it
  std::string typed;
};

// What fits at the caret: None in a comment, a string, a directive line or after a character
// that is not part of a name or a separator; the word typed so far.
CompletionSite FindCompletionSite(const TextBuffer& buffer, LineStates& states, TextPos caret);

// The names the script itself sets: "#define" names (Define) and the variables named by the
// commands whose first parameter is a variable that receives a value (Variable), as the
// library's help describes them; each name once.
std::vector<CompletionItem> ScriptNames(const TextBuffer& buffer, const CommandHelpTable& help);

// Every name completion offers apart from the script's own: the commands with their
// descriptions, the preamble's variables and the host's command names (those scripts can use).
std::vector<CompletionItem> LanguageNames(const std::vector<std::string>& commandNames,
                                          const CommandHelpTable& help,
                                          const InternalCommandList& hostCommands);
