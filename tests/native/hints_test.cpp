// The hints that error messages carry: names close to misspelt ones, the ";" a statement
// lacks, and messages on one line.
#include <gtest/gtest.h>

#include "engine/Hints.h"
#include "engine/VariableList.h"
#include "script/Scanner.h"
#include "script/WorkingText.h"

namespace {

struct NameCase {
  const char* word;
  const char* meant;  // "" for no hint
};

std::string Hint(const char* meant) { return *meant ? std::string("\r\ndid you mean ") + meant + "?" : ""; }

}  // namespace

TEST(NameDistance, CountsEditsWithoutRegardToCase) {
  EXPECT_EQ(NameDistance("MsgBox", "msgbox", 3), 0u);
  EXPECT_EQ(NameDistance("MsgBx", "MsgBox", 3), 1u);
  EXPECT_EQ(NameDistance("PostCdm", "PostCmd", 3), 1u);  // two neighbours swapped
  EXPECT_EQ(NameDistance("kitten", "sitting", 3), 3u);
  EXPECT_EQ(NameDistance("kitten", "sitting", 2), 3u);  // above the limit: limit + 1
  EXPECT_EQ(NameDistance("a", "abcdef", 2), 3u);
  EXPECT_EQ(NameDistance("", "ab", 2), 2u);
  const std::string longName(kMaxHintNameLength + 1, 'a');
  EXPECT_EQ(NameDistance(longName, longName, 2), 3u);
}

TEST(CommandNameHint, OffersTheClosestCommand) {
  const NameCase cases[] = {
      {"MsgBx", "MsgBox"},
      {"msgbx", "MsgBox"},
      {"Slep", "Sleep"},
      {"SendCmnd", "SendCmd"},
      {"PostCdm", "PostCmd"},
      {"IntSt", "IntSet"},
      {"StrCpy", "StrCopy"},
      {"WndClas", "WndClass"},
      {"GetClipBoard", "GetClipBrd"},
      {"SendKey", "SendVKey"},
      {"Exe", "Exec"},
      {"  IntShw ", "IntShow"},
      {"Frobnicate", ""},
      {"x", ""},
      {"Ms", ""},
      {"SendCmd", ""},
      {"Debug\r\nMsgBox", ""},
      {"}", ""},
      {"1Sleep", ""},
      {"Wait", ""},
      {"", ""},
  };
  for (const NameCase& c : cases) EXPECT_EQ(CommandNameHint(c.word), Hint(c.meant)) << c.word;
}

TEST(ValueNameHint, OffersTheClosestVariableOfTheWantedKind) {
  VariableList vars;
  vars.Append("Result=0");
  for (const char* line :
       {"cm_SelectAll=524", "cm_SelectNone=525", "cm_CopyOtherpanel=3101", "cm_MoveOtherpanel=3102",
        "MsgHandle=$10", "Name=\"text\"", "Count=1", "Counter=2", "NoValue="})
    vars.Set(std::string(line).substr(0, std::string(line).find('=')),
             std::string(line).substr(std::string(line).find('=') + 1));
  struct {
    const char* item;
    ValueKind kind;
    const char* meant;
  } cases[] = {
      {"cm_SelectAl", ValueKind::Integer, "cm_SelectAll"},
      {"CM_SELECTNONE1", ValueKind::Integer, "cm_SelectNone"},
      {"cm_CopyOtherPanl", ValueKind::Integer, "cm_CopyOtherpanel"},
      {"SelectAll", ValueKind::Integer, "cm_SelectAll"},  // the prefix forgotten
      {"Cont", ValueKind::Integer, "Count"},              // the first of equally close names
      {"Reslt", ValueKind::Integer, "Result"},
      {"Nme", ValueKind::Integer, ""},  // the close name holds a text
      {"Nme", ValueKind::Text, "Name"},
      {"Name", ValueKind::Integer, ""},  // spelt right, of the other kind
      {"NoValu", ValueKind::Integer, ""},
      {"zzz", ValueKind::Integer, ""},
      {"1) { preprocstr(\"x\"", ValueKind::Integer, ""},
      {"cm_A)\r\nSendCmd(cm_B", ValueKind::Integer, ""},
  };
  for (const auto& c : cases) {
    HintBudget budget;
    EXPECT_EQ(ValueNameHint(c.item, vars, c.kind, budget), Hint(c.meant)) << c.item;
  }
}

// A run or a check with many bad names looks for the first ones only; names that are no
// names cost nothing.
TEST(ValueNameHint, StopsLookingOnceItsBudgetIsSpent) {
  VariableList vars;
  vars.Set("cm_SelectAll", "524");
  HintBudget budget;
  for (int i = 0; i < 10; ++i) EXPECT_EQ(ValueNameHint("not a name", vars, ValueKind::Integer, budget), "");
  for (int i = 0; i < kMaxValueHints; ++i)
    ASSERT_EQ(ValueNameHint("cm_SelectAl", vars, ValueKind::Integer, budget), Hint("cm_SelectAll"));
  EXPECT_EQ(ValueNameHint("cm_SelectAl", vars, ValueKind::Integer, budget), "");
}

TEST(ValueNameHint, EndsWhenAStopIsAsked) {
  VariableList vars;
  for (int i = 0; i < 5000; ++i) vars.Set("v" + std::to_string(i), "1");
  std::atomic<int32_t> stop{1};
  HintBudget budget;
  EXPECT_THROW(ValueNameHint("cm_xyz", vars, ValueKind::Integer, budget, StopPoll(&stop)), RunStopped);
}

