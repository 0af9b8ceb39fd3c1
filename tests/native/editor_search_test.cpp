// Find and Replace on the editor model: letter case, whole words, direction, wrapping round
// the end, no match, the Replace step, and Replace All as one undo step.
#include <gtest/gtest.h>

#include <string>

#include "editor/GoToLine.h"
#include "editor/TextSearch.h"

namespace {

constexpr char kText[] =
    "IntSet(a, 1);\r\n"         // line 0
    "intset(b, 2);\r\n"         // line 1
    "MyIntSet(c, 3);\r\n"       // line 2
    "StrCopy(s, \"IntSet\");";  // line 3

TEST(TextSearch, FindsByCaseWordDirectionAndWrap) {
  TextBuffer buffer;
  buffer.SetText(kText);
  struct Case {
    const char* what;
    TextPos from;
    SearchOptions options;
    bool found, wrapped;
    TextPos start;
  };
  // The braces give match case, whole word, downward and wrap, in that order, as the names here
  // show. A default SearchOptions searches down, wraps and ignores case.
  const SearchOptions plain{}, matchCase{true, false, true, true}, word{false, true, true, true},
      up{false, false, false, true}, noWrap{false, false, true, false}, upNoWrap{false, false, false, false};
  const Case cases[] = {
      {"intset", {0, 0}, plain, true, false, {0, 0}},
      {"intset", {0, 1}, plain, true, false, {1, 0}},  // a match must start at or after the caret
      {"intset", {0, 1}, matchCase, true, false, {1, 0}},
      {"IntSet", {0, 1}, matchCase, true, false, {2, 2}},
      {"IntSet", {2, 3}, word, true, false, {3, 12}},  // not inside MyIntSet; quotes are no word
      {"IntSet", {3, 13}, word, true, true, {0, 0}},   // round the end to the first line
      {"IntSet", {3, 13}, noWrap, false, false, {}},
      {"IntSet", {1, 3}, up, true, false, {0, 0}},  // a match ending after the caret does not count
      {"IntSet", {1, 6}, up, true, false, {1, 0}},
      {"IntSet", {0, 5}, up, true, true, {3, 12}},  // round the start to the last line
      {"IntSet", {0, 5}, upNoWrap, false, false, {}},
      {"IntSet", {9, 99}, up, true, false, {3, 12}},  // a position past the text is its end
      {"missing", {1, 0}, plain, false, false, {}},
      {"", {0, 0}, plain, false, false, {}},
      {"a\r\nb", {0, 0}, plain, false, false, {}},
  };
  for (const auto& c : cases) {
    const SearchMatch m = FindText(buffer, c.what, c.from, c.options);
    // Labels any failure with the search text and its start, because one loop runs every case.
    SCOPED_TRACE(std::string(c.what) + " from " + std::to_string(c.from.line) + ":" +
                 std::to_string(c.from.index));
    EXPECT_EQ(m.found, c.found);
    EXPECT_EQ(m.wrapped, c.wrapped);
    if (c.found) {
      EXPECT_EQ(m.start, c.start);
      // The end is the start plus the search length on the same line; this holds because no match
      // here spans lines.
      EXPECT_EQ(m.end, (TextPos{c.start.line, c.start.index + static_cast<int>(std::string(c.what).size())}));
    }
  }
}

// The same letters in upper and lower form, as single bytes outside ASCII, fold together just as
// ASCII letters do.
TEST(TextSearch, NationalLettersFoldWithoutMatchCase) {
  TextBuffer buffer;
  buffer.SetText("x \xE4rger \xC4RGER");
  // The first byte's case differs from the text at index 2, yet that word matches without match
  // case.
  EXPECT_EQ(FindText(buffer, "\xC4rger", {0, 0}, {}).start, (TextPos{0, 2}));
  const SearchOptions matchCase{true, false, true, true};
  // With match case the lower form at 2 is skipped, and only the all-upper word at 8 is found.
  EXPECT_EQ(FindText(buffer, "\xC4RGER", {0, 0}, matchCase).start, (TextPos{0, 8}));
}

// Each FindNextIn selects its match, and the next call starts from that selection, so repeated
// calls step through the matches.
TEST(TextSearch, FindNextGoesOnFromTheSelectionBothWays) {
  EditorModel model;
  model.SetText("ab ab ab");
  SearchOptions down;
  EXPECT_EQ(FindNextIn(model, "ab", down).start, (TextPos{0, 0}));
  EXPECT_EQ(model.SelectedText(), "ab");
  EXPECT_EQ(FindNextIn(model, "ab", down).start, (TextPos{0, 3}));
  EXPECT_EQ(FindNextIn(model, "ab", down).start, (TextPos{0, 6}));
  // After the last match at 6, the next search goes round to 0 and reports the wrap.
  const SearchMatch wrapped = FindNextIn(model, "ab", down);
  EXPECT_TRUE(wrapped.wrapped);
  EXPECT_EQ(model.SelectionStart(), (TextPos{0, 0}));
  SearchOptions up;
  up.down = false;
  // Going up from the selection at 0, the search goes round to the last match.
  EXPECT_EQ(FindNextIn(model, "ab", up).start, (TextPos{0, 6})) << "up from the first goes round";
  EXPECT_EQ(FindNextIn(model, "ab", up).start, (TextPos{0, 3}));

  // The caret moves to index 4 with nothing selected, so a failed search can be seen to change
  // nothing.
  model.SetCaret({0, 4}, false);
  EXPECT_FALSE(FindNextIn(model, "zz", down).found);
  EXPECT_EQ(model.Caret(), (TextPos{0, 4})) << "no match leaves the caret alone";
  EXPECT_FALSE(model.HasSelection());
}

TEST(TextSearch, ReplaceTakesTheSelectedMatchThenFindsTheNext) {
  EditorModel model;
  model.SetText("cat cat\r\ncat");
  SearchOptions options;
  // Nothing selected yet: the first Replace only finds.
  ReplaceNextIn(model, "cat", "a cat", options);
  // The model's text gains a closing CRLF that the text passed to SetText did not have; every
  // expected text below carries it.
  EXPECT_EQ(model.Text(), "cat cat\r\ncat\r\n");
  EXPECT_EQ(model.SelectionStart(), (TextPos{0, 0}));
  // The replacement holds the search text, and is never found again.
  ReplaceNextIn(model, "cat", "a cat", options);
  EXPECT_EQ(model.Text(), "a cat cat\r\ncat\r\n");
  EXPECT_EQ(model.SelectionStart(), (TextPos{0, 6}));
  options.down = false;
  // Going up, the cat selected at 6 becomes dog, and the search finds the cat at 2 inside the
  // earlier replacement.
  const SearchMatch back = ReplaceNextIn(model, "cat", "dog", options);
  EXPECT_EQ(model.Text(), "a cat dog\r\ncat\r\n");
  EXPECT_EQ(back.start, (TextPos{0, 2})) << "going up, the search starts before the replacement";
  // One undo takes back only the latest replacement.
  model.Undo();
  EXPECT_EQ(model.Text(), "a cat cat\r\ncat\r\n");
}

TEST(TextSearch, ReplaceAllIsOneUndoStepAndCounts) {
  struct Case {
    const char* what;
    const char* with;
    SearchOptions options;
    int count;
    const char* after;
  };
  const char* before = "Abc abc xabc\r\n  keep\r\nabcabc\r\n";
  // Counts: ignoring case, Abc, abc, xabc and both halves of abcabc give 5. Match case drops Abc,
  // giving 4. Whole words keep only Abc and abc, giving 2. A replacement that holds the search
  // text is not searched again.
  const Case cases[] = {
      {"abc", "Z", {}, 5, "Z Z xZ\r\n  keep\r\nZZ\r\n"},
      {"abc", "Z", {true, false, true, true}, 4, "Abc Z xZ\r\n  keep\r\nZZ\r\n"},
      {"abc", "Z", {false, true, true, true}, 2, "Z Z xabc\r\n  keep\r\nabcabc\r\n"},
      {"abc", "abcabc", {}, 5, "abcabc abcabc xabcabc\r\n  keep\r\nabcabcabcabc\r\n"},
      {"abc", "", {}, 5, "  x\r\n  keep\r\n\r\n"},
      {"abc", "1\r\n2", {true, true, true, true}, 1, "Abc 1\r\n2 xabc\r\n  keep\r\nabcabc\r\n"},
      {"none", "Z", {}, 0, before},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.what) + " -> " + c.with);
    EditorModel model;
    model.SetText(before);
    // The typed "!" stays in the text as a step of its own. The undo and redo before Replace All
    // check that the replacements form a separate step.
    model.TypeChar('!');
    model.Undo();  // an earlier step, which Replace All must not join
    model.Redo();
    const std::string start = model.Text();
    EXPECT_EQ(ReplaceAllIn(model, c.what, c.with, c.options), c.count);
    const std::string expected = std::string("!") + c.after;
    EXPECT_EQ(model.Text(), expected);
    // With no match, the only undo step left is the typed "!", so one undo gives back the text as
    // first set.
    if (c.count == 0) {
      EXPECT_TRUE(model.CanUndo());
      model.Undo();
      EXPECT_EQ(model.Text(), before) << "no match adds no undo step";
      continue;
    }
    model.Undo();
    EXPECT_EQ(model.Text(), start) << "one undo takes back every replacement";
    model.Redo();
    EXPECT_EQ(model.Text(), expected);
  }
}

