// The host and window commands under Wine: HostSim receives the host's command message
// across processes, "HostCmd" reaches the host window, and messages and window actions
// reach real windows found by class.
#include <algorithm>
#include <thread>

#include "tests/win32/DesktopTestSupport.h"
#include "tests/win32/HostSimProcess.h"
#include "tests/win32/LibraryFixture.h"
#include "tools/hostsim/HostSimProtocol.h"

namespace {

// The sentinel is posted as a host command after a script ran. HostSim logs it as "posted 99999",
// and a window's posted messages are handled in the order they were posted. So once that line is
// in the log, every command the script posted has been logged before it.
constexpr WPARAM kSentinel = 99999;

class HostCommandsTest : public LibraryFixture {
 protected:
  // The log's lines once the sentinel, posted after the script ran, has arrived: every
  // message of the script came before it.
  std::vector<std::string> LogAfterSentinel(HWND hostSim, const std::string& log) {
    // This goes through the same queue as the script's PostCmd calls, so it can only be handled
    // after them.
    PostMessageA(hostSim, kHostCommandMessage, kSentinel, 0);
    const std::string last = "posted " + std::to_string(kSentinel);
    // EXPECT rather than ASSERT: on a timeout the lines read so far are still returned, and the
    // test's own checks report what is missing.
    EXPECT_TRUE(WaitUntil([&] { return ReadFileText(log).find(last) != std::string::npos; }));
    std::vector<std::string> lines = Lines(ReadFileText(log));
    // The sentinel is dropped only when it is the last line. If the wait timed out it is absent,
    // and the lines are returned unchanged.
    if (!lines.empty() && lines.back() == last) lines.pop_back();
    return lines;
  }
};

// A thread procedure for CreateThread. The record arrives as the thread's parameter, and
// RunScript's result becomes the thread's exit code.
DWORD WINAPI RunHostCmd(void* record) {
  return static_cast<DWORD>(static_cast<ScriptLibDescriptor*>(record)->RunScript("hostcmd(1);"));
}

// Keeps the lines that begin with the prefix, in their original order. rfind(prefix, 0) == 0 is a
// prefix test, not a search.
std::vector<std::string> StartingWith(const std::vector<std::string>& lines, const std::string& prefix) {
  std::vector<std::string> found;
  std::copy_if(lines.begin(), lines.end(), std::back_inserter(found),
               [&](const std::string& line) { return line.rfind(prefix, 0) == 0; });
  return found;
}

}  // namespace

// HostSim started from the test's folder, so it reads the command list lying there.
static std::string CopyOfHostSim(const std::string& folder) {
  const std::string program = folder + "HostSim.exe";
  // FALSE lets an earlier copy be overwritten. The result is not checked: a failed copy shows up
  // as HostSim not starting.
  CopyFileA((ProgramFolder() + "HostSim.exe").c_str(), program.c_str(), FALSE);
  return program;
}

TEST_F(HostCommandsTest, PostCmdAndSendCmdReachHostSimInOrder) {
  // In the command list, "cm_Test=2001" and "cm_Four=4" are the entries. The header, the comment,
  // the blank line and "broken line" must add no log lines, hence the count of 5 below.
  TestFolder folder("kelvar_hostsim");
  // A command list as the host ships it: a section header, comments, a blank line.
  WriteFileText(
      folder.Path() + "TOTALCMD.INC",
      "[_TC_]\r\n; internal commands\r\ncm_Test=2001;Test command\r\n\r\ncm_Four=4;Four\r\nbroken line\r\n");
  const std::string log = folder.Path() + "host.log";
  HostSimProcess hostSim(CopyOfHostSim(folder.Path()), log);
  ASSERT_NE(hostSim.MainWindow(), nullptr) << "HostSim's main window";
  ASSERT_NE(hostSim.AppWindow(), nullptr) << "HostSim's application window";
  char title[64] = {};
  GetWindowTextA(hostSim.AppWindow(), title, sizeof title);
  EXPECT_STREQ(title, "Total Commander");

  BoxWatcher watcher;
  // MsgHandle names the window that PostCmd and SendCmd target. Commands in the list are logged
  // with their name, so the log shows "posted 2001 cm_Test" and "sent 4 cm_Four", while 2, -3 and
  // 5 appear as bare numbers.
  ASSERT_TRUE(
      Run("#define MsgHandle " + HandleText(hostSim.MainWindow()) +
          "\n#define cm_Test 2001\nPostCmd(cm_Test); PostCmd(2); PostCmd(-3); SendCmd(4); SendCmd(5);"));
  // A sent message is logged before the sender gets its answer.
  EXPECT_NE(ReadFileText(log).find("sent 5\r\n"), std::string::npos);
  const std::vector<std::string> lines = LogAfterSentinel(hostSim.MainWindow(), log);
  EXPECT_EQ(lines.size(), 5u);
  // Posted and sent lines are compared apart. A sent command is logged at once, while posted ones
  // wait in the queue, so only the order within each kind is fixed.
  EXPECT_EQ(StartingWith(lines, "posted"),
            (std::vector<std::string>{"posted 2001 cm_Test", "posted 2", "posted -3"}));
  EXPECT_EQ(StartingWith(lines, "sent"), (std::vector<std::string>{"sent 4 cm_Four", "sent 5"}));
  // Any script error would show a box, so an empty list means all five commands ran cleanly.
  EXPECT_TRUE(watcher.Boxes().empty());
}

