#include "editor/win32/main/CheckPanel.h"

#include <algorithm>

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
  findings_.Clear();
  const std::string text = window_.runText(window_.code->Text());
  if (checkAt_)
    checkAt_(text.c_str(), CollectPlacedFinding, &findings_, nullptr);
  else
    check_(text.c_str(), CollectFinding, &findings_);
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
