// Completion: the candidates for a table of prefixes, the place of the caret (a statement's
// start, a parameter list, a string, a comment, a directive) and the script's own names.
#include <gtest/gtest.h>

#include "editor/Completion.h"
#include "editor/EditorModel.h"
#include "engine/CommandHelp.h"

namespace {

// Builds a help table with one entry's help text for each command between CommandTableBegin and
// CommandTableEnd; the last test reads MsgBox's description out of it.
CommandHelpTable LibraryHelp() {
  CommandHelpTable table;
  for (const CommandEntry* entry = CommandTableBegin(); entry != CommandTableEnd(); ++entry)
    table.Add(CommandHelpText(*entry));
  return table;
}

std::vector<std::string> CommandNames() {
  std::vector<std::string> names;
  // Asks for names by index until CommandName gives back a value that tests false, so the list
  // ends at the first index with no name.
  for (int i = 0; CommandName(i); ++i) names.push_back(CommandName(i));
  return names;
}

// Turns candidate pointers into their names, so that a whole result list, order included, can be
// compared with one EXPECT_EQ.
std::vector<std::string> Names(const std::vector<const CompletionItem*>& items) {
  std::vector<std::string> names;
  for (const CompletionItem* item : items) names.push_back(item->name);
  return names;
}

// Names that start with the typed text, in any case, come first, then names that only contain it;
// within each group the expected lists run in case-blind alphabetical order. For example, "CO"
// puts Count, a prefix match, ahead of cm_Copy, which only contains "co".
TEST(Completion, PrefixMatchesComeFirstThenNamesThatContainTheText) {
  CompletionIndex index;
  index.Build({{"cm_SrcShort", CompletionKind::HostCommand, ""},
               {"cm_CopySrcPathToClip", CompletionKind::HostCommand, ""},
               {"cm_Copy", CompletionKind::HostCommand, ""},
               {"CM_COPYOTHERPANEL", CompletionKind::HostCommand, ""},
               {"Count", CompletionKind::Variable, ""},
               {"cm_SrcSrc", CompletionKind::HostCommand, ""}});
  // `limit` caps the answer after ranking: "cm_" with 2 keeps only the first two of five prefix
  // matches, and an empty text with 3 gives the first three names in that order.
  struct Case {
    const char* typed;
    size_t limit;
    std::vector<std::string> names;
  } cases[] = {
      {"cm_copy", 10, {"cm_Copy", "CM_COPYOTHERPANEL", "cm_CopySrcPathToClip"}},
      {"CO", 10, {"Count", "cm_Copy", "CM_COPYOTHERPANEL", "cm_CopySrcPathToClip"}},
      {"src", 10, {"cm_CopySrcPathToClip", "cm_SrcShort", "cm_SrcSrc"}},  // each name once
      {"cm_", 2, {"cm_Copy", "CM_COPYOTHERPANEL"}},
      {"zzz", 10, {}},
      {"", 3, {"cm_Copy", "CM_COPYOTHERPANEL", "cm_CopySrcPathToClip"}},
  };
  for (const Case& c : cases) EXPECT_EQ(Names(index.Candidates(c.typed, c.limit)), c.names) << c.typed;
}

// The caret is {line, column}, both counted from zero; {0, 3} after "Msg" stands just past its
// last letter. `typed` is the word from its start up to the caret.
TEST(Completion, ThePlaceOfTheCaretDecidesWhatFits) {
  struct Case {
    const char* text;
    TextPos caret;
    CompletionContext context;
    const char* typed;
  } cases[] = {
      {"Msg", {0, 3}, CompletionContext::StatementStart, "Msg"},
      {"Sleep(1);\r\n  msgb", {1, 6}, CompletionContext::StatementStart, "msgb"},
      {"{ Msg", {0, 5}, CompletionContext::StatementStart, "Msg"},
      {"Sleep(1); /* note */ Msg", {0, 24}, CompletionContext::StatementStart, "Msg"},
      {"SendCmd(cm_Co", {0, 13}, CompletionContext::Parameters, "cm_Co"},
      {"MsgBox(\"Hello\", Cap", {0, 19}, CompletionContext::Parameters, "Cap"},
      {"MsgBox(\"Hel", {0, 11}, CompletionContext::None, ""},     // in a string
      {"// Msg", {0, 6}, CompletionContext::None, ""},            // in a comment
      {"/* a\r\n Msg", {1, 4}, CompletionContext::None, ""},      // in a block comment
      {"#define Msg", {0, 11}, CompletionContext::None, ""},      // a directive
      {"IntSet(A, 12", {0, 12}, CompletionContext::None, ""},     // a number
      {"Sleep(1) Msg", {0, 12}, CompletionContext::None, "Msg"},  // no statement starts here
  };
  for (const Case& c : cases) {
    EditorModel model;
    model.SetText(c.text);
    KeywordList keywords;
    LineStates states(model.Buffer(), keywords);
    const CompletionSite site = FindCompletionSite(model.Buffer(), states, c.caret);
    EXPECT_EQ(site.context, c.context) << c.text;
    // With no context there is nothing to complete, so `typed` is not compared; the last case's
    // "Msg" is never checked.
    if (site.context == CompletionContext::None) continue;
    EXPECT_EQ(site.typed, c.typed) << c.text;
  }
}

// Script names come in first-seen order, each once: "intset(count, 2)" adds nothing after "IntSet(
// Count , 1)", blanks around an argument are dropped, a quoted "hi" is no name, and MsgBox only
// reads Greeting.
TEST(Completion, TheScriptsOwnNamesAndTheLanguagesNames) {
  const CommandHelpTable help = LibraryHelp();
  EditorModel model;
  model.SetText(
      "#define Limit 10\r\nStrCopy(Greeting, \"hi\");\r\nIntSet( Count , 1); intset(count, 2);\r\n"
      "GetClipBrd(Clip);\r\nMsgBox(Greeting, \"x\", 0);\r\n");
  std::vector<std::string> names;
  for (const CompletionItem& item : ScriptNames(model.Buffer(), help))
    names.push_back(item.name + ":" + CompletionKindText(item.kind));
  EXPECT_EQ(names, (std::vector<std::string>{"Limit:define", "Greeting:variable", "Count:variable",
                                             "Clip:variable"}));

  // Host commands carry a number, a name and a help text; the second entry's name holds a blank,
  // and the candidate lookup for "CD" below shows that it is left out.
  const InternalCommandList host = {{905, "cm_Copy", "Copy files"}, {-2, "CD <directory>", ""}};
  CompletionIndex index;
  index.Build(LanguageNames(CommandNames(), help, host));
  const std::vector<const CompletionItem*> msg = index.Candidates("Msg", 10);
  ASSERT_FALSE(msg.empty());
  EXPECT_EQ(msg[0]->name, "MsgBox");
  EXPECT_EQ(msg[0]->kind, CompletionKind::Command);
  EXPECT_EQ(msg[0]->description, "Shows a message box; Result = the button pressed.");
  EXPECT_EQ(Names(index.Candidates("CD", 10)), std::vector<std::string>{})
      << "a name with blanks is no candidate";
  const std::vector<const CompletionItem*> copy = index.Candidates("cm_c", 10);
  ASSERT_EQ(copy.size(), 1u);
  // A host command's description is its number, a blank and its help text.
  EXPECT_EQ(copy[0]->description, "905 Copy files");
  // Matching ignores case, so "cmdint" finds CmdInterval.
  EXPECT_EQ(Names(index.Candidates("cmdint", 10)), std::vector<std::string>{"CmdInterval"});
}

}  // namespace
