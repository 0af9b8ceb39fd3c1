// The host and window commands against the recording desktop: what each sends where, the
// order its parameters are evaluated in, and that a refused value stops it before any effect.
#include <atomic>
#include <cstdint>

#include "engine/CommandTable.h"
#include "engine/Limits.h"
#include "engine/ScriptRun.h"
#include "tests/native/CommandFixture.h"

namespace {

using HostCommands = CommandTest;

}  // namespace

// $1A2B is 6699, the handle every message here goes to. The -3 appears as 4294967293, its 32-bit
// two's complement, and 7*2 is sent as 14. The 9 in Result is left alone.
TEST_F(HostCommands, PostCmdAndSendCmdGoToMsgHandleAndLeaveResult) {
  Run("#define MsgHandle $1A2B\n#define cm_Sort 2001\nIntSet(Result, 9); PostCmd(cm_Sort); SendCmd(7*2); "
      "PostCmd(-3);");
  EXPECT_EQ(Actions(),
            (ActionList{"Post:1075:2001:0@6699", "Send:1075:14:0@6699", "Post:1075:4294967293:0@6699"}));
  EXPECT_EQ(Result(), "9");
  EXPECT_TRUE(Errors().empty());
}

TEST_F(HostCommands, MsgHandleMissingOrZeroPostsToTheNullHandleWithoutError) {
  // The first PostCmd runs before MsgHandle is defined and the second after it is defined as $0,
  // so both go to handle 0.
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
  // In the third case MsgHandle is -1, yet the error names "nope". So the command number is read
  // before the handle is checked. No case may record any action.
  for (const Case& c : cases) {
    Run(c.script);
    EXPECT_EQ(Errors(), Messages{c.error}) << c.script;
    EXPECT_TRUE(Actions().empty()) << c.script;
  }
}

TEST_F(HostCommands, HostCmdSendsTheRequestToTheHostWindow) {
  // Each HostCmd sends message 1025 to the fixture's host window, with its value in the last
  // field. The 4 in Result is left alone.
  Run("IntSet(Result, 4); HostCmd(0); HostCmd(2+3);");
  EXPECT_EQ(Actions(), (ActionList{"Send:1025:0:0@20816", "Send:1025:0:5@20816"}));
  EXPECT_EQ(Result(), "4");
}

TEST_F(HostCommands, HostCmdWithoutHostWindowFailsWithTheWordAsWritten) {
  host = 0;
  // The message quotes the command word in its odd case but without the surrounding spaces. "nope"
  // is never reported, so the host window is checked before the parameter is read.
  Run("  hOSTcmd  (nope);");
  EXPECT_EQ(Errors(), Messages{"hOSTcmd: No host window to send message!"});
  EXPECT_TRUE(Actions().empty());
}

TEST_F(HostCommands, PostMsgAndSendMsgFindTheWindowThenEvaluateFromTheLastItem) {
  desktop.windowsByClass["Target"] = 77;
  desktop.sendAnswer = -5;
  // PostMsg's -1 becomes 4294967295 in the wParam field, while the last field keeps -6. PostMsg
  // leaves 1 in Result, and SendMsg puts the desktop's answer, -5, there.
  Run("PostMsg(\"Target\", $400, -1, -6); IntSet(p, Result); SendMsg(\"Target\", 1024, 2, 3);");
  EXPECT_EQ(Actions(),
            (ActionList{"Find:Target", "Post:1024:4294967295:-6@77", "Find:Target", "Send:1024:2:3@77"}));
  EXPECT_EQ(vars.Get("p"), "1");
  EXPECT_EQ(Result(), "-5");

  // A class that is not found still gets a send, to handle 0, and Result then reads 0.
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
  // Where two parameters are bad, the rightmost one is named, so evaluation runs from the last
  // item. A window lookup may be recorded, but no send.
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
  // Verbs match in any case, extra parameters are ignored, and a missing class name is looked up
  // as an empty one. An unknown or quoted verb only does the lookup. None of these is an error.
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
  // The fake window starts hidden, so visible gives 0 until show has run and 1 after. The final
  // hide keeps the 8, so only exist and visible write Result.
  EXPECT_EQ(vars.Get("a"), "1");
  EXPECT_EQ(vars.Get("b"), "0");
  EXPECT_EQ(vars.Get("c"), "0");
  EXPECT_EQ(vars.Get("d"), "1");
  EXPECT_EQ(Result(), "8");
}

