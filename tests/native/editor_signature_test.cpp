// The signature tip's portable side: which statement and parameter the caret stands in, and
// how a signature is cut for drawing.
#include <gtest/gtest.h>

#include <string>

#include "editor/SignatureHelp.h"

namespace {

// A text in a buffer with its colouring, and the position of an offset of the text.
struct Script {
  explicit Script(const std::string& text) : states(buffer, keywords) { buffer.SetText(text); }
  TextPos Pos(size_t offset) const {
    size_t lineStart = 0;
    for (int line = 0; line < buffer.LineCount(); ++line) {
      const size_t length = static_cast<size_t>(buffer.LineLength(line));
      if (offset <= lineStart + length) return {line, static_cast<int>(offset - lineStart)};
      lineStart += length + 2;
    }
    return {};
  }
  TextBuffer buffer;
  KeywordList keywords;
  LineStates states;
};

// Each text marks the caret with "|", which is taken out before the call.
struct CallCase {
  const char* text;
  bool found;
  const char* word;
  int paramIndex;
};

TEST(SignatureHelp, FindsTheCommandAndParameterUnderTheCaret) {
  const CallCase cases[] = {
      {"MsgBox(|", true, "MsgBox", 0},
      {"MsgBox|(", false, "", 0},
      {"  msgbox  ( \"a\", |", true, "msgbox", 1},
      {"MsgBox(\"a, b\", |\"c\", 0);", true, "MsgBox", 1},
      {"MsgBox(\"a, |b\", \"c\", 0);", true, "MsgBox", 0},
      {"MsgBox(\"a\", \"c\", 0|);", true, "MsgBox", 2},
      {"MsgBox(\"a\", \"c\", 0)|;", false, "", 0},
      {"MsgBox(\"a\", \"c\", 0);|", false, "", 0},
      {"IntSet(x, (1+2)*|3)", true, "IntSet", 1},  // only the first "(" and last ")" count
      {"IntSet(x,,|", true, "IntSet", 1},          // commas in a row separate like one
      {"IntSet(x,|,y)", true, "IntSet", 1},
      {"IntSet(x,,y|)", true, "IntSet", 1},
      {"Sleep(1); MsgBox(|", true, "MsgBox", 0},             // the second statement of a line
      {"Sleep(1);\r\nIntSet(a,\r\n  |", true, "IntSet", 1},  // a statement spans lines
      {"StrCopy(s, \"x;|", false, "", 0},                    // ";" ends a statement in quotes too
      {"#define a MsgBox(|", false, "", 0},                  // a directive is no statement
      {"Sleep(1);\r\n#define a 1\r\nSleep(|", true, "Sleep", 0},
      {"// MsgBox(|", false, "", 0},  // comments do not count
      {"/* ; */ MsgBox(\"a\", |", true, "MsgBox", 1},
      {"MsgBox(\"a\", // ; \r\n |", true, "MsgBox", 1},
      {"StrCopy(s, \"//\", |", true, "StrCopy", 2},    // "//" in quotes is no comment
      {"if(1);{ Sleep(|", true, "Sleep", 0},           // in a block
      {"{ Sleep(1) } IntShow(|", true, "IntShow", 0},  // the block's "}" ends its statement
      {"{ Sleep(1, } |", false, "", 0},
      {"StrCopy(s, \"}\", |", true, "StrCopy", 2},        // outside a block "}" is a character
      {"{ { Sleep(1); } IntShow(|", true, "IntShow", 0},  // blocks do not nest
      {"|", false, "", 0},
  };
  for (const CallCase& c : cases) {
    std::string text = c.text;
    const size_t caret = text.find('|');
    text.erase(caret, 1);
    Script script(text);
    const CallSite site = FindCallAt(script.buffer, script.states, script.Pos(caret));
    EXPECT_EQ(site.found, c.found) << c.text;
    if (!c.found || !site.found) continue;
    EXPECT_EQ(site.word, c.word) << c.text;
    EXPECT_EQ(site.paramIndex, c.paramIndex) << c.text;
    EXPECT_EQ(script.buffer.Line(site.paramStart.line)[static_cast<size_t>(site.paramStart.index) - 1], '(')
        << c.text;
  }
}

TEST(SignatureHelp, TheStatementStartStaysWhileTheCaretMovesInside) {
  const std::string text = "Sleep(1);\r\nMsgBox(\"a\",\r\n \"b\", 0);";
  Script script(text);
  const size_t start = text.find("MsgBox");
  for (size_t caret = text.find('(', start) + 1; caret <= text.rfind(')'); ++caret) {
    if (text[caret - 1] == '\r') continue;  // between CR and LF: no caret position
    const CallSite site = FindCallAt(script.buffer, script.states, script.Pos(caret));
    ASSERT_TRUE(site.found) << caret;
    EXPECT_EQ(site.statementStart, script.Pos(start));
  }
  EXPECT_FALSE(FindCallAt(script.buffer, script.states, {5, 0}).found);
}

TEST(SignatureHelp, ParameterIndexFollowsTheSplittingRules) {
  struct Case {
    const char* text;
    int index;
  };
  const Case cases[] = {
      {"|", 0},         {"  |a", 0},      {"a|", 0},       {"a,|", 1},      {"a|,b", 0},
      {"a,,|b", 1},     {"a, |,b", 1},    {"\"x,y|\"", 0}, {"\"x,y\"|", 0}, {"\"x,y\",|", 1},
      {"\"x,y\"z|", 1}, {"\"open, |", 0}, {"a, \"b,|", 1}, {",|a", 0},      {"a,b,c|", 2},
  };
  for (const Case& c : cases) {
    std::string text = c.text;
    const size_t offset = text.find('|');
    text.erase(offset, 1);
    EXPECT_EQ(ParamIndexAt(text, offset), c.index) << c.text;
  }
}

std::string Render(const std::vector<SignaturePiece>& pieces) {
  std::string out;
  for (const SignaturePiece& piece : pieces) out += piece.bold ? "[" + piece.text + "]" : piece.text;
  return out;
}

TEST(SignatureHelp, SignaturesAreCutWithTheCurrentParameterBold) {
  const Signature msgBox = ParseSignature("MsgBox(text, caption, flags)");
  EXPECT_EQ(msgBox.name, "MsgBox");
  EXPECT_EQ(Render(SignaturePieces(msgBox, 0)), "MsgBox([text], caption, flags)");
  EXPECT_EQ(Render(SignaturePieces(msgBox, 2)), "MsgBox(text, caption, [flags])");
  EXPECT_EQ(Render(SignaturePieces(msgBox, 3)), "MsgBox(text, caption, flags)");

  const Signature none = ParseSignature("Debug()");
  EXPECT_TRUE(none.params.empty());
  EXPECT_EQ(Render(SignaturePieces(none, 0)), "Debug()");

  const Signature any = ParseSignature("Exec(file, ...)");
  EXPECT_EQ(Render(SignaturePieces(any, 5)), "Exec(file, [...])");

  SignatureTable table;
  table.Add("MsgBox(text, caption, flags)");
  table.Add("Sleep(milliseconds)");
  table.Add("");
  ASSERT_NE(table.Find("msgbox"), nullptr);
  EXPECT_EQ(table.Find("SLEEP")->params.size(), 1u);
  EXPECT_EQ(table.Find("Sleepy"), nullptr);
  EXPECT_EQ(table.Find(""), nullptr);
}

}  // namespace
