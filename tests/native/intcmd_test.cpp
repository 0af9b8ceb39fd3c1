// Reading the host's command list and writing the preamble every script run starts with.
#include <gtest/gtest.h>

#include "common/NkConvert.h"
#include "common/NkInternalCommands.h"

namespace {

// Flattens a table to "Name=Number" strings so a whole table can be compared in one EXPECT_EQ;
// descriptions are left out here and checked on their own in RealFileFormat.
std::vector<std::string> Entries(const InternalCommandList& table) {
  std::vector<std::string> entries;
  for (const TTCCmd& c : table) entries.push_back(c.Name + "=" + std::to_string(c.Number));
  return entries;
}

}  // namespace

// The cases show the rules TextToInt32 keeps. Leading blanks are allowed, but a trailing blank or
// CR fails. "$", "0x" and "x" all mean hex. Eight hex digits wrap, so "$FFFFFFFF" gives -1, while
// decimal 2147483648 fails as out of range. A sign before hex fails, and nine hex digits fail.
TEST(TextToInt32, Table) {
  struct Case {
    const char* text;
    bool ok;
    int32_t value;
  } cases[] = {
      {"50", true, 50},         {"  -5", true, -5},
      {"+7", true, 7},          {"$1F", true, 31},
      {"0x1F", true, 31},       {"x1f", true, 31},
      {"$FFFFFFFF", true, -1},  {"-2147483648", true, INT32_MIN},
      {"2147483648", false, 0}, {"12abc", false, 0},
      {"-$1F", false, 0},       {"", false, 0},
      {"1 ", false, 0},         {"$123456789", false, 0},
      {"$", false, 0},          {"-", false, 0},
      {"1\r", false, 0},
  };
  for (const Case& c : cases) {
    // Preset so the check below proves that a failed conversion leaves the output untouched.
    int32_t value = 12345;
    EXPECT_EQ(TextToInt32(c.text, &value), c.ok) << c.text;
    EXPECT_EQ(value, c.ok ? c.value : 12345) << c.text;
  }
}

// A blank line is dropped without being counted, and a duplicate line gives two entries. The
// number uses the TextToInt32 rules, so "$10" becomes 16. The ";description" part is optional.
TEST(ParseInternalCommands, WellFormedLines) {
  struct Case {
    std::string text;
    std::vector<std::string> entries;
  } cases[] = {
      {"cm_A=1;first\r\ncm_B=2;second", {"cm_A=1", "cm_B=2"}},
      {"cm_A=1;first\r\n\r\ncm_B=2;second\r\n", {"cm_A=1", "cm_B=2"}},
      {"cm_A =1;x\n", {"cm_A =1"}},  // the blank stays part of the name
      {"cm_A=1;x\ncm_A=1;y\n", {"cm_A=1", "cm_A=1"}},
      {"cm_Hex=$10;x", {"cm_Hex=16"}},
      {"cm_NoDesc=705", {"cm_NoDesc=705"}},
      {"", {}},
  };
  for (const Case& c : cases) {
    CommandListReport report;
    EXPECT_EQ(Entries(ParseInternalCommands(c.text, &report)), c.entries) << c.text;
    EXPECT_EQ(report.skipped, 0) << c.text;
  }
}

