// The bounds every run keeps: nesting depth, sizes, and a stop request that ends long work.
// Runs happen on a thread with a host's smallest stack.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "engine/Limits.h"
#include "engine/NkCalc.h"
#include "engine/ScriptRun.h"
#include "tests/native/FakeDesktop.h"
#include "engine/Limits.h"
#include "tests/native/SmallStack.h"

namespace {

std::string Repeat(const std::string& piece, size_t times) {
  std::string text;
  text.reserve(piece.size() * times);
  for (size_t i = 0; i < times; ++i) text += piece;
  return text;
}

class LimitsTest : public ::testing::Test {
 protected:
  // Every box of the run as "caption: text", the error texts cut to their first line.
  std::vector<std::string> Run(const std::string& text) {
    desktop.boxes.clear();
    RunOnSmallStack([&] { RunScriptText(state, desktop, text, &host); });
    EXPECT_EQ(state.RunDepth, 0);
    std::vector<std::string> shown;
    for (const FakeBox& box : desktop.boxes) {
      const std::string firstLine = box.text.substr(0, box.text.find_first_of("\r\n:"));
      shown.push_back(box.caption + ": " + firstLine);
    }
    return shown;
  }

  FakeDesktop desktop;
  LibraryState state;
  uintptr_t host = 0x5150;
};

const std::string kDepthError = "Script Error!: Blocks are nested too deeply";
const std::string kAfter = "PreProcStr(\"after\");";
const std::string kAfterBox = "Debug View: PreProcessStr: after";

}  // namespace

// The innermost block too deep reports the error and ends; the blocks around it go on, and
// since blocks end at the first "}", so does the text after the nesting.
TEST_F(LimitsTest, DeepNestingInEveryShapeEndsInTheDepthError) {
  desktop.AddFile(desktop.programFolder + "deeper.kvs", "{ #include deeper.kvs\n");
  desktop.AddFile(desktop.programFolder + "deeploop.kvs", "Loop(1); { #include deeploop.kvs\n}");
  struct Shape {
    const char* name;
    std::string text;
    std::vector<std::string> boxes;
  } shapes[] = {
      {"bare braces", Repeat("{", 5000) + "}" + kAfter, {kDepthError, kAfterBox}},
      {"conditions", Repeat("if(0); {", 5000) + "}" + kAfter, {kDepthError, kAfterBox}},
      {"statements", Repeat("{ IntSet(X, 1); ", 5000) + "}" + kAfter, {kDepthError, kAfterBox}},
      {"directives", Repeat("{#define X 1\r\n", 5000) + "}" + kAfter, {kDepthError, kAfterBox}},
      // Without "}" every block runs to the end of the text, the statement after them too.
      {"unclosed", Repeat("{", 5000) + kAfter, {kDepthError}},
      {"through an include", "#include deeper.kvs\n}" + kAfter, {kDepthError, kAfterBox}},
      // Each running loop counts as a level, its block as another.
      {"loops", Repeat("Loop(1); {", 5000) + "}" + kAfter, {kDepthError, kAfterBox}},
      {"loops through an include", "#include deeploop.kvs\n" + kAfter, {kDepthError, kAfterBox}},
      {"loops at the limit", Repeat("Loop(1); {", kMaxBlockDepth / 2) + kAfter + "}", {kAfterBox}},
      {"loops one beyond", "{" + Repeat("Loop(1); {", kMaxBlockDepth / 2) + kAfter + "}", {kDepthError}},
      {"at the limit", Repeat("{", kMaxBlockDepth) + kAfter + "}", {kAfterBox}},
      {"one beyond", Repeat("{", kMaxBlockDepth + 1) + kAfter + "}", {kDepthError}},
  };
  for (const Shape& shape : shapes) EXPECT_EQ(Run(shape.text), shape.boxes) << shape.name;
}

