// Checking a script without running it: the menu command Check Script, the findings pane
// below the code with its splitter, stepping through the findings with F8 and Shift+F8, and
// the check that Run Script makes first when the settings ask for it.
#include <algorithm>

#include "editor/win32/main/FormKelvar.h"

namespace {

constexpr int kFindingsPaneId = 2;
constexpr int kMinPaneHeight = 30;
constexpr int kMinCodeHeight = 30;
// The library answers signatures until it gives null; a broken one stops here.
constexpr int32_t kMaxSignatures = 1000;

// Called by the library for each finding. Nothing may be thrown back into it.
void __stdcall CollectFinding(void* context, int32_t line, const char* file, int32_t severity,
                              const char* message) {
  try {
    static_cast<CheckFindingList*>(context)->Add({line, file ? file : "",
                                                  severity == 0 ? FindingKind::Error : FindingKind::Warning,
                                                  message ? message : ""});
  } catch (...) {
    // Out of memory: the finding is left out; the count of the pane says what it shows.
  }
}

}  // namespace

void TFormKelvar::BindCheckExports() {
  checkScript_ = Library.CheckEntry();
  EnableMenuItem(MainMenu1, kCmdCheckScript, MF_BYCOMMAND | (checkScript_ ? MF_ENABLED : MF_GRAYED));
  if (const auto signature = Library.SignatureEntry()) {
    for (int32_t i = 0; i < kMaxSignatures; ++i) {
      const char* text = signature(i);
      if (!text) break;
      signatures_.Add(text);
    }
  }
}

void TFormKelvar::CreateFindingsPane() {
  if (!findingsPane_.Create(window_, kFindingsPaneId, font_.get())) return;
  findingsPane_.onActivate = [this](int index) { SelectFinding(index); };
  splitter_ = TSplitter::Create(window_);
  if (splitter_)
    splitter_->onDrag = [this](int top) {
      // The code keeps a few lines however far the bar goes.
      const int most = std::max(kMinPaneHeight, findingsBottom_ - kMinCodeHeight - TSplitter::kThickness);
      findingsHeight_ = std::clamp(findingsBottom_ - top - TSplitter::kThickness, kMinPaneHeight, most);
      FormResize();
    };
}

int TFormKelvar::LayoutFindingsPane(int width, int bottom) {
  findingsBottom_ = bottom;
  const HWND pane = findingsPane_.Handle();
  if (!pane || !splitter_ || !findingsShown_) return bottom;
  const int room = bottom - kMinCodeHeight - TSplitter::kThickness;
  const int height = std::max(0, std::min(findingsHeight_, std::max(room, kMinPaneHeight)));
  const int paneTop = std::max(0, bottom - height);
  const int splitterTop = std::max(0, paneTop - TSplitter::kThickness);
  MoveWindow(splitter_->Handle(), 0, splitterTop, width, paneTop - splitterTop, TRUE);
  MoveWindow(pane, 0, paneTop, width, bottom - paneTop, TRUE);
  ShowWindow(splitter_->Handle(), SW_SHOWNA);
  ShowWindow(pane, SW_SHOWNA);
  return splitterTop;
}

int TFormKelvar::CheckCurrentScript() {
  if (!checkScript_) return -1;
  findings_.Clear();
  const std::string text = RunText(Code_Syn->Text());
  checkScript_(text.c_str(), CollectFinding, &findings_);
  findingsPane_.Fill(findings_);
  if (!findingsShown_) {
    findingsShown_ = true;
    FormResize();
  }
  SetStatusText(0, CheckStatusText(findings_.Errors(), findings_.Warnings()));
  return findings_.Errors();
}

void TFormKelvar::ClearFindings() {
  findings_.Clear();
  if (findingsPane_.Handle()) findingsPane_.Fill(findings_);
}

void TFormKelvar::CheckScript_Cmd() {
  if (!checkScript_) {
    ShowPlainBox("The script library cannot check scripts.", "Check Script", MB_ICONINFORMATION);
    return;
  }
  CheckCurrentScript();
}

bool TFormKelvar::CheckBeforeRunAllows() {
  if (!Settings.CheckBeforeRun || !checkScript_) return true;
  const int errors = CheckCurrentScript();
  if (errors <= 0) return true;
  return ShowPlainBox(RunWithErrorsQuestion(errors), "Check Script",
                      MB_ICONWARNING | MB_YESNO | MB_DEFBUTTON2) == IDYES;
}

void TFormKelvar::SelectFinding(int index) {
  if (index < 0 || index >= findings_.Count()) return;
  findingsPane_.Select(index);
  EditorModel& model = Code_Syn->Model();
  const int line = FindingTargetLine(findings_.At(index), model.Buffer());
  if (line < 0) return;  // in a file that the script does not include itself
  model.SetSelection({line, 0}, {line, model.Buffer().LineLength(line)});
  SetFocus(Code_Syn->Handle());
}

void TFormKelvar::NextFinding_Cmd(bool forward) {
  const int current = findingsPane_.Handle() ? findingsPane_.Selected() : -1;
  SelectFinding(forward ? findings_.Next(current) : findings_.Previous(current));
}
