#include "editor/win32/main/CheckPanel.h"

#include <algorithm>
#include <atomic>

#include "common/win32/NkFuncLib.h"
#include "editor/win32/codesyn/CodeSyn.h"

namespace {

constexpr int kFindingsPaneId = 2;
constexpr int kMinPaneHeight = 30;
constexpr int kMinCodeHeight = 30;

// Called by the library for each finding. Nothing may be thrown back into it.
void __stdcall CollectPlacedFinding(void* context, int32_t line, int32_t scriptLine, const char* file,
                                    int32_t severity, const char* message) {
  try {
    static_cast<CheckFindingList*>(context)->Add({line, file ? file : "",
                                                  severity == 0 ? FindingKind::Error : FindingKind::Warning,
                                                  message ? message : "", scriptLine});
  } catch (...) {
    // Out of memory: the finding is left out; the count of the pane says what it shows.
  }
}

// An older library's findings, without the script's line.
void __stdcall CollectFinding(void* context, int32_t line, const char* file, int32_t severity,
                              const char* message) {
  CollectPlacedFinding(context, line, 0, file, severity, message);
}

// A check on its own thread: the text, what the library found, and the stop flag it polls.
struct CheckJob {
  ScriptLibCheckAtProc check = nullptr;
  std::string text;
  CheckFindingList findings;
  std::atomic<int32_t> stop{0};
  int32_t errors = 0;
};
static_assert(sizeof(std::atomic<int32_t>) == sizeof(int32_t) && std::atomic<int32_t>::is_always_lock_free,
              "the library reads the flag as a plain 32-bit integer");

DWORD WINAPI RunCheckJob(void* parameter) {
  CheckJob& job = *static_cast<CheckJob*>(parameter);
  job.errors = job.check(job.text.c_str(), CollectPlacedFinding, &job.findings,
                         reinterpret_cast<const int32_t*>(&job.stop));
  return 0;
}

bool IsUserInput(UINT message) {
  return (message >= WM_KEYFIRST && message <= WM_KEYLAST) ||
         (message >= WM_MOUSEFIRST && message <= WM_MOUSELAST) ||
         (message >= WM_NCMOUSEMOVE && message <= WM_NCXBUTTONDBLCLK);
}

// Escape, or Stop (Shift+F9).
bool AsksToStop(const MSG& msg) {
  if (msg.message != WM_KEYDOWN) return false;
  return msg.wParam == VK_ESCAPE || (msg.wParam == VK_F9 && GetKeyState(VK_SHIFT) < 0);
}

// Runs the job on a thread of its own while this thread keeps the windows painted. Keys and
// clicks wait (the findings belong to the text as it was), but Escape and Stop end the
// check. Answers false when it was stopped.
bool CheckOffThread(CheckJob& job) {
  HANDLE thread = CreateThread(nullptr, 0, RunCheckJob, &job, 0, nullptr);
  if (!thread) {
    RunCheckJob(&job);  // no thread to be had: check here, as older editors did
    return true;
  }
  bool quit = false;
  WPARAM quitCode = 0;
  while (MsgWaitForMultipleObjects(1, &thread, FALSE, INFINITE, QS_ALLINPUT) != WAIT_OBJECT_0) {
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
      if (msg.message == WM_QUIT) {
        quit = true;
        quitCode = msg.wParam;
        job.stop = 1;
      } else if (AsksToStop(msg)) {
        job.stop = 1;
      } else if (!IsUserInput(msg.message)) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
      }
    }
  }
  CloseHandle(thread);
  if (quit) PostQuitMessage(static_cast<int>(quitCode));
  return job.stop == 0;
}

}  // namespace

void CheckPanel::Create(Window window) {
  window_ = std::move(window);
  if (!pane_.Create(window_.handle, kFindingsPaneId, window_.font)) return;
  pane_.onActivate = [this](int index) { Select(index); };
  splitter_ = TSplitter::Create(window_.handle);
  if (splitter_)
    splitter_->onDrag = [this](int top) {
      // The code keeps a few lines however far the bar goes.
      const int most = std::max(kMinPaneHeight, bottom_ - kMinCodeHeight - TSplitter::kThickness);
      height_ = std::clamp(bottom_ - top - TSplitter::kThickness, kMinPaneHeight, most);
      if (window_.relayout) window_.relayout();
    };
}

int CheckPanel::Layout(int width, int bottom) {
  bottom_ = bottom;
  const HWND pane = pane_.Handle();
  if (!pane || !splitter_ || !shown_) return bottom;
  const int room = bottom - kMinCodeHeight - TSplitter::kThickness;
  const int height = std::max(0, std::min(height_, std::max(room, kMinPaneHeight)));
  const int paneTop = std::max(0, bottom - height);
  const int splitterTop = std::max(0, paneTop - TSplitter::kThickness);
  MoveWindow(splitter_->Handle(), 0, splitterTop, width, paneTop - splitterTop, TRUE);
  MoveWindow(pane, 0, paneTop, width, bottom - paneTop, TRUE);
  ShowWindow(splitter_->Handle(), SW_SHOWNA);
  ShowWindow(pane, SW_SHOWNA);
  return splitterTop;
}

int CheckPanel::Check() {
  if (!CanCheck()) return -1;
  if (checking_) return kCheckStopped;
  findings_.Clear();
  const std::string text = window_.runText(window_.code->Text());
  if (checkAt_) {
    // A newer library can be stopped: it checks on its own thread.
    CheckJob job;
    job.check = checkAt_;
    job.text = text;
    if (window_.setStatus) window_.setStatus("Checking... (Escape stops the check)");
    checking_ = true;
    const bool finished = CheckOffThread(job);
    checking_ = false;
    if (!finished) {
      pane_.Fill(findings_);
      if (window_.setStatus) window_.setStatus("Check stopped");
      return kCheckStopped;
    }
    findings_ = std::move(job.findings);
  } else {
    check_(text.c_str(), CollectFinding, &findings_);
  }
  pane_.Fill(findings_);
  if (!shown_) {
    shown_ = true;
    if (window_.relayout) window_.relayout();
  }
  if (window_.setStatus) window_.setStatus(CheckStatusText(findings_.Errors(), findings_.Warnings()));
  return findings_.Errors();
}

void CheckPanel::Clear() {
  findings_.Clear();
  if (pane_.Handle()) pane_.Fill(findings_);
}

bool CheckPanel::AllowsRun(const EditorSettings& settings) {
  if (!settings.CheckBeforeRun || !CanCheck()) return true;
  const int errors = Check();
  if (errors == kCheckStopped) return false;  // the user stopped the check, and the run with it
  if (errors <= 0) return true;
  return ShowMessageBox(RunWithErrorsQuestion(errors), "Check Script",
                        MB_ICONWARNING | MB_YESNO | MB_DEFBUTTON2) == IDYES;
}

void CheckPanel::Select(int index) {
  if (index < 0 || index >= findings_.Count()) return;
  pane_.Select(index);
  EditorModel& model = window_.code->Model();
  const int line = FindingTargetLine(findings_.At(index), model.Buffer());
  if (line < 0) return;  // in a file that the script does not include itself
  model.SetSelection({line, 0}, {line, model.Buffer().LineLength(line)});
  SetFocus(window_.code->Handle());
}

void CheckPanel::Step(bool forward) {
  const int current = pane_.Handle() ? pane_.Selected() : -1;
  Select(forward ? findings_.Next(current) : findings_.Previous(current));
}
