/*
 * Defines the command table the interpreter dispatches on and the lookups over it. Each entry
 * pairs a name and its required parameter count with a handler, signature, kind letters, verb,
 * verb list, facts and listed name. Compile-time checks tie the table's size and its count of
 * listed names to the header's constants. FindCommand and MatchCommand compare names without
 * letter case, CommandName walks only the entries that have a listed name, and KnowsVerb scans an
 * entry's verb list, whose verbs are separated by "|".
 */
#include "engine/CommandTable.h"

#include <iterator>

#include "common/NkScriptError.h"
#include "engine/ErrorTexts.h"
#include "engine/Interpreter.h"

namespace {

// Order is dispatch order: FindCommand returns the first entry whose name matches. Debug and
// PreProcStr have a null listed name, so they stay callable but CommandName skips them. The verb
// column marks which verb the upper-case kind letters need: WndClass's "vtT" reads the caption
// only with verb "caption", and Mouse's "viI" always reads x but reads y only with "pos".
constexpr CommandEntry kCommandTable[] = {
    {"Debug", 0, Commands::Debug, "Debug()", "", nullptr, nullptr, kNoFacts, nullptr},
    {"PreProcStr", 1, Commands::PreProcStr, "PreProcStr(text)", "t", nullptr, nullptr, kNoFacts, nullptr},
    {"if", kAnyCount, Commands::If, "if(value, or, value, ...)", "c", nullptr, nullptr, kCondition, "if"},
    {"ifn", kAnyCount, Commands::Ifn, "ifn(value)", "i", nullptr, nullptr, kCondition, "ifn"},
    {"StrCopy", 2, Commands::StrCopy, "StrCopy(variable, text)", "st", nullptr, nullptr, kNoFacts, "StrCopy"},
    {"StrCat", 2, Commands::StrCat, "StrCat(variable, text)", "at", nullptr, nullptr, kNoFacts, "StrCat"},
    {"StrLen", 1, Commands::StrLen, "StrLen(text)", "t", nullptr, nullptr, kSetsResult, "StrLen"},
    {"IntSet", 2, Commands::IntSet, "IntSet(variable, value)", "ni", nullptr, nullptr, kNoFacts, "IntSet"},
    {"IntToStr", 2, Commands::IntToStr, "IntToStr(variable, value)", "si", nullptr, nullptr, kNoFacts,
     "IntToStr"},
    {"IntShow", 1, Commands::IntShow, "IntShow(value)", "i", nullptr, nullptr, kNoFacts, "IntShow"},
    {"Rnd", 1, Commands::Rnd, "Rnd(range)", "i", nullptr, nullptr, kSetsResult, "Rnd"},
    {"TickCount", 0, Commands::TickCount, "TickCount()", "", nullptr, nullptr, kSetsResult, "TickCount"},
    {"Exec", kAnyCount, Commands::Exec, "Exec(file, parameters, folder)", "ttt", nullptr, nullptr,
     kSetsResult, "Exec"},
    {"Input", 1, Commands::Input, "Input(prompt)", "t", nullptr, nullptr, kSetsResult, "Input"},
    {"QueryItem", 2, Commands::QueryItem, "QueryItem(prompt, items)", "tt", nullptr, nullptr, kSetsResult,
     "QueryItem"},
    {"PostMsg", 4, Commands::PostMsg, "PostMsg(class, message, wParam, lParam)", "tuii", nullptr, nullptr,
     kSetsResult, "PostMsg"},
    {"SendMsg", 4, Commands::SendMsg, "SendMsg(class, message, wParam, lParam)", "tuii", nullptr, nullptr,
     kSetsResult, "SendMsg"},
    {"SysMetrics", 1, Commands::SysMetrics, "SysMetrics(index)", "i", nullptr, nullptr, kSetsResult,
     "SysMetrics"},
    {"DrawText", 6, Commands::DrawText, "DrawText(x, y, font, height, colour, text)", "iitiut", nullptr,
     nullptr, kNoFacts, "DrawText"},
    {"DrawTextCls", 0, Commands::DrawTextCls, "DrawTextCls()", "", nullptr, nullptr, kNoFacts, "DrawTextCls"},
    {"GetKeyState", 1, Commands::GetKeyState, "GetKeyState(key)", "i", nullptr, nullptr, kSetsResult,
     "GetKeyState"},
    {"SetKeyState", 2, Commands::SetKeyState, "SetKeyState(key, state)", "bb", nullptr, nullptr, kNoFacts,
     "SetKeyState"},
    {"WndClass", kAnyCount, Commands::WndClass, "WndClass(verb, class, caption)", "vtT", "caption",
     "exist|visible|hide|show|foreground|bringtotop|activate|setfocus|caption|minimize|maximize|restore|"
     "close",
     kSetsResult, "WndClass"},
    {"Sleep", 1, Commands::Sleep, "Sleep(milliseconds)", "u", nullptr, nullptr, kNoFacts, "Sleep"},
    {"Mouse", kAnyCount, Commands::Mouse, "Mouse(verb, x, y)", "viI", "pos",
     "up|right|down|left|pos|leftclk|rightclk|dblclk", kNoFacts, "Mouse"},
    {"GetClipBrd", 1, Commands::GetClipBrd, "GetClipBrd(variable)", "s", nullptr, nullptr, kNoFacts,
     "GetClipbrd"},
    {"SetClipBrd", 1, Commands::SetClipBrd, "SetClipBrd(text)", "t", nullptr, nullptr, kNoFacts,
     "SetClipbrd"},
    {"DelClipBrd", 0, Commands::DelClipBrd, "DelClipBrd()", "", nullptr, nullptr, kNoFacts, "DelClipBrd"},
    {"SendVKey", 2, Commands::SendVKey, "SendVKey(key, mode)", "ki", nullptr, nullptr, kNoFacts, "SendVKey"},
    {"SendText", 1, Commands::SendText, "SendText(text)", "t", nullptr, nullptr, kNoFacts, "SendText"},
    {"PcSpk", kAnyCount, Commands::PcSpk, "PcSpk(verb, frequency, milliseconds, off)", "vFUI", "freq",
     "off|on|freq", kNoFacts, "PcSpk"},
    {"PlaySnd", 1, Commands::PlaySnd, "PlaySnd(file)", "t", nullptr, nullptr, kNoFacts, "PlaySnd"},
    {"MsgBox", 3, Commands::MsgBox, "MsgBox(text, caption, flags)", "ttu", nullptr, nullptr, kSetsResult,
     "MsgBox"},
    {"Break", 0, Commands::Break, "Break()", "", nullptr, nullptr, kNoFacts, "Break"},
    {"PostCmd", 1, Commands::PostCmd, "PostCmd(command)", "i", nullptr, nullptr, kNoFacts, "PostCmd"},
    {"SendCmd", 1, Commands::SendCmd, "SendCmd(command)", "i", nullptr, nullptr, kNoFacts, "SendCmd"},
    {"HostCmd", 1, Commands::HostCmd, "HostCmd(request)", "h", nullptr, nullptr, kNoFacts, "HostCmd"},
    {"Loop", 1, Commands::Loop, "Loop(count)", "i", nullptr, nullptr, kLoop, "Loop"},
    {"While", kAnyCount, Commands::While, "While(value, or, value, ...)", "c", nullptr, nullptr, kLoop,
     "While"},
    {"WhileN", 1, Commands::WhileN, "WhileN(value)", "i", nullptr, nullptr, kLoop, "WhileN"},
    {"ExitLoop", 0, Commands::ExitLoop, "ExitLoop()", "", nullptr, nullptr, kNoFacts, "ExitLoop"},
    {"ContinueLoop", 0, Commands::ContinueLoop, "ContinueLoop()", "", nullptr, nullptr, kNoFacts,
     "ContinueLoop"},
    {"Compare", 2, Commands::Compare, "Compare(a, b)", "ii", nullptr, nullptr, kSetsResult, "Compare"},
    {"WndPos", 5, Commands::WndPos, "WndPos(class, x, y, width, height)", "tiiuu", nullptr, nullptr,
     kSetsResult, "WndPos"},
    {"WndWait", 2, Commands::WndWait, "WndWait(class, milliseconds)", "tu", nullptr, nullptr, kSetsResult,
     "WndWait"},
};

// Runs in the compiler, so the assertion below can compare the count of entries with a listed name
// against kCommandNameCount.
constexpr int CountListedNames() {
  int count = 0;
  for (const CommandEntry& entry : kCommandTable) count += entry.listedName != nullptr ? 1 : 0;
  return count;
}

}  // namespace

