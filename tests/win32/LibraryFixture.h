// Loads the built vantor.dll the way a host does and runs scripts on a worker thread, with
// a real test window as the host window and a box watcher closing the boxes of the run.
#pragma once

#include <windows.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <thread>

#include "common/NkScriptProtocol.h"
#include "common/win32/scHeader.h"
#include "tests/win32/BoxWatcher.h"
#include "tests/win32/TestWindow.h"

class LibraryFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    library = LoadLibraryA("vantor.dll");
    ASSERT_NE(library, nullptr) << "vantor.dll beside the test program";
    QueryScriptLibProc query = FindQueryScriptLib(library);
    ASSERT_NE(query, nullptr);
    record = query();
    ASSERT_NE(record, nullptr);
    record->LibHandle = reinterpret_cast<uintptr_t>(library);
    record->HostWnd = reinterpret_cast<uintptr_t>(host.Handle());
    record->Init();
  }
  void TearDown() override {
    if (record) record->HostWnd = 0;
  }

  // Runs a script as the editor does, on its own thread, and waits for the completion
  // message at the host window. Answers whether it arrived with wParam 3.
  bool Run(const std::string& text, DWORD timeoutMs = 30000) {
    int32_t result = -1;
    std::thread runner([&] { result = record->RunScript(text.c_str()); });
    // Error boxes come with notifications of their own before the completion message.
    ReceivedMessage done{};
    bool arrived = host.WaitFor(WM_SCRIPT_NOTIFY, timeoutMs, &done);
    while (arrived && done.wParam == kNotifyScriptError)
      arrived = host.WaitFor(WM_SCRIPT_NOTIFY, timeoutMs, &done);
    if (!arrived) {
      // The run is stuck (a box nobody answers, say); the thread cannot be joined, so the
      // program ends here with a clear word instead of running into the test's timeout.
      std::fprintf(stderr, "FATAL: no completion message within %lu ms for script:\n%s\n", timeoutMs,
                   text.c_str());
      std::fflush(stderr);
      TerminateProcess(GetCurrentProcess(), 3);
    }
    runner.join();
    EXPECT_EQ(result, 0);
    return arrived && done.wParam == kNotifyRunDone && done.lParam == 0;
  }

  HMODULE library = nullptr;
  ScriptLibDescriptor* record = nullptr;
  TestWindow host{"KelvarTestHost"};
};
