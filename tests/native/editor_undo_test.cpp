// Undo records of the code editor: they hold the changed characters only, and undoing then
// redoing any sequence of edits walks back and forth through exactly the texts it made.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "editor/EditorModel.h"
#include "tests/native/EditorFixture.h"

namespace {

using namespace editor_fixture;

// One random edit of the kinds a user makes, at a random place.
void RandomEdit(EditorModel& model, std::mt19937& random) {
  // The buffer is read anew on each call to pos, so positions fit the text as it is at that
  // moment.
  const TextBuffer& buffer = model.Buffer();
  auto pos = [&] {
    const int line = static_cast<int>(random() % static_cast<unsigned>(buffer.LineCount()));
    // Indexes go up to two past the line's end, so positions beyond the text are exercised too.
    return TextPos{line, static_cast<int>(random() % static_cast<unsigned>(buffer.LineLength(line) + 3))};
  };
  // Nine kinds of step; the default branch is case 8, Tab.
  switch (random() % 9) {
    case 0:
      model.SetCaret(pos(), false);
      break;
    case 1:
      model.SetSelection(pos(), pos());
      break;
    case 2:
      // The ten characters include brackets, braces, a quote and a slash, and % 10 can pick any of
      // them.
      model.TypeChar("ab (){}\"/ "[random() % 10]);
      break;
    case 3:
      model.NewLine();
      break;
    case 4:
      model.Backspace();
      break;
    case 5:
      model.DeleteForward();
      break;
    case 6:
      model.InsertText(random() % 2 ? "x\r\n  y  \r\nz" : "  ");
      break;
    case 7:
      model.DeleteLine();
      break;
    default:
      model.Tab();
      break;
  }
}

TEST(Undo, AnySequenceOfEditsUndoesAndRedoesExactly) {
  for (unsigned seed = 1; seed <= 20; ++seed) {
    std::mt19937 random(seed);
    EditorModel model;
    model.SetText("IntSet(a, 1);\r\n  if(1);\r\n  {\r\n  }   \r\nlast");
    std::vector<std::string> texts{model.Text()};
    for (int step = 0; step < 200; ++step) {
      RandomEdit(model, random);
      // Only a changed text is recorded, so caret and selection moves add no entry.
      if (model.Text() != texts.back()) texts.push_back(model.Text());
    }
    // Groups join several edits, so each undo lands on one of the texts seen, in order.
    size_t at = texts.size() - 1;
    // Since at only decreases, each undo must land on an earlier recorded text, in order. A text
    // not in the list runs at down to 0 and fails there.
    while (model.CanUndo()) {
      model.Undo();
      while (at > 0 && texts[at] != model.Text()) --at;
      ASSERT_EQ(model.Text(), texts[at]) << "seed " << seed;
    }
    EXPECT_EQ(model.Text(), texts.front()) << "seed " << seed;
    while (model.CanRedo()) model.Redo();
    // Redoing everything must give back the last text exactly.
    EXPECT_EQ(model.Text(), texts.back()) << "seed " << seed;
  }
}

TEST(Undo, RecordsHoldTheChangedCharactersNotTheLines) {
  EditorModel model;
  // Holding one whole 1 MB line per record would use far more memory than the limit below allows.
  model.SetText(std::string(1 << 20, 'x'));  // one line of 1 MB
  // Edits apart from each other, each a step of its own.
  for (int i = 0; i < 1000; ++i) {
    // Moving the caret between keystrokes keeps each typed y from joining the one before.
    model.SetCaret({0, i * 1000}, false);
    model.TypeChar('y');
  }
  EXPECT_EQ(model.History().UndoGroups(), 1000u);
  // The limit averages under 400 bytes a record, about a thousandth of the line.
  EXPECT_LT(model.History().MemoryUsed(), 1000u * 400) << "a few hundred bytes per edit at most";
  for (int i = 0; i < 1000; ++i) model.Undo();
  // After every undo only the x's remain, followed by the CRLF the model adds to its text.
  EXPECT_EQ(model.Text(), std::string(1 << 20, 'x') + "\r\n");
}

TEST(Undo, RunsOfTypingOverwritingAndDeletingMergeIntoOneRecord) {
  struct Case {
    const char* name;
    const char* before;
    void (*keys)(EditorModel&);
    const char* after;
  };
  // In the before and after texts, | marks where the caret stands. Each run must merge into one
  // undo record, and undo and redo must restore the caret as well.
  const Case cases[] = {
      {"typing", "ab|", [](EditorModel& m) { Type(m, "cdef"); }, "abcdef|"},
      {"backspaces", "abcdef|", [](EditorModel& m) { Type(m, "\b\b\b"); }, "abc|"},
      {"forward deletes", "a|bcdef",
       [](EditorModel& m) {
         for (int i = 0; i < 3; ++i) m.DeleteForward();
       },
       "a|ef"},
      {"overwriting", "a|bcdef",
       [](EditorModel& m) {
         m.SetOverwrite(true);
         Type(m, "XYZ");
       },
       "aXYZ|ef"},
  };
  for (const auto& c : cases) {
    EditorModel model;
    Load(model, c.before);
    c.keys(model);
    EXPECT_EQ(Show(model), c.after) << c.name;
    EXPECT_EQ(model.History().UndoGroups(), 1u) << c.name;
    model.Undo();
    EXPECT_EQ(Show(model), c.before) << c.name;
    model.Redo();
    EXPECT_EQ(Show(model), c.after) << c.name;
  }
}

// The saved point: undo and redo that come back to the saved text report it unmodified, and
// nothing else does. Each step is an action and whether the text is modified after it.
TEST(Undo, TheSavedPointIsFoundAgainByUndoAndRedoOnly) {
  struct Step {
    void (*action)(EditorModel&);
    bool modified;
  };
  struct Case {
    const char* name;
    std::vector<Step> steps;
  };
  const auto undo = [](EditorModel& m) { m.Undo(); };
  const auto redo = [](EditorModel& m) { m.Redo(); };
  const auto save = [](EditorModel& m) { m.MarkSaved(); };
  // The cases show that a return to the saved point is tracked by history position, not by
  // comparing texts. After undoing past the save, typing "ab" makes the saved text again, yet it
  // still counts as modified. After MarkUnsaved, even the loaded text counts as modified.
  const Case cases[] = {
      {"undo back to the loaded text, redo away from it",
       {{[](EditorModel& m) { Type(m, "xy"); }, true}, {undo, false}, {redo, true}, {undo, false}}},
      {"saved in the middle of typing: undo stops at the saved text",
       {{[](EditorModel& m) { Type(m, "ab"); }, true},
        {save, false},
        {[](EditorModel& m) { Type(m, "cd"); }, true},
        {undo, false},
        {undo, true},
        {redo, false}}},
      {"an edit after undoing past the saved point loses it for good",
       {{[](EditorModel& m) { Type(m, "ab"); }, true},
        {save, false},
        {undo, true},
        {[](EditorModel& m) { Type(m, "ab"); }, true},
        {undo, true},
        {redo, true}}},
      {"a drag after undoing past the saved point loses it too",
       {{[](EditorModel& m) { m.InsertText("one two"); }, true},
        {save, false},
        {undo, true},
        {[](EditorModel& m) {
           // Drags the first character to index 3, an edit made after an undo, so the redo branch
           // that led to the saved point is lost.
           m.SetSelection({0, 0}, {0, 1});
           m.MoveSelectionTo({0, 3}, false);
         },
         true},
        {undo, true}}},
      {"an edit that changes nothing keeps it",
       {{[](EditorModel& m) { m.DeleteSelection(); }, false}, {[](EditorModel& m) { Type(m, " "); }, false}}},
      {"a restored text is never the saved one",
       {{[](EditorModel& m) { m.MarkUnsaved(); }, true},
        {[](EditorModel& m) { Type(m, "x"); }, true},
        {undo, true},
        {save, false},
        {[](EditorModel& m) { Type(m, "y"); }, true},
        {undo, false}}},
  };
  for (const auto& c : cases) {
    EditorModel model;
    // Each case starts from "text", with the caret at its end and the text unmodified.
    Load(model, "text|");
    EXPECT_FALSE(model.Modified()) << c.name;
    for (size_t i = 0; i < c.steps.size(); ++i) {
      c.steps[i].action(model);
      EXPECT_EQ(model.Modified(), c.steps[i].modified) << c.name << ", step " << i + 1;
    }
  }
}

// Whatever the user does, a text reported unmodified is the saved one, and the change
// notification already sees the new answer.
TEST(Undo, UnmodifiedAlwaysMeansTheSavedText) {
  for (unsigned seed = 1; seed <= 20; ++seed) {
    std::mt19937 random(seed);
    EditorModel model;
    model.SetText("IntSet(a, 1);\r\n  if(1);\r\nlast");
    std::string saved = model.Text();
    // Both flags are reset every step, so a notice from an earlier step cannot satisfy the check
    // below.
    bool notified = false, seenAtNotice = false;
    model.onTextChange = [&] {
      notified = true;
      seenAtNotice = model.Modified();
    };
    int unmodifiedAgain = 0;
    for (int step = 0; step < 400; ++step) {
      notified = false;
      // Undo is twice as likely as redo or save, so the history often steps back past saved
      // points.
      switch (random() % 6) {
        case 0:
          model.MarkSaved();
          saved = model.Text();
          break;
        case 1:
        case 2:
          model.Undo();
          break;
        case 3:
          model.Redo();
          break;
        default:
          RandomEdit(model, random);
          break;
      }
      // Whenever Modified is false, the text must equal what was current at the last MarkSaved.
      if (!model.Modified()) {
        ASSERT_EQ(model.Text(), saved) << "seed " << seed << ", step " << step;
        ++unmodifiedAgain;
      }
      if (notified) {
        // The handler saw the same Modified value as after the step, so the flag is set before the
        // notice goes out.
        ASSERT_EQ(seenAtNotice, model.Modified()) << "seed " << seed << ", step " << step;
      }
    }
    // At least one return to unmodified per seed ensures the check above ran.
    EXPECT_GT(unmodifiedAgain, 0) << "seed " << seed;
  }
}

}  // namespace
