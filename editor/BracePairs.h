// Brace matching in script text, by the language's rules: brackets inside double quotes,
// comments and directive lines do not count; parentheses nest within a statement (a ";", "{"
// or "}" ends what is open); blocks do not nest: a "}" closes the first "{" opened since the
// last "}", and a "{" while a block is open has no partner.
#pragma once

#include <cstdint>

#include "editor/Highlighter.h"
#include "editor/TextBuffer.h"

// How far the search for a partner goes, in characters each way. Beyond it the bracket is
// shown as neither paired nor unpaired, so a key next to a bracket in a huge text stays quick.
constexpr int kBraceReach = 200000;

// Colours of a bracket and its partner, and of a bracket without a partner (0x00BBGGRR).
constexpr uint32_t kBracePairBackground = Rgb(160, 220, 255);
constexpr uint32_t kBraceErrorText = Rgb(255, 255, 255);
constexpr uint32_t kBraceErrorBackground = Rgb(224, 0, 0);

struct BraceMatch {
  enum class Kind { None, Pair, Unpaired };
  Kind kind = Kind::None;
  TextPos bracket;  // the bracket next to the caret
  TextPos partner;  // for Pair
};
inline bool operator==(const BraceMatch& a, const BraceMatch& b) {
  return a.kind == b.kind && a.bracket == b.bracket && a.partner == b.partner;
}
inline bool operator!=(const BraceMatch& a, const BraceMatch& b) { return !(a == b); }

// The bracket right after the caret, else the one right before it, with its partner.
BraceMatch MatchBraceAt(const TextBuffer& buffer, LineStates& states, TextPos caret);

// Where "match bracket" puts the caret: on the same side of the partner as it stood of the
// bracket. The caret itself when there is no pair.
TextPos BraceJumpTarget(const BraceMatch& match, TextPos caret);