TEST_F(HostCommandsTest, MsgHandleZeroPostsNowhereWithoutAnError) {
  TestFolder folder("kelvar_hostsim_zero");
  const std::string log = folder.Path() + "host.log";
  HostSimProcess hostSim(CopyOfHostSim(folder.Path()), log);
  ASSERT_NE(hostSim.MainWindow(), nullptr);
  BoxWatcher watcher;
  // The MsgBox after the commands shows the run went on past them.
  ASSERT_TRUE(Run("#define MsgHandle $0\nPostCmd(7); SendCmd(8); MsgBox(\"went on\", \"After\", 0);"));
  EXPECT_EQ(Captions(watcher.Boxes()), std::vector<std::string>{"After"});
  // An empty log up to the sentinel means neither command reached HostSim.
  EXPECT_TRUE(LogAfterSentinel(hostSim.MainWindow(), log).empty());
}

TEST_F(HostCommandsTest, HostCmdSendsTheRequestToTheHostWindow) {
  BoxWatcher watcher;
  // The requests arrive as the same message as the completion, so wait for wParam 3 itself.
  std::thread runner([&] { record->RunScript("HostCmd(0); HostCmd(7);"); });
  // PumpUntil dispatches this thread's messages, so the fixture's host window records the
  // notifications while the runner works.
  const bool done = TestWindow::PumpUntil(
      [&] {
        for (const ReceivedMessage& m : host.Received())
          if (m.message == WM_SCRIPT_NOTIFY && m.wParam == kNotifyRunDone) return true;
        return false;
      },
      30000);
  if (!done) TerminateProcess(GetCurrentProcess(), 3);  // the runner cannot be joined
  runner.join();
  // Only host requests are kept. The lParam carries each HostCmd argument, in script order: 0,
  // then 7.
  std::vector<std::pair<WPARAM, LPARAM>> requests;
  for (const ReceivedMessage& m : host.Received())
    if (m.message == WM_SCRIPT_NOTIFY && m.wParam == kNotifyHostRequest)
      requests.emplace_back(m.wParam, m.lParam);
  EXPECT_EQ(requests, (std::vector<std::pair<WPARAM, LPARAM>>{{0, 0}, {0, 7}}));
  EXPECT_TRUE(watcher.Boxes().empty());
}

TEST_F(HostCommandsTest, HostCmdWithoutHostWindowFailsWithItsMessage) {
  BoxWatcher watcher;
  // With HostWnd cleared, HostCmd has nowhere to send and the run must fail with the error box
  // checked below.
  record->HostWnd = 0;
  // Without a host window nobody receives the completion: wait for the runner thread itself.
  HANDLE runner = CreateThread(nullptr, 0, RunHostCmd, record, 0, nullptr);
  ASSERT_NE(runner, nullptr);
  // A run that never ends leaves a thread that cannot be cleaned up, so the whole test process is
  // ended.
  if (WaitForSingleObject(runner, 30000) != WAIT_OBJECT_0) TerminateProcess(GetCurrentProcess(), 3);
  CloseHandle(runner);
  const std::vector<SeenBox> boxes = watcher.Boxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].caption, "Script Error!");
  // Error boxes read: the message, a blank line, then "Line" and the script line.
  EXPECT_EQ(boxes[0].text, "hostcmd: No host window to send message!\r\n\r\nLine 1");
}