// The layout of the host's current command list file, in both line-end styles.
TEST(ParseInternalCommands, RealFileFormat) {
  // Bracketed header lines with "=0" and ";" comment lines give no entry and do not count as
  // skipped. A name may hold blanks ("CD <directory>"). A description is the text after ";" and
  // may itself contain "=", and a trailing ";" gives an empty description.
  const std::string lines[] = {
      "[________________Source________________]=0",
      "cm_SrcComments=300;Source: Show comments",
      "cm_UserMenu5=705;",
      "",
      "; a comment line",
      "[_______________Target=Other side__________]=0",
      "cm_MatchSrc=532;target=Source",
      "",
      "[____________Commands with parameters__________]=0",
      "CD <directory>=-2;Change directory",
      "cm_Last=24340;last one",
  };
  // The same lines are joined with CR LF and then with LF, and both must give the same table.
  for (const char* eol : {"\r\n", "\n"}) {
    std::string text;
    for (const std::string& line : lines) text += line + eol;
    CommandListReport report;
    EXPECT_EQ(Entries(ParseInternalCommands(text, &report)),
              (std::vector<std::string>{"cm_SrcComments=300", "cm_UserMenu5=705", "cm_MatchSrc=532",
                                        "CD <directory>=-2", "cm_Last=24340"}));
    EXPECT_EQ(report.skipped, 0);
    std::vector<std::string> descriptions;
    // A null report is accepted here.
    for (const TTCCmd& command : ParseInternalCommands(text, nullptr))
      descriptions.push_back(command.Description);
    EXPECT_EQ(descriptions, (std::vector<std::string>{"Source: Show comments", "", "target=Source",
                                                      "Change directory", "last one"}));
  }
}

// "cm_B=1 " fails because a trailing blank is rejected, and "cm_C=" fails because its number is
// empty. "no equals sign" gives no entry and is not counted, so skipped is 2, not 3.
TEST(ParseInternalCommands, BadNumbersAreSkippedAndReportedOnce) {
  CommandListReport report;
  const InternalCommandList table = ParseInternalCommands(
      "cm_A=1;ok\r\ncm_B=1 ;blank\r\ncm_C=;empty\r\ncm_D=4;ok\r\nno equals sign\r\n", &report);
  EXPECT_EQ(Entries(table), (std::vector<std::string>{"cm_A=1", "cm_D=4"}));
  EXPECT_EQ(report.skipped, 2);
  // Lines are counted from 1: cm_B is the second line, and its text is kept without the CR.
  EXPECT_EQ(report.firstBadLine, 2);
  EXPECT_EQ(report.firstBadText, "cm_B=1 ;blank");
  const std::string message = SkippedLinesMessage(report, "C:\\Kelvar\\TOTALCMD.INC");
  EXPECT_NE(message.find("cm_B=1 ;blank"), std::string::npos);
  EXPECT_NE(message.find("Lines skipped: 2"), std::string::npos);
}

TEST(MakePreamble, HandlesIntervalAndCommands) {
  // Each command becomes "#define Name Number" with CR LF, in list order. WndHandle and MsgHandle
  // follow as uppercase hex with "$" and no padding, then CmdInterval in decimal.
  EXPECT_EQ(MakePreamble({{1, "cm_A"}, {2, "cm_B"}, {-2, "CD <directory>"}}, 0xABC, 0xDEF, 50),
            "#define cm_A 1\r\n#define cm_B 2\r\n#define CD <directory> -2\r\n"
            "#define WndHandle $ABC\r\n#define MsgHandle $DEF\r\n#define CmdInterval 50\r\n");
  // With an empty list only the three fixed lines remain. The interval -1 prints as 4294967295, so
  // it is written as an unsigned 32-bit value.
  EXPECT_EQ(MakePreamble({}, 0, 0xFFFFFFFF, -1),
            "#define WndHandle $0\r\n#define MsgHandle $FFFFFFFF\r\n#define CmdInterval 4294967295\r\n");
}

TEST(MakeRunText, ThePreambleThenLineOneWithTheScriptsNameThenTheScript) {
  const std::string preamble = MakePreamble({{1, "cm_A"}}, 1, 2, 0);
  EXPECT_EQ(MakeRunText({{1, "cm_A"}}, 1, 2, 0, "Sleep(1);"), preamble + "#line 1\r\nSleep(1);");
  EXPECT_EQ(MakeRunText({{1, "cm_A"}}, 1, 2, 0, "Sleep(1);", "my backup.kvs"),
            preamble + "#line 1 \"my backup.kvs\"\r\nSleep(1);");
}
