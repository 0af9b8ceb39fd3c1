// The editor's loader of the script library, against small stand-in libraries: the
// refusals and their boxes, what a successful load writes and copies, and a run on the
// runner thread.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstring>
#include <fstream>
#include <string>

#include "common/win32/NkFuncLib.h"
#include "common/win32/scHeader.h"
#include "editor/win32/ScriptLibrary.h"
#include "tests/win32/BoxWatcher.h"
#include "tests/win32/TestWindow.h"

namespace {

// These are the exact captions and texts the loader's message boxes are compared against, so any
// change of wording in the loader must be matched here.
constexpr char kLoadFailedCaption[] = "Failed Loading Scripting Library!";
constexpr char kDeniedCaption[] = "Library Denied Loading!";
constexpr char kDeniedText[] =
    "- The Scripting Library denied being loaded!\r\n- Error loading a function address of an export, maybe "
    "you "
    "have an outdated library!";

// Compares every byte of the descriptor with a value-initialised one, so a refused load must leave
// the whole record at zero.
bool IsAllZero(const ScriptLibDescriptor& descriptor) {
  const ScriptLibDescriptor zero{};
  return std::memcmp(&descriptor, &zero, sizeof zero) == 0;
}

class LoaderTest : public ::testing::Test {
 protected:
  std::string Path(const std::string& file) const { return ProgramFolder() + file; }
  TestWindow host{"KelvarLoaderTestHost"};
};

TEST_F(LoaderTest, RefusedLibrariesAreReportedAndUnloaded) {
  struct Case {
    const char* file;
    const char* caption;
    const char* text;
  };
  // Four libraries share the denied box, while the one without the QueryScriptLib export gets its
  // own caption and text. Each case is judged on both caption and text.
  const Case cases[] = {
      {"fake_v00ff.dll", kDeniedCaption, kDeniedText},
      {"fake_vhigh.dll", kDeniedCaption, kDeniedText},
      {"fake_norun.dll", kDeniedCaption, kDeniedText},
      {"fake_norecord.dll", kDeniedCaption, kDeniedText},
      {"fake_noexport.dll", "No QueryScriptLib Export!",
       "The Scripting Library has no \"QueryScriptLib\" export!"},
  };
  // A fresh BoxWatcher and ScriptLibrary per case keep one case's boxes and state out of the next.
  // Each refusal must show exactly one box, leave the record zeroed and leave the module unloaded,
  // which a null GetModuleHandleA confirms.
  for (const auto& c : cases) {
    BoxWatcher watcher;
    ScriptLibrary library;
    EXPECT_FALSE(library.LoadScriptLibrary(Path(c.file), host.Handle())) << c.file;
    EXPECT_TRUE(IsAllZero(library.Record())) << c.file;
    EXPECT_EQ(GetModuleHandleA(Path(c.file).c_str()), nullptr) << c.file << " stays loaded";
    const auto boxes = watcher.Boxes();
    ASSERT_EQ(boxes.size(), 1u) << c.file;
    EXPECT_EQ(boxes[0].caption, c.caption) << c.file;
    EXPECT_EQ(boxes[0].text, c.text) << c.file;
  }
}

TEST_F(LoaderTest, AFileThatCannotBeLoadedNamesItsPath) {
  // A folder name starting with "n" stays in the path as written.
  const std::string folder = Path("new folder");
  // A text file named like a library, inside a folder whose name starts with n, plus a path that
  // does not exist, give two files that cannot be loaded. Both are reported by the same box.
  CreateDirectoryA(folder.c_str(), nullptr);
  const std::string notALibrary = folder + "\\notalib.dll";
  std::ofstream(notALibrary) << "this is text, not a library\n";
  const std::string missing = Path("missing.dll");
  for (const std::string& path : {notALibrary, missing}) {
    BoxWatcher watcher;
    ScriptLibrary library;
    EXPECT_FALSE(library.LoadScriptLibrary(path, host.Handle()));
    EXPECT_TRUE(IsAllZero(library.Record()));
    const auto boxes = watcher.Boxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].caption, kLoadFailedCaption);
    // The expected text is the fixed message, a blank line, then the path in double quotes exactly
    // as it was passed in.
    EXPECT_EQ(boxes[0].text,
              "The Scripting Library couldn't be loaded! Make sure the library file still exist, restart the "
              "application and try again.\r\n\r\n\"" +
                  path + "\"");
  }
  // The file is deleted first because the folder can only be removed once it is empty.
  DeleteFileA(notALibrary.c_str());
  RemoveDirectoryA(folder.c_str());
}

