// The expression calculator: turns the text of a numeric script parameter into a number by
// rewriting the text step by step. The decimal separator is the user's locale setting, which
// the caller asks the platform for.
#pragma once

#include <string>

#include "engine/StopRequest.h"

// Throws nothing but RunStopped (when `stop` says so). On failure answers false and leaves
// *value alone; value may be null.
bool CalcExpression(const std::string& text, long double* value, char decimalSeparator = '.',
                    const StopPoll& stop = StopPoll());

// Both throw ScriptError with the message of the failure, or RunStopped.
long double EvaluateExpression(const std::string& text, char decimalSeparator,
                               const StopPoll& stop = StopPoll());
// Evaluates a text without brackets and answers the resulting text.
std::string ReduceFlat(const std::string& text, char decimalSeparator, const StopPoll& stop = StopPoll());

// n! in the 80-bit format for n from 0 to 65535 (infinite beyond 1754!); others are a range error.
long double Factorial(int n);
