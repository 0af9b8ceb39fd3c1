// The input device, sound and screen commands under Wine: the cursor moves and clicks, keys
// typed into a focused window, the thread's key states, metrics, and the sound and screen
// commands running to the end without an error. Focus needs Wine's virtual desktop.
#include "tests/win32/DesktopTestSupport.h"
#include "tests/win32/LibraryFixture.h"

namespace {

// A visible window with an edit control that has the keyboard focus, which records the
// mouse buttons that reach it.
class InputTarget {
 public:
  InputTarget() {
    WNDCLASSA wc = {};
    // CS_DBLCLKS is needed for a second click to arrive as WM_LBUTTONDBLCLK, which the click test
    // expects.
    wc.style = CS_DBLCLKS;
    wc.lpfnWndProc = Proc;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = kClass;
    wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
    RegisterClassA(&wc);
    // `this` travels as the create parameter, which Proc stores at WM_NCCREATE. Clicking at (500,
    // 360) lands 100, 60 into the 200x100 window at (400, 300). That is below the 30-pixel-high
    // edit, so the clicks reach this window, not the edit.
    window_ = CreateWindowExA(WS_EX_TOPMOST, kClass, "Kelvar input target", WS_POPUP | WS_BORDER | WS_VISIBLE,
                              400, 300, 200, 100, nullptr, nullptr, wc.hInstance, this);
    edit_ = CreateWindowExA(0, "EDIT", "", WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL, 0, 0, 200, 30, window_,
                            nullptr, wc.hInstance, nullptr);
  }
  ~InputTarget() {
    DestroyWindow(window_);
    // A class can be unregistered only after its windows are destroyed, hence this order.
    UnregisterClassA(kClass, GetModuleHandleA(nullptr));
  }
  InputTarget(const InputTarget&) = delete;
  InputTarget& operator=(const InputTarget&) = delete;

  // Foreground and focus, confirmed by the system before a test types.
  bool Focus() {
    return TestWindow::PumpUntil(
        [&] {
          // The system may refuse the foreground change, so it is retried while messages are
          // pumped, until both conditions hold or kWaitMs passes.
          if (GetForegroundWindow() != window_) SetForegroundWindow(window_);
          SetFocus(edit_);
          return GetForegroundWindow() == window_ && GetFocus() == edit_;
        },
        kWaitMs);
  }
  std::string Text() const {
    char text[256] = {};
    GetWindowTextA(edit_, text, sizeof text);
    return text;
  }
  void ClearText() { SetWindowTextA(edit_, ""); }
  const std::vector<UINT>& Buttons() const { return buttons_; }

 private:
  static constexpr char kClass[] = "KelvarInputTarget";
  static LRESULT CALLBACK Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE)
      SetWindowLongPtrA(window, GWLP_USERDATA,
                        reinterpret_cast<LONG_PTR>(reinterpret_cast<CREATESTRUCTA*>(lParam)->lpCreateParams));
    // Messages sent before WM_NCCREATE find no pointer yet, so self is checked for null.
    auto* self = reinterpret_cast<InputTarget*>(GetWindowLongPtrA(window, GWLP_USERDATA));
    // This range covers the left and right button messages, down, up and double click.
    // Middle-button messages are outside it.
    if (self && message >= WM_LBUTTONDOWN && message <= WM_RBUTTONDBLCLK) self->buttons_.push_back(message);
    return DefWindowProcA(window, message, wParam, lParam);
  }
  HWND window_ = nullptr;
  HWND edit_ = nullptr;
  std::vector<UINT> buttons_;
};

using InputCommandsTest = LibraryFixture;

}  // namespace

TEST_F(InputCommandsTest, MouseMovesTheCursor) {
  BoxWatcher watcher;
  ASSERT_TRUE(
      Run("Mouse(pos, 100, 200); Mouse(RIGHT, 10); Mouse(down, 5); Mouse(left, 3); Mouse(up, 1);"
          "Mouse(frobnicate, 50); Mouse(up);"));
  POINT cursor = {};
  GetCursorPos(&cursor);
  EXPECT_EQ(cursor.x, 107);
  EXPECT_EQ(cursor.y, 204);
  EXPECT_TRUE(watcher.Boxes().empty());
}

