// One run of a script: a fresh variable list, the interpreter over the whole text, and the
// completion message to the host window, whatever happened inside.
#pragma once

#include <cstdint>
#include <string>

#include "common/NkScriptProtocol.h"
#include "engine/Debugger.h"
#include "engine/Desktop.h"
#include "engine/LibraryState.h"

// hostWindow points at the host's window field of the library's record.
void RunScriptText(LibraryState& state, Desktop& desktop, const std::string& text,
                   const uintptr_t* hostWindow);
// The same as a debug run: `debugger` is asked before each item, and `onPause` is called on
// this thread wherever the run pauses. With `stepAtStart` it pauses before its first item.
void DebugScriptText(LibraryState& state, Desktop& desktop, const std::string& text,
                     const uintptr_t* hostWindow, Debugger& debugger, Debugger::Callback onPause,
                     bool stepAtStart);

// Ends the run in progress as "Break" does, also in the middle of a wait. A run is in
// progress from the moment RunScriptText is entered (so a request while it is still starting
// ends it) until just before its completion message; a request at any other time is
// ignored, and answers false, so that it never ends a later run. May be called from any
// thread.
bool StopRun(LibraryState& state, Desktop& desktop);

// Init's work: seeds the generator from the time of day.
void InitLibraryState(LibraryState& state, Desktop& desktop);
