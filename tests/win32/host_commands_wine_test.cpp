// The host and window commands under Wine: HostSim receives the host's command message
// across processes, "HostCmd" reaches the host window, and messages and window actions
// reach real windows found by class.
#include <algorithm>
#include <thread>

#include "tests/win32/DesktopTestSupport.h"
#include "tests/win32/HostSimProcess.h"
#include "tests/win32/LibraryFixture.h"

namespace {

constexpr WPARAM kSentinel = 99999;

class HostCommandsTest : public LibraryFixture {
 protected:
  // The log's lines once the sentinel, posted after the script ran, has arrived: every
  // message of the script came before it.
  std::vector<std::string> LogAfterSentinel(HWND hostSim, const std::string& log) {
    PostMessageA(hostSim, kHostCommandMessage, kSentinel, 0);
    const std::string last = "posted " + std::to_string(kSentinel);
    EXPECT_TRUE(WaitUntil([&] { return ReadFileText(log).find(last) != std::string::npos; }));
    std::vector<std::string> lines = Lines(ReadFileText(log));
    if (!lines.empty() && lines.back() == last) lines.pop_back();
    return lines;
  }
};

DWORD WINAPI RunHostCmd(void* record) {
  return static_cast<DWORD>(static_cast<ScriptLibDescriptor*>(record)->RunScript("hostcmd(1);"));
}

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
  CopyFileA((ProgramFolder() + "HostSim.exe").c_str(), program.c_str(), FALSE);
  return program;
}

TEST_F(HostCommandsTest, PostCmdAndSendCmdReachHostSimInOrder) {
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
  ASSERT_TRUE(
      Run("#define MsgHandle " + HandleText(hostSim.MainWindow()) +
          "\n#define cm_Test 2001\nPostCmd(cm_Test); PostCmd(2); PostCmd(-3); SendCmd(4); SendCmd(5);"));
  // A sent message is logged before the sender gets its answer.
  EXPECT_NE(ReadFileText(log).find("sent 5\r\n"), std::string::npos);
  const std::vector<std::string> lines = LogAfterSentinel(hostSim.MainWindow(), log);
  EXPECT_EQ(lines.size(), 5u);
  EXPECT_EQ(StartingWith(lines, "posted"),
            (std::vector<std::string>{"posted 2001 cm_Test", "posted 2", "posted -3"}));
  EXPECT_EQ(StartingWith(lines, "sent"), (std::vector<std::string>{"sent 4 cm_Four", "sent 5"}));
  EXPECT_TRUE(watcher.Boxes().empty());
}

TEST_F(HostCommandsTest, MsgHandleZeroPostsNowhereWithoutAnError) {
  TestFolder folder("kelvar_hostsim_zero");
  const std::string log = folder.Path() + "host.log";
  HostSimProcess hostSim(CopyOfHostSim(folder.Path()), log);
  ASSERT_NE(hostSim.MainWindow(), nullptr);
  BoxWatcher watcher;
  ASSERT_TRUE(Run("#define MsgHandle $0\nPostCmd(7); SendCmd(8); MsgBox(\"went on\", \"After\", 0);"));
  EXPECT_EQ(Captions(watcher.Boxes()), std::vector<std::string>{"After"});
  EXPECT_TRUE(LogAfterSentinel(hostSim.MainWindow(), log).empty());
}

TEST_F(HostCommandsTest, HostCmdSendsTheRequestToTheHostWindow) {
  BoxWatcher watcher;
  // The requests arrive as the same message as the completion, so wait for wParam 3 itself.
  std::thread runner([&] { record->RunScript("HostCmd(0); HostCmd(7);"); });
  const bool done = TestWindow::PumpUntil(
      [&] {
        for (const ReceivedMessage& m : host.Received())
          if (m.message == WM_SCRIPT_NOTIFY && m.wParam == kNotifyRunDone) return true;
        return false;
      },
      30000);
  if (!done) TerminateProcess(GetCurrentProcess(), 3);  // the runner cannot be joined
  runner.join();
  std::vector<std::pair<WPARAM, LPARAM>> requests;
  for (const ReceivedMessage& m : host.Received())
    if (m.message == WM_SCRIPT_NOTIFY && m.wParam == kNotifyHostRequest)
      requests.emplace_back(m.wParam, m.lParam);
  EXPECT_EQ(requests, (std::vector<std::pair<WPARAM, LPARAM>>{{0, 0}, {0, 7}}));
  EXPECT_TRUE(watcher.Boxes().empty());
}

TEST_F(HostCommandsTest, HostCmdWithoutHostWindowFailsWithItsMessage) {
  BoxWatcher watcher;
  record->HostWnd = 0;
  // Without a host window nobody receives the completion: wait for the runner thread itself.
  HANDLE runner = CreateThread(nullptr, 0, RunHostCmd, record, 0, nullptr);
  ASSERT_NE(runner, nullptr);
  if (WaitForSingleObject(runner, 30000) != WAIT_OBJECT_0) TerminateProcess(GetCurrentProcess(), 3);
  CloseHandle(runner);
  const std::vector<SeenBox> boxes = watcher.Boxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].caption, "Script Error!");
  EXPECT_EQ(boxes[0].text, "hostcmd: No host window to send message!\r\n\r\nLine 1");
}

TEST_F(HostCommandsTest, PostMsgAndSendMsgReachAWindowOfAClass) {
  TestWindow target("KelvarMsgTarget");
  target.answer = [](UINT message, WPARAM wParam, LPARAM lParam) -> LRESULT {
    return message == 0x500 ? static_cast<LRESULT>(static_cast<int32_t>(wParam) * 1000 + lParam) : 0;
  };
  BoxWatcher watcher;
  ASSERT_TRUE(
      Run("PostMsg(\"KelvarMsgTarget\", $501, 7, -6); IntShow(Result);"
          "SendMsg(\"KelvarMsgTarget\", $500, 3, -4); IntShow(Result);"
          "SendMsg(\"KelvarNoSuchClass\", $500, 3, 4); IntShow(Result);"));
  EXPECT_EQ(ShownResults(watcher.Boxes()), (std::vector<long>{1, 2996, 0}));
  ASSERT_TRUE(TestWindow::PumpUntil([&] { return target.Received().size() >= 2; }, kWaitMs));
  const std::vector<ReceivedMessage>& got = target.Received();
  EXPECT_EQ(got[0].message, 0x501u);
  EXPECT_EQ(got[0].wParam, 7u);
  EXPECT_EQ(got[0].lParam, -6);
  EXPECT_EQ(got[1].message, 0x500u);
  EXPECT_EQ(got[1].lParam, -4);
}

TEST_F(HostCommandsTest, WndClassActsOnAWindowOfAClass) {
  TestWindow target("KelvarWndClassTarget", "Before");
  ASSERT_FALSE(IsWindowVisible(target.Handle()));
  BoxWatcher watcher;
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
  EXPECT_NE(shown[2], 0);
  EXPECT_EQ(shown[3], 0);
  EXPECT_TRUE(IsWindowVisible(target.Handle()));
  char title[64] = {};
  GetWindowTextA(target.Handle(), title, sizeof title);
  EXPECT_STREQ(title, "Renamed by a script");

  ASSERT_TRUE(
      Run("WndClass(hide, \"KelvarWndClassTarget\"); WndClass(visible, \"KelvarWndClassTarget\");"
          "IntShow(Result);"));
  EXPECT_EQ(ShownResults(watcher.Boxes()).back(), 0);
  EXPECT_FALSE(IsWindowVisible(target.Handle()));
}
