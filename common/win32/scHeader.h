// The script library's boundary record: ten consecutive pointer-sized fields that the host
// copies and calls through. On the 32-bit builds that ship, this is the 40-byte layout both
// sides are built against; the offsets below are part of the interface.
#pragma once

#include <windows.h>

#include <cstddef>
#include <cstdint>

#include "common/NkScriptProtocol.h"

extern "C" {

typedef void(__stdcall* ScriptLibInitProc)();
typedef void(__stdcall* ScriptLibDoneProc)();
typedef int32_t(__stdcall* ScriptLibGetRunDepthProc)();
typedef intptr_t(__stdcall* ScriptLibGetCommandNameProc)(int32_t index);
typedef int32_t(__stdcall* ScriptLibRunScriptProc)(const char* text);
typedef void(__stdcall* ScriptLibAboutProc)(HWND caller);

struct ScriptLibDescriptor {
  uintptr_t Version;        // 0x0100 in the low 16 bits
  const char* Description;  // the library's name, the caption of its about box
  uintptr_t LibHandle;      // written by the host before Init
  uintptr_t HostWnd;        // written by the host before Init; receives WM_SCRIPT_NOTIFY
  ScriptLibInitProc Init;
  ScriptLibDoneProc Done;
  ScriptLibGetRunDepthProc GetRunDepth;
  ScriptLibGetCommandNameProc GetCommandName;
  ScriptLibRunScriptProc RunScript;
  ScriptLibAboutProc About;
};

typedef ScriptLibDescriptor*(__stdcall* QueryScriptLibProc)();
// A second export, looked up by name, that ends the run in progress; older libraries lack it.
typedef void(__stdcall* ScriptLibStopProc)();
// One finding of the checker. severity: 0 error, 1 warning. file: "" for the script itself,
// else the include file's name as the #include wrote it; line counted from 1 in that file
// (in the script: after the preamble's `#line 1`).
typedef void(__stdcall* ScriptCheckFindingProc)(void* context, int32_t line, const char* file,
                                                int32_t severity, const char* message);
// Export "CheckScript": reads the text as a run would, executes nothing, reports each finding,
// returns the number of errors.
typedef int32_t(__stdcall* ScriptLibCheckProc)(const char* text, ScriptCheckFindingProc onFinding,
                                               void* context);
// One finding as "CheckScriptAt" reports it: as above, with `scriptLine`, the line of the
// script itself that leads to it (for a finding in an included file, the line of the
// "#include" in the script that brought the file in, through other files or not).
typedef void(__stdcall* ScriptCheckPlaceProc)(void* context, int32_t line, int32_t scriptLine,
                                              const char* file, int32_t severity, const char* message);
// Export "CheckScriptAt": "CheckScript" with the script's line of each finding, and a stop
// flag (may be null) that the check polls: once it reads non-zero the check ends and answers
// -1. Newer libraries only; hosts look it up by name.
typedef int32_t(__stdcall* ScriptLibCheckAtProc)(const char* text, ScriptCheckPlaceProc onFinding,
                                                 void* context, const int32_t* stop);
// Export "GetCommandSignature": the signature of the command table's entry `index`, for example
// "MsgBox(text, caption, flags)"; null past the last entry. Constant texts of the library.
typedef const char*(__stdcall* ScriptLibSignatureProc)(int32_t index);
// Export "GetCommandHelp": the help of the command table's entry `index` (the same entries as
// "GetCommandSignature"), null past the last entry; a constant text of the library. Lines end
// in "\n"; each line is a key and its fields, separated by tabs, in this order:
//   signature <signature>                         once
//   summary <one-line description>                once
//   param <name> <kind> <meaning> <values>        once per parameter name of the signature;
//                                                 <kind> is what a run accepts ("integer, 0
//                                                 to 255", "text", "verb (any case)", ...),
//                                                 <values> the allowed values (for a verb the
//                                                 verbs, separated by ", "), may be empty
//   verb <verb> <what it does>                    once per verb the command knows
//   example <a short example>                     once
//   related <command names, separated by ", ">    once
// Hosts ignore keys they do not know. Newer libraries only; hosts look it up by name.
typedef const char*(__stdcall* ScriptLibHelpProc)(int32_t index);

// The debug interface: exports looked up by name; newer libraries only.
//
// Where a debug run pauses: `line` counted from 1 in `file` ("" for the script itself, else
// the include file's name as the "#include" wrote it) after any "#line"; `scriptLine` the line
// of the script itself that leads there (for included text the script's "#include");
// `depth` the blocks around the item (0: the script's own items); `message` the error's
// message when `reason` is kScriptPauseError, else "". The texts live until the callback
// returns.
struct ScriptDebugPause {
  int32_t line;
  int32_t scriptLine;
  const char* file;
  int32_t depth;
  int32_t reason;  // kScriptPause...
  const char* message;
};
// Called on the run's thread wherever a debug run pauses; the run waits until it returns and
// then does what it answers (kScriptDebug...). It may call "ListScriptVariables".
typedef int32_t(__stdcall* ScriptDebugPauseProc)(void* context, const ScriptDebugPause* pause);
// Export "DebugScript": "RunScript" as a debug run: before each statement or block it carries
// out (not a directive, not an item a condition skips) where it must pause (a breakpoint, a
// step's end, a pause request), at a script error before its box, and at the "Debug"
// statement (instead of its box), it calls `onPause`. flags: kScriptDebugStepAtStart pauses
// before the first item. The completion message and the run's end are those of "RunScript".
typedef int32_t(__stdcall* ScriptLibDebugProc)(const char* text, ScriptDebugPauseProc onPause, void* context,
                                               int32_t flags);
// Export "SetScriptBreakpoints": replaces the breakpoints of one file (`file` "" or null: the
// script itself; else an include file's name as the "#include" writes it) by `count` lines.
// A breakpoint on a line without a statement is reached at the next statement after it.
// Any thread, also during a run; answers 1.
typedef int32_t(__stdcall* ScriptLibBreakpointsProc)(const char* file, const int32_t* lines, int32_t count);
// Export "PauseScript": the debug run pauses before its next item (during a "Sleep" or the
// command interval's wait, at once). Any thread; answers 1.
typedef int32_t(__stdcall* ScriptLibPauseProc)();
// One variable: `kind` kScriptVariableInteger or kScriptVariableText; the value as the run
// holds it, a text without its quotes, `valueLength` characters (a text may hold a NUL).
typedef void(__stdcall* ScriptVariableProc)(void* context, const char* name, int32_t kind, const char* value,
                                            int32_t valueLength);
// Export "ListScriptVariables": from inside the pause callback, every variable of the run in
// the run's order; answers how many, or -1 when no debug run is paused.
typedef int32_t(__stdcall* ScriptLibListVariablesProc)(ScriptVariableProc onVariable, void* context);

}  // extern "C"

