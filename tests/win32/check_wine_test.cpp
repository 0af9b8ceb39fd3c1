// Checking scripts with the real programs: "Kelvar.exe /check" with its output redirected to a
// file (findings, summary line, exit code), and the library's two exports as hosts call them.
#include <gtest/gtest.h>

#include <windows.h>

#include <fstream>
#include <sstream>

#include "common/win32/scHeader.h"
#include "tests/win32/TestFolder.h"

namespace {

// exitCode is -2 when the process could not be started and -1 when it was killed after the
// timeout.
struct Finished {
  int exitCode;
  std::vector<std::string> lines;  // standard output and standard error, without CR
};

// Runs a command in a folder with both output handles going to one file, and waits for it to
// end by itself (exit code -1 when it had to be stopped).
Finished RunCaptured(const std::string& command, const TestFolder& folder) {
  const std::string outName = folder.Path() + "output.txt";
  // One inheritable handle serves as both standard output and standard error, so findings and
  // usage messages land in a single file in the order written.
  SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
  HANDLE out =
      CreateFileA(outName.c_str(), GENERIC_WRITE, FILE_SHARE_READ, &inherit, CREATE_ALWAYS, 0, nullptr);
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdOutput = startup.hStdError = out;
  PROCESS_INFORMATION process{};
  std::string line = command;
  // -2 stays only when CreateProcessA fails.
  Finished finished{-2, {}};
  if (CreateProcessA(nullptr, line.data(), nullptr, nullptr, TRUE, 0, nullptr, folder.Path().c_str(),
                     &startup, &process)) {
    finished.exitCode = -1;
    if (WaitForSingleObject(process.hProcess, 60000) == WAIT_OBJECT_0) {
      DWORD code = 0;
      GetExitCodeProcess(process.hProcess, &code);
      finished.exitCode = static_cast<int>(code);
    } else {
      TerminateProcess(process.hProcess, 1);
    }
    CloseHandle(process.hProcess);
    CloseHandle(process.hThread);
  }
  // The parent's copy is closed before reading; after a failed start the file is empty and lines
  // stays empty.
  CloseHandle(out);
  std::ifstream in(outName, std::ios::binary);
  std::string text;
  while (std::getline(in, text)) {
    // getline splits on LF only, so the CR of each CR LF ending is dropped to compare with plain
    // strings.
    if (!text.empty() && text.back() == '\r') text.pop_back();
    finished.lines.push_back(text);
  }
  return finished;
}

class KelvarCheck : public ::testing::Test {
 protected:
  void SetUp() override {
    // Program and library go side by side in a scratch folder; TOTALCMD.INC beside them is the
    // command list that defines cm_CopyOtherpanel for the checks.
    ASSERT_TRUE(folder.CopyIn(KELVAR_EXE, "Kelvar.exe"));
    ASSERT_TRUE(folder.CopyIn(KELVAR_VANTOR_DLL, "vantor.dll"));
    folder.Write("TOTALCMD.INC", "[Commands]=0\r\ncm_CopyOtherpanel=3101;Copy\r\n");
  }
  Finished Check(const std::string& arguments) {
    // The program path is quoted in case the temporary folder holds spaces; arguments must bring
    // their own leading space.
    return RunCaptured("\"" + folder.Path() + "Kelvar.exe\" /check" + arguments, folder);
  }
  TestFolder folder{"check"};
};

}  // namespace

TEST_F(KelvarCheck, CleanScriptGivesTheSummaryAndZero) {
  // The command list beside the program defines cm_CopyOtherpanel, as for a run.
  folder.Write("clean.kvs",
               "// copy\r\nSendCmd(cm_CopyOtherpanel);\r\nMsgBox(\"Done\", \"Kelvar\", 64);\r\n");
  const Finished finished = Check(" clean.kvs");
  EXPECT_EQ(finished.exitCode, 0);
  EXPECT_EQ(finished.lines, (std::vector<std::string>{"0 errors, 0 warnings"}));
}

