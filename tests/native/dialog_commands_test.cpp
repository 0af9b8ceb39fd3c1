// The dialog, clipboard and program commands against the recording desktop.
#include "common/NkMessageBox.h"
#include "engine/CommandTable.h"
#include "engine/Limits.h"
#include "tests/native/CommandFixture.h"

namespace {

using DialogCommands = CommandTest;

}  // namespace

// The "\n" escape becomes "\r\n", the flags 4+32 are evaluated to 36 with kMbSetForeground added,
// and Result gets the button from boxAnswers. With all three arguments undefined the error names
// the flags; the failing calls record no action.
TEST_F(DialogCommands, MsgBoxStoresTheButtonAndEvaluatesFlagsFirst) {
  desktop.boxAnswers = {7};
  Run("MsgBox(\"Overwrite?\\nReally\", \"Question\", 4+32);");
  ASSERT_EQ(desktop.boxes.size(), 1u);
  EXPECT_EQ(desktop.boxes[0].text, "Overwrite?\r\nReally");
  EXPECT_EQ(desktop.boxes[0].caption, "Question");
  EXPECT_EQ(desktop.boxes[0].flags, 36u | kMbSetForeground);
  EXPECT_EQ(Result(), "7");

  Run("MsgBox(t, c, f);");
  EXPECT_EQ(Errors(), Messages{"\"f\" is not a valid integer!"});
  Run("MsgBox(t, c, 0);");
  EXPECT_EQ(Errors(), Messages{"\"c\" is not a valid string!"});
  Run("MsgBox(\"t\", \"c\", -1);");
  EXPECT_EQ(Errors(), Messages{kRangeError});
  EXPECT_TRUE(Actions().empty());
}

// The recorded action is "Input:" followed by caption, prompt and default text joined by '|'.
// Confirming an empty answer sets Result to 1 and stores an empty quoted text in InputRes.
TEST_F(DialogCommands, InputWithoutItsVariablesConfirmedEmpty) {
  desktop.inputAnswers = {std::string()};
  Run("Input(\"Name?\");");
  EXPECT_EQ(Actions(), ActionList{"Input:|Name?|"});
  EXPECT_EQ(Result(), "1");
  EXPECT_EQ(vars.Get("InputRes"), "\"\"");
}

// The caption and the old InputRes value are offered in the box. A cancel, given by nullopt, sets
// Result to 0 and leaves InputRes as it was. The caption is also kept in state.DialogCaption.
TEST_F(DialogCommands, InputStoresWhatWasTypedOrKeepsTheTextOnCancel) {
  desktop.inputAnswers = {std::string("say \"hi\""), std::nullopt};
  Run("StrCopy(InputCaption, \"Title\"); StrCopy(InputRes, \"old\"); Input(\"Prompt\"); IntSet(first, "
      "Result);"
      "StrCopy(InputRes, \"kept\"); Input(\"Again\");");
  EXPECT_EQ(Actions(), (ActionList{"Input:Title|Prompt|old", "Input:Title|Again|kept"}));
  EXPECT_EQ(vars.Get("first"), "1");
  EXPECT_EQ(Result(), "0");
  EXPECT_EQ(vars.Get("InputRes"), "\"kept\"");
  EXPECT_EQ(state.DialogCaption, "Title");

  desktop.inputAnswers = {std::string("say \"hi\"")};
  Run("Input(\"Prompt\");");
  EXPECT_EQ(vars.Get("InputRes"), "\"say \"hi\"\"") << "quotes typed stay inside the quotes";
}

// A variable holding an integer where a text is needed is refused before any dialog is recorded.
TEST_F(DialogCommands, InputAndQueryItemRefuseIntegerVariablesBeforeTheBox) {
  for (const char* script : {"IntSet(InputCaption, 1); Input(\"p\");", "IntSet(InputRes, 1); Input(\"p\");",
                             "IntSet(InputCaption, 1); QueryItem(\"p\", \"a\");"}) {
    Run(script);
    EXPECT_EQ(Errors(), Messages{"\"1\" is not a valid string!"}) << script;
    EXPECT_TRUE(Actions().empty()) << script;
  }
}