// Names inside expressions whose values name more: the depth is bounded, on a host thread's
// stack, and each variable is worked out once per parameter.
TEST_F(LimitsTest, NamesInsideExpressionsAreBounded) {
  std::string deep = "#define A0 1\r\n", doubling = "#define B0 1\r\n";
  for (int i = 1; i <= 100; ++i)
    deep += "#define A" + std::to_string(i) + " A" + std::to_string(i - 1) + "+1\r\n";
  for (int i = 1; i <= 40; ++i)
    doubling += "#define B" + std::to_string(i) + " B" + std::to_string(i - 1) + "+B" +
                std::to_string(i - 1) + "\r\n";
  EXPECT_EQ(Run(deep + "IntSet(X, A" + std::to_string(kMaxExpressionNesting - 1) + " * 1); IntShow(X);"),
            std::vector<std::string>{"Last Command Result: Hex"});
  EXPECT_EQ(Run(deep + "IntSet(X, A100 * 1);"),
            std::vector<std::string>{
                "Script Error!: \"A36\" names a chain of variables that never ends in a value!"});
  // Each variable is worked out once: 2 to the 30th without 2 to the 30th lookups.
  EXPECT_EQ(Run(doubling + "IntSet(X, B30 * 1); IntShow(X);"),
            std::vector<std::string>{"Last Command Result: Hex"});
  EXPECT_EQ(Run(doubling + "IntSet(X, B31 * 1);"),
            std::vector<std::string>{"Script Error!: Range check error"});
}

TEST_F(LimitsTest, EachSizeLimitHasItsOwnError) {
  // A text that doubles at every statement.
  EXPECT_EQ(Run("StrCopy(A, \"0123456789abcdef\");" + Repeat("StrCat(A, A);", 40) + kAfter),
            std::vector<std::string>{"Script Error!: The text is too long"});
  // A file that includes itself grows the working text.
  desktop.AddFile(desktop.programFolder + "big.kvs", "#include big.kvs\r\n" + std::string(4 << 20, ' '));
  EXPECT_EQ(Run("{ #include big.kvs\n}" + kAfter),
            (std::vector<std::string>{"Script Error!: The script is too large with its included files",
                                      kAfterBox}));
  EXPECT_EQ(Run(std::string(kMaxWorkingText + 1, ' ')),
            std::vector<std::string>{"Script Error!: The script is too large"});
  EXPECT_EQ(Run("IntSet(X, 1" + Repeat("+1", kMaxExpression / 2) + ");"),
            std::vector<std::string>{"Script Error!: The expression is too long"});
}

// Included text inside blocks lies inside every block around the directive: each of them
// ends after it, and the scan goes on after their "}".
TEST_F(LimitsTest, IncludeInsideNestedBlocksMovesTheirEnds) {
  desktop.AddFile(desktop.programFolder + "lib.kvs", "PreProcStr(\"lib\"); StrCopy(L, \"}\");");
  EXPECT_EQ(Run("{ { #include lib.kvs\n} PreProcStr(\"rest\");"),
            (std::vector<std::string>{"Debug View: PreProcessStr: lib", "Debug View: PreProcessStr: rest"}));
}

TEST(CalcStop, ARequestedStopEndsTheCalculation) {
  std::atomic<bool> requested{true};
  long double value = 0;
  EXPECT_THROW(CalcExpression("(1+2)*3", &value, '.', StopPoll(&requested)), RunStopped);
  requested = false;
  EXPECT_TRUE(CalcExpression("(1+2)*3", &value, '.', StopPoll(&requested)));
  EXPECT_EQ(value, 9);
}

// Work that would go on for minutes ends quietly once the host asks the run to stop. The
// stop comes from another thread while the work is under way (a "Sleep" statement just
// before it is the handshake).
TEST_F(LimitsTest, AStopEndsLongWorkQuietly) {
  desktop.AddFile(desktop.programFolder + "self.kvs", "#include self.kvs\r\n" + std::string(1 << 20, ' '));
  const std::string longWork[] = {
      "IntSet(X, 1" + Repeat("+1", 400000) + ");",  // flat: every step rewrites the text
      "#include self.kvs\n",
      "IntSet(Result, 1); While(1); IntSet(X, 1);",  // a loop without end
  };
  for (const std::string& work : longWork) {
    std::thread stopper;
    desktop.onSleep = [&] {
      stopper = std::thread([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        StopRun(state, desktop);
      });
    };
    const std::vector<std::string> shown = Run("Sleep(1);" + work + kAfter);
    stopper.join();
    EXPECT_EQ(shown, std::vector<std::string>{}) << work.substr(0, 20);
  }
}
