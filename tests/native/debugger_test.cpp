// Debug runs against the recording desktop: where a run pauses, why, what the steps skip,
// and what the run does after each answer.
#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "common/NkScriptProtocol.h"
#include "engine/Debugger.h"
#include "engine/LibraryState.h"
#include "engine/Limits.h"
#include "engine/ScriptRun.h"
#include "engine/VariableList.h"
#include "tests/native/FakeDesktop.h"
#include "tests/native/SmallStack.h"

namespace {

// Each Debug call clears the desktop, the pause list and endValue, but not the debugger, so
// breakpoints from SetBreakpoints stay in force from one Debug call to the next within a test.
class DebuggerTest : public ::testing::Test {
 protected:
  // A debug run of `text`: each pause is written down as "reason file:line depth" (the file
  // left out for the script) and answered from `answers` (Continue when it runs out).
  void Debug(const std::string& text, std::deque<DebugAction> answers, bool stepAtStart = false) {
    desktop.Clear();
    stops.clear();
    endValue.clear();
    DebugScriptText(
        state, desktop, text, &host, debugger,
        [&](const DebugStop& stop) {
          // The callback also runs once at the end of the run, when the variable listing is still
          // readable; that call is kept out of `stops` and its answer is not used.
          if (stop.reason == DebugReason::RunEnd) {
            endValue = PausedValue("a");
            return DebugAction::Stop;  // not heeded
          }
          stops.push_back(Describe(stop));
          last = stop;
          // onPause runs before the answer is taken, so a test can set breakpoints, request a
          // pause or read variables while the run is paused.
          if (onPause) onPause(stop);
          // An empty answer list makes every pause a Continue, so Debug(text, {}) runs to the end
          // and stops only at breakpoints, pause requests, errors and Debug statements.
          if (answers.empty()) return DebugAction::Continue;
          const DebugAction answer = answers.front();
          answers.pop_front();
          return answer;
        },
        stepAtStart);
  }
  // Every pause answered with the same step.
  void StepAll(const std::string& text, DebugAction step) {
    // The 1000 answers are more than any script here pauses for, and the run starts with a step so
    // the first statement already pauses.
    Debug(text, std::deque<DebugAction>(1000, step), true);
  }

  static std::string Describe(const DebugStop& stop) {
    // The name is picked by the reason's numeric value, so this array must keep DebugReason's
    // order; RunEnd never gets here because the callback returns before Describe.
    static const char* const reasons[] = {"Breakpoint", "Step", "Pause", "Error", "Debug"};
    // A pause in the script reads "Breakpoint 1 0"; one in an included file reads "Breakpoint
    // part.inc:2 0".
    std::string place = stop.place.file.empty() ? "" : stop.place.file + ":";
    return std::string(reasons[static_cast<int>(stop.reason)]) + " " + place +
           std::to_string(stop.place.line) + " " + std::to_string(stop.depth);
  }
  // A variable's value at the moment of the pause, as the listing sees it.
  std::string PausedValue(const std::string& name) const {
    // There is no listing outside a pause; after the run the fixture expects PausedVariables to be
    // null.
    const VariableList* vars = debugger.PausedVariables();
    if (!vars) return "<not paused>";
    for (size_t i = 0; i < vars->Count(); ++i) {
      const VariableView view = ViewOfLine(vars->Line(i));
      if (view.name == name) return std::string(view.value);
    }
    return "<none>";
  }
  bool RunDonePosted() const {
    // rfind at position 0 is a prefix test: a run-done post is any recorded action that starts
    // with the notify message, the run-done code and a zero argument.
    for (const std::string& action : desktop.actions)
      if (action.rfind(
              "Post:" + std::to_string(WM_SCRIPT_NOTIFY) + ":" + std::to_string(kNotifyRunDone) + ":0@", 0) ==
          0)
        return true;
    return false;
  }

