// The variable store and the two evaluators that turn parameter items into values.
#include <gtest/gtest.h>

#include "common/NkScriptError.h"
#include "engine/Values.h"
#include "engine/VariableList.h"

namespace {

// Runs the action and returns the ScriptError message, or "(no error)" when nothing is thrown, so
// that tests can compare messages.
std::string ErrorOf(const std::function<void()>& action) {
  try {
    action();
  } catch (const ScriptError& error) {
    return error.what();
  }
  return "(no error)";
}

class ValuesTest : public ::testing::Test {
 protected:
  VariableList vars;
  Values values{vars, '.'};
};

}  // namespace

// Names ignore letter case, and the first line holding a name is the one Get and Set use. Set
// rewrites that line in place with the new spelling, so the later Result line stays unread. Line
// gives the lines in the order they were added.
TEST(VariableList, FirstLineOfANameCountsAndOrderIsKept) {
  VariableList vars;
  vars.Append("Result=0");
  vars.Set("Count", "1");
  vars.Append("Result=0");  // a block's extra line is never used
  vars.Set("RESULT", "5");
  vars.Set("count", "a=b");
  EXPECT_EQ(vars.Get("result"), "5");
  EXPECT_EQ(vars.Get("COUNT"), "a=b") << "a value may hold '='";
  EXPECT_FALSE(vars.Find("missing"));
  EXPECT_EQ(vars.Get("missing"), "");
  ASSERT_EQ(vars.Count(), 3u);
  EXPECT_EQ(vars.Line(0), "RESULT=5") << "replaced in place, spelled as set";
  EXPECT_EQ(vars.Line(1), "count=a=b");
  EXPECT_EQ(vars.Line(2), "Result=0");
}

// A line without = has no name. A name holding = is read back cut at its first =, so the rest
// joins the value.
TEST(VariableList, NamesFoldNationalLettersAndLinesWithoutEqualsHaveNoName) {
  VariableList vars;
  vars.Set("\xE4pfel", "1");  // äpfel
  EXPECT_EQ(vars.Get("\xC4PFEL"), "1");
  vars.Append("noname");
  EXPECT_FALSE(vars.Find("noname"));
  // A name with "=" in it is cut at its first "=" when read back.
  vars.Set("a=b", "\"x\"");
  EXPECT_EQ(vars.Get("a"), "b=\"x\"");
  EXPECT_FALSE(vars.Find("a=b"));
}

TEST_F(ValuesTest, IntegerItems) {
  vars.Set("Seven", "7");
  vars.Set("Alias", "seven");
  vars.Set("5", "7");
  vars.Set("Text", "\"abc\"");
  vars.Set("Empty", "");
  struct Case {
    const char* item;
    int32_t value;
  } cases[] = {
      {"", 0},
      {"42", 42},
      {"-42", -42},
      {"+3", 3},
      {"$1F", 31},
      {"$1f", 31},
      {"$7FFFFFFF", 2147483647},
      {"SEVEN", 7},
      {"alias", 7},
      {"5", 7},  // variables come before numbers
      {"-2147483648", -2147483647 - 1},
  };
  // An item is looked up as a variable first, ignoring letter case and following names to their
  // value: alias gives seven, which gives 7. Only after that is it read as a number, with $
  // marking hexadecimal. An empty item is 0.
  for (const Case& c : cases) EXPECT_EQ(values.IntParam(c.item), c.value) << c.item;
}

// Values are 32-bit, so $FFFFFFFF is a range error rather than -1. A word or a text variable is
// not a valid integer, while 1- fails in the conversion itself.
TEST_F(ValuesTest, IntegerErrors) {
  vars.Set("Text", "\"abc\"");
  EXPECT_EQ(ErrorOf([&] { values.IntParam("abc"); }), "\"abc\" is not a valid integer!");
  EXPECT_EQ(ErrorOf([&] { values.IntParam("$"); }), "\"$\" is not a valid integer!");
  EXPECT_EQ(ErrorOf([&] { values.IntParam("Text"); }), "\"Text\" is not a valid integer!");
  EXPECT_EQ(ErrorOf([&] { values.IntParam("1-"); }), Errors::Conversion("1-").what());
  EXPECT_EQ(ErrorOf([&] { values.IntParam("$FFFFFFFF"); }), Errors::Range().what())
      << "4294967295 is out of range, not -1";
}

// A quoted item is taken as it stands between its quotes, backslashes included, and a lone quote
// is empty. A variable must hold a text, and a text naming another variable leads to that
// variable's value. A number variable or an unknown word is an error.
TEST_F(ValuesTest, TextItems) {
  vars.Set("Name", "\"Kelvar\"");
  vars.Set("Ref", "\"Name\"");  // a text value that names another variable is followed
  vars.Set("Quote", "\"");
  vars.Set("Number", "12");
  EXPECT_EQ(values.StrParam(""), "");
  EXPECT_EQ(values.StrParam("\"a,b\""), "a,b");
  EXPECT_EQ(values.StrParam("\""), "");
  EXPECT_EQ(values.StrParam("\"a\\nb\""), "a\\nb") << "no escapes in texts";
  EXPECT_EQ(values.StrParam("name"), "Kelvar");
  EXPECT_EQ(values.StrParam("Quote"), "");
  EXPECT_EQ(ErrorOf([&] { values.StrParam("Number"); }), "\"Number\" is not a valid string!");
  EXPECT_EQ(ErrorOf([&] { values.StrParam("word"); }), "\"word\" is not a valid string!");
}

TEST_F(ValuesTest, SetResultWritesDecimal) {
  values.SetResult(-5);
  EXPECT_EQ(vars.Get("Result"), "-5");
}

// Following names stops with a chain of variables error for a two-name cycle, for a name that
// names itself, and for a quoted value that names its own quoted name.
TEST_F(ValuesTest, VariablesNamingEachOtherInACycleEndInAnError) {
  vars.Set("A", "B");
  vars.Set("B", "A");
  vars.Set("Self", "self");
  vars.Set("\"q\"", "\"q\"");  // a quoted self-reference, as GetClipBrd can make one
  for (const char* item : {"A", "Self"}) {
    std::string message = ErrorOf([&] { values.IntParam(item); });
    EXPECT_NE(message.find("chain of variables"), std::string::npos) << item << ": " << message;
  }
  EXPECT_NE(ErrorOf([&] { values.StrParam("\"q\""); }).find("chain of variables"), std::string::npos);
}
