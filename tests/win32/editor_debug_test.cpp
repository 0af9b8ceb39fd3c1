// Debug runs from the editor's window: a breakpoint and F11, the steps, the status while
// paused, the read-only text, the variables pane, Stop while paused, an error that pauses
// before its box, and the Debug menu greyed with an older library.
#include <windows.h>

#include <commctrl.h>

#include <string>

#include "editor/win32/debug/VariablesPane.h"
#include "tests/win32/EditorFixture.h"
#include "tests/win32/TestWindow.h"

namespace {

class EditorDebugTest : public EditorFixture {
 protected:
  void StartWithHost() {
    WriteWholeFile(folder + "Kelvar.ini", "[General]\r\nCmdInterval=0\r\n");
    ASSERT_NE(Start(), nullptr);
    form->Runs().WndHandle = form->Runs().MsgHandle = host.Handle();
  }
  void Command(WORD id) { SendMessageA(window, WM_COMMAND, MAKEWPARAM(id, 0), 0); }
  bool Greyed(WORD id) const { return (GetMenuState(form->MainMenu1, id, MF_BYCOMMAND) & MF_GRAYED) != 0; }
  bool StatusIs(const std::string& text) {
    return TestWindow::PumpUntil([&] { return form->StatusText(0) == text; }, 20000);
  }
  // The pane's row of a variable as "kind value", or "<none>".
  std::string PaneRow(const std::string& name) const {
    const TVariablesPane* pane = form->VariablesPane();
    if (!pane) return "<no pane>";
    for (size_t row = 0; row < pane->RowCount(); ++row)
      if (pane->CellText(row, 0) == name) return pane->CellText(row, 1) + " " + pane->CellText(row, 2);
    return "<none>";
  }
  // A cell as the list view itself gives it.
  std::string ListCell(int row, int column) const {
    char text[300] = {};
    LVITEMA item{};
    item.iSubItem = column;
    item.pszText = text;
    item.cchTextMax = sizeof text;
    SendMessageA(form->VariablesPane()->List(), LVM_GETITEMTEXTA, static_cast<WPARAM>(row),
                 reinterpret_cast<LPARAM>(&item));
    return text;
  }

  TestWindow host{"KelvarDebugHost"};
};

const char kScript[] =
    "IntSet(a, 1);\r\n"
    "IntSet(b, 2);\r\n"
    "StrCopy(s, \"hi\");\r\n"
    "IntSet(a, 3);\r\n";

}  // namespace

TEST_F(EditorDebugTest, ABreakpointPausesTheRunAndTheStepsGoOnLineByLine) {
  StartWithHost();
  form->Code_Syn->SetText(kScript);
  form->Code_Syn->Model().SetCaret({1, 0}, false);
  Command(kCmdToggleBreakpoint);  // F2
  EXPECT_EQ(form->Code_Syn->Model().Breakpoints(), (std::vector<int>{1}));
  Command(kCmdDebugContinue);  // F11
  ASSERT_TRUE(StatusIs("Paused in line 2 (breakpoint)"));
  EXPECT_EQ(form->Code_Syn->CurrentLine(), 1);
  EXPECT_FALSE(form->RunEnabled());
  EXPECT_FALSE(Greyed(kCmdStepInto));
  EXPECT_TRUE(Greyed(kCmdPauseScript)) << "nothing to pause while paused";
  ASSERT_NE(form->VariablesPane(), nullptr);
  EXPECT_TRUE(form->VariablesPane()->Visible()) << "a debug run shows the pane";
  EXPECT_EQ(PaneRow("a"), "integer 1");

  // The text stays as the run reads it.
  Type("x");
  EXPECT_EQ(form->Code_Syn->Text(), kScript);

  Command(kCmdStepInto);  // F7
  ASSERT_TRUE(StatusIs("Paused in line 3 (step)"));
  EXPECT_EQ(form->Code_Syn->CurrentLine(), 2);
  EXPECT_EQ(PaneRow("b"), "integer 2");
  Command(kCmdStepOver);  // Shift+F7
  ASSERT_TRUE(StatusIs("Paused in line 4 (step)"));
  EXPECT_EQ(PaneRow("s"), "text \"hi\"");
  EXPECT_EQ(ListCell(0, 0), "Result");

  // Stop while paused ends the run; Run Script comes back, the text can be edited again and
  // the final values stay.
  Command(kCmdStopScript);  // Shift+F9
  ASSERT_TRUE(TestWindow::PumpUntil([&] { return form->RunEnabled(); }, 20000));
  EXPECT_EQ(form->StatusText(0), "Script Stopped");
  EXPECT_EQ(form->Code_Syn->CurrentLine(), -1);
  EXPECT_EQ(PaneRow("a"), "integer 1") << "the statement after the pause never ran";
  Type("x");
  EXPECT_NE(form->Code_Syn->Text(), kScript);
}

TEST_F(EditorDebugTest, StepIntoWithNothingRunningPausesAtTheFirstStatementAndRunsOn) {
  StartWithHost();
  form->Code_Syn->SetText("// a note\r\n\r\nIntSet(a, 1);\r\n{\r\n  IntSet(a, 2);\r\n}\r\n");
  Command(kCmdStepInto);
  ASSERT_TRUE(StatusIs("Paused in line 3 (step)"));
  Command(kCmdStepInto);
  ASSERT_TRUE(StatusIs("Paused in line 4 (step)"));
  Command(kCmdStepInto);
  ASSERT_TRUE(StatusIs("Paused in line 5 (step)"));
  Command(kCmdDebugContinue);
  ASSERT_TRUE(StatusIs("Script Execution Done"));
  EXPECT_EQ(PaneRow("a"), "integer 2") << "the end of the run shows the final values";
}

TEST_F(EditorDebugTest, AnErrorPausesAtItsLineBeforeItsBox) {
  StartWithHost();
  BoxWatcher watcher;
  form->Code_Syn->SetText("IntSet(a, 1);\r\nStrCopy(a);\r\nIntSet(a, 2);\r\n");
  Command(kCmdDebugContinue);
  ASSERT_TRUE(TestWindow::PumpUntil([&] { return form->Debugger().Paused(); }, 20000));
  EXPECT_EQ(form->StatusText(0).rfind("Paused in line 2 (error: function \"StrCopy\"", 0), 0u)
      << form->StatusText(0);
  EXPECT_TRUE(watcher.Boxes().empty());
  Command(kCmdDebugContinue);
  ASSERT_TRUE(StatusIs("Script Error in Line 2"));
  ASSERT_EQ(watcher.Boxes().size(), 1u);
  EXPECT_EQ(watcher.Boxes()[0].caption, "Script Error!");
}

TEST_F(EditorDebugTest, AnOlderLibraryGreysTheDebugMenu) {
  ASSERT_TRUE(
      CopyFileA((ProgramFolder() + "fake_v0100.dll").c_str(), (folder + "vantor.dll").c_str(), FALSE));
  ASSERT_NE(Start(), nullptr);
  for (WORD id : {kCmdDebugContinue, kCmdStepInto, kCmdStepOver, kCmdStepOut, kCmdRunToCursor,
                  kCmdPauseScript, kCmdToggleBreakpoint, kCmdClearBreakpoints})
    EXPECT_TRUE(Greyed(id)) << id;
  form->Code_Syn->SetText("IntSet(a, 1);\r\n");
  Command(kCmdDebugContinue);  // the key does nothing either
  EXPECT_TRUE(form->RunEnabled());
  EXPECT_FALSE(form->Debugger().Debugging());
}
