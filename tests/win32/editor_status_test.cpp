// The main window's status bar: panel sizes, the owner-drawn panels' texts and colours,
// the selection texts, hiding the bar in a low window; and the Insert and Help commands.
#include <windows.h>

#include <commctrl.h>

#include <memory>
#include <thread>

#include "editor/win32/help/HelpWindow.h"
#include "tests/win32/EditorFixture.h"
#include "tests/win32/TestWindow.h"

namespace {

using EditorStatusTest = EditorFixture;

// SB_GETPARTS fills at most 8 right edges and returns how many parts the bar has, so the vector
// keeps only the filled edges; the last part's edge reads -1 because it runs to the bar's right
// end.
std::vector<int> Parts(HWND bar) {
  int edges[8] = {};
  const int count = static_cast<int>(SendMessageA(bar, SB_GETPARTS, 8, reinterpret_cast<LPARAM>(edges)));
  return std::vector<int>(edges, edges + count);
}

// The edges are counted back from the client width W as W-355, W-260 and W-130, so panels 1, 2 and
// 3 are 95, 130 and 130 pixels wide and panel 0 gets whatever is left.
TEST_F(EditorStatusTest, PanelsSizesAndTheBarInALowWindow) {
  ASSERT_NE(Start(), nullptr);
  HWND bar = form->StatusBar1;
  RECT rect;
  GetWindowRect(bar, &rect);
  EXPECT_EQ(rect.bottom - rect.top, 17);
  GetClientRect(bar, &rect);
  EXPECT_EQ(Parts(bar), (std::vector<int>{rect.right - 355, rect.right - 260, rect.right - 130, -1}));

  // Widening the window widens only panel 0.
  RECT outer;
  GetWindowRect(window, &outer);
  SetWindowPos(window, nullptr, 0, 0, outer.right - outer.left + 100, 300, SWP_NOMOVE | SWP_NOZORDER);
  GetClientRect(bar, &rect);
  EXPECT_EQ(Parts(bar)[0], rect.right - 355);
  EXPECT_EQ(Parts(bar)[1] - Parts(bar)[0], 95);

  // Around an outer height of 100 the bar goes: at 100 it is hidden and at 101 it shows again, so
  // the edge lies between those two heights.
  SetWindowPos(window, nullptr, 0, 0, 500, 100, SWP_NOMOVE | SWP_NOZORDER);
  EXPECT_FALSE(IsWindowVisible(bar));
  SetWindowPos(window, nullptr, 0, 0, 500, 101, SWP_NOMOVE | SWP_NOZORDER);
  EXPECT_TRUE(IsWindowVisible(bar));
}

// With no host yet, panel 1 is blue and both handle panels are red, and their texts show a zero
// handle; giving Runs() two live windows turns panels 2 and 3 green.
TEST_F(EditorStatusTest, HandlePanelsAreGreenWhileTheirWindowsExist) {
  ASSERT_NE(Start(), nullptr);
  {
    BarPicture picture(form->StatusBar1);
    EXPECT_EQ(picture.PanelColour(1), RGB(0, 64, 192));
    EXPECT_EQ(picture.PanelColour(2), RGB(192, 32, 32));
    EXPECT_EQ(picture.PanelColour(3), RGB(192, 32, 32));
  }
  EXPECT_EQ(form->StatusText(1), "** IntCmds");
  EXPECT_EQ(form->StatusText(2), "Window: $00000000");
  EXPECT_EQ(form->StatusText(3), "Message: $00000000");

  auto host = std::make_unique<TestWindow>("KelvarStatusTestHost");
  TestWindow other("KelvarStatusTestOther");
  form->Runs().WndHandle = host->Handle();
  form->Runs().MsgHandle = other.Handle();
  // The handle is cut through uintptr_t to 32 bits because the panel prints eight hex digits; a
  // handle of 0x1A2B0, for example, reads "Window: $0001A2B0".
  const uint32_t hostHandle = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(host->Handle()));
  {
    BarPicture picture(form->StatusBar1);
    EXPECT_EQ(picture.PanelColour(2), RGB(0, 128, 0));
    EXPECT_EQ(picture.PanelColour(3), RGB(0, 128, 0));
  }
  char expected[32];
  wsprintfA(expected, "Window: $%08X", hostHandle);
  EXPECT_EQ(form->StatusText(2), expected);

  // The host went away: red at the next repaint, the handle as it was.
  host.reset();
  // Only panel 2 turns red, because only the host was destroyed; panel 3 stays green while `other`
  // still exists.
  BarPicture picture(form->StatusBar1);
  EXPECT_EQ(picture.PanelColour(2), RGB(192, 32, 32));
  EXPECT_EQ(picture.PanelColour(3), RGB(0, 128, 0));
  EXPECT_EQ(form->StatusText(2), expected);
}

