// What the two lists of the Insert menu share: the modal loop that keeps the owner disabled
// while the list is open, keys typed into a filter field that move the list's selection, and
// column widths that fit the texts shown.
#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

// Makes the list's window of a registered class, centred on the screen with that client
// size, with `params` for its WM_NCCREATE. Registers the class (button face) and the list
// view's controls first. Null when it cannot be made.
HWND CreateListerWindow(const char* className, const char* title, int clientWidth, int clientHeight,
                        HWND owner, void* params);

// The list view (owner data, one row at a time, whole rows) and, below it, "Filter:", the
// filter field and the count, in the window's font; ids 100 to 103 in that order.
struct ListerControls {
  HWND list, filter, label, count;
};
constexpr int kListerListId = 100, kListerFilterId = 101, kListerLabelId = 102, kListerCountId = 103;
ListerControls CreateListerControls(HWND window, HFONT font);

// The keys both lists take before their controls: Escape and Alt+Q close, Enter chooses
// (in the filter as in the list), Tab goes between list and filter, and the filter's Up and
// Down move the list's selection. True when the key was taken.
bool ListerKey(const MSG& msg, HWND list, HWND filter, const std::function<void()>& close,
               const std::function<void()>& choose);

// Shows `window` and runs its modal loop over `owner` until the window is destroyed;
// `preTranslate` sees each message first and answers true for one it has handled.
void RunListerModal(HWND window, HWND owner, HWND focus, const std::function<bool(MSG&)>& preTranslate);

// Up, Down, Page Up and Page Down typed into the filter move the list's selection, so the
// user need not leave the filter to choose. True when the message was such a key.
bool ForwardFilterKey(const MSG& msg, HWND filter, HWND list);

// The width a column needs for its header and the widest of `texts` in the list's font.
int ColumnWidthFor(HWND list, const std::string& header, const std::vector<std::string>& texts);
