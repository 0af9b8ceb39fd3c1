#include "editor/win32/ScriptLibrary.h"

#include <algorithm>
#include <cstring>

#include "common/win32/NkFuncLib.h"
#include "common/win32/NkScopedWin.h"

void CALLBACK ScriptLibrary::Watch::Ended(void* context, BOOLEAN) {
  const auto* watch = static_cast<const Watch*>(context);
  PostMessageA(watch->host, WM_SCRIPT_RUNNER_ENDED, watch->runNumber, 0);
}

ScriptLibrary::Watch::~Watch() {
  // Waits for a callback under way, so it never reads a deleted watch.
  if (wait) UnregisterWaitEx(wait, INVALID_HANDLE_VALUE);
}

namespace {

// The box names the library's path as written.
void ShowLoadFailure(const std::string& libraryPath) {
  ShowMessageBox(
      "The Scripting Library couldn't be loaded! Make sure the library file still exist, restart the "
      "application and try again.\r\n\r\n\"" +
          libraryPath + "\"",
      "Failed Loading Scripting Library!", MB_ICONERROR);
}

}  // namespace

ScriptLibrary::~ScriptLibrary() = default;

bool ScriptLibrary::LoadScriptLibrary(const std::string& libraryPath, HWND hostWindow, LoadMode mode) {
  const bool quiet = mode == LoadMode::Quiet;
  ScopedModule library(LoadLibraryA(libraryPath.c_str()));
  if (!library.get()) {
    if (!quiet) ShowLoadFailure(libraryPath);
    return false;
  }
  QueryScriptLibProc query = FindQueryScriptLib(library.get());
  if (!query) {
    if (!quiet)
      ShowMessageBox("The Scripting Library has no \"QueryScriptLib\" export!", "No QueryScriptLib Export!",
                     MB_ICONERROR);
    return false;
  }
  ScriptLibDescriptor* record = query();
  if (!record || (record->Version & 0xFFFF) < kScriptLibVersion || !record->RunScript) {
    if (!quiet)
      ShowMessageBox(
          "- The Scripting Library denied being loaded!\r\n- Error loading a function address of an export, "
          "maybe you have an outdated library!",
          "Library Denied Loading!", MB_ICONERROR);
    return false;
  }
  if (quiet) hostWindow = nullptr;
  // Into the library's own record: the library reads both from there.
  record->LibHandle = reinterpret_cast<uintptr_t>(library.get());
  record->HostWnd = reinterpret_cast<uintptr_t>(hostWindow);
  std::memcpy(&record_, record, sizeof record_);
  host_ = hostWindow;
  const HMODULE module = library.get();
  stop_ = FindExport<ScriptLibStopProc>(module, "StopScript");
  check_ = FindExport<ScriptLibCheckProc>(module, "CheckScript");
  checkAt_ = FindExport<ScriptLibCheckAtProc>(module, "CheckScriptAt");
  signature_ = FindExport<ScriptLibSignatureProc>(module, "GetCommandSignature");
  help_ = FindExport<ScriptLibHelpProc>(module, "GetCommandHelp");
  debug_ = FindExport<ScriptLibDebugProc>(module, "DebugScript");
  breakpoints_ = FindExport<ScriptLibBreakpointsProc>(module, "SetScriptBreakpoints");
  pause_ = FindExport<ScriptLibPauseProc>(module, "PauseScript");
  listVariables_ = FindExport<ScriptLibListVariablesProc>(module, "ListScriptVariables");
  if (quiet) {
    quietModule_.reset(library.release());
    return true;
  }
  library.release();  // the editor's for good
  if (record_.Init) record_.Init();
  return true;
}

bool ScriptLibrary::StartScriptThread(const std::string& text) {
  if (running_ || !record_.RunScript) return false;
  auto handover = std::make_unique<ScriptHandover>();
  handover->RunEntry = record_.RunScript;
  handover->Text.assign(text.c_str());  // up to the first NUL
  return StartRunner(std::move(handover));
}

bool ScriptLibrary::StartDebugThread(const std::string& text, ScriptDebugPauseProc onPause, void* context,
                                     int32_t flags) {
  if (running_ || !record_.RunScript || !CanDebug()) return false;
  auto handover = std::make_unique<ScriptHandover>();
  handover->RunEntry = nullptr;
  handover->Text.assign(text.c_str());
  handover->DebugEntry = debug_;
  handover->OnPause = onPause;
  handover->PauseContext = context;
  handover->DebugFlags = flags;
  return StartRunner(std::move(handover));
}

bool ScriptLibrary::StartRunner(std::unique_ptr<ScriptHandover> handover) {
  auto watch = std::make_unique<Watch>();
  watch->host = host_;
  watch->runNumber = ++runNumber_;
  // Created suspended, so the watch is in place before the run can end.
  watch->thread.reset(CreateThread(nullptr, kRunnerStackReservation, RunnerThreadMain, handover.get(),
                                   CREATE_SUSPENDED | STACK_SIZE_PARAM_IS_A_RESERVATION, nullptr));
  if (!watch->thread) return false;
  handover.release();  // the thread's now
  if (!RegisterWaitForSingleObject(&watch->wait, watch->thread.get(), Watch::Ended, watch.get(), INFINITE,
                                   WT_EXECUTEONLYONCE))
    watch->wait = nullptr;  // unwatched: the run still reports its end as it always did
  running_ = true;
  ResumeThread(watch->thread.get());
  watches_.push_back(std::move(watch));
  return true;
}

void ScriptLibrary::RunHere(const std::string& text) {
  if (running_ || !record_.RunScript) return;
  running_ = true;
  record_.RunScript(text.c_str());
  running_ = false;
}

void ScriptLibrary::Stop() {
  if (running_ && stop_) stop_();
}

bool ScriptLibrary::RunnerEnded(WPARAM runNumber) {
  const auto found = std::find_if(watches_.begin(), watches_.end(),
                                  [&](const auto& watch) { return watch->runNumber == runNumber; });
  if (found == watches_.end()) return false;
  watches_.erase(found);
  // The completion message is posted before the thread ends, so it has been handled by now
  // unless it was never sent. Only the latest run can still be in progress.
  if (!running_ || runNumber != runNumber_) return false;
  running_ = false;
  return true;
}

DWORD WINAPI ScriptLibrary::RunnerThreadMain(LPVOID parameter) {
  try {
    std::unique_ptr<ScriptHandover> handover(static_cast<ScriptHandover*>(parameter));
    SetThreadPriority(GetCurrentThread(), THREAD_PRIORITY_NORMAL);
    if (handover->DebugEntry)
      handover->DebugEntry(handover->Text.c_str(), handover->OnPause, handover->PauseContext,
                           handover->DebugFlags);
    else if (handover->RunEntry)
      handover->RunEntry(handover->Text.c_str());
  } catch (...) {
    // Nothing may leave a thread routine; the watch tells the editor the run is over.
  }
  return 0;
}
