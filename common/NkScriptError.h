// The one error type of the script language. Every failure a command, the value layer or a
// platform operation raises reaches the interpreter as a ScriptError carrying its message.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>

class ScriptError : public std::runtime_error {
 public:
  explicit ScriptError(const std::string& message) : std::runtime_error(message) {}
};

// The platform's own errors (range, overflow, conversion, division, input/output), with
// their messages written in this one place.
namespace Errors {
ScriptError Range();
ScriptError IntegerOverflow();
ScriptError Conversion(const std::string& text);
ScriptError DivisionByZero();
ScriptError InvalidOperation();
ScriptError FloatOverflow();
ScriptError InputOutput(uint32_t systemCode);
}  // namespace Errors
