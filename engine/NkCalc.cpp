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

#include <algorithm>
#include <string>
#include <string_view>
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

// A text being reduced, held as the part already worked through (head_) and the part not
// touched yet (source_ from sourcePos_ on). Each step replaces an operator and its operands
// at the end of the worked part, and the next leftmost operator of a level lies at or after
// where that step began, so a flat expression is worked in linear time. Positions are
// 0-based here; the rules' "position 1" is 0.
class FlatText {
 public:
  FlatText(std::string_view source, char separator) : source_(source), separator_(separator) {
    leftChars_ = MakeCharSet("0123456789Ee");
    leftChars_.set(static_cast<unsigned char>(separator));
    CharSet rightChars = MakeCharSet("0123456789.ABCDEFe");
    rightChars.set(static_cast<unsigned char>(separator));
    rightEnds_ = ~rightChars;
  }

  size_t Size() const { return head_.size() + (source_.size() - sourcePos_); }

  // An operator right after E or e is the sign of an exponent; the first character never
  // counts. Answers npos when the level has none at or after `from`.
  size_t FindOperator(int level, size_t from) const {
    const size_t size = Size();
    for (size_t pos = std::max<size_t>(from, 1); pos < size; ++pos)
      if (InSet(LevelSets[level], At(pos)) && !InSet(Exponent, At(pos - 1))) return pos;
    return std::string::npos;
  }

  size_t LeftStart(size_t op) const {
    size_t start = op - 1;
    while (start > 0) {
      const char before = At(start - 1);
      const bool ahead2 = start >= 2;
      if ((start == 1 && InSet(Signs, before)) || InSet(leftChars_, before) ||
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
  size_t RightEnd(size_t op, int level) const {
    size_t q = FindEnd(op + 2);
    if (q < Size() && level != 0 && InSet(Exponent, At(q - 1))) q = FindEnd(q + 1);
    return q;
  }

  // Reduces the operator at `op`; answers where its result starts.
  size_t ReduceOnce(size_t op, int level) {
    const size_t start = LeftStart(op);
    const size_t end = RightEnd(op, level);
    Take(end);
    const std::string left = head_.substr(start, op - start);
    const std::string right = head_.substr(op + 1, end - op - 1);
    const long double result = NkCalc::ApplyOperator(head_[op], left, right, separator_);
    head_.replace(start, end - start, NkCalc::WriteNumber(result, separator_));
    return start;
  }

  std::string Result() {
    Take(Size());
    return std::move(head_);
  }

 private:
  char At(size_t pos) const {
    return pos < head_.size() ? head_[pos] : source_[sourcePos_ + (pos - head_.size())];
  }
  size_t FindEnd(size_t from) const {
    const size_t size = Size();
    for (size_t pos = from; pos < size; ++pos)
      if (InSet(rightEnds_, At(pos))) return pos;
    return size;
  }
  // Moves what lies before `end` into the worked part.
  void Take(size_t end) {
    if (end <= head_.size()) return;
    const size_t count = end - head_.size();
    head_.append(source_, sourcePos_, count);
    sourcePos_ += count;
  }

  std::string_view source_;
  size_t sourcePos_ = 0;
  std::string head_;
  char separator_;
  CharSet leftChars_;
  CharSet rightEnds_;
};

}  // namespace

std::string ReduceFlat(const std::string& text, char decimalSeparator, const StopPoll& stop) {
  // A number alone, the commonest parameter, has no operator to reduce (the first character
  // is a sign if anything).
  if (std::none_of(text.begin() + (text.empty() ? 0 : 1), text.end(),
                   [](char c) { return InSet(OperatorChars, c); }))
    return text;
  const ExtendedPrecision precision;
  std::string result = text;
  for (int level = 0; level < 4; ++level) {
    FlatText flat(result, decimalSeparator);
    size_t from = 1;
    for (size_t op = flat.FindOperator(level, from); op != std::string::npos;
         op = flat.FindOperator(level, from)) {
      stop();
      from = flat.ReduceOnce(op, level);
    }
    result = flat.Result();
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
