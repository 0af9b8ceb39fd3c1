// Runs script texts against the recording desktop and keeps the run's variables, so a test
// can read "Result" and the variables a command wrote.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/NkScriptProtocol.h"
#include "engine/Interpreter.h"
#include "engine/LibraryState.h"
#include "engine/VariableList.h"
#include "tests/native/FakeDesktop.h"

class CommandTest : public ::testing::Test {
 protected:
  // A fresh run: new variables, nothing recorded yet.
  void Run(const std::string& text) {
    vars = VariableList();
    desktop.Clear();
    Interpreter interpreter(state, desktop, vars, &host);
    interpreter.ExecuteText(text);
  }
  std::string Result() const { return vars.Get("Result"); }
  // The messages of the "Script Error!" boxes of the last run, without the line every error
  // box names at its end.
  std::vector<std::string> Errors() const {
    std::vector<std::string> errors;
    for (const FakeBox& box : desktop.boxes)
      if (box.caption == "Script Error!")
        errors.push_back(box.text.substr(0, box.text.rfind("\r\n\r\nLine ")));
    return errors;
  }
  // The desktop operations of the last run other than its error boxes and the notifications
  // that come with them.
  std::vector<std::string> Actions() const {
    std::vector<std::string> actions;
    const std::string errorNotice =
        "Post:" + std::to_string(WM_SCRIPT_NOTIFY) + ":" + std::to_string(kNotifyScriptError) + ":";
    for (const std::string& action : desktop.actions)
      if (action != "Box:Script Error!" && action.rfind(errorNotice, 0) != 0) actions.push_back(action);
    return actions;
  }

  FakeDesktop desktop;
  LibraryState state;
  VariableList vars;
  uintptr_t host = 0x5150;
};

using ActionList = std::vector<std::string>;
using Messages = std::vector<std::string>;

inline const std::string kRangeError = "Range check error";
