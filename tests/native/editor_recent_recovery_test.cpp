// The File menu's recent files (order, limit, duplicates, a file that has gone, the INI
// round trip) and the recovery file (its name, its contents, the text copied in slices
// while the user goes on editing).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "editor/EditorModel.h"
#include "editor/RecentFiles.h"
#include "editor/Recovery.h"
#include "tests/native/MemorySettings.h"

namespace {

using Names = std::vector<std::string>;

// At most eight names are kept, so adding a ninth drops the oldest, 1.kvs.
TEST(RecentFiles, MostRecentFirstWithoutDuplicatesUpToEight) {
  RecentFiles recent;
  for (int i = 1; i <= 9; ++i) recent.Add("C:\\s\\" + std::to_string(i) + ".kvs");
  ASSERT_EQ(recent.Names().size(), 8u);
  EXPECT_EQ(recent.Names().front(), "C:\\s\\9.kvs");
  EXPECT_EQ(recent.Names().back(), "C:\\s\\2.kvs") << "the oldest went";
  recent.Add("c:\\S\\5.KVS");  // the same file in other letters moves up, in its new spelling
  EXPECT_EQ(recent.Names().size(), 8u);
  EXPECT_EQ(recent.Names()[0], "c:\\S\\5.KVS");
  EXPECT_EQ(recent.Names()[1], "C:\\s\\9.kvs");
  // Names are compared without case, so the old entry for 5.kvs is replaced rather than added, and
  // the list stays at 8.
  EXPECT_EQ(std::count(recent.Names().begin(), recent.Names().end(), "C:\\s\\5.kvs"), 0);
  // An empty name is not added.
  recent.Add("");
  EXPECT_EQ(recent.Names()[0], "c:\\S\\5.KVS") << "no empty entry";
}

TEST(RecentFiles, ChoosingAFileThatWentRemovesIt) {
  RecentFiles recent;
  recent.Add("C:\\gone.kvs");
  recent.Add("C:\\here.kvs");
  // exists tells Choose whether a file is still there before it returns the name.
  auto exists = [](const std::string& name) { return name == "C:\\here.kvs"; };
  EXPECT_EQ(recent.Choose(0, exists), "C:\\here.kvs");
  // Choosing a file that is gone returns "" and removes it, leaving one name.
  EXPECT_EQ(recent.Choose(1, exists), "");
  EXPECT_EQ(recent.Names(), Names{"C:\\here.kvs"});
  EXPECT_EQ(recent.Choose(5, exists), "") << "an index past the list";
}

TEST(RecentFiles, RoundTripThroughTheSettingsFile) {
  MemorySettings store;
  store.values = {{"Recent Files/File1", "C:\\a.kvs"},
                  {"Recent Files/File2", ""},
                  {"Recent Files/File3", "C:\\A.KVS"},
                  {"Recent Files/File4", "C:\\b & c.kvs"},
                  {"Recent Files/File9", "C:\\ignored.kvs"}};
  RecentFiles recent;
  // Load skips empty values and names already read in other letters; File9 is not read.
  recent.Load(store);
  EXPECT_EQ(recent.Names(), (Names{"C:\\a.kvs", "C:\\b & c.kvs"}));
  // Save writes the list from File1 on with no gaps and removes the keys past its length.
  recent.Save(store);
  EXPECT_EQ(store.values["Recent Files/File1"], "C:\\a.kvs");
  EXPECT_EQ(store.values["Recent Files/File2"], "C:\\b & c.kvs");
  EXPECT_EQ(store.values.count("Recent Files/File3"), 0u) << "a stale key goes";
  EXPECT_EQ(store.values.count("Recent Files/File4"), 0u);
  // Captions number from 1 with an "&" prefix, and an "&" in the name is doubled.
  EXPECT_EQ(RecentFileCaption(1, "C:\\b & c.kvs"), "&2 C:\\b && c.kvs");
}

TEST(Recovery, FileNamesCarryTheProcessId) {
  // A name is a fixed prefix, the process id in decimal and a fixed suffix.
  EXPECT_EQ(RecoveryFileName(1234), "Kelvar.1234.recovery");
  struct Case {
    const char* name;
    bool ok;
    uint32_t id;
  };
  // Only decimal digits that fit in 32 bits are accepted: 4294967295 passes, while one more, an
  // empty id, a letter, an extra suffix or another prefix fails.
  const Case cases[] = {
      {"Kelvar.1234.recovery", true, 1234},     {"Kelvar.4294967295.recovery", true, 4294967295u},
      {"Kelvar.4294967296.recovery", false, 0}, {"Kelvar..recovery", false, 0},
      {"Kelvar.12a.recovery", false, 0},        {"Kelvar.12.recovery.tmp", false, 0},
      {"Other.12.recovery", false, 0},
  };
  for (const auto& c : cases) {
    uint32_t id = 0;
    EXPECT_EQ(ParseRecoveryFileName(c.name, id), c.ok) << c.name;
    if (c.ok) {
      EXPECT_EQ(id, c.id) << c.name;
    }
  }
}

TEST(Recovery, ContentsRoundTrip) {
  // The texts include an empty one, one that looks like the header, and one holding a NUL, and
  // each must come back unchanged.
  const std::string texts[] = {"", "one line\r\n", "Kelvar recovery file 1\r\nx\r\n\r\n",
                               std::string("a\0b\r\n", 5)};
  for (const auto& text : texts) {
    std::string name, back;
    ASSERT_TRUE(DecodeRecovery(EncodeRecovery("C:\\scripts\\my script.kvs", text), name, back));
    EXPECT_EQ(name, "C:\\scripts\\my script.kvs");
    EXPECT_EQ(back, text);
  }
  std::string name = "kept", text = "kept";
  for (const char* bad :
       {"", "Kelvar recovery file 1", "Kelvar recovery file 1\r\n\r\ntext", "Other\r\nname\r\n"})
    EXPECT_FALSE(DecodeRecovery(bad, name, text)) << bad;
  // A failed decode leaves its outputs as they were.
  EXPECT_EQ(name, "kept");
}

std::string Lines(int count) {
  std::string text;
  for (int i = 0; i < count; ++i) text += "line " + std::to_string(i) + "\r\n";
  return text;
}

TEST(Recovery, ASlicedCopyEqualsTheTextWhateverIsEditedMeanwhile) {
  // Edits before, at and after the line the copy has reached, between small slices.
  struct Case {
    const char* what;
    int steps;  // slices copied before the edit
    TextPos at;
    const char* typed;
  };
  const Case cases[] = {
      {"in copied lines", 5, {1, 0}, "xy"},         {"at the copy's front", 3, {3, 0}, "\r\nnew\r\n"},
      {"beyond the copy", 1, {90, 2}, "z"},         {"joining lines", 4, {2, 0}, nullptr},
      {"in a line copied in part", 1, {0, 3}, "q"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EditorModel model;
    // The first line has 100 characters, so a copy can stop inside it, as the last case needs.
    model.SetText(std::string(100, 'L') + "\r\n" + Lines(100));
    RecoverySnapshot snapshot(model.Buffer());
    snapshot.Start();
    // Each step copies a slice with a budget of 40 and returns false while text remains.
    for (int i = 0; i < c.steps; ++i) EXPECT_FALSE(snapshot.Step(40));
    model.SetCaret(c.at, false);
    if (c.typed)
      model.InsertText(c.typed);
    else
      model.Backspace();
    // After the edit the copy runs to its end, and the result must match the edited text, not the
    // text at Start.
    while (!snapshot.Step(40)) {
    }
    EXPECT_EQ(snapshot.Take(), model.Text());
    // Take ends the snapshot.
    EXPECT_FALSE(snapshot.Active());
  }
  EditorModel model;
  model.SetText(Lines(50));
  RecoverySnapshot snapshot(model.Buffer());
  snapshot.Start();
  snapshot.Step(100);
  model.SetText("short");  // a new text starts the copy again
  EXPECT_TRUE(snapshot.Step(100));
  EXPECT_EQ(snapshot.Take(), "short\r\n");
  snapshot.Start();
  // SetText("") right after Start still leaves Take an empty result.
  model.SetText("");
  EXPECT_EQ(snapshot.Take(), "") << "an empty text is empty, not one line break";
  snapshot.Start();
  model.SetText(Lines(3));
  // One slice with a budget of 1 is copied before all the text is replaced by a delete and an
  // insert.
  snapshot.Step(1);
  model.SelectAll();
  model.DeleteSelection();
  model.InsertText("after");
  EXPECT_EQ(snapshot.Take(), "after\r\n") << "Take finishes a copy an edit took back";
}

}  // namespace
