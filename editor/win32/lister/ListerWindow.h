// What the two lists of the Insert menu share: the modal loop that keeps the owner disabled
// while the list is open, keys typed into a filter field that move the list's selection, and
// column widths that fit the texts shown.
#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

// Shows `window` and runs its modal loop over `owner` until the window is destroyed;
// `preTranslate` sees each message first and answers true for one it has handled.
void RunListerModal(HWND window, HWND owner, HWND focus, const std::function<bool(MSG&)>& preTranslate);

// Up, Down, Page Up and Page Down typed into the filter move the list's selection, so the
// user need not leave the filter to choose. True when the message was such a key.
bool ForwardFilterKey(const MSG& msg, HWND filter, HWND list);

// The width a column needs for its header and the widest of `texts` in the list's font.
int ColumnWidthFor(HWND list, const std::string& header, const std::vector<std::string>& texts);
