// Every example script checks clean: no error and no warning, read as the editor hands it to
// the library (the preamble from the examples' own command list, then "#line 1").
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "editor/CheckFindings.h"
#include "common/NkInternalCommands.h"
#include "engine/Checker.h"
#include "tests/native/FakeDesktop.h"
#include "tests/native/ScriptCase.h"

namespace {

std::string ReadExample(const std::string& name) {
  std::ifstream in(std::string(KELVAR_EXAMPLES_DIR) + "/" + name, std::ios::binary);
  std::stringstream buffer;
  buffer << in.rdbuf();
  return buffer.str();
}

class ExampleScript : public ::testing::TestWithParam<std::string> {};

}  // namespace

TEST_P(ExampleScript, ChecksClean) {
  const InternalCommandList commands = ParseInternalCommands(ReadExample("TOTALCMD.INC"), nullptr);
  ASSERT_FALSE(commands.empty());
  FakeDesktop desktop;
  desktop.programFolder = std::string(KELVAR_EXAMPLES_DIR) + "/";
  // The named constants lie beside Kelvar.exe, where every include is looked for.
  std::ifstream constants(std::string(KELVAR_DOCS_DIR) + "/Constants.kvs", std::ios::binary);
  std::stringstream constantsText;
  constantsText << constants.rdbuf();
  desktop.AddFile(desktop.programFolder + "Constants.kvs", constantsText.str());
  const std::string text = MakeRunText(commands, 0x10, 0x20, 0, ReadExample(GetParam() + ".kvs"));
  std::string findings;
  for (const ScriptFinding& finding : CheckScriptText(desktop, text))
    findings += FormatFinding(finding, GetParam() + ".kvs") + "\n";
  EXPECT_EQ(findings, "");
}

INSTANTIATE_TEST_SUITE_P(Examples, ExampleScript, ::testing::ValuesIn(ScriptCaseNames(KELVAR_EXAMPLES_DIR)),
                         [](const auto& info) { return info.param; });
