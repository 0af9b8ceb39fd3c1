// Saving a script so that a failure or a crash part-way never leaves a half-written file:
// the text goes to a temporary file in the same folder, is flushed to disk, and then takes
// the old file's place in one step.
#pragma once

#include <windows.h>

#include <string>

// Answers 0 when saved, else the system's error code; the old file is then as it was.
DWORD SaveFileReplacing(const std::string& path, const std::string& text);

// The system's description of an error code, without the trailing line break.
std::string SystemErrorText(DWORD code);
