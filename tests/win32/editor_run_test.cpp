// Running scripts from the editor's window against HostSim: Run Script (F9) and its status
// texts, the host's requests ("HostCmd"), Find TotalCmd, and the internal command lister.
#include <windows.h>

#include <commctrl.h>

#include <cstdio>
#include <memory>
#include <thread>

#include "tests/win32/EditorFixture.h"
#include "tests/win32/HostSimProcess.h"
#include "tests/win32/TestWindow.h"

namespace {

class EditorRunTest : public EditorFixture {
 protected:
  void StartWithCommandList() {
    WriteWholeFile(folder + "TOTALCMD.INC",
                   "[__Source__]=0\r\ncm_SrcComments=300;Show comments\r\n"
                   "cm_MatchSrc=532;target=Source\r\ncm_Exit=24340;Exit\r\n");
    WriteWholeFile(folder + "Kelvar.ini", "[General]\r\nCmdInterval=0\r\n");
    ASSERT_NE(Start(), nullptr);
  }
  // HostSim from the editor's own folder, so that it reads the same command list and its
  // log names the commands.
  std::unique_ptr<HostSimProcess> StartHost() {
    CopyFileA(KELVAR_HOSTSIM_EXE, (folder + "HostSim.exe").c_str(), FALSE);
    return std::make_unique<HostSimProcess>(folder + "HostSim.exe", folder + "host.log");
  }
  // Runs the editor's text as F9 does and waits for the end of the run.
  bool RunAndWait() {
    form->RunScript_Cmd();
    return TestWindow::PumpUntil([&] { return form->StatusText(0) == "Script Execution Done"; }, 30000);
  }
};

}  // namespace

TEST_F(EditorRunTest, FindTotalCmdFollowsTheHost) {
  StartWithCommandList();
  EXPECT_EQ(form->StatusText(1), "IntCmds: 3");
  EXPECT_EQ(BarPicture(form->StatusBar1).PanelColour(3), RGB(192, 32, 32));
  {
    auto host = StartHost();
    ASSERT_TRUE(host->Started());
    form->FindTotalCmd_Cmd();
    EXPECT_EQ(form->Runs().WndHandle, host->AppWindow());
    EXPECT_EQ(form->Runs().MsgHandle, host->MainWindow());
    BarPicture picture(form->StatusBar1);
    EXPECT_EQ(picture.PanelColour(2), RGB(0, 128, 0));
    EXPECT_EQ(picture.PanelColour(3), RGB(0, 128, 0));
  }
  form->FindTotalCmd_Cmd();
  EXPECT_EQ(form->Runs().MsgHandle, nullptr);
  EXPECT_EQ(BarPicture(form->StatusBar1).PanelColour(3), RGB(192, 32, 32));
  // Without the file manager, F9 asks whether to run without it; No (the default) runs nothing.
  BoxWatcher watcher;
  form->Code_Syn->SetText("PostCmd(cm_Exit);");
  form->RunScript_Cmd();
  ASSERT_EQ(watcher.Boxes().size(), 1u);
  EXPECT_EQ(watcher.Boxes()[0].caption, "Run Script");
  EXPECT_EQ(watcher.Boxes()[0].text.rfind("Total Commander was not found.", 0), 0u)
      << watcher.Boxes()[0].text;
  EXPECT_EQ(watcher.Boxes()[0].pressed, IDNO);
  EXPECT_TRUE(form->RunEnabled()) << "nothing runs";
}

TEST_F(EditorRunTest, WithoutTheFileManagerF9AsksAndRunsOnYes) {
  StartWithCommandList();
  Answers answers;
  BoxWatcher watcher(answers.Handler());
  answers.Button(IDYES);
  form->Code_Syn->SetText("MsgBox(\"moved it\", \"alone\", 0);\r\n");
  ASSERT_TRUE(RunAndWait());
  const auto boxes = watcher.Boxes();
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[0].caption, "Run Script");
  EXPECT_EQ(boxes[1].caption, "alone");
}

