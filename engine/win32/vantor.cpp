// The library's boundary: the one export, the descriptor record and its entry points. No
// exception crosses this boundary.
#include <windows.h>

#include <iterator>
#include <string>
#include <type_traits>
#include <vector>

#include "common/win32/NkDialogs.h"
#include "common/win32/NkFuncLib.h"
#include "common/win32/scHeader.h"
#include "engine/Checker.h"
#include "engine/CommandHelp.h"
#include "engine/CommandTable.h"
#include "engine/Debugger.h"
#include "engine/LibraryState.h"
#include "engine/ScriptRun.h"
#include "engine/VariableList.h"
#include "engine/win32/Win32Desktop.h"

extern "C" ScriptLibDescriptor* __stdcall QueryScriptLib();

namespace {

LibraryState state;
Win32Desktop desktop;
Debugger debugger;

const char kDescription[] = "vantor Script Library";
const char kAboutText[] =
    "vantor script library for Kelvar\n"
    "\n"
    "Home page: https://kelvar.example.org\n"
    "Support: support@kelvar.example.org";

void __stdcall Init() {
  // The library's dialogs find their templates in the library's own resources.
  DialogModule = reinterpret_cast<HMODULE>(QueryScriptLib()->LibHandle);
  try {
    InitLibraryState(state, desktop);
  } catch (...) {
    // The generator keeps its fixed seed.
  }
}

void __stdcall Done() {}

int32_t __stdcall GetRunDepth() { return state.RunDepth; }

intptr_t __stdcall GetCommandName(int32_t index) {
  if (index == -1) return kCommandNameCount;
  if (index < 0 || index >= kCommandNameCount) return 0;
  return reinterpret_cast<intptr_t>(CommandName(index));
}

int32_t __stdcall RunScript(const char* text) {
  ScriptLibDescriptor* record = QueryScriptLib();
  try {
    RunScriptText(state, desktop, text ? text : "", &record->HostWnd);
  } catch (...) {
    // RunScriptText posts the completion itself; only a failure before it gets here.
    desktop.PostWindowMessage(static_cast<WindowHandle>(record->HostWnd), WM_SCRIPT_NOTIFY, kNotifyRunDone,
                              0);
  }
  return 0;
}

void __stdcall About(HWND) {
  try {
    ShowMessageBox(kAboutText, kDescription, MB_ICONINFORMATION);
  } catch (...) {
  }
}

}  // namespace

// Ends the run in progress, also in the middle of a wait. Exported by name beside the
// record, which stays as it is for every host.
extern "C" void __stdcall StopScript() { StopRun(state, desktop); }

namespace {

// Checks the text and hands each finding to `report`; answers the number of errors, or -1
// when the check was stopped.
template <typename Report>
int32_t CheckAndReport(const char* text, const StopPoll& stop, Report report) {
  std::vector<ScriptFinding> findings;
  try {
    findings = CheckScriptText(desktop, text ? text : "", stop);
  } catch (const RunStopped&) {
    return -1;
  } catch (...) {
    findings.push_back({1, "", CheckSeverity::Error, "The script could not be checked: out of memory.", 1});
  }
  int32_t errors = 0;
  for (const ScriptFinding& finding : findings) {
    if (finding.severity == CheckSeverity::Error) ++errors;
    try {
      report(finding);
    } catch (...) {
      // The caller's own failure; nothing crosses the boundary.
    }
  }
  return errors;
}

}  // namespace

// Reads a script as a run would and executes nothing; reports each finding through the
// callback and answers the number of errors. Safe beside a run: the checker keeps no state.
extern "C" int32_t __stdcall CheckScript(const char* text, ScriptCheckFindingProc onFinding, void* context) {
  return CheckAndReport(text, StopPoll(), [&](const ScriptFinding& finding) {
    if (onFinding)
      onFinding(context, finding.line, finding.file.c_str(), static_cast<int32_t>(finding.severity),
                finding.message.c_str());
  });
}
static_assert(std::is_same_v<decltype(&CheckScript), ScriptLibCheckProc>, "CheckScript as hosts call it");

// The same with the script's line of each finding, and a flag the caller sets to end it.
extern "C" int32_t __stdcall CheckScriptAt(const char* text, ScriptCheckPlaceProc onFinding, void* context,
                                           const int32_t* stop) {
  static_assert(sizeof(std::atomic<int32_t>) == sizeof(int32_t) && std::atomic<int32_t>::is_always_lock_free,
                "the host's flag is read as an atomic integer");
  const StopPoll poll(reinterpret_cast<const std::atomic<int32_t>*>(stop));
  return CheckAndReport(text, poll, [&](const ScriptFinding& finding) {
    if (onFinding)
      onFinding(context, finding.line, finding.scriptLine, finding.file.c_str(),
                static_cast<int32_t>(finding.severity), finding.message.c_str());
  });
}
static_assert(std::is_same_v<decltype(&CheckScriptAt), ScriptLibCheckAtProc>,
              "CheckScriptAt as hosts call it");

// The signature of the command table's entry `index`, for example "MsgBox(text, caption,
// flags)"; null past the last entry.
extern "C" const char* __stdcall GetCommandSignature(int32_t index) {
  if (index < 0 || index >= kCommandTableSize) return nullptr;
  return CommandTableBegin()[index].signature;
}

static_assert(std::is_same_v<decltype(&GetCommandSignature), ScriptLibSignatureProc>,
              "GetCommandSignature as hosts call it");

