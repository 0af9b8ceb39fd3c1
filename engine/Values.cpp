/*
 * Turns parameter items into values. IntParam resets the per-parameter state. IntValue then
 * follows variables with non-empty unquoted values until the text names none. EvaluateIntegerText
 * brackets each name's value through ExpandNames, which recurses into IntValue for values that are
 * expressions, and passes the result to the calculator. Digits or "$" hexadecimal that the
 * calculator rejects fall back to ParseIntegerText. StrParam follows a variable holding a quoted
 * text to that literal.
 */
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
  // "", "-" and "$" alone fail here.
  if (pos >= text.size()) throw Errors::Conversion(std::string(text));
  // The value is held in 64 bits and capped at 2^31 after each digit, so it cannot overflow and
  // "-2147483648" still passes. "2147483648" then fails the positive check, and so does
  // "$80000000", since hexadecimal has no negative form.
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

namespace {

bool IsNameStart(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; }
bool IsNameChar(char c) { return IsNameStart(c) || IsDecimalDigit(c); }
// Letters the calculator reads itself: pi and the integer division.
bool IsCalculatorWord(std::string_view word) { return word == "P" || word == "i"; }

// A decimal number of at most nine digits reads the same through the calculator and
// without it: the commonest value a name stands for takes the short way.
bool IsShortDecimal(std::string_view text) {
  const size_t start = !text.empty() && (text[0] == '-' || text[0] == '+') ? 1 : 0;
  if (text.size() <= start || text.size() - start > 9) return false;
  for (size_t i = start; i < text.size(); ++i)
    if (!IsDecimalDigit(text[i])) return false;
  return true;
}

}  // namespace

std::vector<std::string_view> Values::NamesInExpression(std::string_view text) {
  std::vector<std::string_view> names;
  for (size_t i = 0; i < text.size();) {
    if (!IsNameChar(text[i])) {
      ++i;
      continue;
    }
    const size_t start = i;
    while (i < text.size() && IsNameChar(text[i])) ++i;
    // Digits right after "$" belong to a hexadecimal number. A run that starts with a digit, as in
    // "2x", is a number too, so neither is a name.
    const bool hexDigits = start > 0 && text[start - 1] == '$';
    if (IsNameStart(text[start]) && !hexDigits) names.push_back(text.substr(start, i - start));
  }
  return names;
}

ScriptError Values::NotAnInteger(std::string_view text) const {
  return ScriptError("\"" + std::string(text) + "\" is not a valid integer!" +
                     ValueNameHint(text, vars_, ValueKind::Integer, hints_, stop_));
}

bool Values::ReadsUnknown(std::string_view value) const {
  if (!marker_.empty() && value == marker_) unknownRead_ = true;
  return unknownRead_;
}

// Both follow the chain on views of the stored values: a long value is neither copied nor
// folded as a name on the way.
int32_t Values::IntParam(std::string_view item) const {
  // The memo is keyed by the address of stored value texts, so it only has to hold while one
  // parameter is worked out. The unknown flag describes only this parameter.
  unknownRead_ = false;
  if (!worked_.empty()) worked_.clear();
  return IntValue(item, 0);
}

int32_t Values::IntValue(std::string_view item, int nesting) const {
  std::string_view current = item;
  // With A=B and B=5, "A" becomes "B" and then "5", which names nothing and is evaluated. An empty
  // or quoted value stops at the name itself, which then fails as an integer. A variable naming
  // itself uses up every step.
  for (int step = 0; step < kMaxVariableChain; ++step) {
    auto value = vars_.Find(current);
    if (value && !value->empty() && value->front() != '"') {
      current = *value;
      continue;
    }
    ReadsUnknown(current);
    return EvaluateIntegerText(current, nesting);
  }
  throw ChainTooLong(item);
}

