// The text operations under the item splitter, quoting and message boxes.
#include <gtest/gtest.h>

#include <set>

#include "common/NkMessageBox.h"
#include "common/NkStrings.h"
#include "common/NkScriptError.h"

namespace {

const CharSet kComma = MakeCharSet(",");

// Splits at commas. A text counts as an existing path only when it is in paths, which is empty by
// default.
ItemList Split(const std::string& text, const std::set<std::string>& paths = {}) {
  return SplitItems(text, kComma, [&](const std::string& name) { return paths.count(name) > 0; });
}

}  // namespace

// Each match is replaced and the search goes on after the inserted text, so "aaa" with a to aa
// gives 3 replacements and six letters. An empty sought text returns -1 and leaves the text as it
// is.
TEST(ReplaceAll, NeverSearchesItsOwnReplacement) {
  std::string text = "aaa";
  EXPECT_EQ(ReplaceAll(text, "a", "aa"), 3);
  EXPECT_EQ(text, "aaaaaa");

  std::string unchanged = "abc";
  EXPECT_EQ(ReplaceAll(unchanged, "", "x"), -1);
  EXPECT_EQ(unchanged, "abc");
  EXPECT_EQ(ReplaceAll(unchanged, "B", "x"), 0) << "letter case counts";
}

TEST(Quoting, EnclosedTextsAndOnePairRemoved) {
  struct Case {
    std::string text;
    bool quoted;
    std::string unquoted;
  } cases[] = {
      {"\"abc\"", true, "abc"},  {"\"", true, ""}, {"\"\"", true, ""},           {"\"abc", false, "\"abc"},
      {"abc\"", false, "abc\""}, {"", false, ""},  {"\"\"x\"\"", true, "\"x\""},
  };
  // A lone quote counts as quoted, opening and closing at once, and unquotes to empty. Only the
  // outer pair is taken off.
  for (const Case& c : cases) {
    EXPECT_EQ(IsQuoted(c.text), c.quoted) << c.text;
    EXPECT_EQ(Unquote(c.text), c.unquoted) << c.text;
  }
}

TEST(SplitItems, CommaSeparatedParameters) {
  struct Case {
    std::string text;
    ItemList items;
  } cases[] = {
      {"", {}},
      {"a,,b", {"a", "b"}},
      {"a, ,b", {"a", "", "b"}},
      {"a,b,", {"a", "b"}},
      {"a,b, ", {"a", "b", ""}},
      {",a", {",a"}},
      {" x , y ", {"x", "y"}},
      {"\"a,b\",c", {"\"a,b\"", "c"}},
      {"\"a,b", {"\"a,b"}},
      {"\"ab\"x,c", {"\"ab\"", "c"}},  // the character after a closing quote is dropped
      {"\"ab\"xy", {"\"ab\"", "y"}},
      {"\"a\", \"b,c\", \t\"d,e\"", {"\"a\"", "\"b,c\"", "\"d,e\""}},  // blanks before a quote
      {"x, \"open,end", {"x", "\"open,end"}},
      {"1,\t2\r\n,3", {"1", "2", "3"}},
  };
  // Blanks, tabs and line breaks around an item are trimmed. Nothing between two commas gives no
  // item, but blanks there give an empty one: "a,,b" has two items and "a, ,b" three. A quote
  // keeps commas until it closes, or to the end if it never does.
  for (const Case& c : cases) EXPECT_EQ(Split(c.text), c.items) << "text: " << c.text;
}

TEST(SplitItems, ExistingPathStaysWhole) {
  const std::string path = "C:\\My Files\\a,b.txt";
  // A text that is an existing path as a whole stays one item, followed by an empty one. Without
  // that, it splits at its comma.
  EXPECT_EQ(Split(path, {path}), (ItemList{path, ""}));
  EXPECT_EQ(Split(path), (ItemList{"C:\\My Files\\a", "b.txt"}));
  // Without a separator there is nothing to keep whole: a file named 1 changes nothing.
  EXPECT_EQ(Split("1", {"1"}), (ItemList{"1"}));
}

TEST(SplitItems, SpaceSeparatedDirectiveWords) {
  const CharSet space = MakeCharSet(" ");
  EXPECT_EQ(SplitItems("#define  Name  \"two words\" extra", space, nullptr),
            (ItemList{"#define", "Name", "\"two words\"", "extra"}));
  EXPECT_EQ(SplitItems("#define\tName 5", space, nullptr), (ItemList{"#define\tName", "5"}))
      << "tabs are not separators";
}

// In script text only the lowercase \n pair becomes a line break. The set-foreground flag is added
// to the caller's flags, and negative flags throw for script and composed texts alike.
TEST(MessageBoxPreparation, LineBreaksForegroundAndNegativeFlags) {
  PreparedBox box = PrepareMessageBox("one\\ntwo\\Nthree", 4, BoxText::FromScript);
  EXPECT_EQ(box.text, "one\r\ntwo\\Nthree");
  EXPECT_EQ(box.flags, 4u | kMbSetForeground);
  EXPECT_EQ(PrepareMessageBox("\\n\\n", 0, BoxText::FromScript).text, "\r\n\r\n");
  EXPECT_THROW(PrepareMessageBox("x", -1, BoxText::FromScript), ScriptError);
  // A composed text is shown as it stands, but still in front and with its flags checked.
  box = PrepareMessageBox("C:\\new\\a.kvs", 4, BoxText::Composed);
  EXPECT_EQ(box.text, "C:\\new\\a.kvs");
  EXPECT_EQ(box.flags, 4u | kMbSetForeground);
  EXPECT_THROW(PrepareMessageBox("x", -1, BoxText::Composed), ScriptError);
}
