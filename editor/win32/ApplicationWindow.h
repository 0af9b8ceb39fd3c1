// The window that stands for the editor on the task bar, titled "Norvik " + the main
// window's caption. It is visible but has no size, and it owns the main window, so the main
// window has no task bar button of its own; activating it passes the activation on.
#pragma once

#include <windows.h>

HWND CreateApplicationWindow(HINSTANCE instance);
// The window that activation, restoring and closing are passed on to.
void SetApplicationMainWindow(HWND application, HWND mainWindow);