// "AB\r\ncd\r\n" counts as 8 characters on 2 lines, since each CRLF adds two characters. A
// selection from {0, 2} to {1, 0} covers just one line break, so it reads as 2 characters. A
// single selected character is shown in three bases: 'A' is 65, $41 and %01000001.
TEST_F(EditorStatusTest, SelectionTextsInPanelZero) {
  ASSERT_NE(Start(), nullptr);
  form->Code_Syn->SetText("AB\r\ncd\r\n");
  EditorModel& model = form->Code_Syn->Model();
  model.SetCaret({1, 1}, false);
  EXPECT_EQ(form->StatusText(0), "\"8\" characters on \"2\" lines");
  model.SetSelection({0, 0}, {0, 1});
  EXPECT_EQ(form->StatusText(0), "1 character selected: \"A\"  Dec: #65  Hex: $41  Bin: %01000001");
  model.SetSelection({0, 2}, {1, 0});
  EXPECT_EQ(form->StatusText(0), "\"2\" characters selected");
  // A text set from outside stays in the panel until the caret moves, and then the counts come
  // back.
  form->SetStatusText(0, "Script Execution Done");
  EXPECT_EQ(form->StatusText(0), "Script Execution Done");
  model.MoveCaret(CaretMove::Right, false);
  EXPECT_EQ(form->StatusText(0), "\"8\" characters on \"2\" lines");
}

