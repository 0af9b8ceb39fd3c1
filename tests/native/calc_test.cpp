/*
 * Tests the expression calculator through four entry points: CalcExpression, which reports success
 * and writes a long double; EvaluateExpression, which throws ScriptError with a message;
 * ReduceFlat, which rewrites an expression as text; and Factorial. Most tests are tables of Case
 * rows fed to CheckCases. CheckCases seeds the output with a sentinel, so a failed parse can be
 * seen to leave the value alone. Some tables pass ',' as the decimal separator. One test switches
 * the C runtime's LC_NUMERIC locale and must put it back on every path, the skip included.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <string>

#include "common/NkScriptError.h"
#include "engine/NkCalc.h"

namespace {

// A sentinel that no successful case expects; a quarter fraction is exact in binary, so EXPECT_EQ
// against it is reliable.
constexpr long double Untouched = -12345.25L;

struct Case {
  const char* text;
  bool ok;
  long double value;  // ignored when !ok
};

// Runs each case through CalcExpression; failures must leave the value alone.
void CheckCases(const Case* begin, const Case* end, char separator = '.') {
  for (const Case* c = begin; c != end; ++c) {
    // Seeding with the sentinel is what lets a failing row prove that CalcExpression wrote
    // nothing.
    long double value = Untouched;
    const bool ok = CalcExpression(c->text, &value, separator);
    EXPECT_EQ(ok, c->ok) << "text: " << c->text;
    // The comparison is exact, so expected values must be what the 18-digit rewriting yields:
    // "1/3*3" expects 0.999999999999999999, not 1.
    if (c->ok)
      EXPECT_EQ(value, c->value) << "text: " << c->text << " got " << static_cast<double>(value);
    else
      EXPECT_EQ(value, Untouched) << "text: " << c->text;
  }
}

// Deduces N from the array, so the tables need no separate count.
template <size_t N>
void CheckCases(const Case (&cases)[N], char separator = '.') {
  CheckCases(cases, cases + N, separator);
}

// For results whose last digits depend on the rounding of many steps.
void ExpectClose(const char* text, long double expected) {
  long double value = Untouched;
  // ASSERT stops here on failure, so the ratio is never taken against the sentinel.
  ASSERT_TRUE(CalcExpression(text, &value)) << text;
  // A relative bound, so it works for results as large as 1e4000 where an absolute bound would be
  // meaningless.
  EXPECT_LT(std::fabs(value / expected - 1), 1e-17L) << text;
}

// Worked rows: "2^3^2" gives 64, so powers chain left to right; "-2^2" gives 4, so the sign binds
// to the number first; "1<4" gives 16; "16:0.5" elsewhere and "8:3" show ':' as a root, so
// "(0-8):3" fails; "2P" gives 23.14159…, the digits joined rather than multiplied.
TEST(CalcExpression, ListedEdgeCases) {
  const Case cases[] = {
      {"", true, 0},
      {"   ", true, 0},
      {"5 + 3", true, 8},
      {"2+3*4", true, 14},
      {"2^3^2", true, 64},
      {"-2^2", true, 4},
      {"3*-2^2", true, 12},
      {"2^-1", true, 0.5L},
      {"2--3", true, 5},
      {"1---2", true, -1},
      {"1+++2", true, 3},
      {"$FF", true, 255},
      {"$ff", false, 0},
      {"%1010", true, 10},
      {"%102", true, 2},
      {"5!", true, 120},
      {"3!!", true, 720},
      {"2-3!", true, -4},
      {"-3!", false, 0},
      {"1755!", false, 0},
      {"7.9i", true, 7},
      {"-7.9i", true, -7},
      {"7\\2", true, 3},
      {"-7\\2", true, -3},
      {"7|3", true, 1},
      {"-7|3", true, -1},
      {"1<4", true, 16},
      {"-1>60", true, 15},
      {"12&10", true, 8},
      {"12~10", true, 6},
      {"12\xA4"
       "10",
       true, 14},
      {"2(3)", true, 6},
      {"(1+2)(3+4)", true, 21},
      {"(3)2", false, 0},
      {"((2)", false, 0},
      {"1E3+1", true, 1001},
      {"2*1E-3", true, 0.002L},
      {"3\xBD", true, 3.5L},
      {"2P", true, 23.14159265358979324L},
      {"(0-8):3", false, 0},
      {"1/0", false, 0},
      {"x+1", false, 0},
      {"5-$A", true, -5},
  };
  CheckCases(cases);
}

// Messages are compared exactly; the Errors helpers are constructed only to obtain the expected
// text.
TEST(CalcExpression, NamedFailuresCarryTheirMessages) {
  const struct {
    const char* text;
    std::string message;
  } cases[] = {
      {"((2)", "Syntax Error: Uneven # of Bracket!"},
      {"2)", "Syntax Error: Uneven # of Bracket!"},
      {"(3)2", "Syntax Error: Number after Bracket!"},
      {"2()3", "Syntax Error: Number after Bracket!"},
      {"))((", "Syntax Error: Misplaced Bracket!"},
      {"1))+((2", "Syntax Error: Misplaced Bracket!"},
      {"1755!", "Factorial value to high"},
      {"1E30!", "Factorial value to high"},
      {"x+1", Errors::Conversion("x").what()},
      {"$ff", Errors::Conversion("15f").what()},
      {"5+", Errors::Conversion("").what()},
      {"1/0", Errors::DivisionByZero().what()},
      {"7\\0", Errors::DivisionByZero().what()},
      {"7|0", Errors::DivisionByZero().what()},
      {"5:0", Errors::DivisionByZero().what()},
      {"-9223372036854775808\\-1", Errors::IntegerOverflow().what()},
      {"-3!", Errors::Range().what()},
      {"1<128", Errors::Range().what()},
      {"1>(0-1)", Errors::Range().what()},
      {"(0-8):3", Errors::InvalidOperation().what()},
      {"1E19&1", Errors::InvalidOperation().what()},
      {"1E4000*1E4000", Errors::FloatOverflow().what()},
  };
  for (const auto& c : cases) {
    try {
      // ADD_FAILURE is reached only when nothing is thrown; only ScriptError is caught, so any
      // other exception escapes and fails the test.
      EvaluateExpression(c.text, '.');
      ADD_FAILURE() << "no error for " << c.text;
    } catch (const ScriptError& error) {
      EXPECT_EQ(error.what(), c.message) << "text: " << c.text;
    }
  }
}

TEST(CalcExpression, BracketsAndImplicitProducts) {
  const Case cases[] = {
      {"((1))", true, 1},        {"2(3)(4)", true, 24},      {"(2)(3)", true, 6}, {"2((3))", true, 6},
      {"(2+3)*(4-1)", true, 15}, {"10-(2-(3-1))", true, 10}, {"()", false, 0},    {")(", false, 0},
      {"2()", false, 0},         {"(1+2", false, 0},         {"(1)(", false, 0},
  };
  CheckCases(cases);
}

// Every intermediate result passes through an 18-digit text.
TEST(CalcExpression, IntermediateResultsAreRewrittenWith18Digits) {
  // "1E20+1" gives 1e20 because the sum rounds to 18 digits. "$7FFFFFFFFFFFFFFF"
  // (9223372036854775807) is rewritten as 9223372036854775810, which no longer fits 64 bits for
  // '&'. "1<63" becomes the lowest 64-bit value, rounded the same way.
  const Case cases[] = {
      {"1/3*3", true, 0.999999999999999999L},
      {"1E20+1", true, 1e20L},
      {"1E20*10+1", true, 1e21L},
      {"2*1E-20/2", true, 1e-20L},
      {"$7FFFFFFFFFFFFFFF", true, 9223372036854775810.0L},
      {"$7FFFFFFFFFFFFFFF&1", false, 0},  // written back beyond the 64-bit range
      {"1<63", true, -9223372036854775810.0L},
      {"P", true, 3.14159265358979324L},
      {"2^0.5*2^0.5", true, 2.00000000000000000L},
  };
  CheckCases(cases);
}

// Spaces inside a number are dropped ("1 000" gives 1000) but a tab is not. "1E-5000" underflows
// to 0, while "1E5000" fails.
TEST(CalcExpression, NumberGrammar) {
  const Case cases[] = {
      {".5", true, 0.5L},
      {"\xBD", true, 0.5L},
      {"5.", false, 0},
      {"+5", true, 5},
      {"-5", true, -5},
      {"1e5", true, 1e5L},
      {"1E+5", true, 1e5L},
      {"2.5e-1", true, 0.25L},
      {"1.2.3", false, 0},
      {"1e", false, 0},
      {"e5", false, 0},
      {"1e+", false, 0},
      {"\t1", false, 0},
      {"1 000", true, 1000},
      {"0x10", false, 0},
      {"inf", false, 0},
      {"1E5000", false, 0},
      {"1E-5000", true, 0},
      {"007", true, 7},
      {"1,5", false, 0},
      {"1E99999999999999999999", false, 0},
      {"123456789012345678901234567890", true, 123456789012345678901234567890.0L},
  };
  CheckCases(cases);
}

TEST(CalcExpression, LocaleSeparator) {
  const Case cases[] = {
      {"1,5*2", true, 3},
      {"1.5", false, 0},
      {"\xBD", true, 0.5L},
      {"2,5i", true, 2},
      {"P", true, 3.14159265358979324L},
      {"1/3*3", true, 0.999999999999999999L},
      {"1E3+1,5", true, 1001.5L},
  };
  // With ',' as the separator, the '.' form fails, and ReduceFlat writes its results with ',' as
  // well.
  CheckCases(cases, ',');
  EXPECT_EQ(ReduceFlat("1/4", ','), "0,25");
  EXPECT_EQ(ReduceFlat("1/3", ','), "0,333333333333333333");
}

// Reading and writing must not follow the C runtime's locale, whose radix may be a comma.
TEST(CalcExpression, IndependentOfTheCRuntimeLocale) {
  // Copied into a std::string because later setlocale calls may overwrite the text the returned
  // pointer refers to.
  const std::string previous = std::setlocale(LC_NUMERIC, nullptr);
  const char* names[] = {"de_DE.UTF-8", "de_DE.utf8", "de_DE", "fr_FR.UTF-8", "German_Germany"};
  bool switched = false;
  for (const char* name : names)
    if (std::setlocale(LC_NUMERIC, name) != nullptr && *std::localeconv()->decimal_point == ',') {
      switched = true;
      break;
    }
  if (!switched) {
    // Restored before GTEST_SKIP, which returns at once.
    std::setlocale(LC_NUMERIC, previous.c_str());
    GTEST_SKIP() << "no locale with a decimal comma installed";
  }
  const Case cases[] = {{"1.5*2", true, 3}, {"1/4+0.25", true, 0.5L}, {"1/3*3", true, 0.999999999999999999L}};
  // CheckCases uses only non-fatal EXPECTs, so control always reaches the restore below.
  CheckCases(cases);
  const std::string quarter = ReduceFlat("1/4", '.');
  // The result is taken while the comma locale is active and compared only after the locale has
  // been restored.
  std::setlocale(LC_NUMERIC, previous.c_str());
  EXPECT_EQ(quarter, "0.25");
}

// "0^0" gives 1, and a zero base with a negative exponent fails. A negative base with an exponent
// of 2147483647 still gives -1. "0.5^20000" underflows to 0, while "10^5000" fails.
TEST(CalcExpression, PowerRules) {
  const Case cases[] = {
      {"0^0", true, 1},
      {"0^(0-3.5)", false, 0},
      {"0^2", true, 0},
      {"0^-1", false, 0},
      {"(0-2)^3", true, -8},
      {"(0-2)^-2", true, 0.25L},
      {"(0-1)^2147483647", true, -1},
      {"(0-1)^2147483648", false, 0},  // beyond the whole-exponent rule: negative base
      {"4:2", true, 2},
      {"8:3", true, 2},
      {"16:0.5", true, 256},
      {"10^5000", false, 0},
      {"2^(0-20000)", false, 0},  // the power overflows before its reciprocal
      {"0.5^20000", true, 0},
      {"2^1E10", false, 0},
      {"1^1E30", true, 1},
      {"4^0.5", true, 2},
  };
  CheckCases(cases);
  ExpectClose("10^4000", 1e4000L);
}

// Shifts of 64 to 127 give 0, while 128 fails with a range error. "5.9<1.9" gives 10, so both
// operands are truncated to 5 and 1. A lone "%" gives 0, but a lone "$" fails. Seventeen hex
// digits pass when the value fits.
TEST(CalcExpression, IntegerOperators) {
  const Case cases[] = {
      {"1<64", true, 0},
      {"1<127", true, 0},
      {"-1>64", true, 0},
      {"-1>0", true, -1},
      {"1<(0-1)", false, 0},
      {"5.9<1.9", true, 10},
      {"-9223372036854775808|-1", true, 0},
      {"-7|-3", true, -1},
      {"7|-3", true, 1},
      {"-7\\-2", true, 3},
      {"$FFFFFFFFFFFFFFFF", true, -1},
      {"$00000000000000001", true, 1},
      {"$10000000000000000", false, 0},
      {"$", false, 0},
      {"$1.5", false, 0},
      {"$1E+1", true, 31},  // an exponent sign never joins a hexadecimal number
      {"%", true, 0},
      {"0.5!", true, 1},
      {"1E19i", false, 0},
      {"-9223372036854775808i", true, -9223372036854775810.0L},
  };
  CheckCases(cases);
}

// Compares the "!" operator, which passes through the 18-digit text, against a direct Factorial
// call at the 1754 limit.
TEST(CalcExpression, LargestFactorial) { ExpectClose("1754!", Factorial(1754)); }

// A minus sign directly in front of "$" or "%" negates the number; any other left operand
// is discarded with its sign.
TEST(CalcExpression, SignBeforeHexAndBinaryPrefix) {
  // "-5$A" gives 10 and "3*-5$A" gives 30: the 5 and its minus sign are dropped.
  const Case cases[] = {
      {"-$A", true, -10},    {"2*-$A", true, -20},   {"-%101", true, -5}, {"+$A", true, 10},
      {"1-(-$A)", true, 11}, {"(-$A)*2", true, -20}, {"-5$A", true, 10},  {"-5%101", true, 5},
      {"3*-5$A", true, 30},  {"-0$A", true, 10},
  };
  CheckCases(cases);
}

TEST(CalcExpression, NullValuePlaceAndNoThrow) {
  EXPECT_TRUE(CalcExpression("2+2", nullptr));
  EXPECT_FALSE(CalcExpression("))((", nullptr));
  // The length is 2, so the embedded NUL reaches the parser, which rejects it rather than cutting
  // the text short.
  EXPECT_FALSE(CalcExpression(std::string("1\0", 2), nullptr));
}

TEST(ReduceFlat, RewritesOperatorsAndKeepsOtherTexts) {
  // Texts without an operator come back unchanged ("abc", "-5"). "1+x" throws instead. Results are
  // written with up to 18 digits and an exponent form such as "1e-05".
  EXPECT_EQ(ReduceFlat("", '.'), "");
  EXPECT_EQ(ReduceFlat("abc", '.'), "abc");
  EXPECT_EQ(ReduceFlat("-5", '.'), "-5");
  EXPECT_EQ(ReduceFlat("1+2*3", '.'), "7");
  EXPECT_EQ(ReduceFlat("1E20*10", '.'), "1e+21");
  EXPECT_EQ(ReduceFlat("1e+21+1", '.'), "1e+21");
  EXPECT_EQ(ReduceFlat("2^0.5", '.'), "1.41421356237309505");
  EXPECT_EQ(ReduceFlat("1E-5*1", '.'), "1e-05");
  EXPECT_THROW(ReduceFlat("1+x", '.'), ScriptError);
}

TEST(Factorial, ExtendedRangeAndLimits) {
  // Finite up to 1754, infinity from 1755 through 65535, and a throw below 0 or above 65535.
  EXPECT_EQ(Factorial(0), 1);
  EXPECT_EQ(Factorial(1), 1);
  EXPECT_EQ(Factorial(20), 2432902008176640000.0L);
  EXPECT_TRUE(std::isfinite(Factorial(1754)));
  EXPECT_TRUE(std::isinf(Factorial(1755)));
  EXPECT_TRUE(std::isinf(Factorial(65535)));
  EXPECT_THROW(Factorial(-1), ScriptError);
  EXPECT_THROW(Factorial(65536), ScriptError);
}

}  // namespace
