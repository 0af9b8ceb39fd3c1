// The internal command lister: a small modal window listing the host's internal commands,
// with a filter and sorting by column, that hands the chosen name to the caller.
#pragma once

#include <windows.h>

#include <functional>
#include <string>

#include "common/NkInternalCommands.h"

// The column the rows are ordered by; kept for the life of the program.
extern int SortColumn;

// Shows the lister modally over `owner` and returns when it closes; `insert` receives the
// chosen name (double click or Enter in the list).
void ShowInternalCommandLister(HWND owner, const InternalCommandList& table,
                               const std::function<void(const std::string&)>& insert);