// The "\0" separators of the script show as '/' in the recorded action, and the trailing 0 is the
// entry selected at first. An empty list still shows its box, and Result takes the chosen index,
// -1 included.
TEST_F(DialogCommands, QueryItemOffersTheEntriesWithTheFirstSelected) {
  desktop.listAnswers = {2, -1};
  Run("StrCopy(InputCaption, \"Pick\"); QueryItem(\"Colour?\", \"red\\0green\\0blue\"); IntSet(first, "
      "Result);"
      "QueryItem(\"Empty\", \"\");");
  EXPECT_EQ(Actions(), (ActionList{"List:Pick|Colour?|red/green/blue|0", "List:Pick|Empty||0"}));
  EXPECT_EQ(vars.Get("first"), "2");
  EXPECT_EQ(Result(), "-1");

  // The error names `i`, not `p`: the items are evaluated before the prompt.
  Run("QueryItem(p, i);");
  EXPECT_EQ(Errors(), Messages{"\"i\" is not a valid string!"}) << "items before the prompt";
}

// A list longer than the limit is a script error before any box; entries after the first
// empty one are no part of the list and do not count.
TEST_F(DialogCommands, QueryItemRefusesMoreEntriesThanTheLimit) {
  auto entries = [](size_t count) {
    std::string text;
    // Joins `count` entries "e" with script "\0" escapes and no trailing separator: entries(3)
    // gives e\0e\0e.
    for (size_t i = 0; i < count; ++i) text += i + 1 < count ? "e\\0" : "e";
    return text;
  };
  struct Case {
    const char* name;
    std::string items;
    bool shown;
  } cases[] = {
      {"at the limit", entries(kMaxChoiceEntries), true},
      {"at the limit with a final separator", entries(kMaxChoiceEntries) + "\\0", true},
      {"one more", entries(kMaxChoiceEntries + 1), false},
      {"more, after the end of the list", "a\\0\\0" + entries(kMaxChoiceEntries + 1), true},
  };
  // Result is set to 7 first, so a refused list shows up as Result still being 7, and a shown one
  // as the 3 from listAnswers. In the last case the list ends at the empty entry after "a", so it
  // holds a single entry.
  for (const Case& c : cases) {
    desktop.listAnswers = {3};
    Run("IntSet(Result, 7); QueryItem(\"p\", \"" + c.items + "\");");
    EXPECT_EQ(Actions().size(), c.shown ? 1u : 0u) << c.name;
    EXPECT_EQ(Result(), c.shown ? "3" : "7") << c.name;
    EXPECT_EQ(Errors(),
              c.shown
                  ? Messages{}
                  : Messages{"QueryItem offers too many entries: a list may hold at most 100000 entries."})
        << c.name;
  }
}

// Each GetClipBrd stores the clipboard text inside quotes in the named variable, while Result
// stays at 3 throughout.
TEST_F(DialogCommands, ClipboardCommands) {
  desktop.clipboard = "a \"b\"";
  Run("IntSet(Result, 3); GetClipBrd(Clip); GetClipBrd(\"Quoted\"); SetClipBrd(\"new\"); GetClipBrd(After);"
      "SetClipBrd(\"\"); GetClipBrd(Empty); DelClipBrd; GetClipBrd(None);");
  EXPECT_EQ(vars.Get("Clip"), "\"a \"b\"\"");
  EXPECT_EQ(vars.Get("\"Quoted\""), "\"a \"b\"\"") << "the name is taken as written";
  EXPECT_EQ(vars.Get("After"), "\"new\"");
  EXPECT_EQ(vars.Get("Empty"), "\"\"");
  EXPECT_EQ(vars.Get("None"), std::string("\"\0\"", 3)) << "no text: one character of code 0";
  EXPECT_EQ(Result(), "3");
  EXPECT_EQ(Actions(), (ActionList{"ClipRead", "ClipRead", "ClipWrite:new", "ClipRead",
                                   "ClipWrite:", "ClipRead", "ClipClear", "ClipRead"}));
}