TEST_F(LoaderTest, AnAcceptedLibraryKnowsItsModuleAndHostAndIsInitialisedOnce) {
  for (const char* file : {"fake_v0100.dll", "fake_v0200.dll"}) {
    BoxWatcher watcher;
    ScriptLibrary library;
    // ASSERT ends the test if the load fails, since every later call needs the loaded module.
    ASSERT_TRUE(library.LoadScriptLibrary(Path(file), host.Handle())) << file;
    const ScriptLibDescriptor& descriptor = library.Record();
    EXPECT_TRUE(watcher.Boxes().empty());
    const HMODULE module = GetModuleHandleA(Path(file).c_str());
    ASSERT_NE(module, nullptr) << "stays loaded";
    // Calls the library's own QueryScriptLib to read the record it holds. The loader must have
    // written the module handle and the host window into it, and its copy must match all of it
    // byte for byte.
    const ScriptLibDescriptor* record = FindExport<QueryScriptLibProc>(module, "QueryScriptLib")();
    EXPECT_EQ(record->LibHandle, reinterpret_cast<uintptr_t>(module));
    EXPECT_EQ(record->HostWnd, reinterpret_cast<uintptr_t>(host.Handle()));
    EXPECT_EQ(std::memcmp(&descriptor, record, sizeof descriptor), 0) << "all ten fields copied";
    // FakeInitCalls reports how often Init ran. A result of one shows the loader called Init
    // exactly once during the load.
    EXPECT_EQ(FindExport<int(__stdcall*)()>(module, "FakeInitCalls")(), 1) << file;
  }
  // A null Init is not called, and the load still succeeds.
  ScriptLibrary library;
  // The record of fake_noinit.dll has a null Init, and the load must still report success.
  EXPECT_TRUE(library.LoadScriptLibrary(Path("fake_noinit.dll"), host.Handle()));
  EXPECT_EQ(library.Record().Init, nullptr);
}

TEST_F(LoaderTest, RunsOnADetachedThreadAndTheTextEndsAtItsFirstNul) {
  ScriptLibrary library;
  ASSERT_TRUE(library.LoadScriptLibrary(Path("fake_v0100.dll"), host.Handle()));
  const HMODULE module = GetModuleHandleA(Path("fake_v0100.dll").c_str());
  auto hold = FindExport<void(__stdcall*)(int)>(module, "FakeHoldRuns");
  auto runs = FindExport<int(__stdcall*)()>(module, "FakeRuns");
  auto lastText = FindExport<const char*(__stdcall*)()>(module, "FakeLastText");
  const int before = runs();

  // While the run is held it cannot finish. So runs() still equal to before shows that
  // StartScriptThread returned without waiting, and a second start is refused while Running is
  // true.
  hold(1);  // the run waits until the test lets it go
  // The string is built with an explicit length of 12 ("Debug;" is 6, the NUL is 1, "never" is 5),
  // so it carries bytes past a NUL. The library must see only "Debug;", as FakeLastText shows
  // later.
  ASSERT_TRUE(library.StartScriptThread(std::string("Debug;\0never", 12)));
  EXPECT_EQ(runs(), before) << "StartScriptThread returned before the run";
  EXPECT_TRUE(library.Running());
  EXPECT_FALSE(library.StartScriptThread("Debug;")) << "one run at a time";
  hold(0);
  ReceivedMessage done{};
  // Once the hold is released, the run posts WM_SCRIPT_NOTIFY with kNotifyRunDone to the host
  // window. WaitFor gives up at its limit of 10000.
  ASSERT_TRUE(host.WaitFor(WM_SCRIPT_NOTIFY, 10000, &done)) << "the completion message arrives at the host";
  EXPECT_EQ(done.wParam, kNotifyRunDone);
  EXPECT_EQ(runs(), before + 1);
  EXPECT_STREQ(lastText(), "Debug;");
  // RunDone is called only after the completion message. The runner thread's end then arrives as
  // WM_SCRIPT_RUNNER_ENDED, and RunnerEnded judges its wParam, returning false for this normal
  // end.
  library.RunDone();
  ASSERT_TRUE(host.WaitFor(WM_SCRIPT_RUNNER_ENDED, 10000, &done)) << "the runner thread is watched";
  EXPECT_FALSE(library.RunnerEnded(done.wParam)) << "a run that reported its end ended normally";
}

}  // namespace