// The help of the command table's entry `index` (scHeader.h gives its form); null past the
// last entry. The texts are made once, on the first call, and live as long as the library.
extern "C" const char* __stdcall GetCommandHelp(int32_t index) {
  if (index < 0 || index >= kCommandTableSize) return nullptr;
  try {
    static const std::vector<std::string> texts = [] {
      std::vector<std::string> all;
      for (const CommandEntry* entry = CommandTableBegin(); entry != CommandTableEnd(); ++entry)
        all.push_back(CommandHelpText(*entry));
      return all;
    }();
    return texts[static_cast<size_t>(index)].c_str();
  } catch (...) {
    return nullptr;
  }
}

static_assert(std::is_same_v<decltype(&GetCommandHelp), ScriptLibHelpProc>,
              "GetCommandHelp as hosts call it");

static_assert(static_cast<int32_t>(DebugReason::Breakpoint) == kScriptPauseBreakpoint &&
                  static_cast<int32_t>(DebugReason::Step) == kScriptPauseStep &&
                  static_cast<int32_t>(DebugReason::PauseRequest) == kScriptPauseRequest &&
                  static_cast<int32_t>(DebugReason::Error) == kScriptPauseError &&
                  static_cast<int32_t>(DebugReason::DebugStatement) == kScriptPauseDebugStatement &&
                  static_cast<int32_t>(DebugReason::RunEnd) == kScriptPauseRunEnd,
              "pause reasons as hosts read them");
static_assert(static_cast<int32_t>(DebugAction::Continue) == kScriptDebugContinue &&
                  static_cast<int32_t>(DebugAction::StepInto) == kScriptDebugStepInto &&
                  static_cast<int32_t>(DebugAction::StepOver) == kScriptDebugStepOver &&
                  static_cast<int32_t>(DebugAction::StepOut) == kScriptDebugStepOut &&
                  static_cast<int32_t>(DebugAction::Stop) == kScriptDebugStop,
              "actions as hosts answer them");

// "RunScript" as a debug run: `onPause` is called wherever the run pauses (scHeader.h).
extern "C" int32_t __stdcall DebugScript(const char* text, ScriptDebugPauseProc onPause, void* context,
                                         int32_t flags) {
  ScriptLibDescriptor* record = QueryScriptLib();
  try {
    auto callback = [onPause, context](const DebugStop& stop) {
      if (!onPause) return DebugAction::Continue;
      const ScriptDebugPause pause{stop.place.line,
                                   stop.place.scriptLine,
                                   stop.place.file.c_str(),
                                   stop.depth,
                                   static_cast<int32_t>(stop.reason),
                                   stop.message.c_str()};
      const int32_t answer = onPause(context, &pause);
      return answer >= kScriptDebugContinue && answer <= kScriptDebugStop ? static_cast<DebugAction>(answer)
                                                                          : DebugAction::Continue;
    };
    DebugScriptText(state, desktop, text ? text : "", &record->HostWnd, debugger, callback,
                    (flags & kScriptDebugStepAtStart) != 0);
  } catch (...) {
    desktop.PostWindowMessage(static_cast<WindowHandle>(record->HostWnd), WM_SCRIPT_NOTIFY, kNotifyRunDone,
                              0);
  }
  return 0;
}
static_assert(std::is_same_v<decltype(&DebugScript), ScriptLibDebugProc>, "DebugScript as hosts call it");

// Replaces one file's breakpoints; any thread.
extern "C" int32_t __stdcall SetScriptBreakpoints(const char* file, const int32_t* lines, int32_t count) {
  try {
    std::vector<int32_t> list;
    if (lines && count > 0) list.assign(lines, lines + count);
    debugger.SetBreakpoints(file ? file : "", std::move(list));
    return 1;
  } catch (...) {
    return 0;
  }
}
static_assert(std::is_same_v<decltype(&SetScriptBreakpoints), ScriptLibBreakpointsProc>,
              "SetScriptBreakpoints as hosts call it");

// The debug run pauses before its next item; any thread.
extern "C" int32_t __stdcall PauseScript() {
  debugger.RequestPause();
  return 1;
}
static_assert(std::is_same_v<decltype(&PauseScript), ScriptLibPauseProc>, "PauseScript as hosts call it");

// Every variable of the paused run, in the run's order.
extern "C" int32_t __stdcall ListScriptVariables(ScriptVariableProc onVariable, void* context) {
  const VariableList* vars = debugger.PausedVariables();
  if (!vars) return -1;
  const size_t count = vars->Count();
  try {
    for (size_t i = 0; i < count && onVariable; ++i) {
      const VariableView view = ViewOfLine(vars->Line(i));
      const std::string name(view.name);
      onVariable(context, name.c_str(), view.text ? kScriptVariableText : kScriptVariableInteger,
                 view.value.data(), static_cast<int32_t>(view.value.size()));
    }
  } catch (...) {
  }
  return static_cast<int32_t>(count);
}
static_assert(std::is_same_v<decltype(&ListScriptVariables), ScriptLibListVariablesProc>,
              "ListScriptVariables as hosts call it");

extern "C" ScriptLibDescriptor* __stdcall QueryScriptLib() {
  static ScriptLibDescriptor record = {
      kScriptLibVersion, kDescription, 0, 0, Init, Done, GetRunDepth, GetCommandName, RunScript, About,
  };
  return &record;
}