// The verbs that change a window's state act only on a window that was found, and say in
// "Result" whether there was one.
TEST_F(HostCommands, WndClassStateVerbsActOnAFoundWindowAndSetResult) {
  desktop.windowsByClass["Target"] = 77;
  struct Case {
    const char* script;
    ActionList actions;
    const char* result;
  } cases[] = {
      {"WndClass(minimize, \"Target\");", {"Find:Target", "Show:77:6"}, "1"},
      {"WndClass(MAXIMIZE, \"Target\");", {"Find:Target", "Show:77:3"}, "1"},
      {"WndClass(restore, \"Target\");", {"Find:Target", "Show:77:9"}, "1"},
      {"WndClass(Close, \"Target\");", {"Find:Target", "Post:274:61536:0@77"}, "1"},
      {"WndClass(minimize, \"Missing\");", {"Find:Missing"}, "0"},
      {"WndClass(close, \"Missing\");", {"Find:Missing"}, "0"},
      {"WndClass(close);", {"Find:"}, "0"},
  };
  for (const Case& c : cases) {
    Run(std::string("IntSet(Result, 42); ") + c.script);
    EXPECT_EQ(Actions(), c.actions) << c.script;
    EXPECT_EQ(Result(), c.result) << c.script;
    EXPECT_TRUE(Errors().empty()) << c.script;
  }
}

TEST_F(HostCommands, WndPosPlacesTheWindowOfAClass) {
  desktop.windowsByClass["Target"] = 77;
  struct Case {
    const char* script;
    ActionList actions;
    const char* result;  // "" when an error leaves it
    std::string error;
  } cases[] = {
      {"WndPos(\"Target\", 10, -20, 300, 0);", {"Find:Target", "Place:77:10,-20,300,0"}, "1", ""},
      {"WndPos(\"Target\", 1+1, $10, 0, 200);", {"Find:Target", "Place:77:2,16,0,200"}, "1", ""},
      {"WndPos(\"Missing\", 0, 0, 10, 10);", {"Find:Missing"}, "0", ""},
      {"WndPos(\"Target\", 0, 0, -1, 10);", {}, "", kRangeError},
      {"WndPos(\"Target\", 0, 0, 10, -1);", {}, "", kRangeError},
      {"WndPos(Target, 0, 0, 10, 10);", {}, "", "\"Target\" is not a valid string!"},
      {"WndPos(\"Target\", x, 0, 10, 10);", {}, "", "\"x\" is not a valid integer!"},
  };
  // The error cases record no lookup, so WndPos checks its numbers before looking for the window.
  // x and y may be negative; width and height may not.
  for (const Case& c : cases) {
    Run(std::string("IntSet(Result, 42); ") + c.script);
    EXPECT_EQ(Actions(), c.actions) << c.script;
    EXPECT_EQ(Result(), *c.result ? c.result : "42") << c.script;
    EXPECT_EQ(Errors(), c.error.empty() ? Messages{} : Messages{c.error}) << c.script;
  }
}

TEST_F(HostCommands, WndWaitSaysWhetherTheWindowCameAndRefusesNegativeTimes) {
  // The recording desktop notes the wait once instead of sleeping, so even the largest 32-bit time
  // returns at once. With no window, Result is 0.
  Run("WndWait(\"Late\", 2147483647); IntSet(a, Result);");
  EXPECT_EQ(vars.Get("a"), "0");
  EXPECT_EQ(Actions(), (ActionList{"Wait:Late:2147483647"}));  // one record, however long

  // The hook creates the window while the wait runs, so WndWait reports 1.
  desktop.onWaitForWindow = [&] { desktop.windowsByClass["Late"] = 9; };
  Run("WndWait(\"Late\", 500); IntSet(a, Result);");
  EXPECT_EQ(vars.Get("a"), "1");

  Run("IntSet(Result, 42); WndWait(\"Late\", -1);");
  EXPECT_EQ(Errors(), Messages{kRangeError});
  EXPECT_EQ(Actions(), ActionList{});
  EXPECT_EQ(Result(), "42");

  // A stop during the wait ends the run quietly.
  desktop.windowsByClass.clear();
  // The flag is cleared after the run so later runs see no stop. The MsgBox after the wait never
  // shows.
  desktop.onWaitForWindow = [&] { state.StopRequested = true; };
  Run("WndWait(\"Late\", 500); MsgBox(\"after\", \"x\", 0);");
  state.StopRequested = false;
  EXPECT_TRUE(desktop.boxes.empty());
}

