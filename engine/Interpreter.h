// The interpreter: scans a script text left to right, carries out directives as it meets
// them, runs blocks by calling itself on the text between braces, and dispatches each
// statement through the command table. Script errors end the innermost text being run.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "common/NkStrings.h"
#include "engine/Desktop.h"
#include "engine/LibraryState.h"
#include "engine/Values.h"
#include "engine/VariableList.h"

enum class StatementOutcome { Continue, Stop };

// Included files a run may splice in before it is taken for an include cycle.
constexpr int kMaxInclusions = 1000;

class Interpreter {
 public:
  // hostWindow points at the host's window field of the library's record, read when a
  // command needs it (the host may write it at any time before a run).
  Interpreter(LibraryState& state, Desktop& desktop, VariableList& vars, const uintptr_t* hostWindow);

  int ExecuteText(const std::string& text);
  StatementOutcome ExecuteStatement(std::string_view word, std::string_view paramText);

  LibraryState& State() { return state_; }
  Desktop& Platform() { return desktop_; }
  Values& Vals() { return values_; }
  VariableList& Vars() { return vars_; }
  WindowHandle HostWindow() const { return hostWindow_ ? static_cast<WindowHandle>(*hostWindow_) : 0; }

  // Shows a box the way every report of the library is shown (no owner window).
  int ShowMessageBox(const std::string& text, const std::string& caption, int32_t flags);

  // Splits a parameter text into the parameter list, keeping an existing path whole.
  ItemList SplitParams(std::string_view paramText);

 private:
  void RunItems(std::string& text);
  void Pause();
  size_t CarryOutDirective(std::string& text, size_t pos);

  LibraryState& state_;
  Desktop& desktop_;
  VariableList& vars_;
  Values values_;
  const uintptr_t* hostWindow_;
  int inclusions_ = 0;
};
