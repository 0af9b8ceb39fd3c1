// Golden check cases: each script under tests/checks/ lists the findings the checker must
// give for it in "//? " lines, written as the command line prints them with an empty script
// name ("//? (7): error: MESSAGE", "//? part.inc(2): warning: MESSAGE"), in order. A case
// without such lines must check clean. The *.inc files beside them are what the cases include.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/Checker.h"
#include "tests/native/FakeDesktop.h"
#include "tests/native/ScriptCase.h"
#include "tests/native/SmallStack.h"

namespace {

const std::string kChecksDir = KELVAR_CHECKS_DIR;

std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream buffer;
  buffer << in.rdbuf();
  return buffer.str();
}

std::vector<std::string> ExpectedFindings(const std::string& text) {
  std::vector<std::string> expected;
  std::istringstream lines(text);
  std::string line;
  while (std::getline(lines, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.rfind("//? ", 0) == 0) expected.push_back(line.substr(4));
  }
  return expected;
}

class CheckCase : public ::testing::TestWithParam<std::string> {};

}  // namespace

TEST_P(CheckCase, GivesTheFindingsItsHeaderLists) {
  const std::string text = ReadFile(kChecksDir + "/" + GetParam() + ".kvs");
  FakeDesktop desktop;
  // A folder of the same name on every machine, so messages that name a file read alike.
  desktop.programFolder = "C:\\Checks\\";
  for (const auto& entry : std::filesystem::directory_iterator(kChecksDir))
    if (entry.path().extension() == ".inc")
      desktop.AddFile(desktop.programFolder + entry.path().filename().string(), ReadFile(entry.path()));
  std::vector<std::string> actual;
  for (const ScriptFinding& finding : CheckScriptText(desktop, text))
    actual.push_back(FormatFinding(finding, ""));
  EXPECT_EQ(actual, ExpectedFindings(text));
}

INSTANTIATE_TEST_SUITE_P(Checks, CheckCase, ::testing::ValuesIn(ScriptCaseNames(KELVAR_CHECKS_DIR)),
                         [](const auto& info) { return info.param; });

// Blocks inside blocks beyond a run's depth are reported once, on a host-sized stack.
TEST(CheckLimits, DeepBlocksEndInOneErrorOnASmallStack) {
  const std::string text = std::string(20000, '{') + "IntShow(1);";
  FakeDesktop desktop;
  std::vector<ScriptFinding> findings;
  RunOnSmallStack([&] { findings = CheckScriptText(desktop, text); });
  size_t errors = 0;
  for (const ScriptFinding& finding : findings) {
    if (finding.severity != CheckSeverity::Error) continue;
    ++errors;
    EXPECT_EQ(finding.message,
              "Blocks are nested too deeply: more than 200 levels of blocks and loops inside each other.");
  }
  EXPECT_EQ(errors, 1u);
}

// A check polls the stop request as a run does and ends without findings.
TEST(CheckLimits, AStopRequestEndsTheCheck) {
  std::atomic<int32_t> stop{1};
  FakeDesktop desktop;
  EXPECT_THROW(CheckScriptText(desktop, "IntShow(1);\r\nMsgBx(2);", StopPoll(&stop)), RunStopped);
}
