// The line and word commands of the code editor: block indent and unindent, Shift+Tab, line
// comments, deleting a word or the rest of a line, going to a line, and the undo of each.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor/EditorModel.h"
#include "tests/native/EditorFixture.h"

namespace {

using namespace editor_fixture;

// Indent puts two blanks in front of each line. Unindent takes away at most those two: three
// leading blanks drop to one, and a single blank or a tab goes whole.
TEST(BlockEdits, IndentAndUnindentMoveTheSelectedLines) {
  // For Shift+Tab the tab stops lie 8 columns apart. From column 8 the stop is 0, but only columns
  // 2 to 7 are blank, so the caret stops at 2. From column 12 the stop is 8, but the blanks begin
  // at 10.
  RunCases({
      {"indent the caret's line", "a|b\ncd", [](EditorModel& m) { m.IndentLines(); }, "  a|b\ncd"},
      {"indent a selection, skipping empty lines", "a[b\n\nc|d", [](EditorModel& m) { m.IndentLines(); },
       "  a[b\n\n  c|d"},
      {"a selection ending at a line start leaves that line, and one starting there keeps it", "[ab\n|cd",
       [](EditorModel& m) { m.IndentLines(); }, "[  ab\n|cd"},
      {"unindent takes at most the block indent", "[   a\n b\nc\n\tc|",
       [](EditorModel& m) { m.UnindentLines(); }, "[ a\nb\nc\nc|"},
      {"unindent keeps a caret inside the removed blanks at the start", " |  a",
       [](EditorModel& m) { m.UnindentLines(); }, "| a"},
      {"shift+tab over lines unindents", "  [a\n  b|", [](EditorModel& m) { m.ShiftTab(); }, "[a\nb|"},
      {"shift+tab goes back to the tab stop, taking blanks", "ab      |  c",
       [](EditorModel& m) { m.ShiftTab(); }, "ab|  c"},
      {"shift+tab stops at other characters", "abcdefghij  |x", [](EditorModel& m) { m.ShiftTab(); },
       "abcdefghij|x"},
      {"shift+tab past the end only moves", "ab~~~~~~~~~~|", [](EditorModel& m) { m.ShiftTab(); },
       "ab~~~~~~|"},
  });
}

// Tab over a selection of whole lines (Ctrl+A among them) must never replace them with
// blanks: it indents them, and Shift+Tab takes the indent back, the lines staying selected.
TEST(BlockEdits, TabOnWholeLinesIndentsThemAndKeepsThemSelected) {
  // Without a selection, Tab goes from column 2 to column 8. Replacing the part "bc" works the
  // same way: "a" plus seven blanks ends at column 8.
  auto tab = [](EditorModel& m) { m.Tab(); };
  // The line is still selected after the first Tab, so the second Tab indents it again, to four
  // blanks, instead of replacing it.
  auto twice = [](EditorModel& m) {
    m.Tab();
    m.Tab();
  };
  auto selectAllThenTab = [](EditorModel& m) {
    m.SelectAll();
    m.Tab();
  };
  // Tab indents both lines, to "  ab" and "    cd". Shift+Tab then takes back exactly those two
  // blanks, so the old indent of "  cd" survives.
  auto tabThenShiftTab = [](EditorModel& m) {
    m.Tab();
    m.ShiftTab();
  };
  RunCases({
      {"lines selected from a line start", "[ab\ncd\n|ef", tab, "[  ab\n  cd\n|ef"},
      {"part of two lines", "a[b\nc|d", tab, "  a[b\n  c|d"},
      {"ctrl+a", "ab\n\ncd|", selectAllThenTab, "[  ab\n\n  cd|"},
      {"one whole line, twice", "[abc|\nd", twice, "[    abc|\nd"},
      {"one whole line, backwards", "|abc[", tab, "|  abc["},
      {"shift+tab takes it back", "[ab\n  cd|", tabThenShiftTab, "[ab\n  cd|"},
      {"part of one line is replaced as typing does", "a[bc|d", tab, "a       |d"},
      {"no selection: to the tab stop", "ab|", tab, "ab~~~~~~|"},
  });
}

TEST(BlockEdits, LineCommentsToggle) {
  // "//" goes at column 0, in front of any indent. Uncommenting removes "//" after the leading
  // blanks and keeps those blanks, so "  //a" becomes "  a".
  RunCases({
      {"comment the caret's line", "  a|b", [](EditorModel& m) { m.ToggleLineComments(); }, "//  a|b"},
      {"comment selected lines, not blank ones", "[a\n\n  b|", [](EditorModel& m) { m.ToggleLineComments(); },
       "//[a\n\n//  b|"},
      {"uncomment when every line is commented", "[  //a\n//b|",
       [](EditorModel& m) { m.ToggleLineComments(); }, "[  a\nb|"},
      {"a mix is commented", "[//a\nb|", [](EditorModel& m) { m.ToggleLineComments(); }, "//[//a\n//b|"},
      {"only blank lines: nothing", "[\n|", [](EditorModel& m) { m.ToggleLineComments(); }, "[\n|"},
  });
}

// Each command runs through a member pointer on a fresh model with the same three-line selection.
// Undo must bring back both the text and the selection, and Redo must produce the same result
// again.
TEST(BlockEdits, EachBlockCommandIsOneUndoStepThatRestoresTheSelection) {
  struct Case {
    const char* name;
    void (EditorModel::*command)();
    const char* after;
  };
  const Case cases[] = {
      {"indent", &EditorModel::IndentLines, "[  ab\n    cd\n  e|f"},
      {"unindent", &EditorModel::UnindentLines, "[ab\ncd\ne|f"},
      {"comment", &EditorModel::ToggleLineComments, "//[ab\n//  cd\n//e|f"},
  };
  for (const auto& c : cases) {
    EditorModel model;
    Load(model, "[ab\n  cd\ne|f");
    // An empty Type call leaves no undo step of its own: after the command's single Undo, CanUndo
    // is already false.
    Type(model, "");
    (model.*c.command)();
    EXPECT_EQ(Show(model), c.after) << c.name;
    ASSERT_TRUE(model.Undo()) << c.name;
    EXPECT_EQ(Show(model), "[ab\n  cd\ne|f") << c.name;
    EXPECT_FALSE(model.CanUndo()) << c.name;
    ASSERT_TRUE(model.Redo()) << c.name;
    EXPECT_EQ(Show(model), c.after) << c.name;
  }
}

TEST(BlockEdits, DeletingWordsAndLineEnds) {
  // Ctrl+Delete first drops a selection without deleting it. In "a[b|c d" it then deletes from the
  // caret at column 2 to where Ctrl+Right lands, which keeps "b" and removes "c ".
  RunCases({
      {"ctrl+t takes the rest of the word and its blanks", "fo|o  bar",
       [](EditorModel& m) { m.DeleteWordRight(); }, "fo|bar"},
      {"ctrl+t on symbols", "a|+-  b", [](EditorModel& m) { m.DeleteWordRight(); }, "a|b"},
      {"ctrl+t on blanks", "a|   b", [](EditorModel& m) { m.DeleteWordRight(); }, "a|b"},
      {"ctrl+t at the end joins the next line", "ab|\ncd", [](EditorModel& m) { m.DeleteWordRight(); },
       "ab|cd"},
      {"ctrl+delete to where ctrl+right goes", "fo|o  bar", [](EditorModel& m) { m.DeleteToWordRight(); },
       "fo|bar"},
      {"ctrl+delete drops a selection first", "a[b|c d", [](EditorModel& m) { m.DeleteToWordRight(); },
       "ab|d"},
      {"ctrl+delete at the end joins the next line", "ab|\ncd", [](EditorModel& m) { m.DeleteToWordRight(); },
       "ab|cd"},
      {"ctrl+delete at the text's end only drops the selection", "[ab|",
       [](EditorModel& m) { m.DeleteToWordRight(); }, "ab|"},
      {"ctrl+shift+y to the line end", "ab|cd\nef", [](EditorModel& m) { m.DeleteToLineEnd(); }, "ab|\nef"},
      {"ctrl+shift+y at the end does nothing", "ab|\ncd", [](EditorModel& m) { m.DeleteToLineEnd(); },
       "ab|\ncd"},
      {"go to a line", "a|\nb\nc", [](EditorModel& m) { m.GoToLine(3); }, "a\nb\n|c"},
      {"go to a line beyond the end", "a|\nb", [](EditorModel& m) { m.GoToLine(99); }, "a\n|b"},
  });
}

// The replacements go from right to left, columns 8 to 11 first. That way columns 0 to 3 of the
// earlier range still point at the same "one" when its turn comes.
TEST(BlockEdits, UndoGroupJoinsReplacementsIntoOneStep) {
  EditorModel model;
  Load(model, "one two one|");
  model.BeginUndoGroup();
  model.ReplaceRange({0, 8}, {0, 11}, "1");
  model.ReplaceRange({0, 0}, {0, 3}, "1");
  model.EndUndoGroup();
  // Text() ends every line with CRLF, including the only line here.
  EXPECT_EQ(model.Text(), "1 two 1\r\n");
  ASSERT_TRUE(model.Undo());
  EXPECT_EQ(Show(model), "one two one|");
  EXPECT_FALSE(model.CanUndo());
  model.ReplaceRange({0, 4}, {0, 7}, "2");  // alone, a step of its own
  model.ReplaceRange({0, 0}, {0, 3}, "1");
  // Outside a group, each ReplaceRange is its own step. One Undo reverts only the second, so "1 2
  // one" goes back to "one 2 one".
  model.Undo();
  EXPECT_EQ(model.Text(), "one 2 one\r\n");
}

// A statement goes on a line of its own: in the middle of a line, a trailing comment of the
// statement would turn the rest of the line into a comment.
TEST(BlockEdits, AStatementIsInsertedOnALineOfItsOwn) {
  const char* statement = "PostMsg(\"C\", 0, 0, 0);  // note";
  auto insert = [=](EditorModel& m) { m.InsertLine(statement); };
  // The new line copies the caret line's indent, and a blank caret line is filled instead of
  // getting a line added. A selection is kept as text, and the line is added below the caret's
  // line.
  RunCases({
      {"caret in the middle of a line", "IntSet(a, |1); // keep\nnext", insert,
       "IntSet(a, 1); // keep\nPostMsg(\"C\", 0, 0, 0);  // note|\nnext"},
      {"below an indented line, as far indented", "{\n  Sleep(1);|\n}", insert,
       "{\n  Sleep(1);\n  PostMsg(\"C\", 0, 0, 0);  // note|\n}"},
      {"a blank caret line takes it", "a\n    |\nb", insert, "a\n    PostMsg(\"C\", 0, 0, 0);  // note|\nb"},
      {"an empty text", "|", insert, "PostMsg(\"C\", 0, 0, 0);  // note|"},
      {"a selection stays text; the caret's line counts", "a[b\nc|d", insert,
       "ab\ncd\nPostMsg(\"C\", 0, 0, 0);  // note|"},
      {"the caret past the end", "ab~~~|", insert, "ab\nPostMsg(\"C\", 0, 0, 0);  // note|"},
  });
  // Typing "2" and inserting the line are separate steps. One Undo removes only the inserted line
  // and puts the caret back after the typed "2".
  EditorModel model;
  Load(model, "IntSet(a, |1);");
  Type(model, "2");
  model.InsertLine("x;");
  model.Undo();
  EXPECT_EQ(Show(model), "IntSet(a, 2|1);") << "one undo step, apart from the typing";
}

// Bookmarks are numbered slots, each holding a line. BookmarkLine returns -1 for an empty slot.
TEST(Bookmarks, SetClearGoAndFollowTheText) {
  EditorModel model;
  Load(model, "zero\none\ntw|o\nthree\nfour");
  model.ToggleBookmark(1);
  EXPECT_EQ(model.BookmarkLine(1), 2);
  // Bookmark 9 also keeps this column 1, so GoToBookmark later lands on "f|our".
  model.SetCaret({4, 1}, false);
  model.ToggleBookmark(9);
  EXPECT_EQ(model.BookmarkLine(9), 4);

  // Lines typed, broken and deleted above move the marks with their text.
  model.SetCaret({0, 0}, false);
  // The lines become "", zero, one, two, three, four, so mark 1 (on "two") moves from 2 to 3 and
  // mark 9 from 4 to 5.
  model.NewLine();  // a line break at a line's start
  EXPECT_EQ(model.BookmarkLine(1), 3);
  model.SetCaret({1, 2}, false);
  // Splitting "zero" into "ze" and "ro" moves mark 1 to 4. DeleteLine then removes a line above
  // both marks, so each moves up by one.
  model.NewLine();  // a line break inside a line
  EXPECT_EQ(model.BookmarkLine(1), 4);
  model.DeleteLine();
  EXPECT_EQ(model.BookmarkLine(1), 3);
  EXPECT_EQ(model.BookmarkLine(9), 5);
  model.SetCaret({3, 0}, false);
  model.DeleteLine();  // the marked line itself: the mark stays at its place
  EXPECT_EQ(model.BookmarkLine(1), 3);
  EXPECT_EQ(model.Buffer().Line(3), "three");
  model.Undo();
  EXPECT_EQ(model.BookmarkLine(1), 4) << "undo of a deleted line brings its mark down again";

  ASSERT_TRUE(model.GoToBookmark(9));
  EXPECT_EQ(Show(model).substr(Show(model).size() - 5), "f|our");
  model.ToggleBookmark(9);  // on its own line: cleared
  EXPECT_EQ(model.BookmarkLine(9), -1);
  EXPECT_FALSE(model.GoToBookmark(9));
  // Slot 10 was never set, so there is nothing to go to.
  EXPECT_FALSE(model.GoToBookmark(10));

  // Bookmark 9 is set again so that SetText has two live marks to clear.
  model.ToggleBookmark(9);
  model.SetText("new text");
  EXPECT_EQ(model.BookmarkLine(1), -1) << "a new text clears them";
  EXPECT_EQ(model.BookmarkLine(9), -1);
}

}  // namespace

