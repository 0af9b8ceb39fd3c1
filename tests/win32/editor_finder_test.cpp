// The window finder against HostSim's windows, in the editor's own process: the list of
// top-level windows with its filter, and a drag of the crosshair through real mouse input
// onto HostSim's main window, which must leave no trace of the frame on the screen.
#include <algorithm>
#include <cstdlib>
#include <memory>

#include "common/win32/NkClipboard.h"
#include "common/win32/NkScopedWin.h"
#include "editor/win32/finder/FormFinder.h"
#include "editor/win32/finder/WindowProbe.h"
#include "tests/win32/EditorFixture.h"
#include "tests/win32/HostSimProcess.h"
#include "tests/win32/TestWindow.h"

namespace {

constexpr DWORD kWaitMs = 10000;

// The screen's pixels in a rectangle, as the user sees them.
std::vector<uint32_t> Screenshot(const RECT& area) {
  const int width = area.right - area.left, height = area.bottom - area.top;
  std::vector<uint32_t> pixels(static_cast<size_t>(width) * static_cast<size_t>(height));
  WindowDC screen(nullptr);
  MemoryDC memory(screen.get());
  GdiObject<HBITMAP> bitmap(CreateCompatibleBitmap(screen.get(), width, height));
  {
    SelectedObject selected(memory.get(), bitmap.get());
    BitBlt(memory.get(), 0, 0, width, height, screen.get(), area.left, area.top, SRCCOPY);
  }
  BITMAPINFO info = {};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  GetDIBits(memory.get(), bitmap.get(), 0, static_cast<UINT>(height), pixels.data(), &info, DIB_RGB_COLORS);
  return pixels;
}

// The screen once it has stopped changing: three captures in a row alike, each after the
// pending messages were handled.
std::vector<uint32_t> SettledScreenshot(const RECT& area) {
  std::vector<uint32_t> last = Screenshot(area), now;
  int alike = 0;
  TestWindow::PumpUntil(
      [&] {
        now = Screenshot(area);
        alike = now == last ? alike + 1 : 0;
        last = now;
        return alike >= 2;
      },
      kWaitMs);
  return last;
}

void MouseInput(DWORD flags, POINT at = {}) {
  INPUT input = {};
  input.type = INPUT_MOUSE;
  input.mi.dwFlags = flags;
  if (flags & MOUSEEVENTF_MOVE) {
    input.mi.dwFlags |= MOUSEEVENTF_ABSOLUTE;
    // Absolute positions run from 0 to 65535 over the screen; the half step rounds to the pixel.
    input.mi.dx = (at.x * 65536 + 32768) / GetSystemMetrics(SM_CXSCREEN);
    input.mi.dy = (at.y * 65536 + 32768) / GetSystemMetrics(SM_CYSCREEN);
  }
  SendInput(1, &input, sizeof input);
}

// Moves the mouse through real input and waits until the cursor is there.
bool MoveMouse(POINT to) {
  MouseInput(MOUSEEVENTF_MOVE, to);
  return TestWindow::PumpUntil(
      [&] {
        POINT cursor{};
        GetCursorPos(&cursor);
        return std::abs(cursor.x - to.x) <= 1 && std::abs(cursor.y - to.y) <= 1;
      },
      kWaitMs);
}

POINT Centre(HWND window) {
  RECT rect{};
  GetWindowRect(window, &rect);
  return {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
}

class EditorFinderTest : public EditorFixture {
 protected:
  void SetUp() override {
    EditorFixture::SetUp();
    ASSERT_NE(Start(), nullptr);
    CopyFileA(KELVAR_HOSTSIM_EXE, (folder + "HostSim.exe").c_str(), FALSE);
    host = std::make_unique<HostSimProcess>(folder + "HostSim.exe", folder + "host.log");
    ASSERT_TRUE(host->Started());
    SendMessageA(window, WM_COMMAND, kCmdFinder, 0);
    finder = FindWindowA("TFormFinder", "Window Finder");
    ASSERT_NE(finder, nullptr);
    EXPECT_EQ(GetWindow(finder, GW_OWNER), window);
    EXPECT_TRUE(GetWindowLongA(finder, GWL_EXSTYLE) & WS_EX_TOPMOST);
    EXPECT_TRUE(IsWindowEnabled(window)) << "the editor stays usable";
    SendMessageA(window, WM_COMMAND, kCmdFinder, 0);
    int finders = 0;
    for (HWND open = FindWindowExA(nullptr, nullptr, "TFormFinder", nullptr); open;
         open = FindWindowExA(nullptr, open, "TFormFinder", nullptr))
      ++finders;
    EXPECT_EQ(finders, 1) << "the open finder comes to the front instead of a second one";
  }
  void TearDown() override {
    host.reset();
    EditorFixture::TearDown();
  }
  HWND Control(int id) const { return GetDlgItem(finder, id); }
  std::string Details() const {
    char text[4096] = {};
    GetWindowTextA(Control(kFinderDetails), text, sizeof text);
    return text;
  }
  bool DetailsHold(const std::string& part, DWORD timeoutMs = kWaitMs) {
    return TestWindow::PumpUntil([&] { return Details().find(part) != std::string::npos; }, timeoutMs);
  }
  // Drags on to a point until the finder shows what it should there. Wine's X driver may
  // report a stale pointer position once after a jump, so the move is repeated if need be.
  bool DragOnTo(POINT to, const std::string& shown) {
    for (int attempt = 0; attempt < 5; ++attempt)
      if (MoveMouse(to) && DetailsHold(shown, 2000)) return true;
    return false;
  }
  std::string Cell(int row, int column) const {
    char text[256] = {};
    LVITEMA item = {};
    item.iSubItem = column;
    item.pszText = text;
    item.cchTextMax = sizeof text;
    SendMessageA(Control(kFinderList), LVM_GETITEMTEXTA, static_cast<WPARAM>(row),
                 reinterpret_cast<LPARAM>(&item));
    return text;
  }
  int Rows() const { return static_cast<int>(SendMessageA(Control(kFinderList), LVM_GETITEMCOUNT, 0, 0)); }
  // Presses the mouse on the crosshair, as often as Wine's stale pointer reports need.
  bool PressOnCrosshair() {
    for (int attempt = 0; attempt < 5; ++attempt) {
      if (!MoveMouse(Centre(Control(kFinderTarget)))) continue;
      MouseInput(MOUSEEVENTF_LEFTDOWN);
      if (TestWindow::PumpUntil([&] { return GetCapture() == finder; }, 2000)) return true;
      MouseInput(MOUSEEVENTF_LEFTUP);
    }
    return false;
  }
  void Click(int id) { SendMessageA(finder, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0); }
  // The control's text, drawn in its font, fits inside it whole.
  static bool LabelFits(HWND control) {
    std::string label = WindowTextOf(control);
    label.erase(std::remove(label.begin(), label.end(), '&'), label.end());
    WindowDC dc(control);
    SelectedObject font(dc.get(), reinterpret_cast<HFONT>(SendMessageA(control, WM_GETFONT, 0, 0)));
    SIZE size{};
    GetTextExtentPoint32A(dc.get(), label.c_str(), static_cast<int>(label.size()), &size);
    RECT client{};
    GetClientRect(control, &client);
    return size.cx + 4 * GetSystemMetrics(SM_CXEDGE) <= client.right;
  }
  // Opens the finder anew for the editor where it now is.
  void ReopenFinder() {
    DestroyWindow(finder);
    SendMessageA(window, WM_COMMAND, kCmdFinder, 0);
    finder = FindWindowA("TFormFinder", "Window Finder");
  }

  std::unique_ptr<HostSimProcess> host;
  HWND finder = nullptr;
};

}  // namespace

TEST_F(EditorFinderTest, ListShowsHostSimsWindowsAndPicksOne) {
  Click(kFinderRefresh);  // HostSim started after the finder's first look
  std::vector<std::string> classes;
  for (int row = 0; row < Rows(); ++row) classes.push_back(Cell(row, 0));
  EXPECT_NE(std::find(classes.begin(), classes.end(), "TTOTAL_CMD"), classes.end());
  // The host's application window is shown, but has no size: no user sees it.
  EXPECT_EQ(std::find(classes.begin(), classes.end(), "TApplication"), classes.end()) << "a window of size 0";
  EXPECT_EQ(std::find(classes.begin(), classes.end(), "TFormFinder"), classes.end()) << "the finder itself";

  SetWindowTextA(Control(kFinderFilter), "ttotal");
  ASSERT_EQ(Rows(), 1);
  EXPECT_EQ(WindowTextOf(Control(kFinderCount)), "1 Items");
  EXPECT_EQ(Cell(0, 2), "HostSim.exe");
  ListView_SetItemState(Control(kFinderList), 0, LVIS_SELECTED, LVIS_SELECTED);
  EXPECT_NE(Details().find("Class: TTOTAL_CMD\r\n"), std::string::npos) << Details();
  EXPECT_NE(Details().find("HostSim.exe\r\n"), std::string::npos) << Details();
  EXPECT_NE(Details().find("Total Commander's main window"), std::string::npos) << Details();

  for (int id :
       {kFinderInsertClass, kFinderInsertWndClass, kFinderInsertPostMsg, kFinderCopy, kFinderRefresh})
    EXPECT_TRUE(LabelFits(Control(id))) << WindowTextOf(Control(id));
  Click(kFinderInsertClass);
  EXPECT_EQ(form->Code_Syn->Text(), "MsgHandle\r\n");
  // A statement goes on a line of its own, below the caret's, never into the line; the names
  // it uses come from Constants.kvs, which the script then includes at its top.
  form->Code_Syn->SetText("  IntSet(a, 1); // keep\r\nnext");
  form->Code_Syn->Model().SetCaret({0, 9}, false);
  Click(kFinderInsertPostMsg);
  const std::string postMsg =
      "  PostMsg(\"TTOTAL_CMD\", WM_SYSCOMMAND, SC_CLOSE, 0);  // message, wParam, lParam: see "
      "Constants.kvs\r\n";
  EXPECT_EQ(form->Code_Syn->Text(),
            "#include \"Constants.kvs\"\r\n  IntSet(a, 1); // keep\r\n" + postMsg + "next\r\n");
  Click(kFinderInsertPostMsg);  // included already: only the statement comes
  EXPECT_EQ(form->Code_Syn->Text(),
            "#include \"Constants.kvs\"\r\n  IntSet(a, 1); // keep\r\n" + postMsg + postMsg + "next\r\n");
  Click(kFinderCopy);
  EXPECT_EQ(ClipboardAccess(ClipboardMode::Read), Details());

  SetWindowTextA(Control(kFinderFilter), "no window has this");
  EXPECT_EQ(Rows(), 0);
  EXPECT_EQ(WindowTextOf(Control(kFinderCount)), "0 Items");
  SetWindowTextA(Control(kFinderFilter), "");
  host->Stop();
  Click(kFinderRefresh);
  for (int row = 0; row < Rows(); ++row) EXPECT_NE(Cell(row, 0), "TTOTAL_CMD");
}

TEST_F(EditorFinderTest, DragOntoHostSimPicksItAndLeavesNoTrace) {
  // The host where nothing covers it, the editor and the finder beside it.
  const HWND main = host->MainWindow();
  SetWindowPos(main, HWND_TOP, 20, 330, 420, 300, SWP_NOACTIVATE | SWP_SHOWWINDOW);
  MoveWindow(window, 460, 0, 300, 250, TRUE);
  SetWindowPos(finder, nullptr, 560, 260, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  SetForegroundWindow(finder);
  RECT area{};
  ASSERT_TRUE(TestWindow::PumpUntil(
      [&] {
        GetWindowRect(main, &area);
        return area.left == 20 && area.top == 330;
      },
      kWaitMs));
  const POINT client = {(area.left + area.right) / 2, (area.top + area.bottom) / 2};
  const POINT caption = {area.left + 120, area.top + GetSystemMetrics(SM_CYFRAME) + 6};
  ASSERT_EQ(GetAncestor(WindowFromPoint(client), GA_ROOT), main) << "something covers the host";
  ASSERT_EQ(WindowFromPoint(caption), main);
  // HostSim and the desktop have painted what the moves uncovered.
  RedrawWindow(nullptr, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
  UpdateWindow(main);
  const std::vector<uint32_t> before = SettledScreenshot(area);

  ASSERT_TRUE(PressOnCrosshair());
  EXPECT_TRUE(DragOnTo(client, "Top-level class: TTOTAL_CMD")) << Details();
  EXPECT_NE(Details().find("A child window"), std::string::npos) << Details();
  EXPECT_NE(Screenshot(area), before) << "no frame was drawn";
  EXPECT_TRUE(DragOnTo(caption, "Class: TTOTAL_CMD\r\n")) << Details();
  MouseInput(MOUSEEVENTF_LEFTUP);
  ASSERT_TRUE(TestWindow::PumpUntil([&] { return GetCapture() == nullptr; }, kWaitMs));

  EXPECT_EQ(SettledScreenshot(area), before) << "the frame left a trace";
  EXPECT_NE(Details().find("Total Commander's main window"), std::string::npos) << Details();
  EXPECT_EQ(WindowTextOf(Control(kFinderInsertClass)), "Insert &MsgHandle");
  Click(kFinderInsertWndClass);
  EXPECT_EQ(form->Code_Syn->Text(), "WndClass(show, \"TTOTAL_CMD\");\r\n");

  // Letting go over the finder itself keeps the window picked before.
  ASSERT_TRUE(PressOnCrosshair());
  ASSERT_TRUE(MoveMouse(Centre(Control(kFinderList))));
  MouseInput(MOUSEEVENTF_LEFTUP);
  ASSERT_TRUE(TestWindow::PumpUntil([&] { return GetCapture() == nullptr; }, kWaitMs));
  EXPECT_NE(Details().find("Class: TTOTAL_CMD\r\n"), std::string::npos) << Details();

  // Escape ends a drag over another window without picking it, wherever the focus was.
  SetFocus(Control(kFinderFilter));
  ASSERT_TRUE(PressOnCrosshair());
  RECT editor{};
  GetWindowRect(window, &editor);
  EXPECT_TRUE(DragOnTo({editor.left + 60, editor.top + 8}, "Top-level class: TFormKelvar")) << Details();
  keybd_event(VK_ESCAPE, 0, 0, 0);
  keybd_event(VK_ESCAPE, 0, KEYEVENTF_KEYUP, 0);
  EXPECT_TRUE(TestWindow::PumpUntil([&] { return GetCapture() == nullptr; }, kWaitMs));
  MouseInput(MOUSEEVENTF_LEFTUP);
  EXPECT_TRUE(DetailsHold("Class: TTOTAL_CMD\r\n")) << Details();
}

// The finder is the editor's own window: it opens beside it, where it hides no text, and
// stays above it when the user goes back to typing.
TEST_F(EditorFinderTest, OpensBesideTheEditorAndStaysAboveIt) {
  MONITORINFO monitor{};
  monitor.cbSize = sizeof monitor;
  GetMonitorInfoA(MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST), &monitor);
  const RECT work = monitor.rcWork;
  struct Case {
    const char* name;
    RECT editor;
    bool besideRight, besideLeft;  // else flush with the work area's right edge
  } cases[] = {
      {"room on the right", {work.left, work.top + 20, work.left + 400, work.top + 320}, true, false},
      {"room on the left only", {work.right - 400, work.top, work.right, work.top + 300}, false, true},
      {"no room beside it", {work.left, work.top, work.right, work.bottom}, false, false},
  };
  for (const Case& c : cases) {
    MoveWindow(window, c.editor.left, c.editor.top, c.editor.right - c.editor.left,
               c.editor.bottom - c.editor.top, TRUE);
    ReopenFinder();
    ASSERT_NE(finder, nullptr) << c.name;
    EXPECT_EQ(GetWindow(finder, GW_OWNER), window) << c.name;
    RECT editor{}, placed{}, overlap{};
    GetWindowRect(window, &editor);
    GetWindowRect(finder, &placed);
    if (c.besideRight) {
      EXPECT_EQ(placed.left, editor.right) << c.name;
    }
    if (c.besideLeft) {
      EXPECT_EQ(placed.right, editor.left) << c.name;
    }
    if (c.besideRight || c.besideLeft) {
      EXPECT_FALSE(IntersectRect(&overlap, &placed, &editor)) << c.name << ": it covers the editor";
      EXPECT_EQ(placed.top, editor.top) << c.name;
    } else {
      EXPECT_EQ(placed.right, work.right) << c.name << ": over the editor's right part";
    }
    EXPECT_GE(placed.top, work.top) << c.name;
    EXPECT_LE(placed.bottom, work.bottom) << c.name;

    // The user goes back to the editor: the finder stays in front of it.
    SetForegroundWindow(window);
    SetWindowPos(window, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    SetFocus(Edit());
    EXPECT_TRUE(TestWindow::PumpUntil([&] { return GetForegroundWindow() == window; }, kWaitMs)) << c.name;
    bool above = false;
    for (HWND w = GetWindow(window, GW_HWNDPREV); w && !above; w = GetWindow(w, GW_HWNDPREV))
      above = w == finder;
    EXPECT_TRUE(above) << c.name << ": the finder fell behind the editor";
  }
}

// What the system says of a window, as a script would need it: a class name outside the
// ANSI code page is no name a script can hold, and a long title is cut with a note.
TEST(WindowProbeTest, NamesOutsideTheCodePageAndLongTitlesAreMarked) {
  WNDCLASSW cls{};
  cls.lpfnWndProc = DefWindowProcW;
  cls.hInstance = GetModuleHandleW(nullptr);
  cls.lpszClassName = L"KelvarProbe\x0416\x4E2D";
  ASSERT_NE(RegisterClassW(&cls), 0);
  const std::wstring longTitle(kMaxTitleLength + 40, L'x');
  HWND foreign = CreateWindowExW(0, cls.lpszClassName, longTitle.c_str(), WS_OVERLAPPED, 0, 0, 200, 100,
                                 nullptr, nullptr, cls.hInstance, nullptr);
  ASSERT_NE(foreign, nullptr);
  const PickedWindow picked = ProbeWindow(foreign);
  EXPECT_TRUE(picked.topClassOutsideCodePage) << picked.topClassName;
  EXPECT_EQ(WndClassStatement(picked, "show"), "");
  EXPECT_TRUE(picked.titleCut);
  EXPECT_EQ(picked.topTitle, std::string(kMaxTitleLength, 'x'));
  EXPECT_FALSE(picked.topTitleOutsideCodePage);
  DestroyWindow(foreign);

  // Characters of the code page beyond ASCII are kept as they are.
  cls.lpszClassName = L"KelvarProbe\x00C4\x00E9";
  ASSERT_NE(RegisterClassW(&cls), 0);
  HWND ansi = CreateWindowExW(0, cls.lpszClassName, L"Gr\x00FC\x00DFe \x0416", WS_OVERLAPPED, 0, 0, 200, 100,
                              nullptr, nullptr, cls.hInstance, nullptr);
  ASSERT_NE(ansi, nullptr);
  const PickedWindow kept = ProbeWindow(ansi);
  EXPECT_FALSE(kept.topClassOutsideCodePage);
  EXPECT_EQ(kept.topClassName, "KelvarProbe\xC4\xE9");
  EXPECT_EQ(WndClassStatement(kept, "show"), "WndClass(show, \"KelvarProbe\xC4\xE9\");");
  EXPECT_TRUE(kept.topTitleOutsideCodePage) << "the title's last letter";
  EXPECT_FALSE(kept.titleCut);
  DestroyWindow(ansi);
}
