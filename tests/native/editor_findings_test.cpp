// The findings list of a script check: counting, stepping with F8 and Shift+F8, the pane's
// and the status bar's texts, and the line a finding leads to.
#include <gtest/gtest.h>

#include <string>

#include "editor/CheckFindings.h"

namespace {

// The fields are line, file, kind and message. An empty file name means the script itself.
CheckFindingList ThreeFindings() {
  CheckFindingList list;
  list.Add({3, "", FindingKind::Error, "e1"});
  list.Add({5, "", FindingKind::Warning, "w1"});
  list.Add({9, "lib.kvs", FindingKind::Error, "e2"});
  return list;
}

TEST(CheckFindings, CountsAndStatusText) {
  const CheckFindingList list = ThreeFindings();
  EXPECT_EQ(list.Errors(), 2);
  EXPECT_EQ(list.Warnings(), 1);
  EXPECT_EQ(CheckStatusText(list.Errors(), list.Warnings()), "Check: 2 errors, 1 warning");
  EXPECT_EQ(CheckStatusText(0, 0), "Check: no problems found");
  EXPECT_EQ(CheckStatusText(0, 4), "Check: 0 errors, 4 warnings");
  EXPECT_EQ(CheckStatusText(1, 0), "Check: 1 error, 0 warnings");
  EXPECT_EQ(CheckSummaryText(0, 0), "0 errors, 0 warnings");
  EXPECT_EQ(RunWithErrorsQuestion(1), "The check found 1 error in the script.\r\nRun it anyway?");
}

// Next and Previous take the current index, with -1 meaning none, and wrap at both ends. On an
// empty list both return -1.
TEST(CheckFindings, NextAndPreviousWrapAround) {
  const CheckFindingList list = ThreeFindings();
  EXPECT_EQ(list.Next(-1), 0);
  EXPECT_EQ(list.Next(0), 1);
  EXPECT_EQ(list.Next(2), 0);
  EXPECT_EQ(list.Previous(-1), 2);
  EXPECT_EQ(list.Previous(0), 2);
  EXPECT_EQ(list.Previous(2), 1);
  EXPECT_EQ(list.Next(7), 0) << "a stale index starts over";
  const CheckFindingList empty;
  EXPECT_EQ(empty.Next(-1), -1);
  EXPECT_EQ(empty.Previous(0), -1);
}

TEST(CheckFindings, RowTexts) {
  const CheckFindingList list = ThreeFindings();
  EXPECT_EQ(FindingLineText(list.At(0)), "3");
  EXPECT_EQ(FindingLineText(list.At(2)), "lib.kvs(9)");
  EXPECT_EQ(FindingKindText(FindingKind::Error), "error");
  EXPECT_EQ(FindingKindText(FindingKind::Warning), "warning");
  // A run of line breaks collapses to one space, and a trailing one is dropped.
  EXPECT_EQ(FindingMessageText("function \"StrCopy\"\r\n\r\nNot Enough Parameters: 1, It Needs 2."),
            "function \"StrCopy\" Not Enough Parameters: 1, It Needs 2.");
  EXPECT_EQ(FindingMessageText("a\tb\n"), "a b");
}

TEST(CheckFindings, TargetLines) {
  TextBuffer script;
  script.SetText("Sleep(1);\r\n  #INCLUDE \"Lib.kvs\"\r\n#include other.kvs\r\nIntShow(1);");
  struct Case {
    CheckFinding finding;
    int line;
  };
  const Case cases[] = {
      {{1, "", FindingKind::Error, ""}, 0},
      {{4, "", FindingKind::Error, ""}, 3},
      {{40, "", FindingKind::Warning, ""}, 3},  // past the end: the last line
      {{0, "", FindingKind::Error, ""}, -1},
      // In an included file: the script's line that includes it, through other files or not.
      {{7, "lib.kvs", FindingKind::Error, "", 2}, 1},
      {{7, "nested.kvs", FindingKind::Error, "", 3}, 2},
      {{7, "nested.kvs", FindingKind::Error, "", 0}, -1},  // a library that does not tell
  };
  for (const Case& c : cases) EXPECT_EQ(FindingTargetLine(c.finding, script), c.line) << c.finding.line;
}

TEST(CheckFindings, TheScriptsLinesCountFromTheLineAfterThePreamble) {
  EXPECT_EQ(TextToCheck("#define CmdInterval 50\r\n", "Sleep(1);\r\n"),
            "#define CmdInterval 50\r\n#line 1\r\nSleep(1);\r\n");
  EXPECT_EQ(TextToCheck("#define CmdInterval 50\r\n#line 1\r\n", "Sleep(1);\r\n"),
            "#define CmdInterval 50\r\n#line 1\r\nSleep(1);\r\n");
}

}  // namespace
