// The calculator's number texts and its operator table, shared by the rewriting loop.
#pragma once

#include <string>

namespace NkCalc {

// Optional sign, digits, separator with at least one fraction digit, optional exponent.
// Answers false for any other text; a finite value only.
bool ReadNumber(const std::string& text, char separator, long double* value);
// Reads like ReadNumber, or throws the conversion error naming the text.
long double NumberOf(const std::string& text, char separator);
// 18 significant digits, the separator in place of the decimal point.
std::string WriteNumber(long double value, char separator);

// Evaluates one operator with its operand texts; throws ScriptError on any failure.
long double ApplyOperator(char op, const std::string& left, const std::string& right, char separator);

long double Power(long double base, long double exponent);

}  // namespace NkCalc
