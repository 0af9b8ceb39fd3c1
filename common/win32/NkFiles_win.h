// File operations of the shared library beyond the tests and the text loader of
// NkFuncLib_win: the size of a file found by name, and saving a text.
#pragma once

#include <cstdint>
#include <string>

// Low 32 bits of the size of the first file the name matches (wildcards allowed); -1 when
// nothing matches.
int32_t FileSizeOf(const std::string& name);

// Writes every character unchanged (no line-end conversion, no terminator). The text goes to
// a fresh file beside the target first, which then replaces it: a failed write leaves the
// old file whole. Raises the input/output error (a ScriptError) with the system's code when
// the file cannot be created, written or replaced.
void SaveTextFile(const std::string& name, const std::string& text);
