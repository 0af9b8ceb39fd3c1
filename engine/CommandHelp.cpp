/*
 * Builds tab-separated help records for the script commands by joining three sources: a
 * command-table entry (name, signature, kind letters, verb list), the hand-written kHelp row with
 * the same name, and kVerbs' meaning for each verb. CommandHelpText is the entry point. It looks
 * up the kHelp row and splits the signature into parameter names. It gives each name its kind
 * (from ParamKindText), meaning and values, lists the verbs, and ends with the example and related
 * commands. Every name lookup is a linear scan that ignores ASCII case. Every field passes through
 * Field, so each record line stays one line with a fixed count of tab-separated columns.
 */
#include "engine/CommandHelp.h"

#include <cctype>
#include <cstring>
#include <iterator>
#include <vector>

#include "common/NkStrings.h"

namespace {

// In the table's order, then the commands that newer tables add.
constexpr CommandHelp kHelp[] = {
    {"Debug",
     "Shows every variable of the run, one name=value per line.",
     {},
     "Debug;",
     "PreProcStr, IntShow"},
    {"PreProcStr",
     "Shows a text in a box after turning its backslash pairs into characters.",
     {{"text", "the text to show",
       "\\n a line break, \\t a tab, \\\\ a backslash, \\0 the end of the text, \\\" a double quote"}},
     "PreProcStr(\"Count:\\tdone\\nNext line\");",
     "Debug, MsgBox"},
    {"if",
     "Met when Result equals one of the values; when it is not met, the next statement or block is skipped.",
     {{"value", "a value that Result is compared with"}, {"or", "the word or, between two values", "or"}},
     "if(6); MsgBox(\"You said yes.\", \"Answer\", 0);",
     "ifn, While, MsgBox, QueryItem"},
    {"ifn",
     "Met when Result differs from the value; when it is equal, the next statement or block is skipped.",
     {{"value", "the value that Result is compared with"}},
     "ifn(1); Break;",
     "if, WhileN"},
    {"StrCopy",
     "Sets a variable to a text.",
     {{"variable", "the variable that gets the text"}, {"text", "the text"}},
     "StrCopy(Greeting, \"Hello\");",
     "StrCat, IntToStr, StrLen"},
    {"StrCat",
     "Appends a text to the text in a variable; a variable that does not exist yet starts empty.",
     {{"variable", "the text variable to append to"}, {"text", "the text appended"}},
     "StrCat(Greeting, \", world\");",
     "StrCopy, StrLen"},
    {"StrLen",
     "Result = the number of characters of a text (a line break counts 2).",
     {{"text", "the text to measure"}},
     "StrLen(Greeting);",
     "StrCopy, if"},
    {"IntSet",
     "Sets a variable to an integer.",
     {{"variable", "the variable that gets the integer"},
      {"value", "the integer: a number, expression or variable"}},
     "IntSet(Count, 3 * 4);",
     "IntToStr, IntShow"},
    {"IntToStr",
     "Sets a variable to an integer written as a text, for use in texts.",
     {{"variable", "the variable that gets the text"}, {"value", "the integer to write"}},
     "IntToStr(CountText, Count);",
     "IntSet, StrCat"},
    {"IntShow",
     "Shows an integer in hexadecimal, decimal and binary.",
     {{"value", "the integer to show"}},
     "IntShow($FF);",
     "Debug, IntToStr"},
    {"Rnd",
     "Result = a random integer from 0 to range - 1.",
     {{"range", "how many different answers", "Rnd(0) gives 0"}},
     "Rnd(6); if(0); MsgBox(\"A one!\", \"Dice\", 0);",
     "TickCount, if"},
    {"TickCount",
     "Result = the milliseconds since Windows started.",
     {},
     "TickCount; IntToStr(Ms, Result);",
     "Sleep, Rnd"},
    {"Exec",
     "Opens a file as a double click does (a program starts, a document opens); Result = above 32 when it "
     "worked.",
     {{"file", "the program or document"},
      {"parameters", "handed to the program (may be left out)"},
      {"folder", "the working folder (may be left out)", "by default the folder part of file"}},
     "Exec(\"notepad.exe\", \"C:\\Temp\\list.txt\");",
     "PlaySnd, WndClass"},
    {"Input",
     "Asks for a line of text: InputRes gets it, Result = 1 for OK, 0 for Cancel.",
     {{"prompt", "the text above the line",
       "the box's title is InputCaption; the line starts with InputRes"}},
     "StrCopy(InputCaption, \"Rename\"); StrCopy(InputRes, \"New name\"); Input(\"The new name:\"); ifn(1); "
     "Break;",
     "QueryItem, MsgBox"},
    {"QueryItem",
     "Shows a list to choose one entry from; Result = the chosen entry, from 0, or -1 for Cancel.",
     {{"prompt", "the text above the list"},
      {"items", "the entries, each ended by a backslash and 0", "an empty entry ends the list"}},
     "QueryItem(\"Colour?\", \"red\\0green\\0blue\");",
     "Input, MsgBox, if"},
    {"PostMsg",
     "Posts a window message to the window of a class and goes on at once; Result = non-zero when posted.",
     {{"class", "the window class name of the window"},
      {"message", "the window message number"},
      {"wParam", "the message's first value"},
      {"lParam", "the message's second value"}},
     "PostMsg(\"Notepad\", 16, 0, 0);     // 16 asks Notepad to close",
     "SendMsg, WndClass"},
    {"SendMsg",
     "Sends a window message to the window of a class and waits; Result = the window's answer.",
     {{"class", "the window class name of the window"},
      {"message", "the window message number"},
      {"wParam", "the message's first value"},
      {"lParam", "the message's second value"}},
     "SendMsg(\"Notepad\", 16, 0, 0);",
     "PostMsg, WndClass"},
    {"SysMetrics",
     "Result = one of Windows' system metrics.",
     {{"index", "the metric's number", "0 the screen's width, 1 its height; the others as GetSystemMetrics"}},
     "SysMetrics(0); IntShow(Result);",
     "Mouse, DrawText"},
    {"DrawText",
     "Draws a text straight onto the screen, over all windows.",
     {{"x", "the screen position of the text's left edge"},
      {"y", "the screen position of the text's top edge"},
      {"font", "the font's name"},
      {"height", "the height in pixels", "0 a default size"},
      {"colour", "the colour as $00BBGGRR", "$0000FF red, $00FF00 green, $FF0000 blue"},
      {"text", "the text to draw"}},
     "DrawText(100, 100, \"Arial\", 48, $0000FF, \"Done!\");",
     "DrawTextCls"},
    {"DrawTextCls",
     "Makes Windows redraw the whole screen, which wipes out drawn text.",
     {},
     "Sleep(2000); DrawTextCls;",
     "DrawText"},
    {"GetKeyState",
     "Result = 1 while the key is held down, else 0.",
     {{"key", "the key's virtual-key code", "16 Shift, 17 Ctrl, 18 Alt"}},
     "GetKeyState(16); if(1); MsgBox(\"Shift is held down.\", \"Keys\", 0);",
     "SetKeyState, SendVKey"},
    {"SetKeyState",
     "Changes the state of a key as the script itself sees it.",
     {{"key", "the key's virtual-key code"},
      {"state", "the new state", "128 down, 1 switched on, 0 up and off"}},
     "SetKeyState(20, 1);",
     "GetKeyState, SendVKey"},
    {"WndClass",
     "Acts on the window of a window class: tests, shows, hides, activates, renames, minimises, maximises, "
     "restores or closes it.",
     {{"verb", "what to do"},
      {"class", "the window class name of the window"},
      {"caption", "the new title, for the verb caption"}},
     "WndClass(exist, \"TTOTAL_CMD\"); if(0); Break;",
     "WndPos, WndWait, PostMsg, SendMsg"},
    {"Sleep",
     "Waits that many milliseconds.",
     {{"milliseconds", "how long to wait"}},
     "Sleep(2000);",
     "WndWait, TickCount"},
    {"Mouse",
     "Moves the mouse pointer or clicks a button.",
     {{"verb", "what to do"},
      {"x", "the distance in pixels, or the screen position's x for pos"},
      {"y", "the screen position's y, for pos"}},
     "Mouse(pos, 100, 200); Mouse(leftclk);",
     "SendVKey, SysMetrics"},
    {"GetClipBrd",
     "Sets a variable to the text on the clipboard.",
     {{"variable", "the variable that gets the text"}},
     "GetClipBrd(Clip);",
     "SetClipBrd, DelClipBrd"},
    {"SetClipBrd",
     "Puts a text on the clipboard.",
     {{"text", "the text"}},
     "SetClipBrd(\"C:\\Temp\");",
     "GetClipBrd, DelClipBrd"},
    {"DelClipBrd", "Empties the clipboard.", {}, "DelClipBrd;", "GetClipBrd, SetClipBrd"},
    {"SendVKey",
     "Presses and/or releases a key, as the keyboard would.",
     {{"key", "the key's virtual-key code",
       "8 Backspace, 9 Tab, 13 Enter, 16 Shift, 17 Ctrl, 18 Alt, 27 Escape, 32 space, 37 to 40 the arrows, "
       "65 to 90 the letters, 112 to 123 F1 to F12"},
      {"mode", "what to do", "1 presses, 0 releases, 2 presses and releases"}},
     "SendVKey(17, 1); SendVKey(65, 2); SendVKey(17, 0);     // Ctrl+A",
     "SendText, GetKeyState"},
    {"SendText",
     "Types a text key by key (small letters as capitals; no Shift is added).",
     {{"text", "the keys to type", "letters, digits and spaces type as expected"}},
     "SendText(\"report 2024\");",
     "SendVKey, SetClipBrd"},
    {"PcSpk",
     "Sounds a tone.",
     {{"verb", "what to do"},
      {"frequency", "the tone's frequency in hertz, for freq"},
      {"milliseconds", "how long, for freq"},
      {"off", "for freq: 1 stops the tone then, 0 lets it sound on"}},
     "PcSpk(freq, 440, 500, 1);",
     "PlaySnd"},
    {"PlaySnd",
     "Plays a sound file and goes on at once.",
     {{"file", "the .wav file"}},
     "PlaySnd(\"C:\\Windows\\Media\\tada.wav\");",
     "PcSpk"},
    {"MsgBox",
     "Shows a message box; Result = the button pressed.",
     {{"text", "the message", "a backslash and n start a new line"},
      {"caption", "the box's title"},
      {"flags", "buttons + icon + default button",
       "buttons 0 OK, 1 OK and Cancel, 2 Abort, Retry and Ignore, 3 Yes, No and Cancel, 4 Yes and No, "
       "5 Retry and Cancel; icon 16 error, 32 question, 48 warning, 64 information; default 256 second, "
       "512 third. Result: 1 OK, 2 Cancel, 3 Abort, 4 Retry, 5 Ignore, 6 Yes, 7 No"}},
     "MsgBox(\"Delete the files?\", \"Question\", 4 + 32 + 256);",
     "Input, QueryItem, if"},
    {"Break", "Ends the run, also from inside a block.", {}, "if(2); Break;", "if, ExitLoop"},
    {"PostCmd",
     "Makes Total Commander carry out an internal command and goes on at once.",
     {{"command", "the command's number, usually a cm_ name of TOTALCMD.INC"}},
     "PostCmd(cm_MkDir);",
     "SendCmd, HostCmd"},
    {"SendCmd",
     "Makes Total Commander carry out an internal command and waits until it is done.",
     {{"command", "the command's number, usually a cm_ name of TOTALCMD.INC"}},
     "SendCmd(cm_CopyFullNamesToClip); GetClipBrd(Names);",
     "PostCmd, HostCmd"},
    {"HostCmd",
     "A request to Kelvar.",
     {{"request", "what Kelvar is asked", "0 looks for Total Commander's windows again"}},
     "HostCmd(0);",
     "PostCmd, SendCmd"},
    // Loops, comparing, placing and waiting for windows.
    {"Loop",
     "Runs the next statement or block count times; LoopIndex holds the round, from 1.",
     {{"count", "how many rounds", "0 or less: not at all"}},
     "Loop(3); SendCmd(cm_GoToNext);",
     "While, WhileN, ExitLoop, ContinueLoop"},
    {"While",
     "Runs the next statement or block as long as Result equals one of the values (tested before each "
     "round).",
     {{"value", "a value that Result is compared with"}, {"or", "the word or, between two values", "or"}},
     "IntSet(Result, 6); While(6); MsgBox(\"Again?\", \"Loop\", 4 + 32);",
     "WhileN, Loop, if"},
    {"WhileN",
     "Runs the next statement or block as long as Result differs from the value (tested before each round).",
     {{"value", "the value that Result is compared with"}},
     "WhileN(6); MsgBox(\"Go on?\", \"Loop\", 4);",
     "While, Loop, ifn"},
    {"ExitLoop",
     "Ends the innermost loop at once.",
     {},
     "Compare(LoopIndex, Count); if(1); ExitLoop;",
     "ContinueLoop, Loop, Break"},
    {"ContinueLoop",
     "Ends the current round of the innermost loop; the next round follows.",
     {},
     "if(0); ContinueLoop;",
     "ExitLoop, Loop"},
    {"Compare",
     "Result = -1, 0 or 1 as the first integer is below, equal to or above the second.",
     {{"a", "the first integer"}, {"b", "the second integer"}},
     "Compare(LoopIndex, Count); if(1); ExitLoop;",
     "if, While, IntSet"},
    {"WndPos",
     "Moves and sizes the first top-level window of a class; Result = 1 when a window was found.",
     {{"class", "the window class name of the window"},
      {"x", "the new left edge on the screen"},
      {"y", "the new top edge on the screen"},
      {"width", "the new width", "0 keeps the width"},
      {"height", "the new height", "0 keeps the height"}},
     "WndPos(\"Notepad\", 0, 0, 800, 600);",
     "WndClass, WndWait, SysMetrics"},
    {"WndWait",
     "Waits until a top-level window of a class exists, at most that long; Result = 1 when it appeared, 0 "
     "on timeout.",
     {{"class", "the window class name of the window"}, {"milliseconds", "the longest wait"}},
     "WndWait(\"Notepad\", 5000); if(0); Break;",
     "WndClass, WndPos, Sleep"},
};

// One row per command and verb pair. A lookup must match both the command and the verb names, so
// the same verb word under two commands can carry two meanings.
struct VerbHelp {
  const char* command;
  const char* verb;
  const char* meaning;
};

// Rows are grouped by command, but this order does not affect the output: CommandHelpText lists
// verbs in the order of entry.verbs. A verb with no row here gets an empty meaning column.
constexpr VerbHelp kVerbs[] = {
    {"WndClass", "exist", "Result = 1 when such a window exists, else 0"},
    {"WndClass", "visible", "Result = non-zero when it is visible, else 0"},
    {"WndClass", "hide", "hides it"},
    {"WndClass", "show", "shows it"},
    {"WndClass", "foreground", "makes it the foreground window"},
    {"WndClass", "bringtotop", "brings it to the top"},
    {"WndClass", "activate", "makes it the active window"},
    {"WndClass", "setfocus", "gives it the keyboard focus"},
    {"WndClass", "caption", "sets its title to the text caption"},
    {"WndClass", "minimize", "minimises it"},
    {"WndClass", "maximize", "maximises it"},
    {"WndClass", "restore", "restores it from minimised or maximised"},
    {"WndClass", "close", "asks it to close, as its close box does"},
    {"Mouse", "up", "moves the pointer up by x pixels"},
    {"Mouse", "right", "moves the pointer right by x pixels"},
    {"Mouse", "down", "moves the pointer down by x pixels"},
    {"Mouse", "left", "moves the pointer left by x pixels"},
    {"Mouse", "pos", "moves the pointer to the screen position x, y"},
    {"Mouse", "leftclk", "clicks the left button where the pointer is"},
    {"Mouse", "rightclk", "clicks the right button"},
    {"Mouse", "dblclk", "double-clicks the left button"},
    {"PcSpk", "off", "stops the tone"},
    {"PcSpk", "on", "sounds the last tone again, until PcSpk(off)"},
    {"PcSpk", "freq", "sounds frequency hertz for milliseconds; the script waits that long"},
};

// The letter is lowered first, so 'T' and 't' share one description; the upper case only adds the
// verb note in ParamKindText. Both 'i' and 'h' read "integer". Any letter not listed gives an
// empty string and so a blank kind column; 'c' is one of these, and ParamKindText handles it only
// when it is the entry's sole letter.
std::string_view BaseKind(char kind) {
  switch (std::tolower(static_cast<unsigned char>(kind))) {
    case 'i':
      return "integer";
    case 't':
      return "text";
    case 'u':
      return "integer, 0 or more";
    case 'b':
      return "integer, 0 to 255";
    case 'k':
      return "key code, 0 to 255";
    case 'h':
      return "integer";
    case 'n':
      return "variable name (gets an integer)";
    case 's':
      return "variable name (gets a text)";
    case 'a':
      return "variable name (a text variable, or none yet)";
    case 'v':
      return "verb (any case)";
    case 'f':
      return "integer, 19 to 65535";
    default:
      return "";
  }
}

// The signature's parameter names, each once, without a closing "...".
std::vector<std::string> SignatureNames(const char* signature) {
  std::vector<std::string> names;
  std::string_view text = signature;
  const size_t open = text.find('('), close = text.rfind(')');
  if (open == std::string_view::npos || close == std::string_view::npos || close <= open) return names;
  // Takes the text between the first '(' and the last ')', then cuts it at each comma and trims
  // blanks from each piece. For example "Cmd(value, or, value, ...)" yields the inside "value, or,
  // value, ..." and the names value, or. No names come back when either bracket is missing or ')'
  // comes before '('.
  for (std::string_view inside = text.substr(open + 1, close - open - 1); !inside.empty();) {
    const size_t comma = inside.find(',');
    const std::string name = TrimBlanks(inside.substr(0, comma));
    // A name is skipped when it is empty, is "...", or was already collected, so a repeated name
    // keeps the position of its first appearance.
    bool seen = name.empty() || name == "...";
    for (const std::string& known : names) seen = seen || known == name;
    if (!seen) names.push_back(name);
    // The last piece has no comma after it. A trailing comma, as in "Cmd(a,)", leaves an empty
    // rest, which also ends the loop.
    if (comma == std::string_view::npos) break;
    inside.remove_prefix(comma + 1);
  }
  return names;
}

// Tabs and line breaks would split the exported record.
std::string Field(std::string_view text) {
  // Works on a copy, turning each tab, CR and LF into one space. For example "a\tb\r\nc" becomes
  // "a b  c", with two spaces where the CR LF pair was.
  std::string field(text);
  for (char& c : field)
    if (c == '\t' || c == '\n' || c == '\r') c = ' ';
  return field;
}

}  // namespace