TEST(TextSearch, InitialTextIsTheSelectionOrTheWordAtTheCaret) {
  EditorModel model;
  model.SetText("MsgBox(text_1, x);\r\nnext");
  // Index 9 lies inside text_1, and the whole word is returned, underscore and digit included.
  model.SetCaret({0, 9}, false);
  EXPECT_EQ(SearchTextAtCaret(model), "text_1");
  model.SetSelection({0, 0}, {0, 3});
  EXPECT_EQ(SearchTextAtCaret(model), "Msg");
  model.SetSelection({0, 2}, {1, 2});
  EXPECT_EQ(SearchTextAtCaret(model), "") << "a selection over lines is no search text";
  model.SetCaret({0, 6}, false);
  EXPECT_EQ(SearchTextAtCaret(model), "MsgBox") << "the word just before the caret";
}

TEST(GoToLine, AcceptsOnlyLinesOfTheText) {
  struct Case {
    const char* text;
    bool ok;
    int line;
  };
  const Case cases[] = {{"1", true, 1},   {" 12 ", true, 12}, {"12", true, 12},
                        {"13", false, 0}, {"0", false, 0},    {"", false, 0},
                        {"-1", false, 0}, {"1e1", false, 0},  {"99999999999", false, 0}};
  for (const auto& c : cases) {
    int line = 0;
    // With 12 lines, only 1 to 12 is accepted, with spaces around it allowed. Zero, signs,
    // exponents, 13 and numbers too large for an int are refused.
    EXPECT_EQ(ParseLineNumber(c.text, 12, line), c.ok) << '"' << c.text << '"';
    if (c.ok) {
      EXPECT_EQ(line, c.line);
    }
  }
  EXPECT_EQ(GoToLinePrompt(12), "&Line number (1 - 12):");
}

}  // namespace
