// The texts the editor shows about its document: window and task bar titles, the status
// bar's panel texts, and the question before unsaved text would be dropped.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// The part after the last folder separator.
std::string ExtractFileName(std::string_view path);

// "Kelvar Editor <NAME>", with " *" while the text has unsaved changes.
std::string DocumentCaption(std::string_view documentName, bool modified);
// The title of the program's task bar button.
std::string ApplicationTitle(std::string_view caption);

std::string SaveChangesQuestion(std::string_view documentName);

// Panel 0 after a caret or selection change: the counts of the whole text when nothing is
// selected, the codes of a single selected character (`first`), or the length of the
// selection (line breaks counted as CR LF).
std::string SelectionStatusText(size_t selectedLength, char first, size_t textLength, int lineCount);

// Panels 2 and 3: the host's window handles in eight hexadecimal digits.
std::string HandlePanelText(int panel, uint32_t handle);

// An error report's text ends with a full stop.
std::string WithFullStop(std::string text);
