// The interpreter's frame: run state, the run's variables, the completion message and the
// pause. The behaviour of scripts as a user writes them is in the golden cases.
#include <gtest/gtest.h>

#include "common/NkMessageBox.h"
#include "common/NkScriptError.h"
#include "engine/CommandTable.h"
#include "engine/Interpreter.h"
#include "engine/ScriptRun.h"
#include "tests/native/FakeDesktop.h"

namespace {

class InterpreterTest : public ::testing::Test {
 protected:
  void Run(const std::string& text) { RunScriptText(state, desktop, text, &host); }
  std::vector<std::string> Captions() const {
    std::vector<std::string> captions;
    for (const FakeBox& box : desktop.boxes) captions.push_back(box.caption);
    return captions;
  }

  FakeDesktop desktop;
  LibraryState state;
  uintptr_t host = 0x5150;
};

}  // namespace

TEST_F(InterpreterTest, RunDepthCountsNestedTextsAndReturnsToZero) {
  std::vector<int32_t> depths;
  desktop.onBox = [&](const FakeBox&) { depths.push_back(state.RunDepth); };
  Run("Debug; { Debug; } { Frobnicate; }");
  EXPECT_EQ(depths, (std::vector<int32_t>{1, 2, 2}));
  EXPECT_EQ(state.RunDepth, 0);
}

TEST_F(InterpreterTest, EveryRunPostsCompletionAndStartsAFreshList) {
  for (const char* text : {"", "   \r\n\t", "Frobnicate;", "Debug(1);", "Break;", "#define X 1"}) {
    desktop.messages.clear();
    Run(text);
    // An error box comes with its notification first; the completion is always the last.
    ASSERT_FALSE(desktop.messages.empty()) << text;
    for (size_t i = 0; i + 1 < desktop.messages.size(); ++i)
      EXPECT_EQ(desktop.messages[i].wParam, kNotifyScriptError);
    const FakeMessage& done = desktop.messages.back();
    EXPECT_FALSE(done.sent);
    EXPECT_EQ(done.window, host);
    EXPECT_EQ(done.message, WM_SCRIPT_NOTIFY);
    EXPECT_EQ(done.wParam, 3u);
    EXPECT_EQ(done.lParam, 0);
  }
  desktop.boxes.clear();
  Run("Debug");
  ASSERT_EQ(desktop.boxes.size(), 1u);
  EXPECT_EQ(desktop.boxes[0].text, "Result=0\r\n") << "X of the earlier run is gone";
}

TEST_F(InterpreterTest, BoxesComeToTheFrontWithTheirIcons) {
  Run("PreProcStr(\"x\"); { Debug(1); } Frobnicate");
  ASSERT_EQ(desktop.boxes.size(), 3u);
  EXPECT_EQ(desktop.boxes[0].flags, kMbIconInformation | kMbSetForeground);
  EXPECT_EQ(desktop.boxes[1].flags, kMbIconError | kMbSetForeground);
  EXPECT_EQ(desktop.boxes[2].flags, kMbIconError | kMbSetForeground);
}

TEST_F(InterpreterTest, PauseFollowsBreakEmptyStatementsAndInvalidCommandsButNotErrors) {
  Run("#define CmdInterval 7\n;Debug(1);");
  EXPECT_EQ(desktop.sleeps, (std::vector<uint32_t>{7})) << "empty statement pauses, error does not";
  desktop.sleeps.clear();
  Run("#define CmdInterval 7\nBreak; Debug;");
  EXPECT_EQ(desktop.sleeps, (std::vector<uint32_t>{7}));
  desktop.sleeps.clear();
  Run("#define CmdInterval 7\nNope; Debug;");
  EXPECT_EQ(desktop.sleeps, (std::vector<uint32_t>{7}));
  EXPECT_EQ(Captions().back(), "Invalid Command!");
}

TEST_F(InterpreterTest, NegativeIntervalIsAScriptError) {
  Run("#define CmdInterval -1\nDebug; Debug;");
  EXPECT_EQ(Captions(), (std::vector<std::string>{"Debug View: Variables", "Script Error!"}));
  EXPECT_TRUE(desktop.sleeps.empty());
}

TEST_F(InterpreterTest, ConditionsReadResultAsAPlainInteger) {
  Run("#define Result 1+1\nif(2); Debug;");
  EXPECT_EQ(Captions(), (std::vector<std::string>{"Script Error!"}));
  EXPECT_EQ(desktop.boxes[0].text, std::string(Errors::Conversion("1+1").what()) + "\r\n\r\nLine 2");
  desktop.boxes.clear();
  Run("#define Result $10\nifn(16); PreProcStr(\"never\"); ifn(); Debug;");
  ASSERT_EQ(desktop.boxes.size(), 1u);
  EXPECT_EQ(desktop.boxes[0].caption, "Script Error!");
  EXPECT_NE(desktop.boxes[0].text.find("\"ifn\""), std::string::npos);
}