bool Values::ExpandNames(std::string_view text, int nesting, std::string& expanded) const {
  size_t copied = 0;
  for (const std::string_view name : NamesInExpression(text)) {
    const auto value = vars_.Find(name);
    if (!value) {
      // Pi and the integer division reach the calculator only when no variable has that name.
      if (IsCalculatorWord(name)) continue;
      throw NotAnInteger(name);
    }
    if (value->empty() || value->front() == '"') throw NotAnInteger(name);
    const size_t at = static_cast<size_t>(name.data() - text.data());
    if (copied == 0) expanded.reserve(text.size() + 16);
    expanded.append(text, copied, at - copied).push_back('(');
    // A short decimal goes in as written, so "-5" becomes "(-5)". Any other value is worked out to
    // a number first, so its own names never reach this expression.
    if (IsShortDecimal(*value)) {
      expanded.append(*value);
    } else {
      // Worked out once per parameter: values that name each other twice over would
      // otherwise double the work at every level.
      const auto known = worked_.find(value->data());
      if (known != worked_.end()) {
        expanded.append(std::to_string(known->second));
      } else {
        if (nesting >= kMaxExpressionNesting) throw ChainTooLong(name);
        stop_();
        const int32_t number = IntValue(*value, nesting + 1);
        worked_.emplace(value->data(), number);
        expanded.append(std::to_string(number));
      }
    }
    ReadsUnknown(*value);
    expanded.push_back(')');
    copied = at + name.size();
  }
  if (copied == 0) return false;
  expanded.append(text, copied, std::string_view::npos);
  return true;
}

int32_t Values::EvaluateIntegerText(std::string_view view, int nesting) const {
  if (view.size() > kMaxExpression)
    throw ScriptError("The expression is too long: more than " + std::to_string(kMaxExpression) +
                      " characters in one integer parameter.");
  const std::string text(view);
  // A quoted text is no expression: it keeps the error that names it whole. Without names
  // the text goes to the calculator as it stands.
  std::string expanded;
  const bool named = text.find('"') == std::string::npos && ExpandNames(view, nesting, expanded);
  const std::string& expression = named ? expanded : text;
  long double number = 0;
  if (CalcExpression(expression, &number, decimalSeparator_, stop_)) {
    // Truncation is toward zero, so 7.9 gives 7 and -7.9 gives -7. The negated test also rejects a
    // NaN.
    const long double truncated = std::trunc(number);
    if (!(truncated >= -2147483648.0L && truncated <= 2147483647.0L)) {
      if (unknownRead_) return 0;
      throw Errors::Range();
    }
    return static_cast<int32_t>(truncated);
  }
  if (unknownRead_) return 0;
  // The fallback reads the text as written, not the expanded one. Only plain digits and signs, or
  // "$" with hexadecimal digits, reach ParseIntegerText.
  bool digitsAndSigns = !text.empty();
  for (char c : text) digitsAndSigns = digitsAndSigns && (IsDecimalDigit(c) || c == '+' || c == '-');
  if (digitsAndSigns) return ParseIntegerText(text);
  bool hex = text.size() >= 2 && text[0] == '$';
  for (size_t i = 1; hex && i < text.size(); ++i) hex = HexDigitValue(text[i]) >= 0;
  if (hex) return ParseIntegerText(text);
  throw NotAnInteger(text);
}

std::string Values::StrParam(std::string_view item) const {
  std::string_view current = item;
  for (int step = 0; step < kMaxVariableChain; ++step) {
    if (current.empty()) return std::string();
    auto value = vars_.Find(current);
    // A variable holding a quoted text leads to that text, returned without its quotes. A variable
    // holding anything else, or an unquoted word that names nothing, is no string.
    if (value && IsQuoted(*value)) {
      current = *value;
      continue;
    }
    if (IsQuoted(current)) return Unquote(current);
    throw ScriptError("\"" + std::string(current) + "\" is not a valid string!" +
                      ValueNameHint(current, vars_, ValueKind::Text, hints_, stop_));
  }
  throw ChainTooLong(item);
}

// The result is stored as plain decimal text, so it reads back through IntParam.
void Values::SetResult(int32_t n) { vars_.Set("Result", std::to_string(n)); }
