// The editor's titles and status bar texts, and what Save and Open do with the document's file.
#include <gtest/gtest.h>

#include <string>

#include "common/NkStrings.h"
#include "editor/DocumentFile.h"
#include "editor/EditorTexts.h"

namespace {

TEST(EditorTexts, TitlesFollowTheDocumentAndItsModifiedMarker) {
  EXPECT_EQ(DocumentCaption("Untitled", false), "Kelvar Editor <Untitled>");
  EXPECT_EQ(DocumentCaption("Untitled", true), "Kelvar Editor <Untitled> *");
  EXPECT_EQ(DocumentCaption("C:\\scripts\\new.kvs", false), "Kelvar Editor <new.kvs>");
  EXPECT_EQ(DocumentCaption("Z:/tmp/a.kvs", true), "Kelvar Editor <a.kvs> *");
  EXPECT_EQ(DocumentCaption("C:\\scripts\\", false), "Kelvar Editor <>");
  EXPECT_EQ(ApplicationTitle(DocumentCaption("Untitled", false)), "Norvik Kelvar Editor <Untitled>");
  EXPECT_EQ(SaveChangesQuestion("C:\\scripts\\new.kvs"), "Save changes to new.kvs?");
  EXPECT_EQ(SaveChangesQuestion("Untitled"), "Save changes to Untitled?");
}

TEST(EditorTexts, SelectionTexts) {
  struct Case {
    std::string selected;
    size_t length;
    int lines;
    const char* expected;
  };
  const Case cases[] = {
      {"", 0, 0, "\"0\" characters on \"0\" lines"},
      {"", 12345, 678, "\"12345\" characters on \"678\" lines"},
      {"A", 3, 1, "1 character selected: \"A\"  Dec: #65  Hex: $41  Bin: %01000001"},
      {"\xE9", 3, 1, "1 character selected: \"\xE9\"  Dec: #233  Hex: $E9  Bin: %11101001"},
      {"\x01", 3, 1, "1 character selected: \"\x01\"  Dec: #1  Hex: $1  Bin: %00000001"},
      {"\r\n", 9, 2, "\"2\" characters selected"},
      {"ab", 9, 2, "\"2\" characters selected"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(
        SelectionStatusText(c.selected.size(), c.selected.empty() ? '\0' : c.selected[0], c.length, c.lines),
        c.expected);
}

TEST(EditorTexts, HandlePanelsShowEightHexDigits) {
  EXPECT_EQ(HandlePanelText(2, 0), "Window: $00000000");
  EXPECT_EQ(HandlePanelText(3, 0xABC), "Message: $00000ABC");
  EXPECT_EQ(HandlePanelText(2, 0xFFFFFFFFu), "Window: $FFFFFFFF");
}

TEST(EditorTexts, ErrorReportsEndWithAFullStop) {
  EXPECT_EQ(WithFullStop("I/O error 5"), "I/O error 5.");
  EXPECT_EQ(WithFullStop("Done."), "Done.");
  EXPECT_EQ(WithFullStop(""), ".");
}

}  // namespace

// Save writes without asking only to a file the document was opened from or saved to: a new
// document is never written over a file that happens to be called "Untitled".
TEST(DocumentFile, SaveAsksForANameUnlessTheDocumentHasAFileThatExists) {
  struct Case {
    const char* name;
    bool fileExists;
    SaveChoice choice;
  };
  const Case cases[] = {
      {kUntitledName, false, SaveChoice::AskForName},
      {kUntitledName, true, SaveChoice::AskForName},  // a file "Untitled" in the current folder
      {"C:\\scripts\\copy.kvs", true, SaveChoice::WriteToFile},
      {"C:\\scripts\\copy.kvs", false, SaveChoice::AskForName},  // deleted since it was opened
      {"\\\\server\\share\\a.kvs", true, SaveChoice::WriteToFile},
      {"copy.kvs", true, SaveChoice::AskForName},  // a name without its folder is no document's file
  };
  for (const Case& c : cases) EXPECT_EQ(ChooseSave(c.name, c.fileExists), c.choice) << c.name << c.fileExists;
}

// The language's reading of a file ends before the first code 26; the editor's keeps it all.
TEST(DocumentFile, EndOfFileMarkEndsOnlyTheLanguagesReading) {
  struct Case {
    std::string text;
    size_t length;
  };
  const Case cases[] = {
      {"", 0},
      {"no mark", 7},
      {std::string("ab\x1A"
                   "cd"),
       2},
      {std::string("\x1A"), 0},
      {std::string("a\0b\x1A\x1A", 5), 3},
  };
  for (const Case& c : cases) EXPECT_EQ(LengthBeforeEndOfFileMark(c.text), c.length) << c.text;
}