// The folder is what comes before the last backslash, with the backslash kept for a root:
// "C:\run.exe" gives "C:\" and "\run.exe" gives "\", while "C:\Tools\" gives "C:\Tools" and a name
// without a backslash gives "".
TEST(ExecFolder, FolderPartOfTheFile) {
  struct Case {
    const char* file;
    const char* folder;
  } cases[] = {
      {"C:\\Tools\\run.exe", "C:\\Tools"}, {"C:\\run.exe", "C:\\"}, {"C:run.exe", "C:"}, {"\\run.exe", "\\"},
      {"\\\\server\\x", "\\\\server"},     {"a\\\\b", "a\\\\"},     {"run.exe", ""},     {"", ""},
      {"C:\\Tools\\", "C:\\Tools"},
  };
  for (const Case& c : cases) EXPECT_EQ(FolderOfFile(c.file), c.folder) << c.file;
}

// Without a folder argument Exec runs in the file's own folder; given one, it uses that; a fourth
// argument is ignored. Result, and `a`, get the shell's answer, 42 here.
TEST_F(DialogCommands, ExecStartsThroughTheShellInTheFilesFolder) {
  Run("Exec(\"C:\\Tools\\run.exe\"); IntSet(a, Result); Exec(\"doc.txt\", \"-x\", \"D:\\Work\", \"extra\");");
  EXPECT_EQ(Actions(), (ActionList{"Shell:C:\\Tools\\run.exe||C:\\Tools|1", "Shell:doc.txt|-x|D:\\Work|1"}));
  EXPECT_EQ(vars.Get("a"), "42");
  EXPECT_EQ(Result(), "42");
  EXPECT_TRUE(desktop.boxes.empty());
}

// Each shell code has its own message and icon; codes 5 and 32 share the general message. Result
// keeps the code, and the statement after Exec still runs.
TEST_F(DialogCommands, ExecFailuresShowTheirBoxAndTheScriptGoesOn) {
  struct Case {
    uint32_t code;
    std::string message;
    uint32_t icon;
  } cases[] = {
      {0, "The system is out of memory or resources!", 0x10},
      {2, "The file specified does not exist!", 0x10},
      {31, "The file is not associated with any application.", 0x30},
      {5, "Unspecified error occured while executing!", 0x10},
      {32, "Unspecified error occured while executing!", 0x10},
  };
  for (const Case& c : cases) {
    desktop.shellAnswer = c.code;
    Run("Exec(\"C:\\x.exe\"); IntSet(after, 1);");
    ASSERT_EQ(desktop.boxes.size(), 1u) << c.code;
    EXPECT_EQ(desktop.boxes[0].caption, "File Execute Error!");
    EXPECT_EQ(desktop.boxes[0].text, "\"C:\\x.exe\"\r\n\r\n" + c.message);
    EXPECT_EQ(desktop.boxes[0].flags, c.icon | kMbSetForeground);
    EXPECT_EQ(Result(), std::to_string(c.code));
    EXPECT_EQ(vars.Get("after"), "1");
  }
}

// With no file, Exec shows the missing-file box for an empty name and sets Result to 2 without any
// shell action.
TEST_F(DialogCommands, ExecWithoutAFileAsksNoShell) {
  Run("Exec;");
  EXPECT_EQ(Actions(), ActionList{"Box:File Execute Error!"});
  EXPECT_EQ(desktop.boxes[0].text, "\"\"\r\n\r\nThe file specified does not exist!");
  EXPECT_EQ(Result(), "2");
}