TEST_F(HostCommandsTest, PostMsgAndSendMsgReachAWindowOfAClass) {
  TestWindow target("KelvarMsgTarget");
  // For message 0x500 the window answers wParam * 1000 + lParam. So SendMsg($500, 3, -4) yields
  // 3000 - 4 = 2996. PostMsg reports 1 for a successful post, and an unknown class gives 0.
  target.answer = [](UINT message, WPARAM wParam, LPARAM lParam) -> LRESULT {
    return message == 0x500 ? static_cast<LRESULT>(static_cast<int32_t>(wParam) * 1000 + lParam) : 0;
  };
  BoxWatcher watcher;
  ASSERT_TRUE(
      Run("PostMsg(\"KelvarMsgTarget\", $501, 7, -6); IntShow(Result);"
          "SendMsg(\"KelvarMsgTarget\", $500, 3, -4); IntShow(Result);"
          "SendMsg(\"KelvarNoSuchClass\", $500, 3, 4); IntShow(Result);"));
  EXPECT_EQ(ShownResults(watcher.Boxes()), (std::vector<long>{1, 2996, 0}));
  // The messages are recorded only as this thread dispatches them, so pump until both arrived. The
  // posted one comes first.
  ASSERT_TRUE(TestWindow::PumpUntil([&] { return target.Received().size() >= 2; }, kWaitMs));
  const std::vector<ReceivedMessage>& got = target.Received();
  EXPECT_EQ(got[0].message, 0x501u);
  EXPECT_EQ(got[0].wParam, 7u);
  EXPECT_EQ(got[0].lParam, -6);
  EXPECT_EQ(got[1].message, 0x500u);
  EXPECT_EQ(got[1].lParam, -4);
}

TEST_F(HostCommandsTest, WndClassActsOnAWindowOfAClass) {
  // TestWindow is created hidden with the title "Before", so the first "visible" query must be 0.
  TestWindow target("KelvarWndClassTarget", "Before");
  ASSERT_FALSE(IsWindowVisible(target.Handle()));
  BoxWatcher watcher;
  // "SHOW" and "hide" are written in different cases, and both must work.
  ASSERT_TRUE(
      Run("WndClass(exist, \"KelvarWndClassTarget\"); IntShow(Result);"
          "WndClass(visible, \"KelvarWndClassTarget\"); IntShow(Result);"
          "WndClass(SHOW, \"KelvarWndClassTarget\"); WndClass(visible, \"KelvarWndClassTarget\"); "
          "IntShow(Result);"
          "WndClass(caption, \"KelvarWndClassTarget\", \"Renamed by a script\");"
          "WndClass(exist, \"KelvarNoSuchClass\"); IntShow(Result);"));
  std::vector<long> shown = ShownResults(watcher.Boxes());
  ASSERT_EQ(shown.size(), 4u);
  EXPECT_EQ(shown[0], 1);
  EXPECT_EQ(shown[1], 0);
  // Only nonzero is required of the visible query after SHOW.
  EXPECT_NE(shown[2], 0);
  EXPECT_EQ(shown[3], 0);
  EXPECT_TRUE(IsWindowVisible(target.Handle()));
  char title[64] = {};
  GetWindowTextA(target.Handle(), title, sizeof title);
  EXPECT_STREQ(title, "Renamed by a script");

  ASSERT_TRUE(
      Run("WndClass(hide, \"KelvarWndClassTarget\"); WndClass(visible, \"KelvarWndClassTarget\");"
          "IntShow(Result);"));
  // The watcher keeps every box since it was made, so back() is this run's result.
  EXPECT_EQ(ShownResults(watcher.Boxes()).back(), 0);
  EXPECT_FALSE(IsWindowVisible(target.Handle()));
}

