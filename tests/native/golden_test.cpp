// Runs every script case of tests/scripts against the recording desktop.
#include <gtest/gtest.h>

#include "engine/LibraryState.h"
#include "engine/ScriptRun.h"
#include "tests/native/FakeDesktop.h"
#include "tests/native/ScriptCase.h"

namespace {

// Every event the desktop saw, in the form the cases write them.
std::vector<std::string> Events(const FakeDesktop& desktop) {
  std::vector<std::string> events;
  size_t box = 0, message = 0, sleep = 0;
  for (const std::string& call : desktop.calls) {
    if (call.rfind("Box:", 0) == 0) {
      const FakeBox& b = desktop.boxes[box++];
      events.push_back("box " + b.caption + " | " + b.text);
    } else if (call.rfind("Sleep:", 0) == 0) {
      events.push_back("sleep " + std::to_string(desktop.sleeps[sleep++]));
    } else {
      const FakeMessage& m = desktop.messages[message++];
      // The notification that comes with every error box is checked with the interpreter.
      if (m.message == WM_SCRIPT_NOTIFY && m.wParam == kNotifyScriptError) continue;
      events.push_back(std::string(m.sent ? "send " : "post ") + std::to_string(m.message) + " " +
                       std::to_string(m.wParam));
    }
  }
  return events;
}

class GoldenScript : public ::testing::TestWithParam<std::string> {};

}  // namespace

TEST_P(GoldenScript, DoesWhatItsHeaderSays) {
  const std::string name = GetParam();
  ScriptCase sc = LoadScriptCase(std::string(KELVAR_SCRIPTS_DIR) + "/" + name + ".kvs", name);
  FakeDesktop desktop;
  desktop.boxAnswers = sc.answers;
  desktop.programFolder = std::string(KELVAR_SCRIPTS_DIR) + "/";
  // The files the cases include lie beside them.
  desktop.AddProgramFilesFrom(KELVAR_SCRIPTS_DIR, ".inc");
  LibraryState state;
  const uintptr_t host = 0x1234;
  RunScriptText(state, desktop, sc.text, &host);
  sc.events.push_back("post 1025 3");  // every run ends with the completion message
  EXPECT_EQ(Events(desktop), sc.events);
  EXPECT_EQ(state.RunDepth, 0);
}

INSTANTIATE_TEST_SUITE_P(Scripts, GoldenScript, ::testing::ValuesIn(ScriptCaseNames(KELVAR_SCRIPTS_DIR)),
                         [](const auto& info) { return info.param; });