// The list runs its own modal loop on this thread; a second thread plays the user, typing
// into the filter, where the focus starts.
TEST_F(EditorStatusTest, ScriptCommandListsDescriptionsFiltersAndInsertsTheName) {
  // ScriptCmd_Cmd blocks in its modal loop until Enter picks a name, which is why the join comes
  // after it. The picked name replaces the selected "b", and a single Undo brings back both the
  // text and the selection.
  ASSERT_NE(Start(), nullptr);
  form->Code_Syn->SetText("abc");
  EditorModel& model = form->Code_Syn->Model();
  model.SetSelection({0, 1}, {0, 2});
  const DWORD editorThread = GetCurrentThreadId();
  std::vector<std::string> names, descriptions, filtered;
  bool focusInFilter = false;
  std::thread user([&] {
    HWND list = nullptr;
    HWND window = nullptr;
    for (int i = 0; i < 400 && !window; ++i) {  // bounded: the list appears at once
      window = FindWindowA("TFormScriptCmd", "Script Commands");
      if (window && !IsWindowVisible(window)) window = nullptr;
      // Waiting on the thread's own pseudo-handle never signals, so each round is a 25 ms pause;
      // 400 rounds cap the search at about ten seconds.
      if (!window) WaitForSingleObject(GetCurrentThread(), 25);
    }
    if (!window) return;
    list = GetDlgItem(window, 100);
    HWND filter = GetDlgItem(window, 101);
    GUITHREADINFO info = {};
    info.cbSize = sizeof info;
    // The focus moves to the filter just after the window shows: bounded, it follows at once.
    for (int i = 0; i < 400 && !focusInFilter; ++i) {
      focusInFilter = GetGUIThreadInfo(editorThread, &info) && info.hwndFocus == filter;
      if (!focusInFilter) WaitForSingleObject(GetCurrentThread(), 25);
    }
    auto cells = [&](int column) {
      std::vector<std::string> texts;
      const int count = static_cast<int>(SendMessageA(list, LVM_GETITEMCOUNT, 0, 0));
      for (int row = 0; row < count; ++row) {
        char text[256] = {};
        LVITEMA item = {};
        item.iSubItem = column;
        item.pszText = text;
        item.cchTextMax = sizeof text;
        SendMessageA(list, LVM_GETITEMTEXTA, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
        texts.push_back(text);
      }
      return texts;
    };
    names = cells(0);
    descriptions = cells(1);
    // The filter text is set with a cross-thread SendMessage, so the list has already been
    // refiltered when it returns; "msgb" still matches MsgBox, so case is ignored.
    SendMessageA(filter, WM_SETTEXT, 0, reinterpret_cast<LPARAM>("msgb"));
    filtered = cells(0);
    // The key is posted and not sent, so this thread does not wait for the choice to be handled;
    // the editor thread's modal loop picks it up and closes the list.
    PostMessageA(filter, WM_KEYDOWN, VK_RETURN, 0);  // Enter in the filter chooses
  });
  form->ScriptCmd_Cmd();
  user.join();
  EXPECT_TRUE(focusInFilter);
  // The name column lists the editor's keywords in the same order, and every row has a
  // description.
  EXPECT_EQ(names, form->Code_Syn->Keywords().Names());
  ASSERT_EQ(descriptions.size(), names.size());
  for (size_t i = 0; i < names.size(); ++i) EXPECT_NE(descriptions[i], "") << names[i];
  EXPECT_EQ(filtered, (std::vector<std::string>{"MsgBox"}));
  EXPECT_EQ(form->Code_Syn->Text(), "aMsgBox(c\r\n");
  // Inserting a name counts as a change, so the title gains " *".
  EXPECT_EQ(Title(), "Kelvar Editor <Untitled> *");
  EXPECT_TRUE(model.Undo());
  EXPECT_EQ(form->Code_Syn->Text(), "abc\r\n");
  EXPECT_EQ(model.SelectedText(), "b");
}

// Ctrl+F1 opens the one help window on the word at the caret; the User Guide shows the
// guide's sections in it; the window stays open beside the editor and is reused.
TEST_F(EditorStatusTest, LanguageReferenceAndUserGuideShowInTheHelpWindow) {
  // The guide is copied in as Readme.txt, and TOTALCMD.INC defines cm_Copy with the number 905;
  // that number and the description come back on cm_Copy's help page.
  ASSERT_TRUE(CopyFileA(KELVAR_GUIDE, (folder + "Readme.txt").c_str(), FALSE));
  WriteWholeFile(folder + "TOTALCMD.INC", "cm_Copy=905;Copy files\r\n");
  ASSERT_NE(Start(), nullptr);
  form->Code_Syn->SetText("MsgBox(\"a\", \"b\", 0);\r\nSendCmd(cm_Copy);\r\n#include \"x.kvs\"\r\n");
  EditorModel& model = form->Code_Syn->Model();
  model.SetCaret({0, 3}, false);
  // This goes through the window's WM_COMMAND path, while the later calls use
  // LanguageReference_Cmd directly; both must end up in the same help window.
  SendMessageA(window, WM_COMMAND, kCmdLanguageReference, 0);
  THelpWindow* help = THelpWindow::Find();
  ASSERT_NE(help, nullptr);
  EXPECT_EQ(WindowTextOf(help->Handle()), "Kelvar Help");
  EXPECT_TRUE(IsWindowVisible(help->Handle()));
  EXPECT_EQ(help->TopicTitle(), "MsgBox");
  const std::string page = help->PageText();
  EXPECT_EQ(page.rfind("MsgBox(text, caption, flags)", 0), 0u) << page;
  EXPECT_NE(page.find("64 information"), std::string::npos) << "allowed values";
  EXPECT_NE(page.find("Example:"), std::string::npos);
  EXPECT_NE(page.find("See also: Input, QueryItem"), std::string::npos);

  model.SetCaret({1, 10}, false);
  form->LanguageReference_Cmd();
  EXPECT_EQ(THelpWindow::Find(), help) << "one window, reused";
  EXPECT_EQ(help->TopicTitle(), "cm_Copy");
  EXPECT_NE(help->PageText().find("905"), std::string::npos);
  EXPECT_NE(help->PageText().find("Copy files"), std::string::npos);

  // The caret is on the #include line, so the topic comes from the guide; its title starts with a
  // numbered section.
  model.SetCaret({2, 2}, false);
  form->LanguageReference_Cmd();
  EXPECT_EQ(help->TopicTitle().rfind("5.5 ", 0), 0u) << help->TopicTitle();

  form->UserGuide_Cmd();
  EXPECT_EQ(help->TopicTitle(), "1. Installing");
  HWND list = GetDlgItem(help->Handle(), 101);
  EXPECT_GT(SendMessageA(list, LB_GETCOUNT, 0, 0), 30) << "the guide's sections as its contents";
  // The search box looks through every topic.
  SendDlgItemMessageA(help->Handle(), 100, WM_SETTEXT, 0, reinterpret_cast<LPARAM>("WndClass"));
  char first[128] = {};
  SendMessageA(list, LB_GETTEXT, 0, reinterpret_cast<LPARAM>(first));
  EXPECT_STREQ(first, "WndClass");
  // Not modal: the editor takes input while help is open.
  EXPECT_TRUE(IsWindowEnabled(window));
  // Once the window is destroyed, Find returns null, so Find only ever returns a live window.
  DestroyWindow(help->Handle());
  EXPECT_EQ(THelpWindow::Find(), nullptr);
}

TEST_F(EditorStatusTest, AboutAndPluginHelpShowTheirBoxes) {
  // The watcher is made before Start so that it sees every box; each command shows one box, in the
  // order called.
  BoxWatcher watcher;
  ASSERT_NE(Start(), nullptr);
  form->About_Cmd();
  form->PluginHelp_Cmd();
  const auto boxes = watcher.Boxes();
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[0].caption, "Kelvar Editor v1.01");
  EXPECT_EQ(boxes[1].caption, "vantor Script Library");
}

}  // namespace
