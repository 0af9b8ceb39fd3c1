// The file operations of both programs beyond the tests of NkFuncLib: reading a whole
// text, the one atomic save, the size of a file found by name, and the system's words for an
// error code. The editor takes the error codes; the script language's wrappers raise them as
// its input/output error.
#pragma once

#include <cstdint>
#include <string>

#include "common/NkStrings.h"

// The file's characters as `reading` says: every one (the editor, which must write back what
// it read), or up to the first end-of-file mark (the script language). Answers 0, or the
// system's error code when the file cannot be opened or read (`text` is then left as it was).
uint32_t ReadFileText(const std::string& name, std::string& text, TextReading reading);

// Writes every character unchanged (no line-end conversion, no terminator) so that a failure
// or a crash part-way never leaves a half-written file: the text goes to a temporary file in
// the same folder, is flushed to disk, and then takes the old file's place in one step,
// keeping its attributes. Answers 0, or the system's error code; the old file is then as it
// was. A read-only target fails as writing over it directly would.
uint32_t SaveFileReplacing(const std::string& name, const std::string& text);

// SaveFileReplacing for the script language: raises the input/output error (a ScriptError)
// with the system's code.
void SaveTextFile(const std::string& name, const std::string& text);

// Low 32 bits of the size of the first file the name matches (wildcards allowed); -1 when
// nothing matches.
int32_t FileSizeOf(const std::string& name);

// The full path of a name relative to the current folder (the name itself when the system
// cannot make one), so that a name stays good when the current folder changes.
std::string FullPathName(const std::string& name);

// The system's description of an error code, without the trailing line break.
std::string SystemErrorText(uint32_t code);
