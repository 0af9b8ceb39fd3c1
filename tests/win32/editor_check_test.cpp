// Checking a script from the editor: Check Script fills the findings pane, a double click,
// Enter, F8 and Shift+F8 select a finding's line, Run Script asks first when the check found
// errors and the settings want a check; the signature tip while typing a statement. A small
// stand-in library gives known findings and signatures.
#include <string>

#include "common/win32/NkFuncLib.h"
#include "tests/win32/EditorFixture.h"
#include "tests/win32/TestWindow.h"

namespace {

class EditorCheckTest : public EditorFixture {
 protected:
  // Puts the stand-in library (built beside this test) in place of vantor.dll.
  void UseLibrary(const char* file) {
    ASSERT_TRUE(CopyFileA((ProgramFolder() + file).c_str(), (folder + "vantor.dll").c_str(), FALSE)) << file;
  }
  void Command(WORD id) { SendMessageA(window, WM_COMMAND, MAKEWPARAM(id, 0), 0); }
  HWND Pane() const { return form->Checks().Pane().Handle(); }
  std::string Cell(int row, int column) const {
    char text[256] = {};
    LVITEMA item{};
    item.iSubItem = column;
    item.pszText = text;
    item.cchTextMax = sizeof text;
    SendMessageA(Pane(), LVM_GETITEMTEXTA, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
    return text;
  }
  int Rows() const { return static_cast<int>(SendMessageA(Pane(), LVM_GETITEMCOUNT, 0, 0)); }
  // The selected text of the code, as the line selection leaves it.
  std::string Selection() const { return form->Code_Syn->Model().SelectedText(); }
  void DoubleClickRow(int row) {
    RECT rect{};
    rect.left = LVIR_BOUNDS;
    SendMessageA(Pane(), LVM_GETITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&rect));
    const LPARAM point = MAKELPARAM(rect.left + 5, (rect.top + rect.bottom) / 2);
    SendMessageA(Pane(), WM_LBUTTONDBLCLK, MK_LBUTTON, point);
    SendMessageA(Pane(), WM_LBUTTONUP, 0, point);
  }
};

const char kScript[] =
    "Sleep(1);\r\n"
    "Bogus(2);\r\n"
    "Odd;\r\n"
    "#include \"lib.kvs\"\r\n";

TEST_F(EditorCheckTest, CheckScriptFillsThePaneAndFindingsSelectTheirLines) {
  UseLibrary("fake_check.dll");
  ASSERT_NE(Start(), nullptr);
  EXPECT_FALSE(IsWindowVisible(Pane())) << "no pane before the first check";
  EXPECT_FALSE(GetMenuState(form->MainMenu1, kCmdCheckScript, MF_BYCOMMAND) & MF_GRAYED);
  form->Code_Syn->SetText(kScript);
  Command(kCmdCheckScript);

  ASSERT_TRUE(IsWindowVisible(Pane()));
  ASSERT_EQ(Rows(), 3);
  EXPECT_EQ(Cell(0, 0), "2");
  EXPECT_EQ(Cell(0, 1), "error");
  EXPECT_EQ(Cell(0, 2), "Unknown command \"Bogus\" (not in the command list)");
  EXPECT_EQ(Cell(1, 0), "3");
  EXPECT_EQ(Cell(1, 1), "warning");
  EXPECT_EQ(Cell(2, 0), "lib.kvs(2)");
  EXPECT_EQ(form->StatusText(0), "Check: 2 errors, 1 warning");
  // The pane sits between the code and the status bar.
  RECT code, pane, bar;
  GetWindowRect(form->Code_Syn->Handle(), &code);
  GetWindowRect(Pane(), &pane);
  GetWindowRect(form->StatusBar1, &bar);
  EXPECT_LT(code.bottom, pane.top);
  EXPECT_LE(pane.bottom, bar.top);
  // Dragging the splitter up by 40 pixels makes the pane that much higher.
  HWND splitter = FindWindowExA(window, nullptr, "KelvarSplitter", nullptr);
  ASSERT_TRUE(splitter && IsWindowVisible(splitter));
  SendMessageA(splitter, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(10, 42));
  SendMessageA(splitter, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(10, 2));
  SendMessageA(splitter, WM_LBUTTONUP, 0, MAKELPARAM(10, 2));
  RECT taller;
  GetWindowRect(Pane(), &taller);
  EXPECT_EQ(taller.bottom - taller.top, pane.bottom - pane.top + 40);
  GetWindowRect(form->Code_Syn->Handle(), &code);
  EXPECT_LT(code.bottom, taller.top);

  DoubleClickRow(0);
  EXPECT_EQ(Selection(), "Bogus(2);");
  EXPECT_EQ(GetFocus(), form->Code_Syn->Handle());

  // Enter on a finding of the included file goes to the line that includes it.
  form->Checks().Select(1);
  SetFocus(Pane());
  ListView_SetItemState(Pane(), 2, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
  SendMessageA(Pane(), WM_KEYDOWN, VK_RETURN, 0);
  EXPECT_EQ(Selection(), "#include \"lib.kvs\"");

  // F8 and Shift+F8 step through the findings and wrap around.
  Command(kCmdNextFinding);
  EXPECT_EQ(Selection(), "Bogus(2);");
  Command(kCmdPreviousFinding);
  EXPECT_EQ(Selection(), "#include \"lib.kvs\"");
  Command(kCmdPreviousFinding);
  EXPECT_EQ(Selection(), "Odd;");

  // A clean script empties the pane.
  form->Code_Syn->SetText("Sleep(1);\r\n");
  Command(kCmdCheckScript);
  EXPECT_EQ(Rows(), 0);
  EXPECT_EQ(form->StatusText(0), "Check: no problems found");
  Command(kCmdNextFinding);  // nothing to go to
  EXPECT_EQ(Selection(), "");

  // Another text drops the findings of the last one.
  form->Code_Syn->SetText(kScript);
  Command(kCmdCheckScript);
  ASSERT_EQ(Rows(), 3);
  form->SetDocument("Untitled", DocumentAction::New);
  EXPECT_EQ(Rows(), 0);
  EXPECT_EQ(form->Checks().Findings().Count(), 0);
}

// A check runs on a thread of its own while the window goes on: Escape ends it, keys typed
// meanwhile do not change the text it checks, and a stopped check keeps a run from starting.
TEST_F(EditorCheckTest, EscapeStopsACheckThatTheTextKeepsGoing) {
  UseLibrary("fake_check.dll");
  ASSERT_NE(Start(), nullptr);
  const std::string script = "Sleep(1);\r\nEndless\r\nBogus(1);\r\n";
  form->Code_Syn->SetText(script);
  // Waiting in the queue, these reach the window while the check waits for its stop.
  PostMessageA(Edit(), WM_CHAR, 'x', 0);
  PostMessageA(Edit(), WM_KEYDOWN, VK_ESCAPE, 0);
  EXPECT_EQ(form->Checks().Check(), CheckPanel::kCheckStopped);
  EXPECT_EQ(form->StatusText(0), "Check stopped");
  EXPECT_EQ(Rows(), 0);
  EXPECT_EQ(form->Code_Syn->Text(), script);

  form->Settings.CheckBeforeRun = true;
  PostMessageA(Edit(), WM_KEYDOWN, VK_ESCAPE, 0);
  EXPECT_FALSE(form->Checks().AllowsRun(form->Settings));

  form->Code_Syn->SetText("Bogus(1);\r\n");
  EXPECT_EQ(form->Checks().Check(), 1) << "a check after a stopped one runs to its end";
}

TEST_F(EditorCheckTest, ALibraryThatCannotCheckGreysTheCommand) {
  UseLibrary("fake_v0100.dll");
  BoxWatcher watcher;
  ASSERT_NE(Start(), nullptr);
  EXPECT_TRUE(GetMenuState(form->MainMenu1, kCmdCheckScript, MF_BYCOMMAND) & MF_GRAYED);
  form->CheckScript_Cmd();
  ASSERT_EQ(watcher.Boxes().size(), 1u);
  EXPECT_EQ(watcher.Boxes()[0].text, "The script library cannot check scripts.");
  EXPECT_EQ(form->Checks().Check(), -1);
}

using FakeRunsProc = int(__stdcall*)();

TEST_F(EditorCheckTest, CheckBeforeRunAsksBeforeRunningAScriptWithErrors) {
  UseLibrary("fake_check.dll");
  WriteWholeFile(folder + "Kelvar.ini", "[General]\r\nCheckBeforeRun=1\r\n");
  Answers answers;
  BoxWatcher watcher(answers.Handler());
  ASSERT_NE(Start(), nullptr);
  ASSERT_TRUE(form->Settings.CheckBeforeRun);
  const auto runs = FindExport<FakeRunsProc>(GetModuleHandleA((folder + "vantor.dll").c_str()), "FakeRuns");
  ASSERT_NE(runs, nullptr);
  TestWindow host("KelvarCheckTestHost");
  form->Runs().WndHandle = form->Runs().MsgHandle = host.Handle();

  form->Code_Syn->SetText(kScript);
  answers.Button(IDNO);
  form->RunScript_Cmd();
  ASSERT_EQ(watcher.Boxes().size(), 1u);
  EXPECT_EQ(watcher.Boxes()[0].text, "The check found 2 errors in the script.\r\nRun it anyway?");
  EXPECT_EQ(watcher.Boxes()[0].defaultButton, IDNO);
  EXPECT_EQ(Rows(), 3) << "the findings show";
  EXPECT_TRUE(form->RunEnabled());

  answers.Button(IDYES);
  form->RunScript_Cmd();
  // The run ends with the library's completion message.
  MSG msg;
  while (!form->RunEnabled() && GetMessageA(&msg, nullptr, 0, 0) > 0) DispatchMessageA(&msg);
  EXPECT_EQ(runs(), 1);
  // A clean script runs without a question.
  form->Code_Syn->SetText("Sleep(1);\r\n");
  form->RunScript_Cmd();
  while (!form->RunEnabled() && GetMessageA(&msg, nullptr, 0, 0) > 0) DispatchMessageA(&msg);
  EXPECT_EQ(runs(), 2);
  EXPECT_EQ(watcher.Boxes().size(), 2u);
  EXPECT_EQ(Ini("General", "CheckBeforeRun"), "1");
}

TEST_F(EditorCheckTest, TheSignatureTipFollowsTheStatement) {
  UseLibrary("fake_check.dll");
  ASSERT_NE(Start(), nullptr);
  const TSignatureTip& tip = form->SignatureTip();
  SetFocus(Edit());
  Type("MsgBox(");
  ASSERT_TRUE(tip.Visible());
  EXPECT_EQ(tip.Text(), "MsgBox(text, caption, flags)");
  EXPECT_EQ(WindowTextOf(tip.Handle()), "MsgBox(text, caption, flags)");
  EXPECT_EQ(tip.BoldText(), "text");
  EXPECT_EQ(tip.Detail(), "") << "a library without help: the signature alone";
  // Under the caret.
  RECT tipRect;
  GetWindowRect(tip.Handle(), &tipRect);
  POINT caret = form->Code_Syn->PointFromPos(form->Code_Syn->Model().Caret());
  ClientToScreen(Edit(), &caret);
  EXPECT_GE(tipRect.top, caret.y + form->Code_Syn->LineHeight());
  EXPECT_LT(tipRect.top, caret.y + 3 * form->Code_Syn->LineHeight());

  Type("\"a, b\", ");
  EXPECT_EQ(tip.BoldText(), "caption");
  SendMessageA(Edit(), WM_KEYDOWN, VK_ESCAPE, 0);
  EXPECT_FALSE(tip.Visible());
  Command(kCmdShowSignature);
  ASSERT_TRUE(tip.Visible());
  EXPECT_EQ(tip.BoldText(), "caption");
  Type("\"c\", 0)");
  EXPECT_FALSE(tip.Visible()) << "closed by \")\"";

  Type(";\r\nsleep(");
  ASSERT_TRUE(tip.Visible());
  EXPECT_EQ(tip.Text(), "Sleep(milliseconds)");
  // The caret leaves the statement.
  form->Code_Syn->Model().SetCaret({0, 0}, false);
  EXPECT_FALSE(tip.Visible());

  form->Code_Syn->Model().SetCaret({1, 6}, false);
  Type(";");
  EXPECT_FALSE(tip.Visible());
  Type("\r\nNoSuchCommand(");
  EXPECT_FALSE(tip.Visible());
}

}  // namespace

namespace {

// The same paths with the real library: its exports are found and its findings and
// signatures reach the pane and the tip.
TEST_F(EditorCheckTest, TheScriptLibraryChecksAndGivesSignatures) {
  ASSERT_NE(Start(), nullptr);
  form->Code_Syn->SetText("Sleep(1);\r\nNoSuchCommand(1);\r\n");
  EXPECT_EQ(form->Checks().Check(), 1);
  ASSERT_EQ(Rows(), 1);
  EXPECT_EQ(Cell(0, 0), "2");
  EXPECT_EQ(Cell(0, 1), "error");
  EXPECT_NE(Cell(0, 2).find("NoSuchCommand"), std::string::npos) << Cell(0, 2);
  EXPECT_EQ(form->StatusText(0), "Check: 1 error, 0 warnings");
  DoubleClickRow(0);
  EXPECT_EQ(Selection(), "NoSuchCommand(1);");

  form->Code_Syn->SetText("");
  SetFocus(Edit());
  Type("msgbox(1, ");
  ASSERT_TRUE(form->SignatureTip().Visible());
  EXPECT_EQ(form->SignatureTip().Text(), "MsgBox(text, caption, flags)");
  EXPECT_EQ(form->SignatureTip().BoldText(), "caption");
  // Below the signature, what the parameter accepts: the library's help on it.
  EXPECT_EQ(form->SignatureTip().Detail(), "caption: text - the box's title");
  Type("\"t\", ");
  EXPECT_EQ(form->SignatureTip().Detail().rfind("flags: integer, 0 or more - buttons + icon", 0), 0u)
      << form->SignatureTip().Detail();
}

// Completion with the real library: after three letters at a statement's start the list
// opens by itself; typing goes on into the text; only Enter, Tab, the arrows and Escape act
// on the list. Ctrl+Space opens it inside a parameter list with the script's own names.
TEST_F(EditorCheckTest, CompletionOffersNamesAndNeverTakesTheTextsKeys) {
  WriteWholeFile(folder + "TOTALCMD.INC",
                 "cm_Copy=905;Copy files\r\ncm_CopyOtherpanel=3101;Copy to other\r\n");
  ASSERT_NE(Start(), nullptr);
  const TCompletionList& list = form->CompletionList();
  SetFocus(Edit());
  Type("Ms");
  EXPECT_FALSE(list.Visible()) << "two letters are not enough";
  Type("g");
  ASSERT_TRUE(list.Visible());
  EXPECT_EQ(list.Names().front(), "MsgBox");
  Type("b");  // goes to the text, and narrows the list
  EXPECT_EQ(form->Code_Syn->Text(), "Msgb\r\n");
  EXPECT_EQ(list.Names(), std::vector<std::string>{"MsgBox"});
  SendMessageA(Edit(), WM_KEYDOWN, VK_ESCAPE, 0);
  EXPECT_FALSE(list.Visible());
  EXPECT_EQ(form->Code_Syn->Text(), "Msgb\r\n");
  Command(kCmdCompletion);
  ASSERT_TRUE(list.Visible());
  SendMessageA(Edit(), WM_KEYDOWN, VK_RETURN, 0);
  EXPECT_FALSE(list.Visible());
  EXPECT_EQ(form->Code_Syn->Text(), "MsgBox(\r\n") << "a command goes in with its (";
  EXPECT_TRUE(form->SignatureTip().Visible());

  form->Code_Syn->SetText("StrCopy(Greeting, \"hi\");\r\nSendCmd(cm_co");
  form->Code_Syn->Model().SetCaret({1, 13}, false);
  Command(kCmdCompletion);
  ASSERT_TRUE(list.Visible());
  EXPECT_EQ(list.Names(), (std::vector<std::string>{"cm_Copy", "cm_CopyOtherpanel"}));
  SendMessageA(Edit(), WM_KEYDOWN, VK_DOWN, 0);
  SendMessageA(Edit(), WM_KEYDOWN, VK_TAB, 0);
  EXPECT_EQ(form->Code_Syn->Text(), "StrCopy(Greeting, \"hi\");\r\nSendCmd(cm_CopyOtherpanel\r\n");
  form->Code_Syn->Model().SetCaret({1, 8}, false);
  Type("Gr");
  Command(kCmdCompletion);
  ASSERT_TRUE(list.Visible());
  EXPECT_EQ(list.Names(), std::vector<std::string>{"Greeting"});
  // A click in the text elsewhere closes it.
  form->Code_Syn->Model().SetCaret({0, 0}, false);
  EXPECT_FALSE(list.Visible());
  // In a string nothing is offered.
  form->Code_Syn->Model().SetCaret({0, 20}, false);
  Command(kCmdCompletion);
  EXPECT_FALSE(list.Visible());
}

}  // namespace
