#include "engine/CommandTable.h"

#include <iterator>

#include "common/ScriptError.h"
#include "engine/Interpreter.h"

namespace {

// Commands whose group is not part of this build yet say so instead of doing nothing.
void NotBuilt(CommandCall& call) {
  throw ScriptError("function \"" + call.word + "\"\r\n\r\nThis command is not available in this "
                    "version of the script library.");
}

// The pair of words of the parameter-count message.
constexpr const char* ParamCountWords[2] = {"Not Enough", "To Many"};

const CommandEntry kCommands[] = {
    {"Debug", 0, Commands::Debug},
    {"PreProcStr", 1, Commands::PreProcStr},
    {"if", kAnyCount, Commands::If},
    {"ifn", kAnyCount, Commands::Ifn},
    {"StrCopy", 2, Commands::StrCopy},
    {"StrCat", 2, Commands::StrCat},
    {"StrLen", 1, Commands::StrLen},
    {"IntSet", 2, Commands::IntSet},
    {"IntToStr", 2, Commands::IntToStr},
    {"IntShow", 1, Commands::IntShow},
    {"Rnd", 1, Commands::Rnd},
    {"TickCount", 0, Commands::TickCount},
    {"Exec", kAnyCount, NotBuilt},
    {"Input", 1, NotBuilt},
    {"QueryItem", 2, NotBuilt},
    {"PostMsg", 4, NotBuilt},
    {"SendMsg", 4, NotBuilt},
    {"SysMetrics", 1, NotBuilt},
    {"DrawText", 6, NotBuilt},
    {"DrawTextCls", 0, NotBuilt},
    {"GetKeyState", 1, NotBuilt},
    {"SetKeyState", 2, NotBuilt},
    {"WndClass", kAnyCount, NotBuilt},
    {"Sleep", 1, NotBuilt},
    {"Mouse", kAnyCount, NotBuilt},
    {"GetClipBrd", 1, NotBuilt},
    {"SetClipBrd", 1, NotBuilt},
    {"DelClipBrd", 0, NotBuilt},
    {"SendVKey", 2, NotBuilt},
    {"SendText", 1, NotBuilt},
    {"PcSpk", kAnyCount, NotBuilt},
    {"PlaySnd", 1, NotBuilt},
    {"MsgBox", 3, NotBuilt},
    {"Break", 0, Commands::Break},
    {"PostCmd", 1, NotBuilt},
    {"SendCmd", 1, NotBuilt},
    {"HostCmd", 1, NotBuilt},
};
static_assert(std::size(kCommands) == kCommandTableSize, "the language has 37 commands");

}  // namespace

const char* const CommandNameTable[kCommandNameCount] = {
    "if",          "ifn",         "StrCopy",    "StrCat",     "StrLen",   "IntSet",     "IntToStr",
    "IntShow",     "Rnd",         "TickCount",  "Exec",       "Input",    "QueryItem",  "PostMsg",
    "SendMsg",     "SysMetrics",  "DrawText",   "DrawTextCls", "GetKeyState", "SetKeyState", "WndClass",
    "Sleep",       "Mouse",       "GetClipbrd", "SetClipbrd", "DelClipBrd", "SendVKey", "SendText",
    "PcSpk",       "PlaySnd",     "MsgBox",     "Break",      "PostCmd",  "SendCmd",    "HostCmd",
};

const CommandEntry* CommandTableBegin() { return std::begin(kCommands); }
const CommandEntry* CommandTableEnd() { return std::end(kCommands); }

bool MatchCommand(const CommandEntry& entry, std::string_view word, size_t given) {
  if (!EqualsNoCaseAscii(word, entry.name)) return false;
  if (entry.params == kAnyCount || given == static_cast<size_t>(entry.params)) return true;
  const bool tooFew = given < static_cast<size_t>(entry.params);
  throw ScriptError(std::string("function \"") + entry.name + "\"\r\n\r\n" + ParamCountWords[tooFew ? 0 : 1] +
                    " Parameters: " + std::to_string(given) + ", It Needs " + std::to_string(entry.params) + ".");
}
