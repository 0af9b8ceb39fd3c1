// The main window's timers. Each part owns its own, and every part sees WM_TIMER: the ids are
// kept apart here so that no part takes another's tick for its own.
#pragma once

#include <windows.h>

enum : UINT_PTR {
  kRecoveryDueTimer = 2,    // RecoveryKeeper: a copy of the text is due
  kRecoverySliceTimer = 3,  // RecoveryKeeper: the next step of a copy
  kStopRepeatTimer = 4,     // RunController: the stop request once more
  kHostWatchTimer = 5,      // RunController: the file manager's windows looked at again
  kPlaceTimer = 6,          // the main window: its place written to Kelvar.ini
};
