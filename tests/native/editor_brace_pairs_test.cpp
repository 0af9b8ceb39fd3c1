// Brace matching by the language's rules: what pairs, what is left without a partner, and
// what does not count at all.
#include <gtest/gtest.h>

#include <string>

#include "editor/BracePairs.h"

namespace {

struct BraceCase {
  const char* text;  // "|" marks the caret
  BraceMatch::Kind kind;
  TextPos bracket;
  TextPos partner;
};

BraceMatch Match(const std::string& marked, const KeywordList& keywords) {
  TextBuffer buffer;
  TextPos caret;
  std::string text;
  int line = 0, index = 0;
  for (char c : marked) {
    if (c == '|') {
      caret = {line, index};
      continue;
    }
    text += c;
    if (c == '\n')
      ++line, index = 0;
    else
      ++index;
  }
  buffer.SetText(text);
  LineStates states(buffer, keywords);
  return MatchBraceAt(buffer, states, caret);
}

TEST(BracePairs, PartnersFollowTheLanguage) {
  using K = BraceMatch::Kind;
  const BraceCase cases[] = {
      {"IntSet(a, (1+2))|", K::Pair, {0, 15}, {0, 6}},
      {"IntSet(a, |(1+2))", K::Pair, {0, 10}, {0, 14}},
      {"|(a\"(\"b)", K::Pair, {0, 0}, {0, 6}},       // quoted brackets do not count
      {"|(a /* ) */ b)", K::Pair, {0, 0}, {0, 12}},  // nor those in comments
      {"|(a\n// )\nb)", K::Pair, {0, 0}, {2, 1}},    // across lines
      {"|(a;\nb)", K::Unpaired, {0, 0}, {}},         // a statement ends at ";"
      {"a)|;", K::Unpaired, {0, 1}, {}},
      {"{ a; { b; }| c; }", K::Pair, {0, 10}, {0, 0}},  // the first "}" closes the first "{"
      {"{ a; |{ b; } c; }", K::Unpaired, {0, 5}, {}},   // blocks do not nest
      {"{ a; { b; } c; }|", K::Unpaired, {0, 15}, {}},  // and the outer "}" has no partner
      {"|{ a; // }\n}", K::Pair, {0, 0}, {1, 0}},
      {"x; } |{ a; }", K::Pair, {0, 5}, {0, 10}},  // a stray "}" closes nothing
      {"|{ a;", K::Unpaired, {0, 0}, {}},
      {"#define X |(", K::None, {}, {}},  // directive lines do not count
      {"\"{|\"", K::None, {}, {}},
      {"IntSet|", K::None, {}, {}},
  };
  const KeywordList keywords;
  for (const auto& c : cases) {
    const BraceMatch match = Match(c.text, keywords);
    EXPECT_EQ(match.kind, c.kind) << c.text;
    if (c.kind == K::None) continue;
    EXPECT_EQ(match.bracket, c.bracket) << c.text;
    if (c.kind == K::Pair) {
      EXPECT_EQ(match.partner, c.partner) << c.text;
    }
  }
}

TEST(BracePairs, ASearchBeyondItsReachDecidesNothing) {
  const KeywordList keywords;
  const std::string far(2 * static_cast<size_t>(kBraceReach), 'a');
  EXPECT_EQ(Match("|(" + far + ")", keywords).kind, BraceMatch::Kind::None);
  EXPECT_EQ(Match("|{\n" + far + "\n}", keywords).kind, BraceMatch::Kind::None);
  EXPECT_EQ(Match("|(" + std::string(1000, 'a') + ")", keywords).kind, BraceMatch::Kind::Pair);
}

TEST(BracePairs, MatchBracketJumpsToTheSameSideOfThePartner) {
  const BraceMatch pair{BraceMatch::Kind::Pair, {0, 6}, {2, 1}};
  EXPECT_EQ(BraceJumpTarget(pair, {0, 6}), (TextPos{2, 1}));  // before "(": before ")"
  EXPECT_EQ(BraceJumpTarget(pair, {0, 7}), (TextPos{2, 2}));  // after "(": after ")"
  const BraceMatch unpaired{BraceMatch::Kind::Unpaired, {0, 6}, {}};
  EXPECT_EQ(BraceJumpTarget(unpaired, {0, 7}), (TextPos{0, 7}));
}

}  // namespace