constexpr uint32_t kScriptLibVersion = 0x0100;

// Why a debug run paused (ScriptDebugPause::reason).
constexpr int32_t kScriptPauseBreakpoint = 0;
constexpr int32_t kScriptPauseStep = 1;
constexpr int32_t kScriptPauseRequest = 2;
constexpr int32_t kScriptPauseError = 3;
constexpr int32_t kScriptPauseDebugStatement = 4;
// No pause: the run is over; the callback may list the final variables, its answer is not
// heeded. Always the last call of a debug run, before its completion message.
constexpr int32_t kScriptPauseRunEnd = 5;
// What the pause callback answers.
constexpr int32_t kScriptDebugContinue = 0;
constexpr int32_t kScriptDebugStepInto = 1;
constexpr int32_t kScriptDebugStepOver = 2;
constexpr int32_t kScriptDebugStepOut = 3;
constexpr int32_t kScriptDebugStop = 4;
// DebugScript's flags.
constexpr int32_t kScriptDebugStepAtStart = 1;
// The kinds ListScriptVariables names.
constexpr int32_t kScriptVariableInteger = 0;
constexpr int32_t kScriptVariableText = 1;

// An export looked up by name, as the function type the caller expects of it; null when the
// module has none. Exports newer than the oldest library a program accepts are looked up
// this way, so an older library still loads and the feature is greyed.
template <typename Proc>
Proc FindExport(HMODULE library, const char* name) {
  return reinterpret_cast<Proc>(reinterpret_cast<void*>(GetProcAddress(library, name)));
}

inline QueryScriptLibProc FindQueryScriptLib(HMODULE library) {
  return FindExport<QueryScriptLibProc>(library, "QueryScriptLib");
}

#define KELVAR_FIELD_AT(field, index) \
  static_assert(offsetof(ScriptLibDescriptor, field) == (index) * sizeof(void*), #field " offset")
KELVAR_FIELD_AT(Version, 0);
KELVAR_FIELD_AT(Description, 1);
KELVAR_FIELD_AT(LibHandle, 2);
KELVAR_FIELD_AT(HostWnd, 3);
KELVAR_FIELD_AT(Init, 4);
KELVAR_FIELD_AT(Done, 5);
KELVAR_FIELD_AT(GetRunDepth, 6);
KELVAR_FIELD_AT(GetCommandName, 7);
KELVAR_FIELD_AT(RunScript, 8);
KELVAR_FIELD_AT(About, 9);
#undef KELVAR_FIELD_AT
static_assert(sizeof(ScriptLibDescriptor) == 10 * sizeof(void*), "ten fields, no padding");
#if !defined(_WIN64)
static_assert(sizeof(ScriptLibDescriptor) == 40, "the 32-bit record is 40 bytes");
static_assert(offsetof(ScriptLibDescriptor, HostWnd) == 12 && offsetof(ScriptLibDescriptor, About) == 36,
              "32-bit offsets");
#endif