// The two pointers bound kHelp in its written order. The array is static, so they stay valid for
// the whole run of the program.
const CommandHelp* CommandHelpBegin() { return std::begin(kHelp); }
const CommandHelp* CommandHelpEnd() { return std::end(kHelp); }

// Returns the first row whose name equals `name` ignoring ASCII case, so "strcopy" finds StrCopy.
// Returns nullptr when no row matches.
const CommandHelp* FindCommandHelp(std::string_view name) {
  for (const CommandHelp& help : kHelp)
    if (EqualsNoCaseAscii(name, help.name)) return &help;
  return nullptr;
}

// Both names must match without regard to case, so ("mouse", "POS") finds the pos row, while
// ("Mouse", "off") gives nullptr because only PcSpk lists off.
const char* VerbMeaning(std::string_view command, std::string_view verb) {
  for (const VerbHelp& help : kVerbs)
    if (EqualsNoCaseAscii(command, help.command) && EqualsNoCaseAscii(verb, help.verb)) return help.meaning;
  return nullptr;
}

// Describes parameter `index` of `entry` from its kind letter, in the same position of
// entry.kinds.
std::string ParamKindText(const CommandEntry& entry, size_t index) {
  const size_t letters = std::strlen(entry.kinds);
  // An entry whose only letter is 'c' takes any number of parameters that alternate between values
  // and the word or. Index 0 gives "integer", 1 gives "the word or", 2 gives "integer" again, with
  // no upper bound.
  if (letters == 1 && entry.kinds[0] == 'c') return index % 2 == 0 ? "integer" : "the word or";
  // An index at or past the end of the kind letters has no kind, and its column stays empty.
  if (index >= letters) return "";
  const char kind = entry.kinds[index];
  std::string text(BaseKind(kind));
  // An upper-case letter names a parameter used by one verb only, and only when entry.verb is set.
  // For example 'T' with the verb caption gives "text, read with caption only". An upper-case
  // letter without entry.verb gets just the base text.
  if (std::isupper(static_cast<unsigned char>(kind)) && entry.verb)
    text.append(", read with ").append(entry.verb).append(" only");
  return text;
}