  FakeDesktop desktop;
  LibraryState state;
  Debugger debugger;
  uintptr_t host = 0x5150;
  std::vector<std::string> stops;
  DebugStop last;
  std::function<void(const DebugStop&)> onPause;
  std::string endValue;  // "a" as the end of the run listed it
};

using Stops = std::vector<std::string>;

const char kBlockScript[] =
    "IntSet(a, 1);\n"  // 1
    "{\n"              // 2
    "  IntSet(a, 2);\n"
    "  IntSet(a, 3);\n"
    "}\n"               // 5
    "IntSet(a, 4);\n";  // 6

TEST_F(DebuggerTest, BreakpointsPauseInTheScriptInABlockAndOnceEachWithTheValuesSoFar) {
  debugger.SetBreakpoints("", {4, 1});
  std::vector<std::string> values;
  onPause = [&](const DebugStop&) { values.push_back(PausedValue("a")); };
  Debug(kBlockScript, {});
  EXPECT_EQ(stops, (Stops{"Breakpoint 1 0", "Breakpoint 4 1"}));
  EXPECT_EQ(values, (std::vector<std::string>{"<none>", "2"}));
  EXPECT_TRUE(RunDonePosted());
  EXPECT_EQ(endValue, "4") << "the end of the run lists the final values";
  EXPECT_EQ(debugger.PausedVariables(), nullptr);
}

TEST_F(DebuggerTest, ABreakpointOnALineWithoutAStatementPausesAtTheNextStatement) {
  struct Case {
    const char* why;
    int32_t line;
    Stops expected;
  } cases[] = {
      {"empty line", 2, {"Breakpoint 4 0"}},
      {"comment line", 3, {"Breakpoint 4 0"}},
      {"skipped statement", 6, {"Breakpoint 7 0"}},
      {"after the last statement", 9, {}},
  };
  const char* script =
      "IntSet(a, 1);\n"
      "\n"
      "// a note\n"
      "IntSet(a, 2);\n"
      "if(5);\n"
      "IntSet(a, 3);\n"
      "IntSet(a, 4);\n"
      "\n";
  for (const Case& c : cases) {
    // SetBreakpoints replaces the whole set, so each case starts from its own single line.
    debugger.SetBreakpoints("", {c.line});
    Debug(script, {});
    EXPECT_EQ(stops, c.expected) << c.why;
  }
}

TEST_F(DebuggerTest, BreakpointsInAnIncludedFileNameItsLinesAndTheScriptLine) {
  // The breakpoint's file name is given as "PART.INC" and still matches the "#include part.inc";
  // the pause reports the name as the directive writes it, with scriptLine holding the line of
  // that directive.
  desktop.files.insert("C:\\Program\\part.inc");
  desktop.fileTexts["C:\\Program\\part.inc"] = "IntSet(b, 1);\nIntSet(b, 2);\n";
  debugger.SetBreakpoints("PART.INC", {2});
  Debug("IntSet(a, 1);\n#include part.inc\nIntSet(a, 2);\n", {});
  EXPECT_EQ(stops, (Stops{"Breakpoint part.inc:2 0"}));
  EXPECT_EQ(last.place.scriptLine, 2);
}

TEST_F(DebuggerTest, EachStepKindAcrossBlocksConditionsAndIncludes) {
  desktop.files.insert("C:\\Program\\part.inc");
  desktop.fileTexts["C:\\Program\\part.inc"] = "IntSet(b, 1);\n";
  struct Case {
    const char* text;
    std::deque<DebugAction> answers;
    Stops expected;
  } cases[] = {
      {kBlockScript,
       std::deque<DebugAction>(9, DebugAction::StepInto),
       {"Step 1 0", "Step 2 0", "Step 3 1", "Step 4 1", "Step 6 0"}},
      {kBlockScript,
       {DebugAction::StepInto, DebugAction::StepOver, DebugAction::StepOver},
       {"Step 1 0", "Step 2 0", "Step 6 0"}},
      {kBlockScript,
       {DebugAction::StepInto, DebugAction::StepInto, DebugAction::StepOut},
       {"Step 1 0", "Step 2 0", "Step 3 1", "Step 6 0"}},
      {kBlockScript,
       {DebugAction::StepInto, DebugAction::StepInto, DebugAction::StepOver, DebugAction::StepOver},
       {"Step 1 0", "Step 2 0", "Step 3 1", "Step 4 1", "Step 6 0"}},
      {kBlockScript, {DebugAction::StepOut}, {"Step 1 0"}},
      // A failed condition skips the statement after it: no pause there.
      {"IntSet(Result, 0);\nif(1);\nIntSet(a, 1);\nIntSet(a, 2);\n",
       std::deque<DebugAction>(9, DebugAction::StepOver),
       {"Step 1 0", "Step 2 0", "Step 4 0"}},
      // Included text is stepped through where its "#include" stands.
      {"IntSet(a, 1);\n#include part.inc\nIntSet(a, 2);\n",
       std::deque<DebugAction>(9, DebugAction::StepOver),
       {"Step 1 0", "Step part.inc:1 0", "Step 3 0"}},
      // "#line" renumbers the lines the pauses report.
      {"#line 10\nIntSet(a, 1);\nIntSet(a, 2);\n",
       std::deque<DebugAction>(9, DebugAction::StepInto),
       {"Step 10 0", "Step 11 0"}},
  };
  for (const Case& c : cases) {
    Debug(c.text, c.answers, true);
    EXPECT_EQ(stops, c.expected) << c.text;
  }
}

TEST_F(DebuggerTest, BreakpointsAfterLineDirectivesUseTheReportedLines) {
  debugger.SetBreakpoints("", {21});
  Debug("#line 20\nIntSet(a, 1);\nIntSet(a, 2);\nIntSet(a, 3);\n", {});
  EXPECT_EQ(stops, (Stops{"Breakpoint 21 0"}));
}

TEST_F(DebuggerTest, ABreakpointSetWhilePausedIsReachedOnlyAhead) {
  onPause = [&](const DebugStop& stop) {
    if (stop.reason == DebugReason::Step) debugger.SetBreakpoints("", {1, 4});
  };
  Debug("IntSet(a, 1);\nIntSet(a, 2);\nIntSet(a, 3);\nIntSet(a, 4);\n", {DebugAction::StepInto}, true);
  EXPECT_EQ(stops, (Stops{"Step 1 0", "Step 2 0", "Breakpoint 4 0"}));
}

TEST_F(DebuggerTest, APauseRequestDuringALongSleepPausesInsideItAndTheRestOfTheWaitFollows) {
  bool requested = false;
  desktop.onSleep = [&] {
    if (!requested) debugger.RequestPause();
    requested = true;
  };
  Debug("IntSet(a, 1);\nSleep(10000);\nIntSet(a, 2);\n", {});
  EXPECT_EQ(stops, (Stops{"Pause 2 0"}));
  ASSERT_FALSE(desktop.sleeps.empty());
  EXPECT_LE(desktop.sleeps.front(), 100u);  // heard within a slice, not after ten seconds
  uint32_t total = 0;
  for (uint32_t ms : desktop.sleeps) total += ms;
  EXPECT_EQ(total, 10000u);
}

TEST_F(DebuggerTest, APauseRequestBeforeAnItemPausesThere) {
  onPause = [&](const DebugStop&) {};
  debugger.SetBreakpoints("", {1});
  Debug("IntSet(a, 1);\nIntSet(a, 2);\n", {});
  EXPECT_EQ(stops, (Stops{"Breakpoint 1 0"}));
  onPause = [&](const DebugStop& stop) {
    if (stop.place.line == 1) debugger.RequestPause();
  };
  Debug("IntSet(a, 1);\nIntSet(a, 2);\nIntSet(a, 3);\n", {});
  EXPECT_EQ(stops, (Stops{"Breakpoint 1 0", "Pause 2 0"}));
}

// Stop at a breakpoint inside the block ends the run: the MsgBox never shows, the run-done message
// is still posted and RunDepth is back at 0.
TEST_F(DebuggerTest, StopWhilePausedEndsTheWholeRunQuietly) {
  debugger.SetBreakpoints("", {3});
  std::string valueAtEnd;
  Debug("IntSet(a, 1);\n{\n  IntSet(a, 2);\n  IntSet(a, 3);\n}\nIntSet(a, 4);\nMsgBox(\"x\", \"y\", 0);\n",
        {DebugAction::Stop});
  EXPECT_EQ(stops, (Stops{"Breakpoint 3 1"}));
  EXPECT_TRUE(desktop.boxes.empty());
  EXPECT_TRUE(RunDonePosted());
  EXPECT_EQ(state.RunDepth, 0);
}

// An error pauses first; boxes.size() is still 0 at that moment, and the error box comes only
// after the Continue answer.
TEST_F(DebuggerTest, AnErrorPausesAtItsLineBeforeItsBox) {
  size_t boxesAtPause = 99;
  onPause = [&](const DebugStop&) { boxesAtPause = desktop.boxes.size(); };
  const char* script = "IntSet(a, 1);\n{\n  StrCopy(a);\n  IntSet(a, 2);\n}\nIntSet(a, 3);\n";
  Debug(script, {});
  EXPECT_EQ(stops, (Stops{"Error 3 1"}));
  EXPECT_NE(last.message.find("Not Enough"), std::string::npos);
  EXPECT_EQ(boxesAtPause, 0u);
  ASSERT_EQ(desktop.boxes.size(), 1u);
  EXPECT_EQ(desktop.boxes[0].caption, "Script Error!");

  // Stopped at the error: no box, nothing after it runs.
  Debug(script, {DebugAction::Stop});
  EXPECT_EQ(stops, (Stops{"Error 3 1"}));
  EXPECT_TRUE(desktop.boxes.empty());

  // An invalid command pauses as well; a step from there goes on as the run goes on.
  Debug("IntSet(a, 1);\nNoSuchThing;\nIntSet(a, 2);\n", {DebugAction::StepInto});
  EXPECT_EQ(stops, (Stops{"Error 2 0"}));
  ASSERT_EQ(desktop.boxes.size(), 1u);
  EXPECT_EQ(desktop.boxes[0].caption, "Invalid Command!");
}

// The Debug statement pauses with its own reason in place of its variables box, and the listing
// shows the text without its quotes.
TEST_F(DebuggerTest, TheDebugStatementPausesInsteadOfItsBox) {
  std::string valueAtPause;
  onPause = [&](const DebugStop&) { valueAtPause = PausedValue("a"); };
  Debug("StrCopy(a, \"x,y\");\nDebug;\nIntSet(b, 1);\n", {});
  EXPECT_EQ(stops, (Stops{"Debug 2 0"}));
  EXPECT_EQ(valueAtPause, "x,y");
  EXPECT_TRUE(desktop.boxes.empty());
}

// RunScriptText is not given the debugger, so its breakpoints and pending pause request have no
// effect, and Debug shows its "Debug View: Variables" box.
TEST_F(DebuggerTest, ANormalRunBesideADebuggerWithBreakpointsNeverPauses) {
  debugger.SetBreakpoints("", {1, 2});
  debugger.RequestPause();
  RunScriptText(state, desktop, "IntSet(a, 1);\nDebug;\n", &host);
  ASSERT_EQ(desktop.boxes.size(), 1u);
  EXPECT_EQ(desktop.boxes[0].caption, "Debug View: Variables");
}

// A line splits at its first '='; a value with quotes at both ends counts as text and loses them,
// a lone quote stays as it is, and a line without '=' is a name with an empty value.
TEST_F(DebuggerTest, VariableLinesShowTextsWithoutTheirQuotes) {
  struct Case {
    const char* line;
    const char* name;
    const char* value;
    bool text;
  } cases[] = {
      {"a=12", "a", "12", false},   {"s=\"hi, there\"", "s", "hi, there", true},
      {"e=\"\"", "e", "", true},    {"q=\"", "q", "\"", false},
      {"x=a=b", "x", "a=b", false}, {"bare", "bare", "", false},
  };
  for (const Case& c : cases) {
    const VariableView view = ViewOfLine(c.line);
    EXPECT_EQ(view.name, c.name) << c.line;
    EXPECT_EQ(view.value, c.value) << c.line;
    EXPECT_EQ(view.text, c.text) << c.line;
  }
}

}  // namespace

