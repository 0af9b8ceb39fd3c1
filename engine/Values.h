// The value layer every command uses: an item of the parameter list becomes a signed 32-bit
// integer (following variable names, then through the calculator) or a text (a quoted
// literal or a variable holding one), and a command's integer result lands in "Result".
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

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

 private:
  int32_t EvaluateIntegerText(std::string_view text) const;

  VariableList& vars_;
  char decimalSeparator_;
  StopPoll stop_;
};

// A plain integer text: decimal digits with an optional sign, or "$" and hexadecimal
// digits; no expressions, no variables. Raises the conversion error for anything else,
// including values outside the signed 32-bit range.
int32_t ParseIntegerText(std::string_view text);
