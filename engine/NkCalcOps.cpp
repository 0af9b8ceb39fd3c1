/*
 * Reads and writes the calculator's number texts and evaluates one operator at a time on operand
 * texts. ApplyOperator reads each operand through NumberOf, which uses ReadNumber, and computes in
 * the 80-bit format or, for the bitwise, shift and integer-division operators, on 64-bit integers.
 * CheckFinite turns a NaN or infinite result into a script error. The rewriting loop in NkCalc.cpp
 * then turns each result back into text with WriteNumber.
 */
#include "engine/NkCalcOps.h"
#include "common/NkDigits.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>

#include "common/NkNumbers.h"
#include "common/NkScriptError.h"
#include "engine/NkCalc.h"

namespace NkCalc {
namespace {

// Once the exponent reaches this cap, further digits are read but ignored, so exponent * 10 never
// overflows int64_t; strtold still gives infinity or zero for such exponents.
constexpr int64_t ExponentCap = 1000000000;  // far beyond any finite 80-bit value

long double CheckFinite(long double value) {
  if (std::isnan(value)) throw Errors::InvalidOperation();
  if (std::isinf(value)) throw Errors::FloatOverflow();
  return value;
}

// Truncates toward zero; 2^63 is exact in the 80-bit format, so the bounds are too.
int64_t ToInteger(long double value) {
  if (!std::isfinite(value)) throw Errors::InvalidOperation();
  const long double whole = std::trunc(value);
  constexpr long double limit = 9223372036854775808.0L;
  // -2^63 passes and 2^63 fails, exactly the int64_t range after truncation.
  if (whole < -limit || whole >= limit) throw Errors::InvalidOperation();
  return static_cast<int64_t>(whole);
}

int64_t HexToInt64(const std::string& text) {
  // Leading zeros are skipped, so "000000000000000001F" reads even though it is longer than 16
  // characters; an all-zero text reads as 0, but an empty one fails.
  size_t first = text.find_first_not_of('0');
  if (first == std::string::npos) first = text.size();
  if (text.empty() || text.size() - first > 16) throw Errors::Conversion(text);
  uint64_t value = 0;
  for (size_t i = first; i < text.size(); ++i) {
    const int digit = HexDigitValue(text[i]);
    if (digit < 0) throw Errors::Conversion(text);
    // Sixteen digits with the top bit set wrap into a negative int64_t.
    value = (value << 4) | static_cast<uint64_t>(digit);
  }
  return static_cast<int64_t>(value);
}

// The "$" and "%" prefixes discard their left operand, all but a minus sign directly in front
// of them: the left operand then ends in that sign and the "0" put before every prefix.
long double Signed(const std::string& left, int64_t pattern) {
  const long double value = static_cast<long double>(pattern);
  // Traced: "-$A" becomes "-0$A", so left is "-0" and the value is -10. "-5$A" becomes "-50$A", so
  // left is "-50", its second-to-last character is '5', and the value is +10.
  return left.size() >= 2 && left[left.size() - 2] == '-' ? -value : value;
}

int64_t Shift(int64_t value, int64_t count, bool toLeft) {
  if (count < 0 || count > 127) throw Errors::Range();
  // Shifting a 64-bit value by 64 or more is undefined in C++, so such counts give 0 here. A right
  // shift works on the unsigned bits, so -1 > 60 gives 15.
  if (count >= 64) return 0;
  const auto bits = static_cast<uint64_t>(value);
  return static_cast<int64_t>(toLeft ? bits << count : bits >> count);
}

long double FactorialOf(long double operand) {
  // This test comes before ToInteger, so 1e30! gets this message rather than the invalid-operation
  // error.
  if (operand > 1754) throw ScriptError("Factorial value to high");
  const int64_t n = ToInteger(operand);
  if (n < 0 || n > 65535) throw Errors::Range();
  return Factorial(static_cast<int>(n));
}

}  // namespace

bool ReadNumber(const std::string& text, char separator, long double* value) {
  const size_t n = text.size();
  size_t p = 0;
  bool negative = false;
  if (p < n && (text[p] == '+' || text[p] == '-')) negative = text[p++] == '-';
  std::string digits;
  const size_t intBegin = p;
  while (p < n && IsDecimalDigit(text[p])) digits.push_back(text[p++]);
  const size_t intDigits = p - intBegin;
  size_t fracDigits = 0;
  // A separator needs a fraction digit: "5." fails, while ".5" reads.
  if (p < n && text[p] == separator) {
    const size_t fracBegin = ++p;
    while (p < n && IsDecimalDigit(text[p])) digits.push_back(text[p++]);
    fracDigits = p - fracBegin;
    if (fracDigits == 0) return false;
  }
  if (intDigits == 0 && fracDigits == 0) return false;
  int64_t exponent = 0;
  if (p < n && (text[p] == 'E' || text[p] == 'e')) {
    ++p;
    bool negativeExponent = false;
    if (p < n && (text[p] == '+' || text[p] == '-')) negativeExponent = text[p++] == '-';
    const size_t expBegin = p;
    for (; p < n && IsDecimalDigit(text[p]); ++p)
      if (exponent < ExponentCap) exponent = exponent * 10 + (text[p] - '0');
    if (p == expBegin) return false;
    if (negativeExponent) exponent = -exponent;
  }
  if (p != n) return false;
  // Without a decimal point the conversion cannot depend on the C runtime's locale.
  digits += 'e' + std::to_string(exponent - static_cast<int64_t>(fracDigits));
  const long double result = std::strtold(digits.c_str(), nullptr);
  // Overflow to infinity fails; an underflow to 0 or a denormal value is accepted.
  if (!std::isfinite(result)) return false;
  *value = negative ? -result : result;
  return true;
}

long double NumberOf(const std::string& text, char separator) {
  long double value = 0;
  if (!ReadNumber(text, separator, &value)) throw Errors::Conversion(text);
  return value;
}

std::string WriteNumber(long double value, char separator) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.18Lg", CheckFinite(value));
  std::string text(buffer);
  // Whatever radix character the C runtime's locale chose becomes our separator.
  for (char& c : text)
    if (!IsDecimalDigit(c) && c != '-' && c != '+' && c != 'e') c = separator;
  return text;
}

