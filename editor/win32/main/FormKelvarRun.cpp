// The File menu's run commands: Find TotalCmd, Run Script, Check Script and Stop Script, and
// stepping through the findings of a check. The run controller and the check panel do the work.
#include "editor/win32/main/FormKelvar.h"

#include "common/win32/NkFuncLib.h"

void TFormKelvar::FindTotalCmd_Cmd() { run_.FindHost(); }

void TFormKelvar::RunScript_Cmd() { run_.Run(); }

void TFormKelvar::StopScript_Cmd() { run_.Stop(); }

void TFormKelvar::CheckScript_Cmd() {
  if (!check_.CanCheck()) {
    ShowMessageBox("The script library cannot check scripts.", "Check Script", MB_ICONINFORMATION);
    return;
  }
  check_.Check();
}

void TFormKelvar::NextFinding_Cmd() { check_.Step(true); }

void TFormKelvar::PreviousFinding_Cmd() { check_.Step(false); }
