// "StopScript" ends a run in the middle of long work: a calculation, a growing text, an
// include that splices itself in again and again, a script near the size limit. Left alone
// each of these runs for many seconds or ends in a size limit's error box; stopped, the run
// ends without any box and the completion message comes.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdio>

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
    stop =
        reinterpret_cast<ScriptLibStopProc>(reinterpret_cast<void*>(GetProcAddress(library, "StopScript")));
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
