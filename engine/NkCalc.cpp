// The calculator rewrites its text until a single number is left: normalising substitutions
// first, then the innermost bracket pair again and again, each one reduced operator by
// operator with every intermediate result written back as an 18-digit number text.
//
// Choices made for this calculator where the rewriting rules leave room:
// - A text whose bracket counts agree but whose last "(" has no ")" after it, as in "))((",
//   fails with "Syntax Error: Misplaced Bracket!" rather than going round for ever.
// - A minus sign directly in front of "$" or "%" (as in -$A or 2*-$A) applies to the
//   hexadecimal or binary number: -$A is -10. Any other left operand of these prefixes is
//   discarded without being read, its sign with it: -5$A is 10.
// - Shift counts below 0 or above 127 are a range error; 64 to 127 give 0.
// - Numbers are written in the C library's "%.18Lg" form: a lower-case "e", a sign and at
//   least two exponent digits ("1e+20", "1e-05"), which the reader takes back exactly.
// - The reader wants at least one digit before or after the separator and a digit after a
//   separator that is there: ".5" (what "½" becomes) reads, "5." does not. An exponent too
//   large for the 80-bit format fails; one too small reads as 0 or a denormal number.
// - Every operator result must be finite; an infinite or undefined intermediate value, also
//   inside the power rules (1/R of a root, the power before its reciprocal, E*ln B), fails.
// - The remainder of the smallest 64-bit integer by -1 is 0, not an overflow.
#include "engine/NkCalc.h"
#include "common/NkDigits.h"

#include <string>
#include <utility>
#include <vector>

#if defined(_WIN32) && defined(__i386__)
#include <float.h>
#endif

#include "common/NkSearch.h"
#include "common/NkStrings.h"
#include "common/NkScriptError.h"
#include "engine/NkCalcOps.h"

namespace {

#if defined(_WIN32) && defined(__i386__)
// Threads of 32-bit Windows start with the x87 rounding every result to 53 bits; the
// calculator's numbers need the full 64-bit significand while it works.
class ExtendedPrecision {
 public:
  ExtendedPrecision() : saved_(_control87(0, 0)) { _control87(_PC_64, _MCW_PC); }
  ~ExtendedPrecision() { _control87(saved_, _MCW_PC); }
  ExtendedPrecision(const ExtendedPrecision&) = delete;
  ExtendedPrecision& operator=(const ExtendedPrecision&) = delete;

 private:
  unsigned int saved_;
};
#else
class ExtendedPrecision {
 public:
  ExtendedPrecision() {}
};
#endif

const CharSet LevelSets[4] = {
    MakeCharSet("!$%i"),
    MakeCharSet(":^"),
    MakeCharSet("&*/<>\\|"),
    MakeCharSet("+-~\xA4"),
};
const CharSet OperatorChars = LevelSets[0] | LevelSets[1] | LevelSets[2] | LevelSets[3];
const CharSet Exponent = MakeCharSet("Ee");
const CharSet Signs = MakeCharSet("+-");

// Positions below are 1-based, as the search operations answer them.
class FlatText {
 public:
  FlatText(std::string& text, char separator) : text_(text), separator_(separator) {
    leftChars_ = MakeCharSet("0123456789Ee");
    leftChars_.set(static_cast<unsigned char>(separator));
    CharSet rightChars = MakeCharSet("0123456789.ABCDEFe");
    rightChars.set(static_cast<unsigned char>(separator));
    rightEnds_ = ~rightChars;
  }

  // An operator right after E or e is the sign of an exponent; position 1 never counts.
  int FindOperator(int level) const {
    int pos = FindCharInSet(text_, LevelSets[level], 2);
    while (pos > 0 && InSet(Exponent, At(pos - 1))) pos = FindCharInSet(text_, LevelSets[level], pos + 1);
    return pos;
  }

  int LeftStart(int op) const {
    int start = op - 1;
    while (start > 1) {
      const char before = At(start - 1);
      const bool ahead2 = start >= 3;
      if ((start == 2 && InSet(Signs, before)) || InSet(leftChars_, before) ||
          (ahead2 && InSet(Signs, before) && InSet(Exponent, At(start - 2))) ||
          (ahead2 && InSet(OperatorChars, before) && InSet(OperatorChars, At(start - 2))))
        --start;
      else
        break;
    }
    return start;
  }