// Placing another program's window and changing its state: HostSim's extra window.
TEST_F(HostCommandsTest, WndPosAndTheStateVerbsActOnAnotherProgramsWindow) {
  TestFolder folder("kelvar_hostsim_place");
  HostSimProcess hostSim(CopyOfHostSim(folder.Path()), folder.Path() + "host.log");
  ASSERT_TRUE(hostSim.Started());
  // This asks HostSim to open its extra window, which then turns up by class.
  PostMessageA(hostSim.MainWindow(), kHostSimOpenWindow, 0, 0);
  HWND extra = nullptr;
  ASSERT_TRUE(WaitUntil([&] { return (extra = FindWindowA(kHostSimWindowClass, nullptr)) != nullptr; }));
  auto frame = [&] {
    RECT rect = {};
    GetWindowRect(extra, &rect);
    // The frame as left, top, width, height.
    return std::vector<long>{rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top};
  };

  BoxWatcher watcher;
  ASSERT_TRUE(
      Run("WndPos(\"HostSimWindow\", 100, 80, 400, 0); IntShow(Result);"
          "WndPos(\"KelvarNoSuchClass\", 0, 0, 10, 10); IntShow(Result);"));
  EXPECT_EQ(ShownResults(watcher.Boxes()), (std::vector<long>{1, 0}));
  // A height of 0 was passed, yet the height must stay kHostSimWindowHeight rather than become 0.
  EXPECT_EQ(frame(), (std::vector<long>{100, 80, 400, kHostSimWindowHeight}));

  // A verb with a predicate for the state it should reach. The captureless lambdas convert to
  // plain function pointers.
  struct Step {
    const char* verb;
    bool (*reached)(HWND);
  } steps[] = {
      {"minimize", [](HWND w) { return IsIconic(w) != FALSE; }},
      {"restore", [](HWND w) { return !IsIconic(w) && !IsZoomed(w); }},
      {"maximize", [](HWND w) { return IsZoomed(w) != FALSE; }},
  };
  for (const Step& step : steps) {
    // Clear so each step checks only its own result box.
    watcher.Clear();
    ASSERT_TRUE(Run(std::string("WndClass(") + step.verb + ", \"HostSimWindow\"); IntShow(Result);"));
    EXPECT_EQ(ShownResults(watcher.Boxes()), std::vector<long>{1}) << step.verb;
    // The window belongs to another process and may change state after WndClass returns, so poll.
    EXPECT_TRUE(WaitUntil([&] { return step.reached(extra); })) << step.verb;
  }
  // A maximised window is restored before it is placed, so it shows where it was put.
  ASSERT_TRUE(Run("WndPos(\"HostSimWindow\", 20, 30, 200, 150);"));
  EXPECT_FALSE(IsZoomed(extra));
  EXPECT_EQ(frame(), (std::vector<long>{20, 30, 200, 150}));

  watcher.Clear();
  ASSERT_TRUE(
      Run("WndClass(close, \"HostSimWindow\"); IntShow(Result); WndClass(minimize, \"KelvarNoSuchClass\");"
          "IntShow(Result);"));
  // "close" reports 1, and minimize on a missing class reports 0 without an error box.
  EXPECT_EQ(ShownResults(watcher.Boxes()), (std::vector<long>{1, 0}));
  EXPECT_TRUE(WaitUntil([&] { return !IsWindow(extra); })) << "closed as by its close box";
  EXPECT_TRUE(IsWindow(hostSim.MainWindow())) << "HostSim itself goes on";
}

// The window comes during the wait, or only after it ran out: HostSim opens it when asked,
// after the delay the script gives.
TEST_F(HostCommandsTest, WndWaitSeesAWindowThatComesInTimeAndNotOneThatComesLater) {
  TestFolder folder("kelvar_hostsim_wait");
  HostSimProcess hostSim(CopyOfHostSim(folder.Path()), folder.Path() + "host.log");
  ASSERT_TRUE(hostSim.Started());
  // The message is posted to HostSim's main window class. Its wParam, 2000, is the delay in
  // milliseconds before the window opens.
  const std::string open = "PostMsg(\"TTOTAL_CMD\", " + std::to_string(kHostSimOpenWindow) + ", ";
  BoxWatcher watcher;
  ASSERT_TRUE(Run(
      "WndWait(\"HostSimWindow\", 0); IntShow(Result); WndWait(\"HostSimWindow\", 150); IntShow(Result);" +
      open +
      "2000, 0); WndWait(\"HostSimWindow\", 100); IntShow(Result);"
      "WndWait(\"HostSimWindow\", 30000); IntShow(Result);"));
  // Tracing the waits: 0 ms and 150 ms find no window. The 100 ms wait ends before the 2000 ms
  // delay does, so it also shows 0. Only the 30 s wait sees the window, showing 1.
  EXPECT_EQ(ShownResults(watcher.Boxes()), (std::vector<long>{0, 0, 0, 1}));
  EXPECT_NE(FindWindowA(kHostSimWindowClass, nullptr), nullptr);

  // A window that is there already ends the wait at once.
  watcher.Clear();
  ASSERT_TRUE(Run("WndWait(\"HostSimWindow\", 30000); IntShow(Result);"));
  EXPECT_EQ(ShownResults(watcher.Boxes()), std::vector<long>{1});
}
