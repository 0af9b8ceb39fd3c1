/*
 * Builds each platform error as a ScriptError with a fixed message; only Conversion and
 * InputOutput put a value in theirs.
 */
#include "common/NkScriptError.h"

namespace Errors {
ScriptError Range() { return ScriptError("Range check error"); }
ScriptError IntegerOverflow() { return ScriptError("Integer overflow"); }
ScriptError Conversion(const std::string& text) {
  // The text is quoted as given: "12a" gives '12a' is not a valid integer value.
  return ScriptError("'" + text + "' is not a valid integer value");
}
ScriptError DivisionByZero() { return ScriptError("Division by zero"); }
ScriptError InvalidOperation() { return ScriptError("Invalid floating point operation"); }
ScriptError FloatOverflow() { return ScriptError("Floating point overflow"); }
ScriptError InputOutput(uint32_t systemCode) {
  return ScriptError("I/O error " + std::to_string(systemCode));
}
}  // namespace Errors
