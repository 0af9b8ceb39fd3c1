#include "engine/CommandTable.h"

#include <iterator>

#include "common/NkScriptError.h"
#include "engine/Interpreter.h"

namespace {

// The pair of words of the parameter-count message.
constexpr const char* ParamCountWords[2] = {"Not Enough", "To Many"};

const CommandEntry kCommands[] = {
    {"Debug", 0, Commands::Debug, "Debug()", "", nullptr},
    {"PreProcStr", 1, Commands::PreProcStr, "PreProcStr(text)", "t", nullptr},
    {"if", kAnyCount, Commands::If, "if(value, or, value, ...)", "c", nullptr},
    {"ifn", kAnyCount, Commands::Ifn, "ifn(value)", "i", nullptr},
    {"StrCopy", 2, Commands::StrCopy, "StrCopy(variable, text)", "st", nullptr},
    {"StrCat", 2, Commands::StrCat, "StrCat(variable, text)", "at", nullptr},
    {"StrLen", 1, Commands::StrLen, "StrLen(text)", "t", nullptr},
    {"IntSet", 2, Commands::IntSet, "IntSet(variable, value)", "ni", nullptr},
    {"IntToStr", 2, Commands::IntToStr, "IntToStr(variable, value)", "si", nullptr},
    {"IntShow", 1, Commands::IntShow, "IntShow(value)", "i", nullptr},
    {"Rnd", 1, Commands::Rnd, "Rnd(range)", "i", nullptr},
    {"TickCount", 0, Commands::TickCount, "TickCount()", "", nullptr},
    {"Exec", kAnyCount, Commands::Exec, "Exec(file, parameters, folder)", "ttt", nullptr},
    {"Input", 1, Commands::Input, "Input(prompt)", "t", nullptr},
    {"QueryItem", 2, Commands::QueryItem, "QueryItem(prompt, items)", "tt", nullptr},
    {"PostMsg", 4, Commands::PostMsg, "PostMsg(class, message, wParam, lParam)", "tuii", nullptr},
    {"SendMsg", 4, Commands::SendMsg, "SendMsg(class, message, wParam, lParam)", "tuii", nullptr},
    {"SysMetrics", 1, Commands::SysMetrics, "SysMetrics(index)", "i", nullptr},
    {"DrawText", 6, Commands::DrawText, "DrawText(x, y, font, height, colour, text)", "iitiut", nullptr},
    {"DrawTextCls", 0, Commands::DrawTextCls, "DrawTextCls()", "", nullptr},
    {"GetKeyState", 1, Commands::GetKeyState, "GetKeyState(key)", "i", nullptr},
    {"SetKeyState", 2, Commands::SetKeyState, "SetKeyState(key, state)", "bb", nullptr},
    {"WndClass", kAnyCount, Commands::WndClass, "WndClass(verb, class, caption)", "vtT", "caption"},
    {"Sleep", 1, Commands::Sleep, "Sleep(milliseconds)", "u", nullptr},
    {"Mouse", kAnyCount, Commands::Mouse, "Mouse(verb, x, y)", "viI", "pos"},
    {"GetClipBrd", 1, Commands::GetClipBrd, "GetClipBrd(variable)", "s", nullptr},
    {"SetClipBrd", 1, Commands::SetClipBrd, "SetClipBrd(text)", "t", nullptr},
    {"DelClipBrd", 0, Commands::DelClipBrd, "DelClipBrd()", "", nullptr},
    {"SendVKey", 2, Commands::SendVKey, "SendVKey(key, mode)", "ii", nullptr},
    {"SendText", 1, Commands::SendText, "SendText(text)", "t", nullptr},
    {"PcSpk", kAnyCount, Commands::PcSpk, "PcSpk(verb, frequency, milliseconds, off)", "vIII", "freq"},
    {"PlaySnd", 1, Commands::PlaySnd, "PlaySnd(file)", "t", nullptr},
    {"MsgBox", 3, Commands::MsgBox, "MsgBox(text, caption, flags)", "ttu", nullptr},
    {"Break", 0, Commands::Break, "Break()", "", nullptr},
    {"PostCmd", 1, Commands::PostCmd, "PostCmd(command)", "i", nullptr},
    {"SendCmd", 1, Commands::SendCmd, "SendCmd(command)", "i", nullptr},
    {"HostCmd", 1, Commands::HostCmd, "HostCmd(request)", "i", nullptr},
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

const CommandEntry* FindCommand(std::string_view word) {
  for (const CommandEntry* entry = CommandTableBegin(); entry != CommandTableEnd(); ++entry)
    if (EqualsNoCaseAscii(word, entry->name)) return entry;
  return nullptr;
}
