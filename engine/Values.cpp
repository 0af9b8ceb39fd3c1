#include "engine/Values.h"
#include "common/NkDigits.h"

#include <cmath>

#include "common/NkStrings.h"
#include "common/NkScriptError.h"
#include "engine/NkCalc.h"

namespace {

ScriptError ChainTooLong(std::string_view item) {
  return ScriptError("\"" + std::string(item) +
                     "\" names a chain of variables that never ends in a value!\r\n"
                     "A variable probably refers to itself.");
}

}  // namespace

int32_t ParseIntegerText(std::string_view text) {
  size_t pos = 0;
  bool negative = false;
  const bool hex = !text.empty() && text[0] == '$';
  if (!hex && !text.empty() && (text[0] == '+' || text[0] == '-')) {
    negative = text[0] == '-';
    pos = 1;
  } else if (hex) {
    pos = 1;
  }
  if (pos >= text.size()) throw Errors::Conversion(std::string(text));
  uint64_t value = 0;
  for (; pos < text.size(); ++pos) {
    const int digit = hex ? HexDigitValue(text[pos]) : (IsDecimalDigit(text[pos]) ? text[pos] - '0' : -1);
    if (digit < 0) throw Errors::Conversion(std::string(text));
    value = value * (hex ? 16 : 10) + static_cast<uint64_t>(digit);
    if (value > 0x80000000ull) throw Errors::Conversion(std::string(text));
  }
  if (negative) return static_cast<int32_t>(-static_cast<int64_t>(value));
  if (value > 0x7FFFFFFFull) throw Errors::Conversion(std::string(text));
  return static_cast<int32_t>(value);
}

// Both follow the chain on views of the stored values: a long value is neither copied nor
// folded as a name on the way.
int32_t Values::IntParam(std::string_view item) const {
  std::string_view current = item;
  for (int step = 0; step < kMaxVariableChain; ++step) {
    auto value = vars_.Find(current);
    if (value && !value->empty() && value->front() != '"') {
      current = *value;
      continue;
    }
    return EvaluateIntegerText(current);
  }
  throw ChainTooLong(item);
}

int32_t Values::EvaluateIntegerText(std::string_view view) const {
  if (view.size() > kMaxExpression)
    throw ScriptError("The expression is too long: more than " + std::to_string(kMaxExpression) +
                      " characters in one integer parameter.");
  const std::string text(view);
  long double number = 0;
  if (CalcExpression(text, &number, decimalSeparator_, stop_)) {
    const long double truncated = std::trunc(number);
    if (!(truncated >= -2147483648.0L && truncated <= 2147483647.0L)) throw Errors::Range();
    return static_cast<int32_t>(truncated);
  }
  bool digitsAndSigns = !text.empty();
  for (char c : text) digitsAndSigns = digitsAndSigns && (IsDecimalDigit(c) || c == '+' || c == '-');
  if (digitsAndSigns) return ParseIntegerText(text);
  bool hex = text.size() >= 2 && text[0] == '$';
  for (size_t i = 1; hex && i < text.size(); ++i) hex = HexDigitValue(text[i]) >= 0;
  if (hex) return ParseIntegerText(text);
  throw ScriptError("\"" + text + "\" is not a valid integer!");
}

std::string Values::StrParam(std::string_view item) const {
  std::string_view current = item;
  for (int step = 0; step < kMaxVariableChain; ++step) {
    if (current.empty()) return std::string();
    auto value = vars_.Find(current);
    if (value && IsQuoted(*value)) {
      current = *value;
      continue;
    }
    if (IsQuoted(current)) return Unquote(current);
    throw ScriptError("\"" + std::string(current) + "\" is not a valid string!");
  }
  throw ChainTooLong(item);
}

void Values::SetResult(int32_t n) { vars_.Set("Result", std::to_string(n)); }
