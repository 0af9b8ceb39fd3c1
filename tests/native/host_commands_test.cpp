// The host and window commands against the recording desktop: what each sends where, the
// order its parameters are evaluated in, and that a refused value stops it before any effect.
#include "engine/CommandTable.h"
#include "engine/ScriptRun.h"
#include "tests/native/CommandFixture.h"

namespace {

using HostCommands = CommandTest;

}  // namespace

TEST_F(HostCommands, PostCmdAndSendCmdGoToMsgHandleAndLeaveResult) {
  Run("#define MsgHandle $1A2B\n#define cm_Sort 2001\nIntSet(Result, 9); PostCmd(cm_Sort); SendCmd(7*2); "
      "PostCmd(-3);");
  EXPECT_EQ(Actions(),
            (ActionList{"Post:1075:2001:0@6699", "Send:1075:14:0@6699", "Post:1075:4294967293:0@6699"}));
  EXPECT_EQ(Result(), "9");
  EXPECT_TRUE(Errors().empty());
}

TEST_F(HostCommands, MsgHandleMissingOrZeroPostsToTheNullHandleWithoutError) {
  Run("PostCmd(1); #define MsgHandle $0\nSendCmd(2);");
  EXPECT_EQ(Actions(), (ActionList{"Post:1075:1:0@0", "Send:1075:2:0@0"}));
  EXPECT_TRUE(Errors().empty());
}

TEST_F(HostCommands, CommandNumberIsReadBeforeTheHandleAndANegativeHandleSendsNothing) {
  struct Case {
    const char* script;
    std::string error;
  } cases[] = {
      {"#define MsgHandle -1\nPostCmd(1);", kRangeError},
      {"#define MsgHandle -1\nSendCmd(1);", kRangeError},
      {"#define MsgHandle -1\nPostCmd(nope);", "\"nope\" is not a valid integer!"},
      {"#define MsgHandle nope\nSendCmd(1);", "\"nope\" is not a valid integer!"},
  };
  for (const Case& c : cases) {
    Run(c.script);
    EXPECT_EQ(Errors(), Messages{c.error}) << c.script;
    EXPECT_TRUE(Actions().empty()) << c.script;
  }
}

TEST_F(HostCommands, HostCmdSendsTheRequestToTheHostWindow) {
  Run("IntSet(Result, 4); HostCmd(0); HostCmd(2+3);");
  EXPECT_EQ(Actions(), (ActionList{"Send:1025:0:0@20816", "Send:1025:0:5@20816"}));
  EXPECT_EQ(Result(), "4");
}

TEST_F(HostCommands, HostCmdWithoutHostWindowFailsWithTheWordAsWritten) {
  host = 0;
  Run("  hOSTcmd  (nope);");
  EXPECT_EQ(Errors(), Messages{"hOSTcmd: No host window to send message!"});
  EXPECT_TRUE(Actions().empty());
}

TEST_F(HostCommands, PostMsgAndSendMsgFindTheWindowThenEvaluateFromTheLastItem) {
  desktop.windowsByClass["Target"] = 77;
  desktop.sendAnswer = -5;
  Run("PostMsg(\"Target\", $400, -1, -6); IntSet(p, Result); SendMsg(\"Target\", 1024, 2, 3);");
  EXPECT_EQ(Actions(),
            (ActionList{"Find:Target", "Post:1024:4294967295:-6@77", "Find:Target", "Send:1024:2:3@77"}));
  EXPECT_EQ(vars.Get("p"), "1");
  EXPECT_EQ(Result(), "-5");

  Run("SendMsg(\"NoSuchClass\", 1024, 0, 0);");
  EXPECT_EQ(Actions(), (ActionList{"Find:NoSuchClass", "Send:1024:0:0@0"}));
  EXPECT_EQ(Result(), "0");
}

TEST_F(HostCommands, PostMsgAndSendMsgRefuseBeforeSending) {
  desktop.windowsByClass["Target"] = 77;
  struct Case {
    const char* script;
    std::string error;
  } cases[] = {
      {"PostMsg(\"Target\", -1, 0, 0);", kRangeError},
      {"SendMsg(\"Target\", -1, 0, 0);", kRangeError},
      {"PostMsg(\"Target\", m, w, l);", "\"l\" is not a valid integer!"},
      {"SendMsg(\"Target\", m, w, 0);", "\"w\" is not a valid integer!"},
      {"PostMsg(Target, 1, 0, 0);", "\"Target\" is not a valid string!"},
  };
  for (const Case& c : cases) {
    Run(c.script);
    EXPECT_EQ(Errors(), Messages{c.error}) << c.script;
    for (const std::string& action : Actions()) EXPECT_EQ(action.rfind("Find:", 0), 0u) << c.script;
  }
}

TEST_F(HostCommands, WndClassVerbs) {
  desktop.windowsByClass["Target"] = 77;
  struct Case {
    const char* script;
    ActionList actions;
  } cases[] = {
      {"WndClass(hide, \"Target\");", {"Find:Target", "Show:77:0"}},
      {"WndClass(SHOW, \"Target\");", {"Find:Target", "Show:77:5"}},
      {"WndClass(Foreground, \"Target\");", {"Find:Target", "Foreground:77"}},
      {"WndClass(bringtotop, \"Target\");", {"Find:Target", "BringToTop:77"}},
      {"WndClass(activate, \"Target\");", {"Find:Target", "Activate:77"}},
      {"WndClass(setfocus, \"Target\");", {"Find:Target", "Focus:77"}},
      {"WndClass(caption, \"Target\", \"New title\", ignored);", {"Find:Target", "Title:77:New title"}},
      {"WndClass(show, \"Missing\");", {"Find:Missing", "Show:0:5"}},
      {"WndClass(\"show\", \"Target\");", {"Find:Target"}},  // a quoted verb is no verb
      {"WndClass(frobnicate, \"Target\");", {"Find:Target"}},
      {"WndClass(show);", {"Find:", "Show:0:5"}},
      {"WndClass;", {"Find:"}},
  };
  for (const Case& c : cases) {
    Run(c.script);
    EXPECT_EQ(Actions(), c.actions) << c.script;
    EXPECT_TRUE(Errors().empty()) << c.script;
  }
}

TEST_F(HostCommands, WndClassExistAndVisibleSetResultOthersLeaveIt) {
  desktop.windowsByClass["Target"] = 77;
  Run("WndClass(exist, \"Target\"); IntSet(a, Result); WndClass(Exist, \"Missing\"); IntSet(b, Result);"
      "WndClass(visible, \"Target\"); IntSet(c, Result); WndClass(show, \"Target\"); WndClass(visible, "
      "\"Target\");"
      "IntSet(d, Result); IntSet(Result, 8); WndClass(hide, \"Target\");");
  EXPECT_EQ(vars.Get("a"), "1");
  EXPECT_EQ(vars.Get("b"), "0");
  EXPECT_EQ(vars.Get("c"), "0");
  EXPECT_EQ(vars.Get("d"), "1");
  EXPECT_EQ(Result(), "8");
}

TEST_F(HostCommands, SleepWaitsAndRefusesNegativeTimes) {
  Run("Sleep(0); Sleep(25);");
  EXPECT_EQ(Actions(), (ActionList{"Sleep:0", "Sleep:25"}));
  Run("Sleep(-1); Sleep(5);");
  EXPECT_EQ(Errors(), Messages{kRangeError});
  EXPECT_TRUE(Actions().empty());
}
