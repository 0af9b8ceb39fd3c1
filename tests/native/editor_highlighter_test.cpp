// Syntax colouring: every element of the colouring table, the keyword list, and the
// line-start states that are kept across edits.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "editor/Highlighter.h"

namespace {

// One letter per character: c comment, p preprocessor, s string, n number, k keyword,
// i identifier, y symbol, u unknown host command name, blank for space.
std::string Kinds(const std::string& line, const KeywordList& keywords, LineState start = LineState::Normal,
                  LineState* end = nullptr) {
  // ColourLine fills tokens for one line, starting from the given state, and returns the state the
  // next line starts in; end receives that state when the caller asks for it.
  std::vector<Token> tokens;
  const LineState next = ColourLine(line, start, keywords, &tokens);
  if (end) *end = next;
  // Every character starts as '?', so a character that no token covers also shows up in the
  // compared string, as well as in the gap check below.
  std::string out(line.size(), '?');
  // A kind's letter is picked by its integer value, so this order has to follow TokenKind's order,
  // with Space as 0.
  static const char letters[] = {' ', 'c', 'p', 's', 'n', 'k', 'i', 'y', 'u'};
  int at = 0;
  for (const Token& token : tokens) {
    // at is where the previous token ended, so tokens must come in order and touch, with no
    // overlap and no gap.
    EXPECT_EQ(token.start, at) << "tokens cover the line without gaps: " << line;
    for (int i = 0; i < token.length; ++i)
      out[static_cast<size_t>(token.start + i)] = letters[static_cast<int>(token.kind)];
    at = token.start + token.length;
  }
  // The last token has to end exactly at the line's end; an empty line passes with no tokens.
  EXPECT_EQ(at, static_cast<int>(line.size())) << line;
  return out;
}

// "if" and "ifn" are both listed, so a keyword that is a prefix of another is checked as a whole
// word.
KeywordList Commands() {
  KeywordList keywords;
  for (const char* name : {"IntSet", "if", "StrCopy", "MsgBox", "ifn"}) keywords.Add(name);
  return keywords;
}

// Worked points of the table: "0xZZ" gives the number "0x" and the identifier "ZZ"; "7x" and
// "1E5." are numbers to their last character; a lone "$", and a "$" before a letter that is not
// hex, are symbols; keywords match in any case but only as whole words, so "IntSetX" and "iff"
// stay identifiers; "~" and byte 0xE9 continue an identifier but are symbols on their own; tab and
// byte 0x01 count as space; "#" anywhere starts a preprocessor run to the line's end that takes in
// strings and "//".
TEST(Highlighter, EveryElementOfTheSyntaxTable) {
  const KeywordList keywords = Commands();
  struct Case {
    const char* line;
    const char* kinds;
  };
  const Case cases[] = {
      {"// to the end /* \"", "cccccccccccccccccc"},
      {"a /* b */ c", "i ccccccc i"},
      {"#define X 1 // y", "pppppppppppppppp"},
      {"x #y \"z\"", "i pppppp"},
      {"x = \"a // b\";", "i y ssssssssy"},
      {"\"open string", "ssssssssssss"},
      {"12 3.5e2 1E5. 0x1F 0xZZ 7x", "nn nnnnn nnnn nnnn nnii nn"},
      {"$ff $1F $ $g", "nnn nnn y yi"},
      {"IntSet intset INTSET IntSetX if ifn iff", "kkkkkk kkkkkk kkkkkk iiiiiii kk kkk iii"},
      {"_a~b\xE9 a9 9a", "iiiii ii ni"},
      {"(){};,+-*/=<>!&|\xE9@", "yyyyyyyyyyyyyyyyyy"},
      {"\tx\x01y", " i i"},
      {"MsgBox(\"Hi\", 64);", "kkkkkkyssssy nnyy"},
  };
  // Kinds is called without a start state, so each case starts in Normal and an unclosed string
  // ends with its line.
  for (const auto& c : cases) EXPECT_EQ(Kinds(c.line, keywords), c.kinds) << c.line;
}

// A "cm_" name that the host's list lacks is marked, once a list is known.
TEST(Highlighter, UnknownHostCommandNamesAreMarked) {
  // Before SetHostNames is called, no cm_ name is marked, however it is spelt.
  KeywordList keywords = Commands();
  EXPECT_EQ(Kinds("SendCmd(cm_SelectAl);", keywords), "iiiiiiiyiiiiiiiiiiiyy")
      << "no list: nothing is unknown";
  keywords.SetHostNames({"cm_SelectAll", "cm_Copy", "CD <directory>"});
  struct Case {
    const char* line;
    const char* kinds;
  } cases[] = {
      {"SendCmd(cm_SelectAl);", "iiiiiiiyuuuuuuuuuuuyy"},
      {"SendCmd(cm_SelectAll);", "iiiiiiiyiiiiiiiiiiiiyy"},
      {"SendCmd(CM_COPY); cm_", "iiiiiiiyiiiiiiiyy iii"},
      {"\"cm_Typo\" // cm_Typo", "sssssssss cccccccccc"},
      {"MsgBox(cm_copyx)", "kkkkkkyuuuuuuuuy"},
  };
  // Matching ignores case, so CM_COPY matches cm_Copy, while cm_copyx, one letter longer, is
  // marked; a bare "cm_" stays an identifier, and names inside strings and comments are not
  // checked.
  for (const Case& c : cases) EXPECT_EQ(Kinds(c.line, keywords), c.kinds) << c.line;
}

// Each kind has a text colour, a background and a bold flag; only Comment and UnknownName have a
// background other than kTextBackground.
TEST(Highlighter, ColoursAndStylesOfTheElements) {
  struct Case {
    TokenKind kind;
    TokenStyle style;
  };
  const Case cases[] = {
      {TokenKind::Comment, {Rgb(255, 255, 0), Rgb(0, 128, 0), false}},
      {TokenKind::Preprocessor, {Rgb(128, 0, 128), kTextBackground, false}},
      {TokenKind::String, {Rgb(0, 128, 0), kTextBackground, false}},
      {TokenKind::Number, {Rgb(0, 0, 255), kTextBackground, true}},
      {TokenKind::Keyword, {Rgb(0, 0, 0), kTextBackground, true}},
      {TokenKind::Identifier, {Rgb(0, 0, 0), kTextBackground, false}},
      {TokenKind::Symbol, {Rgb(255, 0, 0), kTextBackground, true}},
      {TokenKind::Space, {Rgb(0, 0, 0), kTextBackground, false}},
      {TokenKind::UnknownName, {Rgb(176, 0, 0), Rgb(255, 224, 224), false}},
  };
  for (const auto& c : cases) {
    const TokenStyle style = StyleOf(c.kind);
    EXPECT_EQ(style.text, c.style.text) << static_cast<int>(c.kind);
    EXPECT_EQ(style.background, c.style.background) << static_cast<int>(c.kind);
    EXPECT_EQ(style.bold, c.style.bold) << static_cast<int>(c.kind);
  }
  // Rgb packs red into the low byte and blue into the high one: 0x12, 0x34, 0x56 becomes 0x563412.
  EXPECT_EQ(Rgb(0x12, 0x34, 0x56), 0x563412u);
}

// The state is passed by hand from one call to the next, as a kept list of start states does for a
// whole buffer.
TEST(Highlighter, BlockCommentsCarryTheirStateToTheNextLines) {
  const KeywordList keywords = Commands();
  LineState state;
  EXPECT_EQ(Kinds("if /* open", keywords, LineState::Normal, &state), "kk ccccccc");
  EXPECT_EQ(state, LineState::InComment);
  // Inside a block comment a quote opens no string, and the state stays InComment.
  EXPECT_EQ(Kinds("still \"inside", keywords, state, &state), "ccccccccccccc");
  EXPECT_EQ(state, LineState::InComment);
  EXPECT_EQ(Kinds("end */ if", keywords, state, &state), "cccccc kk");
  EXPECT_EQ(state, LineState::Normal);
  EXPECT_EQ(Kinds("// /* not a block", keywords, LineState::Normal, &state), "ccccccccccccccccc");
  EXPECT_EQ(state, LineState::Normal);
  EXPECT_EQ(Kinds("\"/*\" x", keywords, LineState::Normal, &state), "ssss i");
  EXPECT_EQ(state, LineState::Normal);
  EXPECT_EQ(Kinds("#x /*", keywords, LineState::Normal, &state), "ppppp");
  EXPECT_EQ(state, LineState::Normal);
}

// "IF" is a duplicate of "if" in other letters, and the first spelling is kept; sorting ignores
// case, so "if" and "ifn" come before "IntSet".
TEST(Highlighter, KeywordListIsSortedWithoutCaseAndWithoutDuplicates) {
  KeywordList keywords;
  for (const char* name : {"StrCopy", "if", "ifn", "IntSet", "IF", "GetClipbrd", "DelClipBrd"})
    keywords.Add(name);
  EXPECT_EQ(keywords.Names(),
            (std::vector<std::string>{"DelClipBrd", "GetClipbrd", "if", "ifn", "IntSet", "StrCopy"}));
  // Contains matches whole names in any case; "Get" is only a prefix of a listed name and is not
  // found.
  EXPECT_TRUE(keywords.Contains("getCLIPBRD"));
  EXPECT_FALSE(keywords.Contains("Get"));
}

// Start states worked out from scratch, to check the kept ones against.
std::vector<LineState> FreshStates(const TextBuffer& buffer, const KeywordList& keywords) {
  std::vector<LineState> states{LineState::Normal};
  // The last line's end state starts nothing, so it is not computed.
  for (int line = 0; line + 1 < buffer.LineCount(); ++line)
    states.push_back(ColourLine(buffer.Line(line), states.back(), keywords, nullptr));
  return states;
}

TEST(LineStates, LocalEditsRecolourOnlyUntilTheStateSettles) {
  const KeywordList keywords = Commands();
  TextBuffer buffer;
  std::string text;
  for (int i = 0; i < 1000; ++i) text += "IntSet(x, 1);\n";
  buffer.SetText(text);
  // The states follow the buffer they are given: the ReplaceLines calls below reach them with no
  // call on states.
  LineStates states(buffer, keywords);
  EXPECT_EQ(states.KnownLines(), 0) << "nothing is coloured before a view asks";
  states.StartOf(999);
  EXPECT_EQ(states.KnownLines(), 1000);

  buffer.ReplaceLines(500, 1, {"IntSet(y, 2);"});
  EXPECT_EQ(states.LastRecoloured(), 1);
  buffer.ReplaceLines(500, 1, {"a;", "b;"});
  // The two new lines are both run before the state settles, and the buffer now has 1001 lines.
  EXPECT_EQ(states.LastRecoloured(), 2);
  EXPECT_EQ(states.KnownLines(), 1001);

  buffer.ReplaceLines(10, 1, {"/* open"});  // everything below turns into comment
  EXPECT_EQ(states.LastRecoloured(), 990);
  EXPECT_EQ(states.StartOf(1000), LineState::InComment);
  buffer.ReplaceLines(10, 1, {"x;"});
  // Replacing the opener brings every start below back to Normal.
  EXPECT_EQ(states.StartOf(1000), LineState::Normal);

  buffer.SetText(text);  // below what is known nothing is worked out early
  states.StartOf(10);
  buffer.ReplaceLines(500, 1, {"/* x"});
  EXPECT_EQ(states.LastRecoloured(), 0);
  EXPECT_EQ(states.KnownLines(), 11);
  EXPECT_EQ(states.StartOf(999), LineState::InComment);
}

TEST(LineStates, RepaintCoversTheChangedAndRecolouredLines) {
  const KeywordList keywords = Commands();
  TextBuffer buffer;
  // The states are made before the text is set, so SetText itself counts as a change to repaint.
  LineStates states(buffer, keywords);
  std::string text;
  for (int i = 0; i < 100; ++i) text += "x;\n";
  buffer.SetText(text);
  EXPECT_EQ(states.TakeRepaint().last, LineStates::Repaint::kNoEnd) << "a new text is painted whole";
  // All 100 starts are known, so each edit below is compared against kept states.
  states.StartOf(99);
  struct Case {
    const char* what;
    int line;
    std::vector<std::string> lines;
    int first, last;
  };
  const int end = LineStates::Repaint::kNoEnd;
  const Case cases[] = {
      {"a line changed in place, and the start of the next worked out", 40, {"y;"}, 40, 41},
      {"a comment opened colours the rest", 10, {"/* open"}, 10, 99},
      {"and closed again", 10, {"x;"}, 10, 99},
      {"a line more moves those below", 50, {"a;", "b;"}, 50, end},
  };
  for (const Case& c : cases) {
    buffer.ReplaceLines(c.line, 1, c.lines);
    const LineStates::Repaint repaint = states.TakeRepaint();
    EXPECT_EQ(repaint.first, c.first) << c.what;
    EXPECT_EQ(repaint.last, c.last) << c.what;
  }
  // TakeRepaint clears what it returns; an empty range has first -1.
  EXPECT_EQ(states.TakeRepaint().first, -1) << "taken: nothing is left";
  buffer.ReplaceLines(70, 1, {"y;"});
  buffer.ReplaceLines(20, 1, {"y;"});
  const LineStates::Repaint both = states.TakeRepaint();
  EXPECT_EQ(both.first, 20) << "changes add up until taken";
  // The ranges 70 to 71 and 20 to 21 merge into one range, 20 to 71, which also covers the
  // unchanged lines between them.
  EXPECT_EQ(both.last, 71);
}

TEST(LineStates, KeptStatesAlwaysMatchAFreshColouring) {
  const KeywordList keywords = Commands();
  // These pieces open, close or hide a block comment, and one is an empty line, so random edits
  // keep flipping the start states.
  const char* const pieces[] = {"x;", "/* a", "b */", "// /*", "\"/*\"", "*/ /*", "", "#d /*"};
  // A fixed seed makes a failure repeat.
  std::mt19937 random(12345);
  auto piece = [&] { return std::string(pieces[random() % 8]); };
  TextBuffer buffer;
  std::string text;
  for (int i = 0; i < 60; ++i) text += piece() + "\n";
  buffer.SetText(text);
  LineStates states(buffer, keywords);
  for (int step = 0; step < 400; ++step) {
    const int count = buffer.LineCount();
    const int first = static_cast<int>(random() % static_cast<unsigned>(count));
    // old never runs past the last line; with 0 old lines and no new ones, the edit changes
    // nothing.
    const int old = std::min(count - first, static_cast<int>(random() % 3));
    std::vector<std::string> lines(random() % 3);
    for (auto& line : lines) line = piece();
    buffer.ReplaceLines(first, old, lines);
    // Every third step asks for the start of some line, so the known part grows at random points
    // between edits.
    if (step % 3 == 0) states.StartOf(static_cast<int>(random() % static_cast<unsigned>(buffer.LineCount())));
    if (step % 7 == 0) {
      // Every seventh step, every line's start is compared with a colouring from scratch.
      const auto fresh = FreshStates(buffer, keywords);
      for (int line = 0; line < buffer.LineCount(); ++line)
        ASSERT_EQ(states.StartOf(line), fresh[static_cast<size_t>(line)])
            << "step " << step << " line " << line;
    }
  }
}

// The kind of each character of [from, to) as the tokens give it.
std::vector<TokenKind> KindsIn(const std::vector<Token>& tokens, int from, int to) {
  // A character that no token covers stays Space.
  std::vector<TokenKind> kinds(static_cast<size_t>(to - from), TokenKind::Space);
  // Tokens are clipped to [from, to): a token reaching in from before from, or out past to, counts
  // only for its part inside.
  for (const Token& token : tokens)
    for (int i = std::max(from, token.start); i < std::min(to, token.start + token.length); ++i)
      kinds[static_cast<size_t>(i - from)] = token.kind;
  return kinds;
}

TEST(LineStates, LongLinesColouredInPartsMatchAWholeColouring) {
  const KeywordList keywords = Commands();
  // Long runs of one kind of character as well, which keep points inside them.
  const std::string pieces[] = {"IntSet(x, 1); ",
                                "/* ",
                                " */",
                                "\"",
                                "// ",
                                "#",
                                "$1F ",
                                "StrCat",
                                "   ",
                                std::string(5000, 'a'),
                                std::string(5000, ' '),
                                "0x" + std::string(5000, 'F'),
                                std::string(5000, '7')};
  std::mt19937 random(777);
  auto piece = [&] { return pieces[random() % 13]; };
  std::string text;
  // Each line is added to until the whole text reaches (line + 1) * 3 * kPointSpan characters, so
  // every line is about three kPointSpan long or more.
  for (int line = 0; line < 3; ++line) {
    while (text.size() < static_cast<size_t>(line + 1) * 3 * kPointSpan)
      text += random() % 4 ? "IntSet(x, 1); " : piece();
    text += "\n";
  }
  TextBuffer buffer;
  buffer.SetText(text);
  LineStates states(buffer, keywords);
  for (int step = 0; step < 300; ++step) {
    // An edit of a few characters somewhere, sometimes a line break.
    const int line = static_cast<int>(random() % static_cast<unsigned>(buffer.LineCount()));
    const int length = buffer.LineLength(line);
    // at ranges from 0 to length, so the line's end is a possible place too; end is capped at
    // length, so the range stays on the line.
    const int at = static_cast<int>(random() % static_cast<unsigned>(length + 1));
    const int end = std::min(length, at + static_cast<int>(random() % 4));
    // One time in twenty a line break is inserted, which splits the line in two.
    buffer.Replace({line, at}, {line, end}, random() % 20 ? piece() : "\n");
    // A view of some columns of some line, compared with colouring that line whole.
    const int shown = static_cast<int>(random() % static_cast<unsigned>(buffer.LineCount()));
    const int width = buffer.LineLength(shown);
    // from may equal width, which gives an empty view.
    const int from = static_cast<int>(random() % static_cast<unsigned>(width + 1));
    const int to = std::min(width, from + 100);
    std::vector<Token> part, whole;
    // TokensIn colours the columns [from, to) of one line; the result must agree, character by
    // character, with colouring the whole line.
    states.TokensIn(shown, from, to, part);
    // The whole line is coloured from a start state computed from scratch, so the reference does
    // not rely on the kept states.
    ColourLine(buffer.Line(shown), FreshStates(buffer, keywords)[static_cast<size_t>(shown)], keywords,
               &whole);
    ASSERT_EQ(KindsIn(part, from, to), KindsIn(whole, from, to)) << "step " << step;
    // Every tenth step, all start states are checked as well.
    if (step % 10 == 0) {
      const auto fresh = FreshStates(buffer, keywords);
      for (int l = 0; l < buffer.LineCount(); ++l)
        ASSERT_EQ(states.StartOf(l), fresh[static_cast<size_t>(l)]) << "step " << step << " line " << l;
    }
  }
}

TEST(LineStates, AnEditNearTheEndOfALongLineColoursOnlyNearIt) {
  const KeywordList keywords = Commands();
  std::string line;
  while (line.size() < 1000000) line += "IntSet(x, \"text\"); /* note */ ";
  TextBuffer buffer;
  buffer.SetText(line + "\nnext line");
  LineStates states(buffer, keywords);
  std::vector<Token> tokens;
  const int end = buffer.LineLength(0);
  states.TokensIn(0, end - 50, end, tokens);  // the first view colours the line once
  ASSERT_EQ(states.StartOf(1), LineState::Normal);
  // Closing a comment at the end changes what the next line starts with; tokens far from the
  // view are not produced again.
  buffer.Replace({0, end}, {0, end}, "/*");
  EXPECT_EQ(states.StartOf(1), LineState::InComment);
  tokens.clear();
  states.TokensIn(0, end - 50, end + 2, tokens);
  // The view now covers the two new characters; fewer than kPointSpan tokens means colouring began
  // near the view, not at the line's start.
  EXPECT_LT(tokens.size(), static_cast<size_t>(kPointSpan)) << "tokens from far before the view";
  // The last token covers the new opener.
  EXPECT_EQ(tokens.back().kind, TokenKind::Comment);
}

}  // namespace