// The status panels follow the file manager as it comes and goes, with no key pressed.
TEST_F(EditorRunTest, TheStatusFollowsTheFileManagerByItself) {
  StartWithCommandList();
  const COLORREF red = RGB(192, 32, 32), green = RGB(0, 128, 0);
  EXPECT_EQ(BarPicture(form->StatusBar1).PanelColour(3), red);
  {
    auto host = StartHost();
    ASSERT_TRUE(host->Started());
    EXPECT_TRUE(TestWindow::PumpUntil(
        [&] { return form->Runs().WndHandle && BarPicture(form->StatusBar1).PanelColour(3) == green; },
        10000));
    EXPECT_EQ(form->Runs().MsgHandle, host->MainWindow());
    EXPECT_EQ(form->Runs().WndHandle, host->AppWindow());
  }
  EXPECT_TRUE(TestWindow::PumpUntil(
      [&] { return form->Runs().MsgHandle == nullptr && BarPicture(form->StatusBar1).PanelColour(3) == red; },
      10000));
  EXPECT_EQ(form->Runs().WndHandle, nullptr);
}

// The stop key works wherever the focus is: here the file manager is in front, where Run
// Script put it, and the key stops a long Sleep long before its end.
TEST_F(EditorRunTest, TheStopKeyEndsARunWhileTheFileManagerIsInFront) {
  StartWithCommandList();
  auto host = StartHost();
  ASSERT_TRUE(host->Started());
  form->FindTotalCmd_Cmd();
  form->Code_Syn->SetText("Sleep(30000);\r\nPostCmd(cm_Exit);\r\n");
  form->RunScript_Cmd();
  ASSERT_EQ(form->StatusText(0), "Script Running...");
  const DWORD start = GetTickCount();
  keybd_event(VK_PAUSE, 0, 0, 0);
  keybd_event(VK_PAUSE, 0, KEYEVENTF_KEYUP, 0);
  ASSERT_TRUE(TestWindow::PumpUntil([&] { return form->StatusText(0) == "Script Stopped"; }, 25000));
  std::printf("stop key to the end of the run: %lu ms\n", static_cast<unsigned long>(GetTickCount() - start));
  EXPECT_TRUE(form->RunEnabled());
  EXPECT_TRUE(host->DrainedLog().empty()) << "the statement after the stopped Sleep never ran";
}

TEST_F(EditorRunTest, RunScriptShowsItsStatesAndKeepsF9OffMeanwhile) {
  StartWithCommandList();
  auto host = StartHost();
  ASSERT_TRUE(host->Started());
  form->FindTotalCmd_Cmd();
  form->Code_Syn->SetText("SendCmd(cm_SrcComments);\r\nPostCmd(cm_MatchSrc);\r\n");
  form->RunScript_Cmd();
  // The runner thread cannot end before this thread handles its completion message.
  EXPECT_EQ(form->StatusText(0), "Script Running...");
  EXPECT_FALSE(form->RunEnabled());
  form->RunScript_Cmd();  // F9 during a run does nothing
  ASSERT_TRUE(TestWindow::PumpUntil([&] { return form->StatusText(0) == "Script Execution Done"; }, 30000));
  EXPECT_TRUE(form->RunEnabled());
  EXPECT_EQ(host->DrainedLog(),
            (std::vector<std::string>{"sent 300 cm_SrcComments", "posted 532 cm_MatchSrc"}));

  BoxWatcher watcher;
  form->Code_Syn->SetText("");
  form->RunScript_Cmd();
  ASSERT_EQ(watcher.Boxes().size(), 1u);
  EXPECT_EQ(watcher.Boxes()[0].caption, "Script Empty!");
}