TEST_F(InterpreterTest, ExistingPathAsParameterTextIsOneItemAndAnEmptyOne) {
  desktop.files.insert("a,b");
  Run("{ PreProcStr(a,b); } PreProcStr(\"a\", \"b\")");
  ASSERT_EQ(desktop.boxes.size(), 2u);
  EXPECT_EQ(desktop.boxes[0].text,
            "function \"PreProcStr\"\r\n\r\nTo Many Parameters: 2, It Needs 1.\r\n\r\nLine 1");
  EXPECT_EQ(desktop.boxes[1].text,
            "function \"PreProcStr\"\r\n\r\nTo Many Parameters: 2, It Needs 1.\r\n\r\nLine 1");
}

TEST(MatchCommand, NameCaseAndCounts) {
  const CommandEntry rnd{"Rnd", 1, nullptr};
  const CommandEntry anyCount{"if", kAnyCount, nullptr};
  EXPECT_FALSE(MatchCommand(rnd, "Rand", 1));
  EXPECT_TRUE(MatchCommand(rnd, "rND", 1));
  EXPECT_TRUE(MatchCommand(anyCount, "IF", 9));
  try {
    MatchCommand(rnd, "rnd", 2);
    FAIL();
  } catch (const ScriptError& error) {
    EXPECT_STREQ(error.what(), "function \"Rnd\"\r\n\r\nTo Many Parameters: 2, It Needs 1.");
  }
}

TEST(CommandTable, OrderOfTheLanguage) {
  const char* expected[] = {
      "Debug",       "PreProcStr", "if",      "ifn",        "StrCopy",    "StrCat",      "StrLen",
      "IntSet",      "IntToStr",   "IntShow", "Rnd",        "TickCount",  "Exec",        "Input",
      "QueryItem",   "PostMsg",    "SendMsg", "SysMetrics", "DrawText",   "DrawTextCls", "GetKeyState",
      "SetKeyState", "WndClass",   "Sleep",   "Mouse",      "GetClipBrd", "SetClipBrd",  "DelClipBrd",
      "SendVKey",    "SendText",   "PcSpk",   "PlaySnd",    "MsgBox",     "Break",       "PostCmd",
      "SendCmd",     "HostCmd",    "Loop",    "While",      "WhileN",     "ExitLoop",    "ContinueLoop",
      "Compare",     "WndPos",     "WndWait"};
  ASSERT_EQ(CommandTableEnd() - CommandTableBegin(), 45);
  for (int i = 0; i < 45; ++i) EXPECT_STREQ(CommandTableBegin()[i].name, expected[i]);
}

TEST(CommandTable, NamesForHostsAreTheTableWithoutDiagnostics) {
  constexpr int kDiagnosticCommands = 2;
  for (int i = 0; i < kCommandNameCount; ++i)
    EXPECT_TRUE(EqualsNoCaseAscii(CommandName(i), CommandTableBegin()[kDiagnosticCommands + i].name))
        << CommandName(i);
  EXPECT_STREQ(CommandName(23), "GetClipbrd");
  EXPECT_STREQ(CommandName(34), "HostCmd");
  EXPECT_STREQ(CommandName(40), "Compare");
  EXPECT_STREQ(CommandName(42), "WndWait");
  EXPECT_EQ(CommandName(43), nullptr);
}

TEST(ProcessEscapes, Table) {
  struct Case {
    std::string in, out;
  } cases[] = {
      {"a\\\"b", "a\"b"},
      {"a\\0b", std::string("a\0b", 3)},
      {"\\\\", "\\"},
      {"x\\ny", "x\r\ny"},
      {"\\t", "\t"},
      {"\\q!", "\\!"},
      {"end\\", "end\\"},
      {std::string("ab\0cd", 5), "ab"},
      {std::string("a\\\0b", 4), "a\\"},  // a NUL right after a backslash ends the text too
  };
  for (const Case& c : cases) EXPECT_EQ(ProcessEscapes(c.in), c.out) << c.in;
}

TEST_F(InterpreterTest, StopEndsTheRunInTheMiddleOfAWaitAndOutlastsBlocks) {
  desktop.onSleep = [&] { StopRun(state, desktop); };
  Run("#define CmdInterval 5\nPreProcStr(\"a\"); { PreProcStr(\"never\"); } PreProcStr(\"never\");");
  EXPECT_EQ(Captions(), (std::vector<std::string>{"Debug View: PreProcessStr"}));
  EXPECT_FALSE(desktop.stopSignal) << "the signal is lowered when the run ends";
  EXPECT_FALSE(state.StopRequested);

  desktop.boxes.clear();
  Run("{ Sleep(60000); PreProcStr(\"never\"); } { PreProcStr(\"never\"); }");
  EXPECT_TRUE(desktop.boxes.empty());
  EXPECT_EQ(desktop.messages.back().wParam, kNotifyRunDone);
}

