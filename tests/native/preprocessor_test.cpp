// Comment removal and the directives, "#include" among them against the recording desktop.
#include <gtest/gtest.h>

#include "script/Comments.h"
#include "script/Directive.h"
#include "engine/ScriptRun.h"
#include "tests/native/FakeDesktop.h"

TEST(StripComments, Table) {
  struct Case {
    std::string in, out;
  } cases[] = {
      {"a\"//x\"//y\r\nb", "a\"//x\"\r\nb"},
      {"a/* c */b", "ab"},
      {"a/*/b", "ab"},
      {"x/*/y*/z", "xy*/z"},
      {"a/* open", "a"},
      {"a // last", "a "},
      {"a/", "a/"},
      {"a/b", "a/b"},
      {"\"stray //no /*no", "\"stray //no /*no"},
      {"a//x\nb//y\rc", "a\nb\rc"},
      {"/**//**/x", "x"},
  };
  for (const Case& c : cases) EXPECT_EQ(StripComments(c.in), c.out) << c.in;
}

TEST(ParseDirective, Table) {
  struct Case {
    std::string line;
    Directive::Kind kind;
    std::string name, value;
  } cases[] = {
      {"#define Name 5", Directive::Define, "Name", "5"},
      {"#DEFINE  Name   \"two words\" extra", Directive::Define, "Name", "\"two words\""},
      {"#define Name 5;", Directive::Define, "Name", "5;"},
      {"#define OnlyName", Directive::Ignored, "", ""},
      {"#Include \"lib.kvs\"", Directive::Include, "lib.kvs", ""},
      {"#include lib.kvs", Directive::Include, "lib.kvs", ""},
      {"#include", Directive::Ignored, "", ""},
      {"#pragma once", Directive::Ignored, "", ""},
  };
  // The keyword ignores letter case, and the words are split at spaces. A quoted value stays one
  // word, later words are dropped, and a trailing ";" stays in the value. An include name loses
  // its quotes. A directive lacking its name or value, or using another keyword, comes back as
  // Ignored.
  for (const Case& c : cases) {
    Directive d = ParseDirective(c.line, nullptr);
    EXPECT_EQ(d.kind, c.kind) << c.line;
    EXPECT_EQ(d.name, c.name) << c.line;
    EXPECT_EQ(d.value, c.value) << c.line;
  }
}

namespace {

class IncludeTest : public ::testing::Test {
 protected:
  // Each call gets a fresh LibraryState and host handle 1. The desktop's boxes come back as
  // caption: text in the order they were shown.
  std::vector<std::string> Run(const std::string& text) {
    LibraryState state;
    const uintptr_t host = 1;
    RunScriptText(state, desktop, text, &host);
    std::vector<std::string> shown;
    for (const FakeBox& box : desktop.boxes) shown.push_back(box.caption + ": " + box.text);
    return shown;
  }
  FakeDesktop desktop;
};

}  // namespace

// The included file runs where the directive stands, after a "{" too, with its comments stripped
// and its #define accepted.
TEST_F(IncludeTest, SplicesTheFileFromTheProgramFolderWhereTheDirectiveStands) {
  desktop.programFolder = "C:\\Kelvar\\";
  desktop.AddFile("C:\\Kelvar\\lib.kvs", "PreProcStr(\"from lib\"); // comment\n#define Lib 1");
  EXPECT_EQ(
      Run("PreProcStr(\"before\");\n#include \"lib.kvs\"\nPreProcStr(\"after\");\n{ #include lib.kvs\n}"),
      (std::vector<std::string>{"Debug View: PreProcessStr: before", "Debug View: PreProcessStr: from lib",
                                "Debug View: PreProcessStr: after", "Debug View: PreProcessStr: from lib"}));
  // Boxes gather on the desktop across runs, so the first run's boxes are cleared before the
  // second.
  desktop.boxes.clear();
  // On the last line without a line break the file is appended and runs.
  EXPECT_EQ(Run("#include lib.kvs"), (std::vector<std::string>{"Debug View: PreProcessStr: from lib"}));
}

// The name is joined to the program folder even when it is a full path, so D:\lib.kvs is not
// found, and a folder does not count as a file. Each error gives the directive's own line.
TEST_F(IncludeTest, MissingFileAndFullPathAreErrors) {
  desktop.programFolder = "C:\\Kelvar\\";
  desktop.AddFile("D:\\lib.kvs", "PreProcStr(\"x\")");
  desktop.folders.insert("C:\\Kelvar\\dir");
  EXPECT_EQ(
      Run("{ #include D:\\lib.kvs\n}\n{ #include dir\n}"),
      (std::vector<std::string>{
          "Script Error!: Could not include file, it was not "
          "found:\r\n\"C:\\Kelvar\\D:\\lib.kvs\"\r\n\r\nLine 1",
          "Script Error!: Could not include file, it was not found:\r\n\"C:\\Kelvar\\dir\"\r\n\r\nLine 3"}));
}

TEST_F(IncludeTest, CycleEndsInAnErrorAfterABoundedNumberOfInclusions) {
  desktop.AddFile(desktop.programFolder + "a.kvs", "#include b.kvs\n");
  desktop.AddFile(desktop.programFolder + "b.kvs", "#include a.kvs\n");
  // The run stops at the error, so the statement after the first include never shows a box.
  std::vector<std::string> shown = Run("#include a.kvs\nPreProcStr(\"never\");");
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_NE(shown[0].find("Too many included files"), std::string::npos) << shown[0];
}

TEST_F(IncludeTest, UnreadableFileIsAScriptError) {
  desktop.files.insert(desktop.programFolder + "locked.kvs");  // exists, but reading fails
  std::vector<std::string> shown = Run("#include locked.kvs");
  ASSERT_EQ(shown.size(), 1u);
  // The box shows the Errors::InputOutput(2) text followed by the directive's line.
  EXPECT_EQ(shown[0], std::string("Script Error!: ") + Errors::InputOutput(2).what() + "\r\n\r\nLine 1");
}