TEST_F(EditorRunTest, HostRequestsLookForTheHostOrReportABadCommand) {
  StartWithCommandList();
  auto host = StartHost();
  ASSERT_TRUE(host->Started());
  TestWindow stale("KelvarStaleHost");
  form->Runs().WndHandle = host->AppWindow();
  form->Runs().MsgHandle = stale.Handle();  // an old handle: HostCmd(0) makes the editor look again
  form->Code_Syn->SetText("HostCmd(0);");
  ASSERT_TRUE(RunAndWait());
  EXPECT_EQ(form->Runs().MsgHandle, host->MainWindow());

  BoxWatcher watcher;
  form->Code_Syn->SetText("HostCmd(77);");
  form->SetStatusText(0, "");
  ASSERT_TRUE(RunAndWait());
  ASSERT_EQ(watcher.Boxes().size(), 1u);
  EXPECT_EQ(watcher.Boxes()[0].caption, "Invalid Internal Command");
  EXPECT_EQ(watcher.Boxes()[0].text, "The internal command 77 is not valid!");
}

// The lister runs its own modal loop on this thread; a second thread plays the user, who
// types into the filter, where the focus starts.
TEST_F(EditorRunTest, ListerFiltersSortsAndInsertsTheChosenName) {
  WriteWholeFile(
      folder + "TOTALCMD.INC",
      "[__Source__]=0\r\ncm_SrcComments=300;Show comments\r\n"
      "cm_MatchSrc=532;target=Source\r\ncm_Exit=24340;Exit\r\nCD <directory>=-2;Change directory\r\n");
  WriteWholeFile(folder + "Kelvar.ini", "[General]\r\nCmdInterval=0\r\n");
  ASSERT_NE(Start(), nullptr);
  form->Code_Syn->SetText("PostCmd();");
  form->Code_Syn->Model().SetSelection({0, 8}, {0, 8});
  const DWORD editorThread = GetCurrentThreadId();
  std::vector<std::string> counts, selectedNames, descriptions;
  bool focusInFilter = false;
  std::thread user([&] {
    HWND lister = nullptr;
    for (int i = 0; i < 400 && !lister; ++i) {  // bounded: the lister appears at once
      lister = FindWindowA("TFormIntCmd", "Internal Command Lister");
      if (lister && !IsWindowVisible(lister)) lister = nullptr;  // shown once it is filled
      if (!lister) WaitForSingleObject(GetCurrentThread(), 25);
    }
    if (!lister) return;
    HWND list = GetDlgItem(lister, 100), filter = GetDlgItem(lister, 101), count = GetDlgItem(lister, 103);
    GUITHREADINFO info = {};
    info.cbSize = sizeof info;
    // The focus moves to the filter just after the window shows: bounded, it follows at once.
    for (int i = 0; i < 400 && !focusInFilter; ++i) {
      focusInFilter = GetGUIThreadInfo(editorThread, &info) && info.hwndFocus == filter;
      if (!focusInFilter) WaitForSingleObject(GetCurrentThread(), 25);
    }
    auto cell = [&](int row, int column) {
      char text[64] = {};
      LVITEMA item = {};
      item.iSubItem = column;
      item.pszText = text;
      item.cchTextMax = sizeof text;
      SendMessageA(list, LVM_GETITEMTEXTA, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
      return std::string(text);
    };
    auto selectedName = [&] {
      return cell(
          static_cast<int>(SendMessageA(list, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED)), 0);
    };
    counts.push_back(WindowTextOf(count));
    // Ordered by name: "CD <directory>" comes first but scripts cannot use it.
    selectedNames.push_back(selectedName());
    for (int row = 0; row < 4; ++row) descriptions.push_back(cell(row, 3));
    NMLISTVIEW click = {};
    click.hdr = {list, 100, LVN_COLUMNCLICK};
    click.iSubItem = 1;
    SendMessageA(lister, WM_NOTIFY, 100, reinterpret_cast<LPARAM>(&click));
    SendMessageA(filter, WM_SETTEXT, 0, reinterpret_cast<LPARAM>("SRC"));
    counts.push_back(WindowTextOf(count));
    selectedNames.push_back(selectedName());       // ordered by number
    PostMessageA(filter, WM_KEYDOWN, VK_DOWN, 0);  // Down in the filter moves the selection
    for (int i = 0; i < 400 && selectedName() == "cm_SrcComments"; ++i)  // bounded: handled at once
      WaitForSingleObject(GetCurrentThread(), 25);
    selectedNames.push_back(selectedName());
    PostMessageA(filter, WM_KEYDOWN, VK_RETURN, 0);  // Enter in the filter chooses
  });
  form->IntCmd_Cmd();
  user.join();
  EXPECT_TRUE(focusInFilter);
  EXPECT_EQ(counts, (std::vector<std::string>{"4 Items", "2 Items"}));
  EXPECT_EQ(selectedNames, (std::vector<std::string>{"cm_Exit", "cm_SrcComments", "cm_MatchSrc"}));
  EXPECT_EQ(descriptions,
            (std::vector<std::string>{"Change directory", "Exit", "target=Source", "Show comments"}));
  EXPECT_EQ(form->Code_Syn->Text(), "PostCmd(cm_MatchSrc);\r\n");
  EXPECT_TRUE(form->Code_Syn->Model().Undo());
  EXPECT_EQ(form->Code_Syn->Text(), "PostCmd();\r\n");
}

// A name with blanks is listed, greyed, but never inserted.
TEST_F(EditorRunTest, ListerInsertsNoNameThatScriptsCannotUse) {
  WriteWholeFile(folder + "TOTALCMD.INC", "CD <directory>=-2;Change directory\r\n");
  ASSERT_NE(Start(), nullptr);
  form->Code_Syn->SetText("");
  int selected = 0;
  std::thread user([&] {
    HWND lister = nullptr;
    for (int i = 0; i < 400 && !lister; ++i) {
      lister = FindWindowA("TFormIntCmd", "Internal Command Lister");
      if (lister && !IsWindowVisible(lister)) lister = nullptr;
      if (!lister) WaitForSingleObject(GetCurrentThread(), 25);
    }
    if (!lister) return;
    HWND list = GetDlgItem(lister, 100);
    selected = static_cast<int>(SendMessageA(list, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED));
    LVITEMA item = {};
    item.stateMask = item.state = LVIS_SELECTED | LVIS_FOCUSED;
    SendMessageA(list, LVM_SETITEMSTATE, 0, reinterpret_cast<LPARAM>(&item));
    PostMessageA(list, WM_KEYDOWN, VK_RETURN, 0);
    PostMessageA(lister, WM_CLOSE, 0, 0);
  });
  form->IntCmd_Cmd();
  user.join();
  EXPECT_EQ(selected, -1) << "not preselected";
  EXPECT_EQ(form->Code_Syn->Text(), "");
}

TEST_F(EditorRunTest, StopScriptEndsARunFromTheMenu) {
  StartWithCommandList();
  auto host = StartHost();
  ASSERT_TRUE(host->Started());
  form->FindTotalCmd_Cmd();
  auto stopEnabled = [&] {
    return !(GetMenuState(form->MainMenu1, kCmdStopScript, MF_BYCOMMAND) & (MF_DISABLED | MF_GRAYED));
  };
  EXPECT_FALSE(stopEnabled());
  form->Code_Syn->SetText("Sleep(60000);\r\nPostCmd(cm_Exit);\r\n");
  form->RunScript_Cmd();
  EXPECT_TRUE(stopEnabled());
  form->StopScript_Cmd();
  ASSERT_TRUE(TestWindow::PumpUntil([&] { return form->StatusText(0) == "Script Stopped"; }, 20000));
  EXPECT_TRUE(form->RunEnabled());
  EXPECT_FALSE(stopEnabled());
  EXPECT_TRUE(host->DrainedLog().empty()) << "the statement after the stopped Sleep never ran";
}

// A library whose run ends its thread without the completion message must not leave the
// editor at "Script Running..." with Run Script grey for good.
TEST_F(EditorRunTest, ARunWhoseThreadDiesIsNoticed) {
  ASSERT_TRUE(
      CopyFileA((ProgramFolder() + "fake_exitthread.dll").c_str(), (folder + "vantor.dll").c_str(), FALSE));
  BoxWatcher watcher;
  ASSERT_NE(Start(), nullptr);
  TestWindow host{"KelvarDeadRunHost"};
  form->Runs().WndHandle = form->Runs().MsgHandle = host.Handle();
  form->Code_Syn->SetText("Sleep(1);");
  for (int run = 1; run <= 2; ++run) {  // and the next run starts as usual
    form->RunScript_Cmd();
    EXPECT_EQ(form->StatusText(0), "Script Running...");
    ASSERT_TRUE(TestWindow::PumpUntil([&] { return form->RunEnabled(); }, 20000)) << run;
    EXPECT_EQ(form->StatusText(0), "Script Ended Abnormally");
    const auto boxes = watcher.Boxes();
    ASSERT_EQ(boxes.size(), static_cast<size_t>(run));
    EXPECT_EQ(boxes.back().caption, "Run Script");
    EXPECT_NE(boxes.back().text.find("ended abnormally"), std::string::npos) << boxes.back().text;
  }
}

// A run with an error box takes the user to the line of its first error and says so; when
// the user has changed the script meanwhile, the caret stays where the user put it.
TEST_F(EditorRunTest, AnErrorSelectsItsLineUnlessTheScriptWasChanged) {
  StartWithCommandList();
  auto host = StartHost();
  ASSERT_TRUE(host->Started());
  form->FindTotalCmd_Cmd();
  BoxWatcher watcher;
  const std::string script =
      "// line 1\r\nIntSet(A, 1);\r\n\r\n/* four\r\n   five */\r\n{\r\n  PreProcStr(bad);\r\n}\r\n"
      "{ PreProcStr(later); }\r\n";
  form->Code_Syn->SetText(script);
  form->RunScript_Cmd();
  ASSERT_TRUE(TestWindow::PumpUntil([&] { return form->RunEnabled(); }, 30000));
  EXPECT_EQ(form->StatusText(0), "Script Error in Line 7");
  const EditorModel& model = form->Code_Syn->Model();
  EXPECT_EQ(model.SelectionStart(), (TextPos{6, 0}));
  EXPECT_EQ(model.SelectionEnd(), (TextPos{6, 18}));
  ASSERT_EQ(watcher.Boxes().size(), 2u);
  EXPECT_EQ(watcher.Boxes()[0].text, "\"bad\" is not a valid string!\r\n\r\nLine 7");
  EXPECT_EQ(watcher.Boxes()[1].text, "\"later\" is not a valid string!\r\n\r\nLine 9");

  // The user types while the run goes on (it waits after its error).
  watcher.Clear();
  form->Code_Syn->SetText("PreProcStr(bad);\r\nSleep(1000);\r\n");
  form->Code_Syn->Model().SetCaret({1, 3}, false);
  form->RunScript_Cmd();
  ASSERT_TRUE(TestWindow::PumpUntil([&] { return watcher.Boxes().size() == 1; }, 30000));
  form->Code_Syn->InsertAtCaret("x");
  ASSERT_TRUE(TestWindow::PumpUntil([&] { return form->RunEnabled(); }, 30000));
  EXPECT_EQ(form->StatusText(0), "Script Error in Line 1");
  EXPECT_EQ(form->Code_Syn->Model().Caret(), (TextPos{1, 4}));
  EXPECT_FALSE(form->Code_Syn->Model().HasSelection());

  // A run without an error ends as before.
  form->Code_Syn->SetText("IntSet(A, 1);\r\n");
  ASSERT_TRUE(RunAndWait());
}