TEST(StatementHints, FindTheMissingSemicolonAndTheConditionBeforeABlock) {
  const std::string missing = "\r\nmissing ';' at the end of line ";
  const std::string condition = "\r\na condition needs its own ';' before the block";
  struct {
    const char* script;  // the first statement is the one that failed
    std::string hint;
  } cases[] = {
      {"SendCmd(cm_A)\r\nSendCmd(cm_B);", missing + "1?"},
      {"IntSet(X, 1)\r\nMsgBox(\"a\", \"b\", 0);", missing + "1?"},
      {"Debug\r\nBreak;", missing + "1?"},                             // a command word alone
      {"Debug\nDelClipBrd\n", missing + "1?"},                         // the text's end, bare line feeds
      {"Beep\r\n  Frobnicate (1);", missing + "1?"},                   // a word and "("
      {"IntSet(X, 1)   \r\n\r\n  \t\r\nSendCmd(1);", missing + "1?"},  // blank lines between
      {"MsgBox(\"a\",\r\n  \"b\", 0)\r\nIntSet(X, 1);", missing + "2?"},
      {"// one\r\n/* two */\r\nSendCmd(1) // three\r\nSendCmd(2);", missing + "3?"},
      {"#line 40\r\nSendCmd(1)\r\n\r\nSendCmd(2);", missing + "40?"},
      {"if(1)\r\nMsgBox(\"a\", \"b\", 0);", missing + "1?"},
      {"if(1) { PreProcStr(\"x\"); }", condition},
      {"ifn(Result)\r\n{\r\n  SendCmd(1);\r\n}", condition},
      // Statements over several lines, and line breaks in strings, are no missing ";".
      {"MsgBox(\r\n  \"a\",\r\n  Caption, 0);", ""},
      {"IntSet(X,\r\n  Rnd);", ""},
      {"IntSet(X, 1)\r\nCount, 2);", ""},
      {"MsgBox(\"one\r\nSendCmd(2)\", \"b\", 0);", ""},
      {"if(\"{\"); SendCmd(1);", ""},
      {"SendCmd(cm_A) SendCmd(cm_B);", ""},
      {"SendCmd(1\r\n+2);", ""},
      {"{ SendCmd(1)\r\nSendCmd(2); }", ""},  // a block: its statements have their own hints
      {"#define X 1\r\nSendCmd(2);", ""},
      {"}\r\nif(1);", ""},  // a stray "}" is the fault there
  };
  for (const auto& c : cases) {
    WorkingText text(LineCounting::Indexed);
    text.Start(c.script);
    size_t begin = FirstItemPosition(text.Text());
    if (std::string(c.script).rfind("#line 40", 0) == 0) {
      // As a run carries it out; the statement comes after it.
      text.Renumber(0, 40);
      begin = NextItemPosition(text.Text(), ScanItemAt(text.Text(), 0).end + 1);
    }
    EXPECT_EQ(StatementHints(text.Text(), begin, [&](size_t at) { return text.Locate(at); }), c.hint)
        << c.script;
  }
}

// The line of the missing ";" is counted in the file that holds it.
TEST(StatementHints, CountTheLineInTheFileThatLacksTheSemicolon) {
  const auto hintAt = [](const char* script, const char* part, const char* statement) {
    WorkingText text(LineCounting::Indexed);
    text.Start(script);
    text.Splice(text.Text().find("\r\n"), part, "part.inc", 0, 1 << 20);
    return StatementHints(text.Text(), text.Text().find(statement),
                          [&](size_t offset) { return text.Locate(offset); });
  };
  EXPECT_EQ(hintAt("#include part.inc\r\nSendCmd(2);", "IntSet(X, 1);\r\nSendCmd(1)", "SendCmd(1)"),
            "\r\nmissing ';' at the end of line 2?");
  EXPECT_EQ(hintAt("#include part.inc\r\n, 2)\r\nSendCmd(2);", "SendCmd(1", "SendCmd(1"),
            "\r\nmissing ';' at the end of line 2 of the script?");
  EXPECT_EQ(hintAt("#include part.inc\r\nSendCmd(2);", "IntSet(X, 1);\r\nSendCmd(1)", "IntSet"), "");
}

TEST(OneLineMessage, JoinsLinesAndKeepsTheUsersTextTogether) {
  const struct {
    const char* message;
    const char* line;
  } cases[] = {
      {"function \"StrCopy\"\r\n\r\nNot Enough Parameters: 1, It Needs 2.",
       "function \"StrCopy\": Not Enough Parameters: 1, It Needs 2."},
      {"Could not include file, it was not found:\r\n\"C:\\x.inc\"",
       "Could not include file, it was not found: \"C:\\x.inc\""},
      {"more than 1000 inclusions in one run.\r\nA file probably includes itself.\r\n\"C:\\a.inc\"",
       "more than 1000 inclusions in one run. A file probably includes itself. \"C:\\a.inc\""},
      {"\"cm_A)  \r\n   SendCmd(cm_B\" is not a valid integer!\r\nmissing ';' at the end of line 1?",
       "\"cm_A) SendCmd(cm_B\" is not a valid integer! missing ';' at the end of line 1?"},
      {"\"MsgBx\"\r\ndid you mean MsgBox?", "\"MsgBx\": did you mean MsgBox?"},
      {"\r\nx", ": x"},
      {"one line", "one line"},
  };
  for (const auto& c : cases) EXPECT_EQ(OneLineMessage(c.message), c.line) << c.message;
  // One line made of several ones reads the same as the whole made at once.
  const std::string first = "\"a\r\nb\" is not a valid integer!\r\ndid you mean ab?";
  EXPECT_EQ(OneLineMessage(OneLineMessage(first) + "\r\nmissing ';' at the end of line 1?"),
            OneLineMessage(first + "\r\nmissing ';' at the end of line 1?"));
}