  // Answers the position just after the right operand; the character right after the
  // operator always belongs to it, so a sign there is taken.
  int RightEnd(int op, int level) const {
    int q = FindCharInSet(text_, rightEnds_, op + 2);
    if (q > 0 && level != 0 && InSet(Exponent, At(q - 1))) q = FindCharInSet(text_, rightEnds_, q + 1);
    return q > 0 ? q : static_cast<int>(text_.size()) + 1;
  }

  void ReduceOnce(int op, int level) {
    const int start = LeftStart(op);
    const int end = RightEnd(op, level);
    const std::string left = text_.substr(start - 1, op - start);
    const std::string right = text_.substr(op, end - op - 1);
    const long double result = NkCalc::ApplyOperator(At(op), left, right, separator_);
    text_.replace(start - 1, end - start, NkCalc::WriteNumber(result, separator_));
  }

 private:
  char At(int pos) const { return text_[static_cast<size_t>(pos) - 1]; }

  std::string& text_;
  char separator_;
  CharSet leftChars_;
  CharSet rightEnds_;
};

}  // namespace

std::string ReduceFlat(const std::string& text, char decimalSeparator, const StopPoll& stop) {
  const ExtendedPrecision precision;
  std::string result = text;
  FlatText flat(result, decimalSeparator);
  for (int level = 0; level < 4; ++level) {
    for (int op = flat.FindOperator(level); op > 0; op = flat.FindOperator(level)) {
      stop();
      flat.ReduceOnce(op, level);
    }
  }
  return result;
}

long double EvaluateExpression(const std::string& input, char decimalSeparator, const StopPoll& stop) {
  const ExtendedPrecision precision;
  std::string text;
  for (char c : input)
    if (c != ' ') text.push_back(c);
  if (text.empty()) return 0;

  const std::string separator(1, decimalSeparator);
  std::string pi = "3.141592653589793240";  // π to 18 significant digits, 18 decimals
  pi[1] = decimalSeparator;
  const std::pair<const char*, std::string> substitutions[] = {
      {")(", ")*("},
      {"++", "+"},
      {"+-", "-"},
      {"--", "+"},
      {"-+", "-"},
      {"$", "0$"},
      {"%", "0%"},
      {"!", "!0"},
      {"i", "i0"},
      {"P", pi},
      {"\xBD", separator + "5"},
  };
  for (const auto& [sought, replacement] : substitutions) ReplaceAll(text, sought, replacement);

  text = "(" + text + ")";
  const CharSet opening = MakeCharSet("("), closing = MakeCharSet(")");
  if (CountCharsInSet(text, opening) != CountCharsInSet(text, closing))
    throw ScriptError("Syntax Error: Uneven # of Bracket!");
  // Each ")" closes the last "(" still open before it, and that pair holds no other bracket
  // by then: reducing pairs in the order of their ")" reduces every pair once, innermost
  // first, in one pass. The text before an open bracket is never rewritten again, so the
  // result grows at its end only.
  std::string reduced;
  reduced.reserve(text.size());
  std::vector<size_t> openBrackets;
  for (size_t pos = 0; pos < text.size(); ++pos) {
    const char c = text[pos];
    if (c == '(') openBrackets.push_back(reduced.size());
    if (c != ')') {
      reduced.push_back(c);
      continue;
    }
    if (openBrackets.empty()) throw ScriptError("Syntax Error: Misplaced Bracket!");
    if (pos + 1 < text.size() && IsDecimalDigit(text[pos + 1]))
      throw ScriptError("Syntax Error: Number after Bracket!");
    stop();
    const size_t open = openBrackets.back();
    openBrackets.pop_back();
    const std::string inner = ReduceFlat(reduced.substr(open + 1), decimalSeparator, stop);
    reduced.resize(open);
    if (open >= 2 && IsDecimalDigit(reduced[open - 1])) reduced.push_back('*');
    reduced += inner;
  }
  if (!openBrackets.empty()) throw ScriptError("Syntax Error: Misplaced Bracket!");
  return NkCalc::NumberOf(reduced, decimalSeparator);
}

bool CalcExpression(const std::string& text, long double* value, char decimalSeparator,
                    const StopPoll& stop) {
  try {
    const long double result = EvaluateExpression(text, decimalSeparator, stop);
    if (value != nullptr) *value = result;
    return true;
  } catch (const RunStopped&) {
    throw;
  } catch (...) {
    return false;
  }
}
