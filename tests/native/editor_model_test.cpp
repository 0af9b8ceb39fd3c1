// The code editor's model: buffer edits, caret moves, tabs and indentation, trimming,
// drag and drop, and grouped undo. States are written as text with "|" at the caret,
// "[" at the anchor of a selection, "\n" between lines and "~" for each column the caret
// stands past a line's end.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>
#include <string>

#include "editor/EditorModel.h"
#include "tests/native/EditorFixture.h"

namespace {

using namespace editor_fixture;

// SetText takes "\r\n", a lone "\r" and a lone "\n" each as one line break.
TEST(TextBuffer, SplitsAtEveryKindOfLineBreakAndCountsItsText) {
  TextBuffer buffer;
  buffer.SetText("a\r\nbb\rc\n\nd");
  ASSERT_EQ(buffer.LineCount(), 5);
  EXPECT_EQ(buffer.Line(1), "bb");
  EXPECT_EQ(buffer.Line(3), "");
  // Text writes every line back ending in "\r\n", so the five lines come to 15 characters.
  EXPECT_EQ(buffer.Text(), "a\r\nbb\r\nc\r\n\r\nd\r\n");
  // TextLength has to match the size of Text, and TextLineCount counts the lines as written.
  EXPECT_EQ(buffer.TextLength(), buffer.Text().size());
  EXPECT_EQ(buffer.TextLineCount(), 5);

  buffer.SetText("x\r\n");  // a final line break starts no further line
  EXPECT_EQ(buffer.LineCount(), 1);
  EXPECT_EQ(buffer.Text(), "x\r\n");

  buffer.SetText("");
  EXPECT_EQ(buffer.Text(), "");
  EXPECT_EQ(buffer.TextLength(), 0u);
  // An empty text writes nothing, and its line count as written is 0.
  EXPECT_EQ(buffer.TextLineCount(), 0);

  buffer.SetText(std::string("a\0b", 3));  // a NUL is an ordinary character
  // LineLength counts the NUL, which gives 3.
  EXPECT_EQ(buffer.LineLength(0), 3);

  buffer.SetText("one\ntwo\nthree");
  buffer.ReplaceLines(1, 2, {"2a", "2b", "2c"});
  EXPECT_EQ(buffer.Text(), "one\r\n2a\r\n2b\r\n2c\r\n");
  EXPECT_EQ(buffer.TextLength(), buffer.Text().size());
  buffer.ReplaceLines(0, 4, {});  // never fewer than one line
  EXPECT_EQ(buffer.LineCount(), 1);
  // The one line left is empty and writes nothing.
  EXPECT_EQ(buffer.TextLength(), 0u);
}

TEST(EditorModel, TypingDeletingAndJoiningLines) {
  // Each case gives a name, a start state, an action and the state expected after it; positions
  // past a line's end are real, so typing there pads with spaces ("ab~~|" plus "c" gives "ab  c"),
  // delete there pads the join, and backspace only steps back a column; deleting "bar" from "foo
  // bar|" trims the blank before it and leaves the caret one column past "foo".
  RunCases({
      {"type in the middle", "ab|cd", [](EditorModel& m) { Type(m, "XY"); }, "abXY|cd"},
      {"type past the end pads", "ab~~|", [](EditorModel& m) { Type(m, "c"); }, "ab  c|"},
      {"type replaces selection", "a[bc|d", [](EditorModel& m) { Type(m, "X"); }, "aX|d"},
      {"overwrite", "a|bc",
       [](EditorModel& m) {
         // Overwrite mode replaces the characters under the caret and appends once the line runs
         // out.
         m.SetOverwrite(true);
         Type(m, "XYZ");
       },
       "aXYZ|"},
      {"backspace joins lines", "ab\n|cd", [](EditorModel& m) { m.Backspace(); }, "ab|cd"},
      {"backspace at start does nothing", "|ab", [](EditorModel& m) { m.Backspace(); }, "|ab"},
      {"backspace past the end moves", "ab~~|", [](EditorModel& m) { m.Backspace(); }, "ab~|"},
      {"delete joins next line", "ab|\ncd", [](EditorModel& m) { m.DeleteForward(); }, "ab|cd"},
      {"delete past the end pads the join", "ab~|\ncd", [](EditorModel& m) { m.DeleteForward(); }, "ab |cd"},
      {"delete at the very end", "ab|", [](EditorModel& m) { m.DeleteForward(); }, "ab|"},
      {"delete a multi-line selection", "a[b\ncd\ne|f", [](EditorModel& m) { m.DeleteForward(); }, "a|f"},
      {"delete word left", "foo bar|", [](EditorModel& m) { m.DeleteWordLeft(); }, "foo~|"},
      {"delete line", "a\nb|b\nc", [](EditorModel& m) { m.DeleteLine(); }, "a\nc|"},
      {"delete last line", "a\nb|b", [](EditorModel& m) { m.DeleteLine(); }, "a|"},
      {"insert multi-line text", "a[x|b", [](EditorModel& m) { m.InsertText("1\r\n2\n3"); }, "a1\n2\n3|b"},
  });
}

TEST(EditorModel, TrailingBlanksOfEditedLinesAreTrimmed) {
  // An edited line loses its trailing blanks, while the caret keeps its column past the end; a
  // blank only stays once a character follows it.
  RunCases({
      {"a typed blank at the end is only a caret move", "ab|", [](EditorModel& m) { Type(m, "  "); },
       "ab~~|"},
      {"and the next character keeps it", "ab|", [](EditorModel& m) { Type(m, " c"); }, "ab c|"},
      {"the line left by a line break", "ab  |cd", [](EditorModel& m) { m.NewLine(); }, "ab\n|cd"},
      {"pasted lines", "|", [](EditorModel& m) { m.InsertText("x  \r\ny\t"); }, "x\ny~|"},
  });
  EditorModel model;
  Load(model, "ab|");
  Type(model, "  ");
  // Two typed blanks at the end change no text, so there is nothing to undo.
  EXPECT_FALSE(model.CanUndo()) << "nothing changed";
  model.SetText("kept   \r\n");  // loaded text stays as it was
  EXPECT_EQ(model.Text(), "kept   \r\n");
}

TEST(EditorModel, AutoIndentAndTabs) {
  // Tab stops fall every 8 columns, so from column 2 a tab fills 6 spaces. A smart tab goes to the
  // next word start on the nearest longer line above: from column 2 under "alpha beta gamma" that
  // is column 6, "beta"; with no word start ahead, it falls back to the next stop, 8; "c" is too
  // short and is skipped for "a   b", whose "b" is at column 4. A smart backspace in the
  // indentation drops to the indent of the line above that is less indented: 8 to 4, then 4 to 0.
  RunCases({
      {"enter keeps the indentation", "  ab|", [](EditorModel& m) { m.NewLine(); }, "  ab\n~~|"},
      {"enter inside the indentation", " | ab", [](EditorModel& m) { m.NewLine(); }, "\n | ab"},
      {"enter on an indented empty line", "~~~~|", [](EditorModel& m) { m.NewLine(); }, "\n~~~~|"},
      {"tab to the next stop with spaces", "ab|", [](EditorModel& m) { Type(m, "\tc"); }, "ab      c|"},
      {"smart tab to the next word above", "if (x) call;\n|", [](EditorModel& m) { Type(m, "\tX"); },
       "if (x) call;\n   X|"},
      {"smart tab from inside a word above", "alpha beta gamma\nxy|", [](EditorModel& m) { Type(m, "\t!"); },
       "alpha beta gamma\nxy    !|"},
      {"smart tab past the words above", "ab\nabcd|", [](EditorModel& m) { Type(m, "\t!"); },
       "ab\nabcd    !|"},
      {"smart tab skips short lines", "a   b\n\nc\nx|", [](EditorModel& m) { Type(m, "\t!"); },
       "a   b\n\nc\nx   !|"},
      {"tab replaces a selection", "a[bc|d", [](EditorModel& m) { m.Tab(); }, "a       |d"},
      {"smart backspace unindents to the level above", "a\n    b\n        |c",
       [](EditorModel& m) { m.Backspace(); }, "a\n    b\n    |c"},
      {"and then to the outer level", "a\n    b\n    |c", [](EditorModel& m) { m.Backspace(); },
       "a\n    b\n|c"},
      {"smart backspace on a trimmed empty line", "  x\n~~~~~~|", [](EditorModel& m) { m.Backspace(); },
       "  x\n~~|"},
      {"ordinary backspace after text", "    ab|", [](EditorModel& m) { m.Backspace(); }, "    a|"},
      {"up over a tab keeps the screen column", "\tab\nabcdefghi|j",
       [](EditorModel& m) { m.MoveCaret(CaretMove::Up, false); }, "\ta|b\nabcdefghij"},
  });
  EditorModel model;
  model.SetText("\tx\r\n");
  // A tab at column 0 ends at column 8, so index 1 is column 8.
  EXPECT_EQ(model.ColumnOf({0, 1}), 8);
  EXPECT_EQ(model.PosAtColumn(0, 3).index, 0);  // nearer the tab's start
  // Column 5 is nearer the tab's end, so it maps to index 1.
  EXPECT_EQ(model.PosAtColumn(0, 5).index, 1);
  // "\tx" ends at column 9, so column 12 is 3 beyond index 2, which gives 5.
  EXPECT_EQ(model.PosAtColumn(0, 12).index, 5);  // past the end
}

TEST(EditorModel, CaretMovesAndSelection) {
  using M = CaretMove;
  // move turns a caret move, whether the selection is extended and a repeat count into a case's
  // action.
  auto move = [](M m, bool extend = false, int count = 1) {
    return [=](EditorModel& model) { model.MoveCaret(m, extend, count); };
  };
  // Down onto "x" from column 4 keeps column 4, three columns past the end; word right stops at
  // punctuation as well as at word starts; SelectWordAt at a line's end takes the word before it.
  RunCases({
      {"left wraps to the line above", "ab\n|c", move(M::Left), "ab|\nc"},
      {"right runs past the end", "ab|\nc", move(M::Right), "ab~|\nc"},
      {"left collapses a selection to its start", "a[bc|d", move(M::Left), "a|bcd"},
      {"right collapses a selection to its end", "a|bc[d", move(M::Right), "abc|d"},
      {"shift right extends", "a|bc", move(M::Right, true), "a[b|c"},
      {"word right", "|foo  bar(1)", move(M::WordRight), "foo  |bar(1)"},
      {"word right over punctuation", "foo  bar|(1)", move(M::WordRight), "foo  bar(|1)"},
      {"word right at the end goes down", "ab|\ncd", move(M::WordRight), "ab\n|cd"},
      {"word left", "foo  bar|", move(M::WordLeft), "foo  |bar"},
      {"word left at the start goes up", "ab\n|cd", move(M::WordLeft), "ab|\ncd"},
      {"down keeps the column", "abcd|\nx\nabcdef", move(M::Down, false, 2), "abcd\nx\nabcd|ef"},
      {"down onto a short line stays in its column", "abcd|\nx", move(M::Down), "abcd\nx~~~|"},
      {"page down stops at the last line", "a|b\nc\nd", move(M::Down, false, 10), "ab\nc\nd|"},
      {"home and end", "  ab|c", move(M::LineStart), "|  abc"},
      {"end", "|abc", move(M::LineEnd), "abc|"},
      {"document start with shift", "a\nb|c", move(M::DocStart, true), "|a\nb[c"},
      {"document end", "|a\nbc", move(M::DocEnd), "a\nbc|"},
      {"select all", "a|\nbc", [](EditorModel& m) { m.SelectAll(); }, "[a\nbc|"},
      {"double click selects a word", "ab foo_1+x",
       [](EditorModel& m) {
         m.SelectWordAt({0, 5});
       },
       "ab [foo_1|+x"},
      {"at the end of a line the word before", "ab foo",
       [](EditorModel& m) {
         m.SelectWordAt({0, 6});
       },
       "ab [foo|"},
  });
  EditorModel model;
  Load(model, "ab[c\nde|f");
  // The selected line break is counted as "\r\n": "c", "\r\n" and "de" make 5.
  EXPECT_EQ(model.SelectedText(), "c\r\nde");
  EXPECT_EQ(model.SelectedLength(), 5u);
  model.SetSelection({0, 1}, {0, 9});  // selections may reach past the end
  // Columns 3 to 9 lie past the end of "abc" and add nothing, so the text is "bc".
  EXPECT_EQ(model.SelectedText(), "bc");
  EXPECT_EQ(model.SelectedLength(), 2u);
  model.SetSelection({1, 9}, {0, 3});  // backwards, from past the end of the last line
  // Length and text must agree whichever way a selection runs.
  EXPECT_EQ(model.SelectedLength(), model.SelectedText().size());
}

// A click puts the caret between characters, never in the empty space past a line's end,
// so that typing there does not pad the line with blanks.
TEST(EditorModel, AClickPastTheEndOfALinePutsTheCaretAtItsEnd) {
  // PointedPos turns a screen line and column into a position; SetCaret with false moves the caret
  // without selecting.
  auto clickAndType = [](int line, int column) {
    return [=](EditorModel& model) {
      model.SetCaret(model.PointedPos(line, column), false);
      model.TypeChar('X');
    };
  };
  // Column 3 is in the first half of the tab, so the caret goes before it; column 12 is past
  // "\tx", which ends at column 9, so the caret goes to the end.
  RunCases({
      {"far past the end", "|abc\nlonger line", clickAndType(0, 25), "abcX|\nlonger line"},
      {"on an empty line", "|\n\nabc", clickAndType(1, 7), "\nX|\nabc"},
      {"inside the text", "|abcdef", clickAndType(0, 2), "abX|cdef"},
      {"in a tab: its nearer edge", "|\tx", clickAndType(0, 3), "X|\tx"},
      {"past a tab", "|\tx", clickAndType(0, 12), "\txX|"},
  });
  EditorModel model;
  Load(model, "ab|");
  // Both ends pass through PointedPos, so column 40 comes back as the end of "ab", index 2.
  model.SetSelection(model.PointedPos(0, 0), model.PointedPos(0, 40));
  EXPECT_EQ(Show(model), "[ab|") << "a drag past the end selects to the end";
}

TEST(EditorModel, DragAndDropMovesOrCopiesTheSelection) {
  // The drop point is given in positions of the text before the move: index 4 of "abcdef" is after
  // "cd", which gives "cd[ab|ef". The moved text stays selected at its new place. Dropping at
  // column 3 of "c", two columns past its end, pads the line with two spaces.
  RunCases({
      {"move forward on one line", "[ab|cdef",
       [](EditorModel& m) {
         m.MoveSelectionTo({0, 4}, false);
       },
       "cd[ab|ef"},
      {"move backward", "abc[de|f",
       [](EditorModel& m) {
         m.MoveSelectionTo({0, 1}, false);
       },
       "a[de|bcf"},
      {"move to a later line", "x[ab|y\n12\n3",
       [](EditorModel& m) {
         m.MoveSelectionTo({2, 1}, false);
       },
       "xy\n12\n3[ab|"},
      {"move lines onto the same line after", "[a\nb|c",
       [](EditorModel& m) {
         m.MoveSelectionTo({1, 2}, false);
       },
       "c[a\nb|"},
      {"copy keeps the original", "[ab|c",
       [](EditorModel& m) {
         m.MoveSelectionTo({0, 3}, true);
       },
       "abc[ab|"},
      {"drop inside itself does nothing", "a[bcd|e",
       [](EditorModel& m) {
         m.MoveSelectionTo({0, 2}, false);
       },
       "a[bcd|e"},
      {"drop past a line's end pads", "[ab|\nc",
       [](EditorModel& m) {
         m.MoveSelectionTo({1, 3}, false);
       },
       "\nc  [ab|"},
  });
  EditorModel model;
  Load(model, "[ab|cdef");
  // MoveSelectionTo returns true when it changed the text.
  ASSERT_TRUE(model.MoveSelectionTo({0, 4}, false));
  ASSERT_TRUE(model.Undo());  // one step takes back the whole move
  EXPECT_EQ(Show(model), "[ab|cdef");
  ASSERT_TRUE(model.Redo());
  // Redo brings back the moved text, with "\r\n" after the last line.
  EXPECT_EQ(model.Text(), "cdabef\r\n");
}

TEST(EditorModel, UndoGroupsRunsOfTheSameKind) {
  EditorModel model;
  Load(model, "|");
  Type(model, "abc");
  model.NewLine();
  Type(model, "de");
  model.Backspace();
  model.Backspace();
  model.MoveCaret(CaretMove::Up, false);  // a caret move closes the group
  Type(model, "X");
  EXPECT_EQ(Show(model), "X|abc\n");
  EXPECT_EQ(model.History().UndoGroups(), 5u);  // abc, line break, de, backspaces, X

  // Each undo takes back one group, newest first, and puts the caret back where it stood before
  // that group.
  const char* const steps[] = {"|abc\n", "abc\nde|", "abc\n|", "abc|", "|"};
  for (const char* expected : steps) {
    ASSERT_TRUE(model.Undo());
    EXPECT_EQ(Show(model), expected);
  }
  EXPECT_FALSE(model.Undo());
  // Redoing all five groups brings back the state from before the undos.
  for (int i = 0; i < 5; ++i) ASSERT_TRUE(model.Redo());
  EXPECT_EQ(Show(model), "X|abc\n");
  EXPECT_FALSE(model.Redo());

  // A new edit after undo drops what could have been redone.
  model.Undo();
  Type(model, "Y");
  EXPECT_FALSE(model.CanRedo());

  // Inserted names and pastes are steps of their own, and undo restores the selection.
  Load(model, "a[bc|d");
  // Each InsertText is an undo step of its own, even when two follow each other.
  model.InsertText("Name");
  model.InsertText("More");
  model.Undo();
  EXPECT_EQ(Show(model), "aName|d");
  model.Undo();
  EXPECT_EQ(Show(model), "a[bc|d");
}

TEST(EditorModel, UndoWithoutGroupingTakesBackOneEditAtATime) {
  EditorOptions options;
  // With groupUndo off, each typed character is its own step, so one undo takes back only "b".
  options.groupUndo = false;
  EditorModel model(options);
  Load(model, "|");
  Type(model, "ab");
  model.Undo();
  EXPECT_EQ(Show(model), "a|");
}

TEST(EditorModel, NotifiesTextAndCaretChanges) {
  EditorModel model;
  int textChanges = 0, caretChanges = 0;
  // Each callback counts its notifications.
  model.onTextChange = [&] { ++textChanges; };
  model.onCaretChange = [&] { ++caretChanges; };
  Load(model, "ab|");
  EXPECT_EQ(textChanges, 0) << "loading is no change of the text";
  caretChanges = 0;
  Type(model, "c ");
  // "c" changes the text, and the trailing blank only moves the caret: one text change and two
  // caret changes.
  EXPECT_EQ(textChanges, 1) << "the trailing blank changed nothing";
  EXPECT_EQ(caretChanges, 2);
  model.MoveCaret(CaretMove::Left, false);
  EXPECT_EQ(caretChanges, 3);
  // An undo counts as a text change.
  model.Undo();
  EXPECT_EQ(textChanges, 2);
}

TEST(EditorModel, ColumnsOfLongLinesWithTabsStayExactAcrossEdits) {
  EditorModel model;
  std::string line;
  // Every seventh character is a tab, so a position's column depends on every tab before it.
  for (int i = 0; i < 40000; ++i) line += i % 7 == 0 ? '\t' : 'a';
  model.SetText(line);
  auto naiveColumn = [&](int index) {
    const std::string& text = model.Buffer().Line(0);
    int column = 0;
    for (int i = 0; i < index; ++i)
      column = text[static_cast<size_t>(i)] == '\t' ? (column / 8 + 1) * 8 : column + 1;
    return column;
  };
  // A fixed seed makes a failure repeat.
  std::mt19937 random(5);
  for (int step = 0; step < 60; ++step) {
    const int length = model.Buffer().LineLength(0);
    const int at = static_cast<int>(random() % static_cast<unsigned>(length));
    // Up to two characters are replaced by a tab or "bc", which shifts every column after at.
    model.ReplaceRange({0, at}, {0, at + static_cast<int>(random() % 3)}, random() % 2 ? "\t" : "bc");
    for (int probe = 0; probe < 5; ++probe) {
      const int index = static_cast<int>(random() % static_cast<unsigned>(model.Buffer().LineLength(0)));
      const int column = naiveColumn(index);
      ASSERT_EQ(model.ColumnOf({0, index}), column) << "step " << step;
      // Column and index are checked both ways, so PosAtColumn must return exactly the index whose
      // column was asked for.
      ASSERT_EQ(model.PosAtColumn(0, column).index, index) << "step " << step;
    }
  }
}

}  // namespace