namespace {

TEST(Breakpoints, ToggleFollowTheTextMergeAndClearWithIt) {
  EditorModel model;
  Load(model, "zero\none\ntw|o\nthree\nfour");
  model.ToggleBreakpoint(2);
  model.ToggleBreakpoint(3);
  model.ToggleBreakpoint(9);  // no such line
  // Breakpoints come back sorted, and a line past the text's five lines is not taken.
  EXPECT_EQ(model.Breakpoints(), (std::vector<int>{2, 3}));
  model.SetCaret({0, 0}, false);
  model.NewLine();
  // The line break at the top shifts both breakpoints down by one, so they follow "two" and
  // "three".
  EXPECT_EQ(model.Breakpoints(), (std::vector<int>{3, 4}));
  model.SetCaret({3, 0}, false);
  model.DeleteLine();  // the marked line goes: its mark meets the next one
  EXPECT_EQ(model.Breakpoints(), (std::vector<int>{3}));
  // Toggling a line that already has a breakpoint removes it.
  model.ToggleBreakpoint(3);
  EXPECT_TRUE(model.Breakpoints().empty());
  // SetBreakpoints sorts the list, drops the repeated 4 and drops -1 and 50, which lie outside the
  // five lines, leaving {1, 4}.
  model.SetBreakpoints({4, 1, 4, -1, 50});
  EXPECT_EQ(model.Breakpoints(), (std::vector<int>{1, 4}));
  model.SetText("new text");
  EXPECT_TRUE(model.Breakpoints().empty());
}

// The 'x' typed before read-only mode is the only undoable edit. Every edit after
// SetReadOnly(true) leaves "abxc" on its single line, and Undo refuses until read-only is turned
// off.
TEST(Breakpoints, AReadOnlyTextTakesNoEditsUndoOrRedo) {
  EditorModel model;
  Load(model, "ab|c");
  model.TypeChar('x');
  model.SetReadOnly(true);
  model.TypeChar('y');
  model.NewLine();
  model.Backspace();
  model.IndentLines();
  model.InsertText("zz");
  EXPECT_FALSE(model.Undo());
  EXPECT_EQ(model.Buffer().LineCount(), 1);
  EXPECT_EQ(model.Buffer().Line(0), "abxc");
  model.SetReadOnly(false);
  EXPECT_TRUE(model.Undo());
  EXPECT_EQ(model.Buffer().Line(0), "abc");
}

}  // namespace
