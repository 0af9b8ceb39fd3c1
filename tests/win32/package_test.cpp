// The release package on its own: unpacked into an empty folder (by the test's setup step),
// with a command list put beside Kelvar.exe, an example runs with "Kelvar.exe /run" against
// the HostSim of the package.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "tests/win32/HostSimProcess.h"
#include "tests/win32/TestFolder.h"

namespace {

std::string Folder() { return std::string(KELVAR_PACKAGE_DIR) + "\\"; }

}  // namespace

TEST(Package, HoldsWhatAUserNeeds) {
  for (const char* name :
       {"Kelvar.exe", "vantor.dll", "HostSim.exe", "Readme.txt", "History.txt", "Kelvar.ini.sample",
        "Constants.kvs", "examples\\timed_views.kvs", "examples\\TOTALCMD.INC"})
    EXPECT_NE(GetFileAttributesA((Folder() + name).c_str()), INVALID_FILE_ATTRIBUTES) << name;
}

TEST(Package, AnExampleRunsFromTheUnpackedFolder) {
  const std::string folder = Folder();
  ASSERT_TRUE(
      CopyFileA((folder + "examples\\TOTALCMD.INC").c_str(), (folder + "TOTALCMD.INC").c_str(), FALSE));
  DeleteFileA((folder + "host.log").c_str());
  HostSimProcess host(folder + "HostSim.exe", folder + "host.log");
  ASSERT_TRUE(host.Started());
  EXPECT_EQ(RunToEnd("\"" + folder + "Kelvar.exe\" /run \"" + folder + "examples\\timed_views.kvs\"", folder,
                     120000),
            0);
  EXPECT_EQ(host.DrainedLog(), (std::vector<std::string>{"posted 301 cm_SrcShort", "posted 269 cm_SrcThumbs",
                                                         "posted 303 cm_SrcTree", "posted 302 cm_SrcLong"}));
}
