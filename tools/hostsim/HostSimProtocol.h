// What HostSim offers besides the host's own windows, for tests and dry runs of scripts that
// wait for a window and place it.
#pragma once

// Posted to HostSim's main window: open its extra window (class kHostSimWindowClass, title
// kHostSimWindowTitle) wParam milliseconds later; while it is open, nothing more happens.
constexpr unsigned kHostSimOpenWindow = 0x8001;  // WM_APP + 1
constexpr char kHostSimWindowClass[] = "HostSimWindow";
constexpr char kHostSimWindowTitle[] = "HostSim window";
// Where the extra window opens, and its size.
constexpr int kHostSimWindowLeft = 40, kHostSimWindowTop = 30, kHostSimWindowWidth = 320,
              kHostSimWindowHeight = 240;
