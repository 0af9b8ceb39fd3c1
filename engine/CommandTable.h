// The commands the interpreter knows, in the order they are tried, each with the number of
// parameters it requires and its handler.
#pragma once

#include <string>
#include <string_view>

#include "common/NkStrings.h"

class Interpreter;

// What a handler gets: the interpreter (run state, desktop, values), the statement's
// parameter list and its command word as written.
struct CommandCall {
  Interpreter& interp;
  ItemList& params;
  const std::string& word;
  bool pause = true;  // a satisfied "if" clears it
};

using CommandHandler = void (*)(CommandCall&);

constexpr int kAnyCount = -1;

struct CommandEntry {
  const char* name;
  int params;  // kAnyCount accepts every count
  CommandHandler handler;
};

// The table, in dispatch order; the first two are the diagnostic commands that the
// command-name list of the library leaves out.
const CommandEntry* CommandTableBegin();
const CommandEntry* CommandTableEnd();
constexpr int kCommandTableSize = 37;
constexpr int kDiagnosticCommands = 2;

// The names offered to script authors, in the order hosts read them: the table without
// its diagnostic commands, two of them spelled with a small b.
constexpr int kCommandNameCount = 35;
extern const char* const CommandNameTable[kCommandNameCount];

// False when the word is not this command; true when it is and the count fits; raises the
// parameter-count error when it is and the count does not fit.
bool MatchCommand(const CommandEntry& entry, std::string_view word, size_t given);

// Handlers, one group per file under engine/commands/.
namespace Commands {
void Debug(CommandCall& call);
void PreProcStr(CommandCall& call);
void If(CommandCall& call);
void Ifn(CommandCall& call);
void Break(CommandCall& call);
void StrCopy(CommandCall& call);
void StrCat(CommandCall& call);
void StrLen(CommandCall& call);
void IntSet(CommandCall& call);
void IntToStr(CommandCall& call);
void IntShow(CommandCall& call);
void Rnd(CommandCall& call);
void TickCount(CommandCall& call);
}  // namespace Commands

// Turns the backslash escapes of "PreProcStr" into their characters.
std::string ProcessEscapes(std::string_view text);
