// The Go to Line dialog's prompt and the check of what the user typed.
#pragma once

#include <string>
#include <string_view>

std::string GoToLinePrompt(int lineCount);
std::string GoToLineRefusal(int lineCount);
// A whole number from 1 to lineCount (blanks around it allowed); false for anything else.
bool ParseLineNumber(std::string_view text, int lineCount, int& line);
