// The scanner's items, as offsets into the text it is given.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "script/Scanner.h"

namespace {

// Every item a scan meets, written as kind letter + the item's text ("S:word|params",
// "B:inner", "D:line"), without carrying out anything.
std::vector<std::string> Items(std::string_view text) {
  std::vector<std::string> out;
  size_t pos = FirstItemPosition(text);
  for (;;) {
    const ScanItem item = ScanItemAt(text, pos);
    switch (item.kind) {
      case ScanKind::End:
        return out;
      case ScanKind::Directive:
        out.push_back("D:" + std::string(text.substr(item.begin, item.end - item.begin)));
        break;
      case ScanKind::Block:
        out.push_back("B:" +
                      std::string(text.substr(item.InnerBegin(), item.InnerEnd() - item.InnerBegin())));
        break;
      case ScanKind::Statement:
        out.push_back("S:" + std::string(text.substr(item.begin, item.wordEnd - item.begin)) + "|" +
                      std::string(text.substr(item.paramBegin, item.paramEnd - item.paramBegin)));
        break;
    }
    pos = NextItemPosition(text, item.Next());
  }
}

struct ScanCase {
  const char* text;
  std::vector<std::string> items;
};

const ScanCase kScanCases[] = {
    {"", {}},
    {" \r\n\t ", {}},
    {"A(1,2); B", {"S:A|1,2"}},  // one character at the very end is never an item
    {"A(1,2); Bc", {"S:A|1,2", "S:Bc|"}},
    {"Cmd(; x) ;", {"S:Cmd|", "S:x|"}},     // the ";" ends the statement, parentheses or not
    {"f(a(b)c) trailing;", {"S:f|a(b)c"}},  // first "(" and last ")"
    {"f(a, b;", {"S:f|a, b"}},              // a missing ")" runs to the end of the statement
    {"f();g", {"S:f|"}},
    {"{ A; { B; } C; } D;", {"B: A; { B; ", "S:C|", "S:} D|"}},  // the first "}" closes
    {"{ A; ", {"B: A; "}},                                       // a missing "}" runs to the end
    {"#define X 1\r\nA;", {"D:#define X 1", "S:A|"}},
    {"#define X 1", {"D:#define X 1"}},
    {"if(1) { A; } ;", {"S:if|1", "S:} |"}},  // no ";" before the brace: one statement
    {";;  ;x;", {"S:|", "S:|", "S:|", "S:x|"}},
    {"A \"x;y\" ;", {"S:A \"x|", "S:y\" |"}},
};

TEST(Scanner, FindsTheItemsARunMeets) {
  for (const ScanCase& c : kScanCases) {
    EXPECT_EQ(Items(c.text), c.items) << "text: " << c.text;
  }
}

TEST(Scanner, SplitsParametersAtCommasOutsideQuotes) {
  const PathProbe noPaths = [](const std::string&) { return false; };
  EXPECT_EQ(SplitParameters("  a,\"b,c\", ,d, ", noPaths), (ItemList{"a", "\"b,c\"", "", "d"}));
  EXPECT_EQ(SplitParameters("   ", noPaths), ItemList{});
  const PathProbe isPath = [](const std::string& t) { return t == "C:\\a,b"; };
  EXPECT_EQ(SplitParameters(" C:\\a,b ", isPath), (ItemList{"C:\\a,b", ""}));
}

}  // namespace