long double Power(long double base, long double exponent) {
  if (exponent == 0) return 1;
  if (base == 0 && exponent > 0) return 0;
  // Integral exponents up to 2^31-1 use square-and-multiply on |exponent|. For 5 (binary 101):
  // result = base, factor becomes base^2 and then base^4, and result becomes base^5.
  if (std::fabs(exponent) <= 2147483647.0L && exponent == std::trunc(exponent)) {
    auto n = static_cast<uint32_t>(std::fabs(exponent));
    long double result = 1, factor = base;
    for (;;) {
      if ((n & 1U) != 0) result *= factor;
      n >>= 1;
      if (n == 0) break;
      factor *= factor;
    }
    CheckFinite(result);
    if (exponent > 0) return result;
    // A negative power whose magnitude underflowed to 0 would divide by zero here.
    if (result == 0) throw Errors::DivisionByZero();
    return CheckFinite(1 / result);
  }
  // Any other exponent is computed as exp(exponent * ln base), which needs a positive base.
  if (base < 0) throw Errors::InvalidOperation();
  if (base == 0) throw Errors::DivisionByZero();  // the logarithm of 0 for a negative power
  return CheckFinite(std::exp(CheckFinite(exponent * std::log(base))));
}

long double ApplyOperator(char op, const std::string& left, const std::string& right, char separator) {
  const auto L = [&] { return NumberOf(left, separator); };
  const auto R = [&] { return NumberOf(right, separator); };
  const auto LI = [&] { return ToInteger(L()); };
  const auto RI = [&] { return ToInteger(R()); };
  switch (static_cast<unsigned char>(op)) {
    case '!':
      return FactorialOf(L());
    case '$':
      return Signed(left, HexToInt64(right));
    case '%':
      return Signed(left, BinToInt64(right));
    case 'i':
      return static_cast<long double>(LI());
    case ':': {
      // ':' is the root operator: base^(1/order). For example, 8:3 = 8^(1/3) = 2.
      const long double base = L(), order = R();
      if (order == 0) throw Errors::DivisionByZero();
      return Power(base, CheckFinite(1 / order));
    }
    case '^': {
      const long double base = L();
      return Power(base, R());
    }
    case '*': {
      const long double a = L();
      return CheckFinite(a * R());
    }
    case '/': {
      const long double a = L(), b = R();
      if (b == 0) throw Errors::DivisionByZero();
      return CheckFinite(a / b);
    }
    case '+': {
      const long double a = L();
      return CheckFinite(a + R());
    }
    case '-': {
      const long double a = L();
      return CheckFinite(a - R());
    }
    default:
      break;
  }
  // Each operator not handled above truncates both operands to 64-bit integers.
  const int64_t a = LI(), b = RI();
  switch (static_cast<unsigned char>(op)) {
    case '&':
      return static_cast<long double>(a & b);
    case '~':
      return static_cast<long double>(a ^ b);
    case 0xA4:
      return static_cast<long double>(a | b);
    case '<':
      return static_cast<long double>(Shift(a, b, true));
    case '>':
      return static_cast<long double>(Shift(a, b, false));
    case '\\':
      if (b == 0) throw Errors::DivisionByZero();
      // This quotient does not fit in int64_t, so it is an error rather than undefined behaviour.
      if (a == std::numeric_limits<int64_t>::min() && b == -1) throw Errors::IntegerOverflow();
      return static_cast<long double>(a / b);
    case '|':
      if (b == 0) throw Errors::DivisionByZero();
      // The result for -1 is fixed at 0 because a % -1 on the smallest int64_t can trap.
      return b == -1 ? 0.0L : static_cast<long double>(a % b);
    default:
      throw Errors::InvalidOperation();
  }
}

}  // namespace NkCalc

long double Factorial(int n) {
  if (n < 0 || n > 65535) throw Errors::Range();
  long double result = 1;
  // For n of 1755 or more the product becomes infinite; WriteNumber's finiteness check rejects it
  // later.
  for (int k = 2; k <= n; ++k) result *= k;
  return result;
}