TEST_F(KelvarCheck, BrokenScriptListsEachFindingAndGivesOne) {
  folder.Write("part.inc", "\r\nSleep(soon);\r\n");
  folder.Write("broken.kvs",
               "SendCmd(cm_CopyOtherpanel);\r\n"
               "MsgBx(\"typo\");\r\n"
               "#include part.inc\r\n"
               "{ IntShow(1); { IntShow(2); }\r\n");
  const Finished finished = Check(" broken.kvs");
  EXPECT_EQ(finished.exitCode, 1);
  EXPECT_EQ(
      finished.lines,
      (std::vector<std::string>{
          "broken.kvs(2): error: The command specified is invalid: \"MsgBx\" (a run stops here): "
          "did you mean MsgBox?",
          folder.Path() + "part.inc(2): error: \"soon\" is not a valid integer!",
          "broken.kvs(4): warning: A \"{\" inside a block: blocks do not nest, the first \"}\" closes the "
          "outer block",
          "2 errors, 1 warning"}));
}

TEST_F(KelvarCheck, WarningsAloneGiveZero) {
  folder.Write("warned.kvs", "MsgBox(\"a\", \"b\", 0)");
  // Passed quoted by full path, the script's finding carries that same path.
  const Finished finished = Check(" \"" + folder.Path() + "warned.kvs\"");
  EXPECT_EQ(finished.exitCode, 0);
  EXPECT_EQ(finished.lines,
            (std::vector<std::string>{folder.Path() + "warned.kvs(1): warning: The last statement is "
                                                      "never closed with \";\"",
                                      "0 errors, 1 warning"}));
}

TEST_F(KelvarCheck, WrongCommandLineOrUnreadableFileGivesTwoWithAMessage) {
  Finished finished = Check("");
  EXPECT_EQ(finished.exitCode, 2);
  EXPECT_EQ(finished.lines, (std::vector<std::string>{"Usage: Kelvar.exe /check FILE"}));
  finished = Check(" missing.kvs");
  EXPECT_EQ(finished.exitCode, 2);
  ASSERT_EQ(finished.lines.size(), 1u);
  // rfind at position 0 tests a prefix, so only the start of the message is fixed.
  EXPECT_EQ(finished.lines[0].rfind("missing.kvs: error: the script cannot be read", 0), 0u)
      << finished.lines[0];
}

namespace {

struct Collected {
  std::vector<std::string> findings;
};

// Flattens each finding into file:line:severity:message so one vector comparison checks all of
// them, order included.
void __stdcall Collect(void* context, int32_t line, const char* file, int32_t severity, const char* message) {
  static_cast<Collected*>(context)->findings.push_back(std::string(file) + ":" + std::to_string(line) + ":" +
                                                       std::to_string(severity) + ":" + message);
}

}  // namespace

TEST(CheckExports, CheckScriptReportsThroughTheCallbackAndSignaturesEndWithNull) {
  HMODULE library = LoadLibraryA(KELVAR_VANTOR_DLL);
  ASSERT_NE(library, nullptr);
  const auto check = FindExport<ScriptLibCheckProc>(library, "CheckScript");
  const auto signature = FindExport<ScriptLibSignatureProc>(library, "GetCommandSignature");
  ASSERT_NE(check, nullptr);
  ASSERT_NE(signature, nullptr);

  Collected collected;
  // The preamble's "#line 1" makes the lines count in the script below it.
  EXPECT_EQ(
      check("#define CmdInterval 0\r\n#line 1\r\nIntShow(1);\r\nRnd(1, 2);\r\nifn(0);", Collect, &collected),
      1);
  EXPECT_EQ(
      collected.findings,
      (std::vector<std::string>{":2:0:function \"Rnd\": To Many Parameters: 2, It Needs 1.",
                                ":3:1:\"ifn\" is the last statement: there is nothing left for it to skip"}));
  // A null script and callback give 0 and report nothing.
  EXPECT_EQ(check(nullptr, nullptr, nullptr), 0);

  ASSERT_NE(signature(0), nullptr);
  EXPECT_STREQ(signature(0), "Debug()");
  int32_t index = 0;
  while (signature(index) && std::string(signature(index)).rfind("MsgBox(", 0) != 0) ++index;
  ASSERT_NE(signature(index), nullptr);
  EXPECT_STREQ(signature(index), "MsgBox(text, caption, flags)");
  EXPECT_STREQ(signature(42), "Compare(a, b)");
  EXPECT_STREQ(signature(44), "WndWait(class, milliseconds)");
  // 44 is the last entry; 45, one past it, and -1 below the start both give null.
  EXPECT_EQ(signature(45), nullptr);
  EXPECT_EQ(signature(-1), nullptr);
  FreeLibrary(library);
}
