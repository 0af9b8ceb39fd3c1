// The value layer every command uses: an item of the parameter list becomes a signed 32-bit
// integer (following variable names, then through the calculator) or a text (a quoted
// literal or a variable holding one), and a command's integer result lands in "Result".
// Inside an integer expression, a name that names an integer variable stands for its value
// in brackets ("A + 1" with A=4 is "(4) + 1"), found as a whole parameter is found: the
// variable comes before the calculator's own letters, so a variable named P hides pi.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "common/NkScriptError.h"
#include "engine/Hints.h"
#include "engine/Limits.h"
#include "engine/StopRequest.h"
#include "engine/VariableList.h"

class Values {
 public:
  Values(VariableList& vars, char decimalSeparator) : vars_(vars), decimalSeparator_(decimalSeparator) {}

  int32_t IntParam(std::string_view item) const;
  std::string StrParam(std::string_view item) const;
  void SetResult(int32_t n);

  VariableList& Vars() { return vars_; }
  const VariableList& Vars() const { return vars_; }

  // Long calculations look at this between their steps.
  void SetStopPoll(const StopPoll& stop) { stop_ = stop; }

  // For a reader that stores values it cannot know as `marker` (the checker): whether the
  // last IntParam read such a value, through a name or inside an expression. A calculation
  // that fails after reading one answers 0 instead of its error, since the real value may
  // not fail. Runs never set a marker.
  void SetUnknownMarker(std::string marker) { marker_ = std::move(marker); }
  bool LastReadUnknown() const { return unknownRead_; }

  // The names an integer expression holds, as IntParam looks them up: words that start with a
  // letter or "_" (a hexadecimal number's digits after "$" are no name). Each view is a
  // piece of `text`.
  static std::vector<std::string_view> NamesInExpression(std::string_view text);

 private:
  int32_t IntValue(std::string_view item, int nesting) const;
  int32_t EvaluateIntegerText(std::string_view text, int nesting) const;
  // The expression with each name replaced by its value in brackets, into `expanded`; false
  // (and `expanded` untouched) when it names nothing.
  bool ExpandNames(std::string_view text, int nesting, std::string& expanded) const;
  bool ReadsUnknown(std::string_view value) const;
  // The error of a text that is no integer, with the name it may have meant.
  ScriptError NotAnInteger(std::string_view text) const;

  VariableList& vars_;
  char decimalSeparator_;
  StopPoll stop_;
  std::string marker_;
  mutable bool unknownRead_ = false;
  // The values of the variables an IntParam has worked out, by where their value text lies.
  mutable std::unordered_map<const char*, int32_t> worked_;
  mutable HintBudget hints_;
};

// A plain integer text: decimal digits with an optional sign, or "$" and hexadecimal
// digits; no expressions, no variables. Raises the conversion error for anything else,
// including values outside the signed 32-bit range.
int32_t ParseIntegerText(std::string_view text);
