// The checker against the interpreter: each golden run script of tests/scripts is run against
// the recording desktop, and every error box of the run ("Script Error!", "Invalid Command!")
// must be an error of the checker as well, at the line the box names, with the run's message
// (a loop's later round: a warning with it).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

#include "engine/Checker.h"
#include "engine/Hints.h"
#include "engine/LibraryState.h"
#include "engine/ScriptRun.h"
#include "tests/native/FakeDesktop.h"
#include "tests/native/ScriptCase.h"

namespace {

struct RunError {
  std::string message;  // the box's text without its place
  bool located = false;
  int32_t line = 0;
  std::string file;
};

// A box names its place in a last paragraph "Line N" or "Line N of NAME".
RunError ReadRunError(const std::string& text) {
  static const std::regex place("\r\n\r\nLine ([0-9]+)(?: of (.+))?$");
  RunError error;
  error.message = text;
  std::smatch match;
  if (std::regex_search(text, match, place)) {
    error.message = text.substr(0, static_cast<size_t>(match.position(0)));
    error.located = true;
    error.line = std::stoi(match[1]);
    error.file = match[2];
  }
  return error;
}

bool Explains(const ScriptFinding& finding, const RunError& error, bool invalidCommand) {
  if (error.located && (finding.line != error.line || finding.file != error.file)) return false;
  // What a loop's later round meets, the check foresees as a warning with the run's words.
  if (finding.severity != CheckSeverity::Error)
    return finding.message.rfind(OneLineMessage(error.message) + " (in a later round of the loop)", 0) == 0;
  if (invalidCommand) {
    // The run names the word in the last paragraph, before any hint; the checker words it
    // its own way, on one line.
    const size_t at = error.message.rfind("\r\n\r\n") + 4;
    std::string word;
    for (char c : error.message.substr(at, error.message.find("\r\n", at) - at))
      if (c != ' ' && c != '\t' && c != '\r' && c != '\n')
        word.push_back(c);
      else if (!word.empty() && word.back() != ' ')
        word.push_back(' ');
    if (word.rfind("\"}", 0) == 0) return finding.message.find("closes no block") != std::string::npos;
    return finding.message.find(word) != std::string::npos;
  }
  return finding.message.rfind(OneLineMessage(error.message), 0) == 0;
}

class CheckAgreement : public ::testing::TestWithParam<std::string> {};

}  // namespace

TEST_P(CheckAgreement, EveryRunErrorIsACheckError) {
  const std::string name = GetParam();
  ScriptCase sc = LoadScriptCase(std::string(KELVAR_SCRIPTS_DIR) + "/" + name + ".kvs", name);
  FakeDesktop desktop;
  desktop.boxAnswers = sc.answers;
  desktop.programFolder = std::string(KELVAR_SCRIPTS_DIR) + "/";
  // The files the cases include lie beside them, as for the golden runs.
  desktop.AddProgramFilesFrom(KELVAR_SCRIPTS_DIR, ".inc");
  LibraryState state;
  const uintptr_t host = 0x1234;
  RunScriptText(state, desktop, sc.text, &host);

  FakeDesktop checkDesktop;
  checkDesktop.programFolder = desktop.programFolder;
  checkDesktop.files = desktop.files;
  checkDesktop.fileTexts = desktop.fileTexts;
  const std::vector<ScriptFinding> findings = CheckScriptText(checkDesktop, sc.text);
  for (const FakeBox& box : desktop.boxes) {
    const bool invalidCommand = box.caption == "Invalid Command!";
    if (box.caption != "Script Error!" && !invalidCommand) continue;
    const RunError error = ReadRunError(box.text);
    bool explained = false;
    for (const ScriptFinding& finding : findings)
      explained = explained || Explains(finding, error, invalidCommand);
    EXPECT_TRUE(explained) << box.caption << " " << box.text;
  }
}

INSTANTIATE_TEST_SUITE_P(Scripts, CheckAgreement, ::testing::ValuesIn(ScriptCaseNames(KELVAR_SCRIPTS_DIR)),
                         [](const auto& info) { return info.param; });
