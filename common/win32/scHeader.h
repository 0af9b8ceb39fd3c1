// The script library's boundary record: ten consecutive pointer-sized fields that the host
// copies and calls through. On the 32-bit builds that ship, this is the 40-byte layout both
// sides are built against; the offsets below are part of the interface.
#pragma once

#include <windows.h>

#include <cstddef>
#include <cstdint>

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

}  // extern "C"

constexpr uint32_t kScriptLibVersion = 0x0100;

// The export looked up by name; null when the module has none.
inline QueryScriptLibProc FindQueryScriptLib(HMODULE library) {
  return reinterpret_cast<QueryScriptLibProc>(reinterpret_cast<void*>(GetProcAddress(library, "QueryScriptLib")));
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
