// The editor's titles and status bar texts.
#include <gtest/gtest.h>

#include <string>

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
  for (const auto& c : cases) EXPECT_EQ(SelectionStatusText(c.selected, c.length, c.lines), c.expected);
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
