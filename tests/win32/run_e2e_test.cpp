// End to end, as a user runs a script from a button of the file manager: HostSim stands in
// for the host, Kelvar.exe /run runs a script from a folder holding the programs and a
// command list in the host's format, and the program ends by itself.
#include <gtest/gtest.h>

#include "tests/win32/BoxWatcher.h"
#include "tests/win32/HostSimProcess.h"
#include "tests/win32/TestFolder.h"

namespace {

std::vector<std::string> Matching(const std::vector<std::string>& lines, const std::string& prefix) {
  std::vector<std::string> found;
  for (const std::string& line : lines)
    if (line.rfind(prefix, 0) == 0) found.push_back(line);
  return found;
}

// Runs a program and waits for it to end by itself; its exit code, or -1 when it had to be
// stopped.

}  // namespace

TEST(RunFromCommandLine, HostGetsTheNamedCommandsInOrderAndTheEditorEnds) {
  TestFolder folder("run");
  ASSERT_TRUE(folder.CopyIn(KELVAR_EXE, "Kelvar.exe"));
  ASSERT_TRUE(folder.CopyIn(KELVAR_VANTOR_DLL, "vantor.dll"));
  ASSERT_TRUE(folder.CopyIn(KELVAR_HOSTSIM_EXE, "HostSim.exe"));
  folder.Write("TOTALCMD.INC", RealFormatCommandList());
  folder.Write("Kelvar.ini", "[General]\r\nCmdInterval=0\r\n");
  const std::string script = folder.Write("chores.kvs",
                                          "// copy, compare, and leave\r\n"
                                          "PostCmd(cm_SrcComments); PostCmd(cm_MatchSrc);\r\n"
                                          "SendCmd(cm_CopyOtherpanel);\r\n"
                                          "SendCmd(cm_UserMenu5); PostCmd(cm_Exit);\r\n");

  HostSimProcess host(folder.Path() + "HostSim.exe", folder.Path() + "host.log");
  ASSERT_TRUE(host.Started());
  EXPECT_EQ(RunToEnd("\"" + folder.Path() + "Kelvar.exe\" /run \"" + script + "\"", folder.Path(), 60000), 0);
  const std::vector<std::string> log = host.DrainedLog();
  EXPECT_EQ(Matching(log, "posted"),
            (std::vector<std::string>{"posted 300 cm_SrcComments", "posted 532 cm_MatchSrc",
                                      "posted 24340 cm_Exit"}));
  EXPECT_EQ(Matching(log, "sent"),
            (std::vector<std::string>{"sent 3101 cm_CopyOtherpanel", "sent 705 cm_UserMenu5"}));
}

// The exit code of "/run" tells a button's author how the run went: 0 done, 1 a script error,
// 2 a script that could not be read. The boxes the program shows on the way are answered.
TEST(RunFromCommandLine, ExitCodesTellHowTheRunWent) {
  TestFolder folder("runcodes");
  ASSERT_TRUE(folder.CopyIn(KELVAR_EXE, "Kelvar.exe"));
  ASSERT_TRUE(folder.CopyIn(KELVAR_VANTOR_DLL, "vantor.dll"));
  ASSERT_TRUE(folder.CopyIn(KELVAR_HOSTSIM_EXE, "HostSim.exe"));
  folder.Write("Kelvar.ini", "[General]\r\nCmdInterval=0\r\n");
  HostSimProcess host(folder.Path() + "HostSim.exe", folder.Path() + "host.log");
  ASSERT_TRUE(host.Started());
  struct Case {
    const char* file;
    const char* script;  // null: no such file
    int exitCode;
    const char* boxCaption;  // null: no box
    const char* boxEnd;      // how the box's text ends, which names the script; null: not looked at
  };
  const Case cases[] = {
      {"clean.kvs", "IntSet(A, 1);\r\n", 0, nullptr, nullptr},
      {"error.kvs", "IntSet(A, 1);\r\nFrobnicate;\r\n", 1, "Invalid Command!", "\r\n\r\nLine 2 of error.kvs"},
      {"missing.kvs", nullptr, 2, "Run Script", nullptr},
  };
  for (const Case& c : cases) {
    if (c.script) folder.Write(c.file, c.script);
    std::string line = "\"" + folder.Path() + "Kelvar.exe\" /run \"" + folder.Path() + c.file + "\"";
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    ASSERT_TRUE(CreateProcessA(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr,
                               folder.Path().c_str(), &startup, &process));
    DWORD code = 99;
    {
      BoxWatcher watcher({}, process.dwProcessId);
      EXPECT_EQ(WaitForSingleObject(process.hProcess, 60000), WAIT_OBJECT_0) << c.file;
      GetExitCodeProcess(process.hProcess, &code);
      const auto boxes = watcher.Boxes();
      if (c.boxCaption) {
        ASSERT_FALSE(boxes.empty()) << c.file;
        EXPECT_EQ(boxes[0].caption, c.boxCaption) << c.file;
        const std::string end = c.boxEnd ? c.boxEnd : "";
        EXPECT_TRUE(boxes[0].text.size() >= end.size() &&
                    boxes[0].text.compare(boxes[0].text.size() - end.size(), end.size(), end) == 0)
            << boxes[0].text;
      } else {
        EXPECT_TRUE(boxes.empty()) << c.file;
      }
    }
    TerminateProcess(process.hProcess, 1);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    EXPECT_EQ(static_cast<int>(code), c.exitCode) << c.file;
  }
}