namespace {

// The script holds kMaxBlockDepth nested blocks on one line; each level pauses once and the
// statement pauses at the deepest level, giving kMaxBlockDepth + 1 pauses, all on a small thread
// stack.
TEST_F(DebuggerTest, SteppingIntoTheDeepestBlocksFitsAHostThreadStack) {
  const std::string script = std::string(kMaxBlockDepth, '{') + "IntSet(a, 1);}";
  RunOnSmallStack([&] { StepAll(script, DebugAction::StepInto); });
  ASSERT_EQ(stops.size(), static_cast<size_t>(kMaxBlockDepth) + 1);
  EXPECT_EQ(stops.back(), "Step 1 " + std::to_string(kMaxBlockDepth));
}

}  // namespace

namespace {

// A loop runs its item again: the debugger sees an item at or before the last one. A
// breakpoint on that item's line stops at every round, also when the item has the line to
// itself; the second statement of a line does not stop again.
TEST(DebuggerRounds, AnItemRunAgainStopsAtItsBreakpointEachTime) {
  WorkingText text;
  text.Start("IntSet(a, 1);\nIntSet(b, 2); IntSet(c, 3);\nIntSet(d, 4);\n");
  const size_t first = 0, second = text.Text().find("IntSet(b"), third = text.Text().find("IntSet(c"),
               fourth = text.Text().find("IntSet(d");
  Debugger debugger;
  std::vector<int32_t> lines;
  debugger.SetBreakpoints("", {2});
  debugger.Begin(
      [&](const DebugStop& stop) {
        lines.push_back(stop.place.line);
        return DebugAction::Continue;
      },
      false, nullptr);
  for (size_t pos : {first, second, third, second, third, second, fourth}) debugger.BeforeItem(text, pos, 0);
  debugger.End();
  EXPECT_EQ(lines, (std::vector<int32_t>{2, 2, 2}));
}

}  // namespace

