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

}  // extern "C"

constexpr uint32_t kScriptLibVersion = 0x0100;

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
