// End to end, as a user runs a script from a button of the file manager: HostSim stands in
// for the host, Kelvar.exe /run runs a script from a folder holding the programs and a
// command list in the host's format, and the program ends by itself.
#include <gtest/gtest.h>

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