// These fail the build when an entry is added or removed without updating kCommandTableSize or
// kCommandNameCount. That keeps CommandName's valid index range, 0 to kCommandNameCount - 1, true
// to the table.
static_assert(std::size(kCommandTable) == kCommandTableSize, "the language has 45 commands");
static_assert(CountListedNames() == kCommandNameCount,
              "hosts are offered all but the two diagnostic commands");

const CommandEntry* CommandTableBegin() { return std::begin(kCommandTable); }
const CommandEntry* CommandTableEnd() { return std::end(kCommandTable); }

// Counts down through listed entries only. Debug and PreProcStr are skipped, so index 0 gives "if"
// and index 2 gives "StrCopy". A negative index, or one at or past the count of listed names,
// gives null.
const char* CommandName(int index) {
  if (index < 0) return nullptr;
  for (const CommandEntry& entry : kCommandTable) {
    if (!entry.listedName) continue;
    // The post-decrement compares before counting down, so the entry reached when index hits zero
    // is the index-th listed one.
    if (index-- == 0) return entry.listedName;
  }
  return nullptr;
}

// The name decides first. A matching name with the wrong count throws instead of returning false:
// "StrLen" given 2 parameters raises the parameter-count error with 1 expected.
bool MatchCommand(const CommandEntry& entry, std::string_view word, size_t given) {
  if (!EqualsNoCaseAscii(word, entry.name)) return false;
  // kAnyCount skips the count test; the short-circuit keeps -1 out of the cast comparison.
  if (entry.params == kAnyCount || given == static_cast<size_t>(entry.params)) return true;
  throw ScriptError(ErrorTexts::ParameterCount(entry.name, given, entry.params));
}

// Uses the same case-free name test as MatchCommand but checks no count and raises nothing, so it
// only finds an entry.
const CommandEntry* FindCommand(std::string_view word) {
  for (const CommandEntry* entry = CommandTableBegin(); entry != CommandTableEnd(); ++entry)
    if (EqualsNoCaseAscii(word, entry->name)) return entry;
  return nullptr;
}

// Each piece is compared exactly, with case, so the caller must pass the verb already in lower
// case. Entries without a verb list answer false. Example: with "up|right" and "right", "up"
// fails, the prefix up to the bar is dropped, and the last piece "right" matches.
bool KnowsVerb(const CommandEntry& entry, std::string_view verb) {
  if (!entry.verbs) return false;
  std::string_view verbs = entry.verbs;
  while (!verbs.empty()) {
    const size_t bar = verbs.find('|');
    if (verbs.substr(0, bar) == verb) return true;
    // No bar is left, so the last piece has been checked; stopping here avoids removing npos + 1
    // characters.
    if (bar == std::string_view::npos) break;
    verbs.remove_prefix(bar + 1);
  }
  return false;
}
