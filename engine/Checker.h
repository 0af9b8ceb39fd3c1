// The checker: reads a script as a run would (comments, directives, blocks, statements, the
// command table, parameter splitting, the value layer and the calculator) and executes
// nothing. It reports what a run would fail on as errors and what is legal but almost never
// meant as warnings, each with the file and line where the user wrote it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/Desktop.h"
#include "script/StopPoll.h"

enum class CheckSeverity : int32_t { Error = 0, Warning = 1 };

struct ScriptFinding {
  int32_t line;      // counted from 1 in `file`, after any "#line" directive
  std::string file;  // "" for the script itself, else the name as the #include wrote it
  CheckSeverity severity;
  std::string message;  // one line
  // The line of the script itself: for a finding in an included file, the line of the
  // "#include" in the script that brought it in (through other files or not).
  int32_t scriptLine = 0;
};

// Checks a script text, within the bounds a run keeps (engine/Limits.h). The desktop answers
// which files exist (includes, file names taken whole as parameters), reads included files
// and gives the program's folder and the decimal separator; nothing else of it is used.
// Long checks poll `stop` and end with RunStopped when it is asked for.
std::vector<ScriptFinding> CheckScriptText(Desktop& desktop, const std::string& text,
                                           const StopPoll& stop = StopPoll());

// "FILE(LINE): error: MESSAGE", the form build tools and editors read; FILE is `scriptName`
// for findings in the script itself.
std::string FormatFinding(const ScriptFinding& finding, const std::string& scriptName);
