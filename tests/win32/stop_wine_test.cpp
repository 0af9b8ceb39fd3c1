// "StopScript" ends a run in the middle of long work: a calculation, a growing text, an
// include that splices itself in again and again, a script near the size limit. Left alone
// each of these runs for many seconds or ends in a size limit's error box; stopped, the run
// ends without any box and the completion message comes.
#include <windows.h>

#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <string>

#include "tests/win32/BoxWatcher.h"
#include "tests/win32/LongRuns.h"

namespace {

class StopTest : public ::testing::Test {
 protected:
  void SetUp() override {
    library = LoadLibraryA("vantor.dll");
    ASSERT_NE(library, nullptr) << "vantor.dll beside the test program";
    QueryScriptLibProc query = FindQueryScriptLib(library);
    ASSERT_NE(query, nullptr);
    record = query();
    stop = FindExport<ScriptLibStopProc>(library, "StopScript");
    ASSERT_NE(stop, nullptr);
    record->LibHandle = reinterpret_cast<uintptr_t>(library);
    record->HostWnd = reinterpret_cast<uintptr_t>(host.Handle());
    record->Init();
    ASSERT_TRUE(longruns::WriteIncludeFile());
  }
  void TearDown() override {
    if (record) record->HostWnd = 0;
    longruns::RemoveIncludeFile();
  }

  HMODULE library = nullptr;
  ScriptLibDescriptor* record = nullptr;
  ScriptLibStopProc stop = nullptr;
  longruns::Host host;
};

}  // namespace

TEST_F(StopTest, StopEndsEveryKindOfLongRunWithoutABox) {
  BoxWatcher watcher;
  for (const longruns::LongRun& run : longruns::LongRuns()) {
    const double seconds = longruns::StopInTheMiddle(record, stop, host, run);
    if (seconds == -1) {
      std::fprintf(stderr, "FATAL: the %s run did not end after the stop\n", run.name);
      std::fflush(stderr);
      TerminateProcess(GetCurrentProcess(), 3);
    }
    EXPECT_GE(seconds, 0) << run.name << " ended before the stop came";
    EXPECT_TRUE(watcher.Boxes().empty()) << run.name << ": " << watcher.Boxes()[0].caption;
    EXPECT_EQ(record->GetRunDepth(), 0) << run.name;
    watcher.Clear();
  }
}

// A choice box with a long list fills it in slices; a stop while it fills (or after) ends the
// box as cancelled and the run with it, without waiting for the rest of the list.
TEST_F(StopTest, StopEndsAChoiceBoxThatIsFillingItsList) {
  std::atomic<HWND> box{nullptr};
  BoxWatcher watcher([&](HWND shown, const SeenBox&) {
    box = shown;
    return 0;  // left open: the stop must end it
  });
  const std::string script =
      "QueryItem(\"Pick\", \"" + longruns::Repeat("an entry of the list\\0", 100000) + "\");";
  longruns::RunArgs args{record, script.c_str()};
  host.done = false;
  HANDLE runner = CreateThread(nullptr, 0, longruns::RunOnThread, &args, 0, nullptr);
  ASSERT_NE(runner, nullptr);
  ASSERT_TRUE(longruns::PumpUntil([&] { return box.load() != nullptr || host.done; }, 60000));
  ASSERT_FALSE(host.done) << "the run ended before its box came";
  HWND list = GetDlgItem(box.load(), 11);
  auto count = [&] {
    DWORD_PTR items = 0;
    SendMessageTimeoutA(list, LB_GETCOUNT, 0, 0, SMTO_BLOCK, 5000, &items);
    return static_cast<long long>(items);
  };
  const long long atStop = count();
  LARGE_INTEGER stoppedAt, frequency;
  QueryPerformanceCounter(&stoppedAt);
  stop();
  const bool ended = longruns::PumpUntil([&] { return host.done; }, 60000);
  if (!ended) {
    std::fprintf(stderr, "FATAL: the choice box's run did not end after the stop\n");
    std::fflush(stderr);
    TerminateProcess(GetCurrentProcess(), 3);
  }
  QueryPerformanceFrequency(&frequency);
  std::printf("choice box: %lld of 100000 entries in the list at the stop; the run ended %.3f s after it\n",
              atStop,
              static_cast<double>(host.doneAt.QuadPart - stoppedAt.QuadPart) /
                  static_cast<double>(frequency.QuadPart));
  WaitForSingleObject(runner, INFINITE);
  CloseHandle(runner);
  EXPECT_FALSE(IsWindow(box.load())) << "the box outlived the run";
  EXPECT_EQ(watcher.Boxes().size(), 1u) << "no box but the choice box itself";
  EXPECT_EQ(record->GetRunDepth(), 0);
}

// A wait for a window that never comes ends at the stop, not when its time runs out, and the
// statement after it never runs. The stop follows the run's first request, which comes right
// before the wait.
TEST_F(StopTest, StopEndsAWaitForAWindowAtOnce) {
  BoxWatcher watcher;
  record->HostWnd = reinterpret_cast<uintptr_t>(host.Handle());
  const char* const script = "HostCmd(1); WndWait(\"KelvarNoSuchWindowClass\", 2000000000); HostCmd(2);";
  longruns::RunArgs args{record, script};
  HANDLE runner = CreateThread(nullptr, 0, longruns::RunOnThread, &args, 0, nullptr);
  ASSERT_NE(runner, nullptr);
  ASSERT_TRUE(longruns::PumpUntil([&] { return host.requests >= 1 || host.done; }, 30000));
  LARGE_INTEGER stoppedAt, frequency;
  QueryPerformanceCounter(&stoppedAt);
  stop();
  if (!longruns::PumpUntil([&] { return host.done; }, 30000)) {
    std::fprintf(stderr, "FATAL: the wait did not end after the stop\n");
    std::fflush(stderr);
    TerminateProcess(GetCurrentProcess(), 3);
  }
  WaitForSingleObject(runner, INFINITE);
  CloseHandle(runner);
  QueryPerformanceFrequency(&frequency);
  std::printf("window wait: the run ended %.3f s after the stop\n",
              static_cast<double>(host.doneAt.QuadPart - stoppedAt.QuadPart) /
                  static_cast<double>(frequency.QuadPart));
  EXPECT_EQ(host.requests, 1) << "the statement after the wait ran";
  EXPECT_TRUE(watcher.Boxes().empty());
  EXPECT_EQ(record->GetRunDepth(), 0);
}
