/*
 * Checks the text search, character-set, bit and number-to-text helpers against tables of inputs
 * and expected results, with each case's inputs in its failure message. The search helpers answer
 * in one convention: -1 for a refused request, 0 for no match, otherwise the 1-based position. The
 * number helpers throw ScriptError for a bit or digit count outside their range.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

#include "common/NkNumbers.h"
#include "common/NkSearch.h"
#include "common/NkScriptError.h"

namespace {

struct FindTextCase {
  const char* text;
  const char* sought;
  int start;
  int expected;
};

// Letter case is ignored, so "ab" from 1 in "xAB" matches at 2. A start of 0 or an empty sought
// text is refused with -1, even in an empty text. A start past the end only finds nothing (0).
TEST(FindTextFrom, PositionsAndRefusals) {
  const FindTextCase cases[] = {
      {"xAB", "ab", 1, 2},  {"xAB", "ab", 2, 2},   {"xAB", "ab", 3, 0}, {"xAB", "ab", 0, -1},
      {"xAB", "", 1, -1},   {"xAB", "ab", 4, 0},   {"", "", 5, -1},     {"", "a", 1, 0},
      {"abab", "AB", 2, 3}, {"abc", "abcd", 1, 0}, {"abc", "c", 3, 3},  {"x\xE9t\xE9", "\xC9T", 1, 2},
  };
  for (const auto& c : cases)
    EXPECT_EQ(FindTextFrom(c.text, c.sought, c.start), c.expected)
        << c.text << " / " << c.sought << " from " << c.start;
}

TEST(FindTextFrom, TextWithNulCharacter) {
  // The length is given so that the NUL byte stays inside the text. It is an ordinary character in
  // both text and sought, so "ab" is first found at 4 and "\0b" at 2.
  const std::string text("a\0bAB", 5);
  EXPECT_EQ(FindTextFrom(text, "ab", 1), 4);
  EXPECT_EQ(FindTextFrom(text, std::string("\0b", 2), 1), 2);
}

TEST(FindCharInSet, PositionsAndRefusals) {
  const CharSet digits = MakeCharSet("0123456789");
  // An empty set is refused with -1 before the text is looked at, while an empty text with a real
  // set only finds nothing (0).
  EXPECT_EQ(FindCharInSet("", CharSet(), 1), -1);
  EXPECT_EQ(FindCharInSet("abc", CharSet(), 1), -1);
  EXPECT_EQ(FindCharInSet("", digits, 1), 0);
  EXPECT_EQ(FindCharInSet("a1b2", digits, 0), -1);
  EXPECT_EQ(FindCharInSet("a1b2", digits, -3), -1);
  // The start character itself is searched: from 2 the digit at 2 is found, and from 3 the next
  // one at 4.
  EXPECT_EQ(FindCharInSet("a1b2", digits, 1), 2);
  EXPECT_EQ(FindCharInSet("a1b2", digits, 2), 2);
  EXPECT_EQ(FindCharInSet("a1b2", digits, 3), 4);
  EXPECT_EQ(FindCharInSet("a1b2", digits, 5), 0);
  EXPECT_EQ(FindCharInSet("abc", digits, 1), 0);
  EXPECT_EQ(FindCharInSet("ab\xA4", MakeCharSet("\xA4"), 1), 3);
}

TEST(CountCharsInSet, CountsMembersOnly) {
  EXPECT_EQ(CountCharsInSet("(a(b)c)", MakeCharSet("(")), 2);
  EXPECT_EQ(CountCharsInSet("(a(b)c)", MakeCharSet("()")), 4);
  EXPECT_EQ(CountCharsInSet("", MakeCharSet("(")), 0);
  EXPECT_EQ(CountCharsInSet("abc", CharSet()), 0);
  // Bytes are compared as they are: the two 0xFF bytes count and 0x80 does not.
  EXPECT_EQ(CountCharsInSet("\xFF\x80\xFF", MakeCharSet("\xFF")), 2);
}

TEST(IsBitSet, BitsOfNegativeAndPositiveValues) {
  EXPECT_TRUE(IsBitSet(0, 5));
  EXPECT_FALSE(IsBitSet(1, 5));
  EXPECT_TRUE(IsBitSet(2, 5));
  // Bit 63 is the sign bit of the 64-bit value: it is set for -1 and the minimum and clear for the
  // maximum.
  EXPECT_TRUE(IsBitSet(63, -1));
  EXPECT_FALSE(IsBitSet(63, std::numeric_limits<int64_t>::max()));
  EXPECT_TRUE(IsBitSet(63, std::numeric_limits<int64_t>::min()));
  EXPECT_THROW(IsBitSet(64, 1), ScriptError);
  EXPECT_THROW(IsBitSet(-1, 1), ScriptError);
}

TEST(IntToBin, DigitsAndPadding) {
  struct Case {
    int minDigits;
    int64_t value;
    std::string expected;
  };
  // Values are written as 64-bit two's complement without leading zeros, then padded on the left
  // to minDigits. Zero still gives one digit, and a minDigits below the natural length (2 for 101)
  // changes nothing.
  const Case cases[] = {
      {0, 0, "0"},
      {1, 0, "0"},
      {3, 0, "000"},
      {8, 5, "00000101"},
      {0, 5, "101"},
      {2, 5, "101"},
      {0, -1, std::string(64, '1')},
      {70, -1, "000000" + std::string(64, '1')},
      {0, std::numeric_limits<int64_t>::min(), "1" + std::string(63, '0')},
      {255, 1, std::string(254, '0') + "1"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(IntToBin(c.minDigits, c.value), c.expected) << c.minDigits << ", " << c.value;
  EXPECT_THROW(IntToBin(256, 1), ScriptError);
  EXPECT_THROW(IntToBin(-1, 1), ScriptError);
}

TEST(BinToInt64, SkipsOtherCharactersAndWraps) {
  // Characters other than 0 and 1 are skipped, not treated as an end: "1x01" reads as 101, and
  // "102" as 10.
  EXPECT_EQ(BinToInt64("1x01"), 5);
  EXPECT_EQ(BinToInt64(""), 0);
  EXPECT_EQ(BinToInt64("102"), 2);
  EXPECT_EQ(BinToInt64(std::string(64, '1')), -1);
  EXPECT_EQ(BinToInt64("1" + std::string(63, '0')), std::numeric_limits<int64_t>::min());
  // The oldest bits leave on the left beyond 64 digits.
  EXPECT_EQ(BinToInt64("11" + std::string(64, '0')), 0);
  EXPECT_EQ(BinToInt64("1" + std::string(64, '0') + "1"), 1);
  for (int64_t value : {int64_t{0}, int64_t{5}, int64_t{-12345}, int64_t{1} << 40})
    EXPECT_EQ(BinToInt64(IntToBin(0, value)), value);
}

TEST(IntToStrPad, PadsDigitsAfterTheSign) {
  struct Case {
    int minDigits;
    char pad;
    int64_t value;
    const char* expected;
  };
  // Padding fills to minDigits digits after the sign, and the sign is not counted, so -7 with 4
  // gives -0007. The minimum value prints all its digits, and 20 digits for the maximum's 19 adds
  // one pad.
  const Case cases[] = {
      {4, '0', 7, "0007"},
      {4, '0', -7, "-0007"},
      {4, '0', 12345, "12345"},
      {0, '0', 0, "0"},
      {3, ' ', 0, "  0"},
      {5, '*', -42, "-***42"},
      {2, '0', std::numeric_limits<int64_t>::min(), "-9223372036854775808"},
      {20, '0', std::numeric_limits<int64_t>::max(), "09223372036854775807"},
  };
  for (const auto& c : cases) EXPECT_EQ(IntToStrPad(c.minDigits, c.pad, c.value), c.expected) << c.value;
  EXPECT_THROW(IntToStrPad(256, '0', 1), ScriptError);
  EXPECT_THROW(IntToStrPad(-1, '0', 1), ScriptError);
}

TEST(RepeatChar, CountsAtOrBelowZeroGiveEmpty) {
  EXPECT_EQ(RepeatChar('x', 3), "xxx");
  EXPECT_EQ(RepeatChar('x', 0), "");
  EXPECT_EQ(RepeatChar('x', -5), "");
}

TEST(Choose, FlagPicksSecond) {
  EXPECT_EQ(Choose(1, 2, false), 1);
  EXPECT_EQ(Choose(1, 2, true), 2);
}

}  // namespace
