#include "engine/CommandTable.h"

#include <iterator>

#include "common/ScriptError.h"
#include "engine/Interpreter.h"

namespace {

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
    {"Exec", kAnyCount, Commands::Exec},
    {"Input", 1, Commands::Input},
    {"QueryItem", 2, Commands::QueryItem},
    {"PostMsg", 4, Commands::PostMsg},
    {"SendMsg", 4, Commands::SendMsg},
    {"SysMetrics", 1, Commands::SysMetrics},
    {"DrawText", 6, Commands::DrawText},
    {"DrawTextCls", 0, Commands::DrawTextCls},
    {"GetKeyState", 1, Commands::GetKeyState},
    {"SetKeyState", 2, Commands::SetKeyState},
    {"WndClass", kAnyCount, Commands::WndClass},
    {"Sleep", 1, Commands::Sleep},
    {"Mouse", kAnyCount, Commands::Mouse},
    {"GetClipBrd", 1, Commands::GetClipBrd},
    {"SetClipBrd", 1, Commands::SetClipBrd},
    {"DelClipBrd", 0, Commands::DelClipBrd},
    {"SendVKey", 2, Commands::SendVKey},
    {"SendText", 1, Commands::SendText},
    {"PcSpk", kAnyCount, Commands::PcSpk},
    {"PlaySnd", 1, Commands::PlaySnd},
    {"MsgBox", 3, Commands::MsgBox},
    {"Break", 0, Commands::Break},
    {"PostCmd", 1, Commands::PostCmd},
    {"SendCmd", 1, Commands::SendCmd},
    {"HostCmd", 1, Commands::HostCmd},
};
static_assert(std::size(kCommands) == kCommandTableSize, "the language has 37 commands");

}  // namespace

const char* const CommandNameTable[kCommandNameCount] = {
    "if",      "ifn",        "StrCopy",    "StrCat",      "StrLen",      "IntSet",      "IntToStr",
    "IntShow", "Rnd",        "TickCount",  "Exec",        "Input",       "QueryItem",   "PostMsg",
    "SendMsg", "SysMetrics", "DrawText",   "DrawTextCls", "GetKeyState", "SetKeyState", "WndClass",
    "Sleep",   "Mouse",      "GetClipbrd", "SetClipbrd",  "DelClipBrd",  "SendVKey",    "SendText",
    "PcSpk",   "PlaySnd",    "MsgBox",     "Break",       "PostCmd",     "SendCmd",     "HostCmd",
};

const CommandEntry* CommandTableBegin() { return std::begin(kCommands); }
const CommandEntry* CommandTableEnd() { return std::end(kCommands); }

bool MatchCommand(const CommandEntry& entry, std::string_view word, size_t given) {
  if (!EqualsNoCaseAscii(word, entry.name)) return false;
  if (entry.params == kAnyCount || given == static_cast<size_t>(entry.params)) return true;
  const bool tooFew = given < static_cast<size_t>(entry.params);
  throw ScriptError(std::string("function \"") + entry.name + "\"\r\n\r\n" + ParamCountWords[tooFew ? 0 : 1] +
                    " Parameters: " + std::to_string(given) + ", It Needs " + std::to_string(entry.params) +
                    ".");
}
