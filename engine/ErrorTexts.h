// The texts of the script errors that a run raises and a check predicts, written once.
#pragma once

#include <string>

namespace ErrorTexts {

std::string ScriptTooLarge();
std::string TooLargeWithIncludes(const std::string& fullName);
std::string IncludeNotFound(const std::string& fullName);
std::string TooManyInclusions(const std::string& fullName);
std::string BlocksTooDeep();
// "ExitLoop" or "ContinueLoop" where no loop runs.
std::string OutsideLoop(const char* command);
std::string InvalidCommand(const std::string& word);
std::string ParameterCount(const char* name, size_t given, int needed);

}  // namespace ErrorTexts
