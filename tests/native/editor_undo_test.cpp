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
  const TextBuffer& buffer = model.Buffer();
  auto pos = [&] {
    const int line = static_cast<int>(random() % static_cast<unsigned>(buffer.LineCount()));
    return TextPos{line, static_cast<int>(random() % static_cast<unsigned>(buffer.LineLength(line) + 3))};
  };
  switch (random() % 9) {
    case 0:
      model.SetCaret(pos(), false);
      break;
    case 1:
      model.SetSelection(pos(), pos());
      break;
    case 2:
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
      if (model.Text() != texts.back()) texts.push_back(model.Text());
    }
    // Groups join several edits, so each undo lands on one of the texts seen, in order.
    size_t at = texts.size() - 1;
    while (model.CanUndo()) {
      model.Undo();
      while (at > 0 && texts[at] != model.Text()) --at;
      ASSERT_EQ(model.Text(), texts[at]) << "seed " << seed;
    }
    EXPECT_EQ(model.Text(), texts.front()) << "seed " << seed;
    while (model.CanRedo()) model.Redo();
    EXPECT_EQ(model.Text(), texts.back()) << "seed " << seed;
  }
}

TEST(Undo, RecordsHoldTheChangedCharactersNotTheLines) {
  EditorModel model;
  model.SetText(std::string(1 << 20, 'x'));  // one line of 1 MB
  // Edits apart from each other, each a step of its own.
  for (int i = 0; i < 1000; ++i) {
    model.SetCaret({0, i * 1000}, false);
    model.TypeChar('y');
  }
  EXPECT_EQ(model.History().UndoGroups(), 1000u);
  EXPECT_LT(model.History().MemoryUsed(), 1000u * 400) << "a few hundred bytes per edit at most";
  for (int i = 0; i < 1000; ++i) model.Undo();
  EXPECT_EQ(model.Text(), std::string(1 << 20, 'x') + "\r\n");
}

TEST(Undo, RunsOfTypingOverwritingAndDeletingMergeIntoOneRecord) {
  struct Case {
    const char* name;
    const char* before;
    void (*keys)(EditorModel&);
    const char* after;
  };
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

}  // namespace