// The wait itself, as the real desktop does it: look, sleep a slice, look again, until the
// window is there or the time is over. Here the clock moves with the sleeps.
class SlicedWaitDesktop : public FakeDesktop {
 public:
  WindowHandle WaitForWindow(const std::string& className, uint32_t milliseconds,
                             const StopPoll& stop) override {
    // Calls the base Desktop loop rather than FakeDesktop's recording shortcut, so the slicing,
    // the clock and the stop poll all really run.
    return Desktop::WaitForWindow(className, milliseconds, stop);
  }
  void Sleep(uint32_t milliseconds) override {
    // Advances the fake clock by the requested time plus lateBy, then lets FakeDesktop record the
    // sleep and fire onSleep.
    tickCount += milliseconds + lateBy;
    FakeDesktop::Sleep(milliseconds);
  }
  uint32_t lateBy = 0;  // what each sleep overshoots
};

TEST(WindowWait, LooksAfterEachSliceUntilTheWindowComesOrTheTimeIsOver) {
  struct Case {
    uint32_t milliseconds;
    uint32_t appearsAfter;  // UINT32_MAX: never
    uint32_t lateBy;
    uint32_t startTick;
    bool found;
    std::vector<uint32_t> sleeps;
  } cases[] = {
      {0, UINT32_MAX, 0, 1000, false, {}},
      {0, 0, 0, 1000, true, {}},  // there already: no sleep at all
      {120, UINT32_MAX, 0, 1000, false, {50, 50, 20}},
      {120, 60, 0, 1000, true, {50, 50}},
      {120, 120, 0, 1000, true, {50, 50, 20}},  // seen in the last look
      {100, UINT32_MAX, 30, 1000, false, {50, 20}},
      {100, UINT32_MAX, 0, 0xFFFFFFF0u, false, {50, 50}},  // the counter wraps during the wait
  };
  // Sleeps are cut to the time the clock shows as left: 120 ms gives 50, 50, 20. With lateBy 30
  // the first sleep moves the clock by 80, so only 20 remain. A start of 0xFFFFFFF0 wraps the
  // counter, yet the unsigned difference still ends the wait after 100.
  for (const Case& c : cases) {
    SlicedWaitDesktop desktop;
    desktop.tickCount = c.startTick;
    desktop.lateBy = c.lateBy;
    desktop.onSleep = [&] {
      if (desktop.tickCount - c.startTick >= c.appearsAfter) desktop.windowsByClass["W"] = 5;
    };
    if (c.appearsAfter == 0) desktop.windowsByClass["W"] = 5;
    const WindowHandle found = desktop.WaitForWindow("W", c.milliseconds, StopPoll());
    EXPECT_EQ(found, c.found ? 5u : 0u) << c.milliseconds << " " << c.appearsAfter;
    EXPECT_EQ(desktop.sleeps, c.sleeps) << c.milliseconds << " " << c.appearsAfter;
  }
}

TEST(WindowWait, AStopEndsItAfterTheSliceAndAStandingClockCannotHoldIt) {
  SlicedWaitDesktop desktop;
  std::atomic<bool> stop{false};
  desktop.onSleep = [&] { stop = true; };
  // onSleep raises the stop during the first slice, and the poll after it throws, so exactly one
  // sleep is recorded.
  EXPECT_THROW(desktop.WaitForWindow("W", 100000, StopPoll(&stop)), RunStopped);
  EXPECT_EQ(desktop.sleeps.size(), 1u);

  // A clock that never moves: the rounds run out at twice the slices the time asks for.
  FakeDesktop stuck;
  // A plain FakeDesktop never moves tickCount, so only the round limit ends this wait, with no
  // window found.
  EXPECT_EQ(stuck.Desktop::WaitForWindow("W", 500, StopPoll()), 0u);
  EXPECT_EQ(stuck.sleeps.size(), 2u * (500 / kWindowWaitSlice + 1));
}

TEST_F(HostCommands, SleepWaitsAndRefusesNegativeTimes) {
  Run("Sleep(0); Sleep(25);");
  EXPECT_EQ(Actions(), (ActionList{"Sleep:0", "Sleep:25"}));
  // The range error ends the run, so the Sleep(5) after it is never recorded either.
  Run("Sleep(-1); Sleep(5);");
  EXPECT_EQ(Errors(), Messages{kRangeError});
  EXPECT_TRUE(Actions().empty());
}
