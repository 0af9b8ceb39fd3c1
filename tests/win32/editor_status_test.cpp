// The main window's status bar: panel sizes, the owner-drawn panels' texts and colours,
// the selection texts, hiding the bar in a low window; and the Insert and Help commands.
#include <memory>

#include "tests/win32/EditorFixture.h"
#include "tests/win32/TestWindow.h"

namespace {

using EditorStatusTest = EditorFixture;

std::vector<int> Parts(HWND bar) {
  int edges[8] = {};
  const int count = static_cast<int>(SendMessageA(bar, SB_GETPARTS, 8, reinterpret_cast<LPARAM>(edges)));
  return std::vector<int>(edges, edges + count);
}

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

  SetWindowPos(window, nullptr, 0, 0, 500, 100, SWP_NOMOVE | SWP_NOZORDER);
  EXPECT_FALSE(IsWindowVisible(bar));
  SetWindowPos(window, nullptr, 0, 0, 500, 101, SWP_NOMOVE | SWP_NOZORDER);
  EXPECT_TRUE(IsWindowVisible(bar));
}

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
  BarPicture picture(form->StatusBar1);
  EXPECT_EQ(picture.PanelColour(2), RGB(192, 32, 32));
  EXPECT_EQ(picture.PanelColour(3), RGB(0, 128, 0));
  EXPECT_EQ(form->StatusText(2), expected);
}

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
  form->SetStatusText(0, "Script Execution Done");
  EXPECT_EQ(form->StatusText(0), "Script Execution Done");
  model.MoveCaret(CaretMove::Right, false);
  EXPECT_EQ(form->StatusText(0), "\"8\" characters on \"2\" lines");
}

TEST_F(EditorStatusTest, ScriptCommandInsertsTheChosenNameAsOneUndoableStep) {
  std::vector<std::string> listed;
  int initial = -2;
  BoxWatcher watcher([&](HWND box, const SeenBox&) {
    HWND list = GetDlgItem(box, 11);
    const int count = static_cast<int>(SendMessageA(list, LB_GETCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
      char item[64] = {};
      SendMessageA(list, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(item));
      listed.push_back(item);
    }
    initial = static_cast<int>(SendMessageA(list, LB_GETCURSEL, 0, 0));
    SendMessageA(list, LB_SETCURSEL,
                 static_cast<WPARAM>(SendMessageA(list, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                                  reinterpret_cast<LPARAM>("MsgBox"))),
                 0);
    return IDOK;
  });
  ASSERT_NE(Start(), nullptr);
  form->Code_Syn->SetText("abc");
  EditorModel& model = form->Code_Syn->Model();
  model.SetSelection({0, 1}, {0, 2});
  form->ScriptCmd_Cmd();
  ASSERT_EQ(watcher.Boxes().size(), 1u);
  EXPECT_EQ(watcher.Boxes()[0].caption, "Please Type a Value");
  EXPECT_EQ(listed.size(), 35u);
  EXPECT_EQ(listed, form->Code_Syn->Keywords().Names());
  EXPECT_EQ(initial, 0);
  EXPECT_EQ(form->Code_Syn->Text(), "aMsgBoxc\r\n");
  EXPECT_EQ(Title(), "Kelvar Editor <Untitled> *");
  EXPECT_TRUE(model.Undo());
  EXPECT_EQ(form->Code_Syn->Text(), "abc\r\n");
  EXPECT_EQ(model.SelectedText(), "b");
}

TEST_F(EditorStatusTest, AboutAndPluginHelpShowTheirBoxes) {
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
