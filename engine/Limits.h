// The bounds a run keeps whatever its script does. Each one that a script reaches ends the
// text being run with its own script error; the user's guide lists them.
#pragma once

#include <cstddef>

// Blocks inside blocks: well inside a 1 MB thread stack on both builds.
constexpr int kMaxBlockDepth = 200;
// Included files a run may splice in before it is taken for an include cycle.
constexpr int kMaxInclusions = 1000;
// Variables may name each other; a chain longer than this is taken for a cycle.
constexpr int kMaxVariableChain = 1000;
// A variable whose value is an expression that names variables, whose values name more: this
// many levels deep (each one a calculation on the thread's stack).
constexpr int kMaxExpressionNesting = 64;
// Characters of one text value, of the text being run with its included files, and of one
// integer parameter handed to the calculator.
constexpr size_t kMaxTextValue = 64u << 20;
constexpr size_t kMaxWorkingText = 64u << 20;
constexpr size_t kMaxExpression = 1u << 20;
// Entries of one choice box: a list longer than this is no choice for a user, and filling
// it would keep the box busy for minutes.
constexpr size_t kMaxChoiceEntries = 100000;
// A wait for a window looks for it again after each slice of this many milliseconds: quick
// enough for a script, too slow to load the processor. Rounds beyond twice the slices the
// time asks for are taken for a clock that stands still, and end the wait.
constexpr uint32_t kWindowWaitSlice = 50;