namespace {

// Loops: a breakpoint in the loop's block stops in every round; stepping over the loop
// statement runs the whole loop, stepping into it goes through each round.
TEST_F(DebuggerTest, LoopsStopInEachRoundAndStepOverTheWholeLoop) {
  const std::string script =
      "Loop(2); {\r\n"
      "  IntSet(a, LoopIndex);\r\n"
      "}\r\n"
      "Loop(2); IntSet(b, 1);\r\n"
      "IntSet(c, 1);\r\n";
  debugger.SetBreakpoints("", {2});
  Debug(script, {});
  // Loop(2) runs its block twice, so the breakpoint inside it pauses twice at depth 1.
  EXPECT_EQ(stops, (std::vector<std::string>{"Breakpoint 2 1", "Breakpoint 2 1"}));
  debugger.SetBreakpoints("", {});
  StepAll(script, DebugAction::StepOver);
  EXPECT_EQ(stops, (std::vector<std::string>{"Step 1 0", "Step 4 0", "Step 5 0"}));
  StepAll(script, DebugAction::StepInto);
  EXPECT_EQ(stops, (std::vector<std::string>{"Step 1 0", "Step 2 1", "Step 2 1", "Step 4 0", "Step 4 1",
                                             "Step 4 1", "Step 5 0"}));
}

}  // namespace
