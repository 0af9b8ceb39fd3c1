// The help window's topics: the guide's sections, the topic for the word at the caret, and
// the search over every topic.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "editor/HelpTopics.h"
#include "engine/CommandHelp.h"

namespace {

// Opened in binary mode so the guide's \r\n line ends reach GuideSections unchanged, in the same
// form as the sample guide below.
std::string ReadGuide() {
  std::ifstream file(KELVAR_DOCS_DIR "/Readme.txt", std::ios::binary);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

// Builds the library's command help with one entry per row of the command table, walking from its
// begin pointer to its end pointer.
CommandHelpTable LibraryHelp() {
  CommandHelpTable table;
  for (const CommandEntry* entry = CommandTableBegin(); entry != CommandTableEnd(); ++entry)
    table.Add(CommandHelpText(*entry));
  return table;
}

// Two host commands, one with the number 905 and one with -2. The caret test later looks for 905
// and for the description inside the cm_Copy topic.
const InternalCommandList kHost = {{905, "cm_Copy", "Copy files"},
                                   {-2, "CD <directory>", "Change directory"}};

TEST(HelpTopics, TheGuideSplitsAtItsNumberedHeadingsOnly) {
  // Only headings that continue the numbering count. The indented contents lines, the second "1."
  // after chapter 1, and "1.3" before "1.2" all stay in the text of the section above them.
  const std::string guide =
      "Title\r\n=====\r\n\r\nContents\r\n\r\n   1. One\r\n   2. Two\r\n\r\n\r\n1. One\r\n------\r\n\r\n"
      "Text of one.\r\n1. A numbered list line\r\n\r\n1.1 First\r\n\r\nBody.\r\n\r\n1.3 lists is no heading, "
      "out "
      "of order\r\n\r\n1.2 Second\r\nMore.\r\n\r\n2. Two\r\n------\r\nLast.\r\n";
  const std::vector<HelpTopic> sections = GuideSections(guide);
  std::vector<std::string> titles;
  for (const HelpTopic& topic : sections) titles.push_back(topic.title);
  EXPECT_EQ(titles, (std::vector<std::string>{"1. One", "1.1 First", "1.2 Second", "2. Two"}));
  EXPECT_NE(sections[1].text.find("1.3 lists is no heading"), std::string::npos);
  EXPECT_NE(sections[0].text.find("1. A numbered list line"), std::string::npos);

  // The real guide: every chapter from 1 to 12 and no stray heading.
  const HelpTopics topics(LibraryHelp(), kHost, ReadGuide());
  EXPECT_GE(topics.FindTitle("12. "), 0);
  EXPECT_EQ(topics.FindTitle("4.4 lists"), -1);
  // No line of the guide's indented contents list may become a topic of its own.
  for (size_t index : topics.GuideContents()) EXPECT_NE(topics.Topics()[index].title[0], ' ');
}

TEST(HelpTopics, TheWordAtTheCaretFindsItsTopic) {
  const HelpTopics topics(LibraryHelp(), kHost, ReadGuide());
  struct Case {
    const char* line;
    size_t caret;
    const char* word;
    const char* title;  // its start; "" for none
  } cases[] = {
      {"  MsgBox(\"a\", \"b\", 0);", 4, "MsgBox", "MsgBox"},
      {"msgbox;", 6, "msgbox", "MsgBox"},
      {"SendCmd(cm_Copy);", 10, "cm_Copy", "cm_Copy"},
      {"#include \"lib.kvs\"", 3, "#include", "5.5 "},
      {"IntSet(CmdInterval, 10);", 8, "CmdInterval", "8. "},
      {"if(Result);", 5, "Result", "6.4 "},
      {"IntSet(A, 1 + 2);", 12, "+", "7.2 "},
      {"{", 1, "{", "5.2 "},
      {"Sleep(1); // wait", 10, "//", "5.4 "},
      {"NoSuchName;", 2, "NoSuchName", ""},
      {"   ", 1, "", ""},
  };
  // HelpWordAt takes the word under the caret, or the word just before it, as in "msgbox;" with
  // the caret at 6 on the ";". TopicForWord then matches that word without regard to case.
  for (const Case& c : cases) {
    const std::string word = HelpWordAt(c.line, c.caret);
    EXPECT_EQ(word, c.word) << c.line;
    const int topic = topics.TopicForWord(word);
    if (!*c.title) {
      EXPECT_EQ(topic, -1) << c.line;
      continue;
    }
    ASSERT_GE(topic, 0) << c.line;
    EXPECT_EQ(topics.Topics()[static_cast<size_t>(topic)].title.rfind(c.title, 0), 0u) << c.line;
  }
  // A host command is found in lower case too, and its topic carries both the number and the
  // description from kHost.
  const int host = topics.TopicForWord("cm_copy");
  ASSERT_GE(host, 0);
  EXPECT_NE(topics.Topics()[static_cast<size_t>(host)].text.find("905"), std::string::npos);
  EXPECT_NE(topics.Topics()[static_cast<size_t>(host)].text.find("Copy files"), std::string::npos);
}

TEST(HelpTopics, SearchPutsTitlesFirstAndCoversEveryKind) {
  const HelpTopics topics(LibraryHelp(), kHost, ReadGuide());
  auto titles = [&](const char* query) {
    std::vector<std::string> found;
    for (size_t index : topics.Search(query)) found.push_back(topics.Topics()[index].title);
    return found;
  };
  const std::vector<std::string> clip = titles("clipbrd");
  ASSERT_GE(clip.size(), 3u);
  EXPECT_EQ(clip[0], "GetClipBrd");  // a title match, before the sections that only mention it
  const std::vector<std::string> copy = titles("COPY FILES");
  EXPECT_NE(std::find(copy.begin(), copy.end(), "cm_Copy"), copy.end());
  // An empty query returns every entry of the contents.
  EXPECT_EQ(topics.Search("").size(), topics.Contents().size());
  EXPECT_TRUE(titles("no such text anywhere").empty());
}

}  // namespace
