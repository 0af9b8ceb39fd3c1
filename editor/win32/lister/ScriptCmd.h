// The script command list: a small modal window listing the script library's commands with
// their descriptions, a filter over both, that hands the chosen name to the caller.
#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "editor/CommandLister.h"

// Shows the list modally over `owner` and returns when it closes; `insert` receives the
// chosen command's name (Enter, or a double click in the list).
void ShowScriptCommandList(HWND owner, const std::vector<ScriptCommandRow>& rows,
                           const std::function<void(const std::string&)>& insert);