TEST_F(InputCommandsTest, MouseClicksWhereTheCursorStands) {
  InputTarget target;
  ASSERT_TRUE(target.Focus());
  BoxWatcher watcher;
  ASSERT_TRUE(Run("Mouse(pos, 500, 360); Mouse(leftclk); Mouse(rightclk); Mouse(dblclk);"));
  // A double click arrives as down, up, double-click message, up.
  const std::vector<UINT> expected = {WM_LBUTTONDOWN, WM_LBUTTONUP, WM_RBUTTONDOWN,   WM_RBUTTONUP,
                                      WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK, WM_LBUTTONUP};
  EXPECT_TRUE(TestWindow::PumpUntil([&] { return target.Buttons().size() >= expected.size(); }, kWaitMs));
  EXPECT_EQ(target.Buttons(), expected);
}

TEST_F(InputCommandsTest, SendTextAndSendVKeyTypeIntoTheFocusedWindow) {
  InputTarget target;
  ASSERT_TRUE(target.Focus());
  BoxWatcher watcher;
  // Letters arrive in the keyboard's current case; Shift held down by SendVKey capitalises.
  ASSERT_TRUE(
      Run("SendText(\"Ab1 x\"); SendVKey(8, 2); SendVKey(16, 1); SendText(\"c\"); SendVKey(16, 0);"
          "SendText(\"d\"); SendVKey(65, 3);"));
  EXPECT_TRUE(TestWindow::PumpUntil([&] { return target.Text() == "ab1 Cd"; }, kWaitMs)) << target.Text();
  EXPECT_TRUE(watcher.Boxes().empty());
}

TEST_F(InputCommandsTest, SetKeyStateThenGetKeyStateOnTheRunningThread) {
  BoxWatcher watcher;
  ASSERT_TRUE(
      Run("SetKeyState(65, $80); GetKeyState(65); IntShow(Result);"
          "SetKeyState(65, 0); GetKeyState(65); IntShow(Result);"
          "SetKeyState(20, 1); GetKeyState(20); IntShow(Result);"
          "SetKeyState(256, 1);"));
  EXPECT_EQ(ShownResults(watcher.Boxes()), (std::vector<long>{1, 0, 0})) << "a toggled key is not down";
  ASSERT_EQ(watcher.Boxes().size(), 4u);
  EXPECT_EQ(watcher.Boxes()[3].text, "Range check error\r\n\r\nLine 1");
}

TEST_F(InputCommandsTest, SysMetricsZeroIsTheScreenWidth) {
  BoxWatcher watcher;
  ASSERT_TRUE(Run("SysMetrics(0); IntShow(Result); SysMetrics(1); IntShow(Result);"));
  EXPECT_EQ(ShownResults(watcher.Boxes()),
            (std::vector<long>{GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)}));
}

TEST_F(InputCommandsTest, DrawTextPaintsOnTheScreenAndDrawTextClsWipesIt) {
  BoxWatcher watcher;
  auto redPixels = [] {
    HDC screen = GetDC(nullptr);
    int count = 0;
    // Every second pixel of a 200x60 area at (600, 600) is sampled, counting strongly red ones.
    // The colour 255 passed to DrawText is pure red as a COLORREF.
    for (int y = 600; y < 660; y += 2)
      for (int x = 600; x < 800; x += 2) {
        const COLORREF c = GetPixel(screen, x, y);
        count += GetRValue(c) > 200 && GetGValue(c) < 60 && GetBValue(c) < 60;
      }
    ReleaseDC(nullptr, screen);
    return count;
  };
  ASSERT_EQ(redPixels(), 0);
  ASSERT_TRUE(Run("DrawText(600, 600, \"Tahoma\", -48, 255, \"WWWW\");"));
  EXPECT_GT(redPixels(), 0);
  ASSERT_TRUE(Run("DrawTextCls;"));
  // The wipe may show only after the screen repaints, so poll.
  EXPECT_TRUE(WaitUntil([&] { return redPixels() == 0; }));
  EXPECT_TRUE(watcher.Boxes().empty());
}

TEST_F(InputCommandsTest, SoundCommandsRunWithoutADevice) {
  BoxWatcher watcher;
  ASSERT_TRUE(
      Run("PcSpk(freq, 440, 30, 1); PcSpk(on); PcSpk(freq, 880, 10, 0); PcSpk(off); PcSpk(OFF);"
          "PlaySnd(\"" +
          ProgramFolder() + "missing.wav\"); PcSpk(freq, 18, 10, 1);"));
  const std::vector<SeenBox> boxes = watcher.Boxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, "Range check error\r\n\r\nLine 1");
}
