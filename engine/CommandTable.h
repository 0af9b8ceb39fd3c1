// The commands the interpreter knows, in the order they are tried, each with the number of
// parameters it requires and its handler.
#pragma once

#include <cstdint>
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

// What a command does besides its own work, as far as a reader of scripts must know.
enum CommandFacts : uint8_t {
  kNoFacts = 0,
  kSetsResult = 1,  // stores its integer result in "Result"
  kCondition = 2,   // "if" and "ifn": governs the next statement or block
  kLoop = 4,        // "Loop", "While" and "WhileN": repeats the next statement or block
};

struct CommandEntry {
  const char* name;
  int params;  // kAnyCount accepts every count
  CommandHandler handler;
  // What the editor shows while the user types, for example "MsgBox(text, caption, flags)".
  const char* signature = "";
  // One letter per parameter, read by the checker, with the range the run checks before it
  // acts (it raises the range error outside it):
  //   i integer value                t text value
  //   u integer value from 0 on      b integer value from 0 to 255
  //   k key code from 0 to 255, checked only when the next parameter (the mode) is 0 to 2
  //   h a request to the host: 0 asks it to look for the file manager again, any other
  //     number the editor answers with an error box
  //   n variable that receives an integer        s variable that receives a text
  //   a text variable that is read and then receives a text
  //   c the condition list of "if" (values at even positions, joined by "or")
  //   v verb: a word compared without case; the run acts on the words of `verbs` only
  // An upper-case I, U, F or T is read only when the verb is `verb`; F is a speaker
  // frequency, which must give the speaker's timer a divisor from 1 to 65535.
  const char* kinds = "";
  const char* verb = nullptr;
  // The verbs, separated by "|", for the commands that take one.
  const char* verbs = nullptr;
  uint8_t facts = kNoFacts;
  // The name offered to script authors (two of them spelled with a small b); null for the
  // diagnostic commands that the list leaves out.
  const char* listedName = nullptr;
};

// Handlers, one group per file under engine/commands/.
namespace Commands {
void Debug(CommandCall& call);
// Loops and Compare (commands/Loops.cpp).
void Loop(CommandCall& call);
void While(CommandCall& call);
void WhileN(CommandCall& call);
void ExitLoop(CommandCall& call);
void ContinueLoop(CommandCall& call);
void Compare(CommandCall& call);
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
// Host and window commands (commands/Host.cpp).
void PostCmd(CommandCall& call);
void SendCmd(CommandCall& call);
void HostCmd(CommandCall& call);
void PostMsg(CommandCall& call);
void SendMsg(CommandCall& call);
void WndClass(CommandCall& call);
void Sleep(CommandCall& call);
void WndPos(CommandCall& call);
void WndWait(CommandCall& call);
// Dialog, clipboard and program commands (commands/Dialogs.cpp).
void MsgBox(CommandCall& call);
void Input(CommandCall& call);
void QueryItem(CommandCall& call);
void GetClipBrd(CommandCall& call);
void SetClipBrd(CommandCall& call);
void DelClipBrd(CommandCall& call);
void Exec(CommandCall& call);
// Input device commands (commands/InputDevices.cpp).
void Mouse(CommandCall& call);
void SendVKey(CommandCall& call);
void SendText(CommandCall& call);
void GetKeyState(CommandCall& call);
void SetKeyState(CommandCall& call);
// Sound and screen commands (commands/SoundAndScreen.cpp).
void PcSpk(CommandCall& call);
void PlaySnd(CommandCall& call);
void DrawText(CommandCall& call);
void DrawTextCls(CommandCall& call);
void SysMetrics(CommandCall& call);
}  // namespace Commands

// The table, in dispatch order.
const CommandEntry* CommandTableBegin();
const CommandEntry* CommandTableEnd();
constexpr int kCommandTableSize = 45;

// The names offered to script authors, in the order hosts read them: the table's listed
// names (the table's own file checks the count against it).
constexpr int kCommandNameCount = 43;
// The listed name at `index` (0 to kCommandNameCount - 1), else null.
const char* CommandName(int index);

// False when the word is not this command; true when it is and the count fits; raises the
// parameter-count error when it is and the count does not fit.
bool MatchCommand(const CommandEntry& entry, std::string_view word, size_t given);

// The first entry of that name (compared as MatchCommand does), or null.
const CommandEntry* FindCommand(std::string_view word);

// Whether the entry's verb list holds `verb` (already in lower case).
bool KnowsVerb(const CommandEntry& entry, std::string_view verb);

// "Exec"'s working folder when none is given: the file's folder, keeping the backslash of a
// drive root ("C:\run.exe" gives "C:\", "C:\Tools\run.exe" gives "C:\Tools").
std::string FolderOfFile(const std::string& file);

// Whether "Result" matches one of the condition list's values, as "if" compares them (items at
// even positions, from the third on only after "or").
bool ResultMatchesAny(Interpreter& interp, ItemList& params);
// Whether "Result" equals the value, as "ifn" compares it.
bool ResultEquals(Interpreter& interp, const ItemList& params);

// Turns the backslash escapes of "PreProcStr" into their characters.
std::string ProcessEscapes(std::string_view text);
