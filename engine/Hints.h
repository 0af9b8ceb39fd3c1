// Hints: a second line for an error message that says what the user probably meant (a name
// close to a misspelt one, a ";" that a statement lacks). Runs add them to their error boxes
// and checks to their findings, from the same functions here. Each hint is a line of its own,
// returned with the line break in front of it ("" when nothing applies), so a caller appends
// it to the message as it stands.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

#include "script/StopPoll.h"
#include "script/WorkingText.h"

class VariableList;

// A name longer than this is no typing slip worth a hint.
constexpr size_t kMaxHintNameLength = 64;
// Names looked at for one hint: the first ones of the list (a host's preamble comes first).
constexpr size_t kMaxHintCandidates = 20000;
// Hints on misspelt values that one run or one check looks for: the first errors get them.
constexpr int kMaxValueHints = 100;

// How many edits turn one name into the other (a letter added, dropped, changed, or two
// neighbours swapped), case ignored; anything above `limit` answers limit + 1, and so does a
// name longer than kMaxHintNameLength.
size_t NameDistance(std::string_view a, std::string_view b, size_t limit);

// The edits a word of that length may be away from a name that a hint offers.
size_t HintDistanceLimit(size_t length);

// Keeps the closest of the names it is offered to one word; the first of equally close names
// wins. A word that is no name (letters, digits and "_", not starting with a digit) or that
// is too long gets nothing.
class NearestName {
 public:
  explicit NearestName(std::string_view word);
  // False once no better name can come (or none can at all).
  bool Open() const { return open_; }
  void Offer(std::string_view name);
  // "" when no name was close enough.
  const std::string& Best() const { return best_; }

 private:
  std::string word_;
  size_t limit_ = 0;
  size_t bestDistance_ = 0;
  std::string best_;
  bool open_ = false;
};

// "\r\ndid you mean NAME?" for an unknown command word, from the command table.
std::string CommandNameHint(std::string_view word);

// The values a value hint offers: the variables whose kind the parameter wanted.
enum class ValueKind { Integer, Text };

// The first hints of a run or a check (kMaxValueHints); the rest cost nothing.
class HintBudget {
 public:
  bool Take() { return left_ > 0 ? (--left_, true) : false; }

 private:
  int left_ = kMaxValueHints;
};

// "\r\ndid you mean NAME?" for a parameter that is no value, from the variables of that kind.
std::string ValueNameHint(std::string_view item, const VariableList& vars, ValueKind kind, HintBudget& budget,
                          const StopPoll& stop = StopPoll());

// The hints on the statement at `begin` of `text` (the text being run): a condition that
// swallowed its block for want of its own ";", or a statement that swallowed the next one,
// with the line where the ";" is missing. `locate` gives the place of an offset of `text`.
// "" for anything else, a directive or a block among them.
std::string StatementHints(std::string_view text, size_t begin,
                           const std::function<SourceLine(size_t)>& locate);

// A message of one or more lines on one line, as findings show it: a line break becomes
// ": ", or a space after a colon or the end of a sentence; inside double quotes (a text the
// user wrote) the break and the blanks around it become one space.
std::string OneLineMessage(std::string_view message);
