// The main window's checking of scripts without running them: the findings of the last check,
// the pane that lists them below the code with its splitter and their layout, stepping
// through them, and the check that Run Script makes first when the settings ask for it.
#pragma once

#include <windows.h>

#include <functional>
#include <string>

#include "editor/CheckFindings.h"
#include "editor/Settings.h"
#include "editor/win32/findings/FindingsPane.h"
#include "editor/win32/findings/Splitter.h"
#include "editor/win32/ScriptLibrary.h"

class TCodeSyn;

class CheckPanel {
 public:
  // What the panel needs of the main window.
  struct Window {
    HWND handle = nullptr;
    HFONT font = nullptr;
    TCodeSyn* code = nullptr;
    std::function<std::string(const std::string& script)> runText;  // the text a run would get
    std::function<void(const std::string& text)> setStatus;
    std::function<void()> relayout;  // the pane's height changed
  };

  CheckPanel() = default;
  CheckPanel(const CheckPanel&) = delete;
  CheckPanel& operator=(const CheckPanel&) = delete;

  // Creates the pane and the splitter, hidden until the first check.
  void Create(Window window);
  // The library's check export, or null when the library cannot check.
  // A newer library also gives each finding the script's line (`checkAt`); either may be null.
  void Bind(ScriptLibCheckProc check, ScriptLibCheckAtProc checkAt) {
    check_ = check;
    checkAt_ = checkAt;
  }
  bool CanCheck() const { return check_ != nullptr || checkAt_ != nullptr; }

  // Places the splitter and the pane above `bottom`; answers where the code ends.
  int Layout(int width, int bottom);

  // Checks the code editor's script and shows the findings; the number of errors, -1 when
  // the library cannot check, or kCheckStopped when Escape or Stop ended the check (a newer
  // library checks on a thread of its own, and the window stays painted meanwhile).
  static constexpr int kCheckStopped = -2;
  int Check();
  // With CheckBeforeRun: false when the check found errors and the user chose not to run.
  bool AllowsRun(const EditorSettings& settings);
  // Empties the pane (a new text has no findings yet).
  void Clear();
  // Selects the finding's row and its line in the code.
  void Select(int index);
  void Step(bool forward);
  void OnNotify(const NMHDR& header) { pane_.OnNotify(header); }

  const CheckFindingList& Findings() const { return findings_; }
  const TFindingsPane& Pane() const { return pane_; }

 private:
  Window window_;
  ScriptLibCheckProc check_ = nullptr;
  ScriptLibCheckAtProc checkAt_ = nullptr;
  CheckFindingList findings_;
  TFindingsPane pane_;
  TSplitter* splitter_ = nullptr;  // owned by its window
  int height_ = 100;
  int bottom_ = 0;
  bool shown_ = false;  // from the first check on
  bool checking_ = false;
};
