// What the language tells its users about each command: a one-line description, the meaning
// and allowed values of each parameter, a short example and the related commands. The kind
// of each parameter and its range come from the command table (the letters the checker reads),
// and the verbs from the table's verb lists, so the help cannot promise what a run refuses.
#pragma once

#include <string>
#include <string_view>

#include "engine/CommandTable.h"

constexpr int kMaxHelpParams = 6;

struct ParamHelp {
  const char* name = nullptr;  // as the command's signature names it
  const char* meaning = "";
  const char* values = "";  // allowed values beyond the kind's range, if any
};

struct CommandHelp {
  const char* name;
  const char* summary;
  ParamHelp params[kMaxHelpParams];  // each name of the signature once, in its order
  const char* example;
  const char* related;  // command names separated by ", "
};

// The help of a command (letter case ignored), or null. Holds entries for commands the
// table may not have in this build; only the table decides what exists.
const CommandHelp* FindCommandHelp(std::string_view name);
const CommandHelp* CommandHelpBegin();
const CommandHelp* CommandHelpEnd();

// What a verb of a command does ("exist": "Result = 1 when such a window exists, else 0"),
// or null.
const char* VerbMeaning(std::string_view command, std::string_view verb);

// The kind of parameter `index` of the entry, read from its kind letters: "integer, 0 to 255",
// "text", "verb", ...; empty past the letters.
std::string ParamKindText(const CommandEntry& entry, size_t index);

// The help of a table entry as one text, in the form the library exports it: lines ended by
// "\n", fields separated by "\t":
//   signature <signature>          summary <description>
//   param <name> <kind> <meaning> <values>      (one per parameter name)
//   verb <verb> <meaning>          (one per verb of the table, in its order)
//   example <example>              related <names>
// Empty for an entry without help.
std::string CommandHelpText(const CommandEntry& entry);