// A stop request belongs to the run in progress or starting: one made with no run (a host
// whose Stop is always enabled, or one that has not yet handled the completion message) is
// ignored and the next run runs; one made while a run is still reading its text ends it.
TEST_F(InterpreterTest, StopAppliesOnlyToTheRunInProgressOrStarting) {
  EXPECT_FALSE(StopRun(state, desktop)) << "no run";
  EXPECT_FALSE(state.StopRequested);
  EXPECT_FALSE(desktop.stopSignal);
  Run("PreProcStr(\"runs\")");
  EXPECT_EQ(Captions(), (std::vector<std::string>{"Debug View: PreProcessStr"}));
  EXPECT_FALSE(StopRun(state, desktop)) << "the run has ended";
  desktop.boxes.clear();
  Run("PreProcStr(\"runs again\")");
  EXPECT_EQ(desktop.boxes.size(), 1u);

  desktop.AddFile(desktop.programFolder + "first.kvs", "PreProcStr(\"never\");");
  desktop.onLoadTextFile = [&] { EXPECT_TRUE(StopRun(state, desktop)); };
  desktop.boxes.clear();
  Run("#include first.kvs\r\nPreProcStr(\"never\");");
  EXPECT_TRUE(desktop.boxes.empty());
  EXPECT_EQ(desktop.messages.back().wParam, kNotifyRunDone);
  EXPECT_FALSE(state.StopRequested);
  EXPECT_FALSE(desktop.stopSignal);
  desktop.onLoadTextFile = nullptr;
  Run("PreProcStr(\"runs\")");
  EXPECT_EQ(desktop.boxes.size(), 1u) << "the request ended with its run";
}

// Only the texts a script gives turn a backslash and n into a line break; the library's own
// reports show a path as it stands.
TEST_F(InterpreterTest, OnlyScriptTextsExpandBackslashN) {
  Run("#include \"scripts\\new.kvs\"\r\nMsgBox(\"a\\nb\", \"c\", 0);");
  ASSERT_EQ(desktop.boxes.size(), 1u);
  EXPECT_EQ(desktop.boxes[0].caption, "Script Error!");
  EXPECT_NE(desktop.boxes[0].text.find("scripts\\new.kvs\""), std::string::npos) << desktop.boxes[0].text;

  desktop.boxes.clear();
  Run("MsgBox(\"a\\nb\", \"c\", 0);\r\nFrobnicate\\new;");
  ASSERT_EQ(desktop.boxes.size(), 2u);
  EXPECT_EQ(desktop.boxes[0].text, "a\r\nb");
  EXPECT_NE(desktop.boxes[1].text.find("\"Frobnicate\\new\""), std::string::npos) << desktop.boxes[1].text;
}

// Every error box names the line of the item that failed, counted as the user wrote it, and
// the host learns the line in the script itself before the completion message.
TEST_F(InterpreterTest, ErrorsNameTheirLineAndTellTheHost) {
  desktop.AddFile(desktop.programFolder + "lib.kvs", "\n\n{ Frob(1) }\n");
  desktop.AddFile(desktop.programFolder + "outer.kvs", "IntSet(A, 1);\r\n#include lib.kvs\r\n");
  struct Case {
    const char* script;
    const char* place;  // what the box adds after its message
    int32_t scriptLine;
  } cases[] = {
      {"\r\r\rFrob;", "Line 4", 4},                                     // CR alone ends a line
      {"\n\r\n\rFrob;", "Line 4", 4},                                   // LF, CR LF, CR
      {"IntSet(A,/* x\r\n*/1);\r/**/\nFrob;", "Line 4", 4},             // comments that take breaks
      {"IntSet(A,\r\n  1);\r\n  PreProcStr(\r\n\r\nx);", "Line 3", 3},  // where the word begins
      {"#line 10\r\n\r\nFrob;", "Line 11", 11},
      {"#line 10\n#line 20\nIntSet(A, 1);\nFrob;", "Line 21", 21},
      {"{ #line 5\n}\nFrob;", "Line 6", 6},                             // carried out inside a block
      {"\n#include outer.kvs\nIntSet(A, 1);", "Line 3 of lib.kvs", 2},  // the #include in the script
      {"\n\n#include missing.kvs", "Line 3", 3},
      // The name the run text gives the script; an included file keeps its own.
      {"#line 1 \"backup.kvs\"\r\nIntSet(A, 1);\r\nFrob;", "Line 2 of backup.kvs", 2},
      {"#line 1 \"my backup.kvs\"\nFrob;", "Line 1 of my backup.kvs", 1},
      {"#line 1 \"backup.kvs\"\n#include outer.kvs", "Line 3 of lib.kvs", 1},
  };
  for (const Case& c : cases) {
    desktop.boxes.clear();
    desktop.messages.clear();
    Run(c.script);
    ASSERT_EQ(desktop.boxes.size(), 1u) << c.script;
    const std::string& text = desktop.boxes[0].text;
    EXPECT_EQ(text.substr(text.rfind("\r\n\r\n") + 4), c.place) << c.script;
    ASSERT_EQ(desktop.messages.size(), 2u) << c.script;
    EXPECT_EQ(desktop.messages[0].wParam, kNotifyScriptError);
    EXPECT_EQ(desktop.messages[0].window, host);
    EXPECT_EQ(desktop.messages[0].lParam, c.scriptLine) << c.script;
    EXPECT_EQ(desktop.messages[1].wParam, kNotifyRunDone);
  }
}