// Output lines begin with signature and summary, then one param line per signature name (name,
// kind, meaning, values). Next come one verb line per verb (verb, meaning), then example and
// related. Each line ends in "\n".
std::string CommandHelpText(const CommandEntry& entry) {
  const CommandHelp* help = FindCommandHelp(entry.name);
  // A command without a kHelp row gives an empty string rather than a partial record, so callers
  // can test for emptiness.
  if (!help) return "";
  std::string text = "signature\t" + Field(entry.signature) + "\nsummary\t" + Field(help->summary) + "\n";
  const std::vector<std::string> names = SignatureNames(entry.signature);
  // The param lines follow the signature's order. Rows in help->params are only searched by name,
  // so their own order and any extra rows do not show.
  for (size_t i = 0; i < names.size(); ++i) {
    const ParamHelp* param = nullptr;
    // The name must match exactly, case included. When two rows share a name, the later one wins,
    // and rows without a name are never matched.
    for (const ParamHelp& candidate : help->params)
      if (candidate.name && names[i] == candidate.name) param = &candidate;
    // Only a lower-case 'v' at position i marks a verb parameter, and only when entry.verbs is
    // set. An upper-case 'V' keeps the help row's values.
    const bool verb = entry.verbs && std::strlen(entry.kinds) > i && entry.kinds[i] == 'v';
    std::string values = param ? param->values : "";
    // For a verb parameter, the values column becomes the entry's verb list with each bar turned
    // into a comma and space, replacing any values text from the help row. For example
    // "up|down|pos" becomes "up, down, pos".
    if (verb) ReplaceAll(values = entry.verbs, "|", ", ");
    text += "param\t" + Field(names[i]) + "\t" + ParamKindText(entry, i) + "\t" +
            Field(param ? param->meaning : "") + "\t" + Field(values) + "\n";
  }
  if (entry.verbs) {
    // Cuts entry.verbs at each '|' and writes one line per piece, in that order. Each meaning is
    // looked up under entry.name, and a verb that kVerbs lacks gets an empty meaning column.
    for (std::string_view verbs = entry.verbs; !verbs.empty();) {
      const size_t bar = verbs.find('|');
      const std::string_view verb = verbs.substr(0, bar);
      const char* meaning = VerbMeaning(entry.name, verb);
      text += "verb\t" + std::string(verb) + "\t" + Field(meaning ? meaning : "") + "\n";
      if (bar == std::string_view::npos) break;
      verbs.remove_prefix(bar + 1);
    }
  }
  // The example and related lines close every record. The related text is copied as written in
  // kHelp, a comma-separated list of command names.
  return text + "example\t" + Field(help->example) + "\nrelated\t" + Field(help->related) + "\n";
}
