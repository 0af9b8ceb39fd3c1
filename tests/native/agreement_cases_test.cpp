// Run and check side by side: each script under tests/agreement/ lists what a run shows in
// "//! box CAPTION | TEXT" lines and what the check finds in "//? " lines (as the command
// line prints them with an empty script name), both in order. The *.inc files beside them
// are what the cases include, from the program folder "C:\Cases\".
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/Checker.h"
#include "engine/LibraryState.h"
#include "engine/ScriptRun.h"
#include "tests/native/FakeDesktop.h"
#include "tests/native/ScriptCase.h"

namespace {

const std::string kCasesDir = KELVAR_AGREEMENT_DIR;

std::vector<std::string> Lines(const std::string& text, const std::string& prefix) {
  std::vector<std::string> found;
  std::istringstream lines(text);
  std::string line;
  while (std::getline(lines, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.rfind(prefix, 0) == 0) found.push_back(UnescapeExpected(line.substr(prefix.size())));
  }
  return found;
}

FakeDesktop CaseDesktop() {
  FakeDesktop desktop;
  desktop.programFolder = "C:\\Cases\\";
  desktop.AddProgramFilesFrom(kCasesDir, ".inc");
  return desktop;
}

class AgreementCase : public ::testing::TestWithParam<std::string> {};

}  // namespace

TEST_P(AgreementCase, RunAndCheckDoWhatItsHeaderSays) {
  const ScriptCase sc = LoadScriptCase(kCasesDir + "/" + GetParam() + ".kvs", GetParam());
  FakeDesktop runDesktop = CaseDesktop();
  LibraryState state;
  const uintptr_t host = 0x1234;
  RunScriptText(state, runDesktop, sc.text, &host);
  std::vector<std::string> boxes;
  for (const FakeBox& box : runDesktop.boxes) boxes.push_back(box.caption + " | " + box.text);
  EXPECT_EQ(boxes, Lines(sc.text, "//! box "));

  FakeDesktop checkDesktop = CaseDesktop();
  std::vector<std::string> findings;
  for (const ScriptFinding& finding : CheckScriptText(checkDesktop, sc.text))
    findings.push_back(FormatFinding(finding, ""));
  EXPECT_EQ(findings, Lines(sc.text, "//? "));
}

INSTANTIATE_TEST_SUITE_P(Cases, AgreementCase, ::testing::ValuesIn(ScriptCaseNames(KELVAR_AGREEMENT_DIR)),
                         [](const auto& info) { return info.param; });
