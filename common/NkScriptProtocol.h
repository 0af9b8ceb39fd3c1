// The values two programs must agree on: the messages the script library sends its host
// (the editor), the file manager's command message, and the names by which the file
// manager's windows are found. The library, the editor, HostSim and the tests all use these.
#pragma once

#include <cstdint>

// Sent or posted by the library to the host window named in its record. The wParam says
// which notification it is.
constexpr uint32_t WM_SCRIPT_NOTIFY = 0x0401;  // the first user message number plus 1
// A script asks something of the host ("HostCmd"); lParam carries the request number.
constexpr uint32_t kNotifyHostRequest = 0;
// The run is over, however it ended.
constexpr uint32_t kNotifyRunDone = 3;
// A run showed an error box; lParam is the line of the script where it happened (for an error
// in an included file, the line of the script's "#include"). Posted before the box shows, and
// always before kNotifyRunDone; hosts that do not know it ignore it.
constexpr uint32_t kNotifyScriptError = 4;

// The file manager's command message (the first user message number plus 51); wParam is
// the command's number.
constexpr uint32_t kHostCommandMessage = 0x0433;

// The file manager's windows: the main window that takes the commands, and the application
// window with its title.
constexpr char kHostMainClass[] = "TTOTAL_CMD";
constexpr char kHostAppClass[] = "TApplication";
constexpr char kHostAppTitle[] = "Total Commander";
