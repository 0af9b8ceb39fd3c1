// What the system tells about a window: the facts the finder shows, the window under a
// screen point, and the visible top-level windows.
#pragma once

#include <windows.h>

#include <vector>

#include "editor/WindowList.h"
#include "editor/WindowStatements.h"

PickedWindow ProbeWindow(HWND window);

// The innermost visible window under a screen point, or null over no window (the desktop
// counts as none).
HWND WindowUnderPoint(POINT screen);

// The top-level windows a user can see (UserCanSee), leaving out `except`.
std::vector<TopWindowRow> VisibleTopLevelWindows(HWND except);
