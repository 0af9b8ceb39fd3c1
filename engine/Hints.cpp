#include "engine/Hints.h"

#include <algorithm>
#include <array>

#include "common/NkStrings.h"
#include "engine/CommandTable.h"
#include "engine/VariableList.h"
#include "script/Scanner.h"

namespace {

char FoldAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool IsNameStart(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; }
bool IsNameChar(char c) { return IsNameStart(c) || (c >= '0' && c <= '9'); }

bool IsName(std::string_view word) {
  if (word.empty() || !IsNameStart(word[0])) return false;
  return std::all_of(word.begin(), word.end(), IsNameChar);
}

bool IsLineBreak(char c) { return c == '\r' || c == '\n'; }

std::string DidYouMean(const std::string& name) {
  return name.empty() ? "" : "\r\ndid you mean " + name + "?";
}

// Whether what follows a line break inside a statement starts like a statement of its own:
// a word and "(", or a command word alone (before a line break or the statement's end).
bool StartsLikeStatement(std::string_view text, size_t pos, size_t end) {
  size_t wordEnd = pos;
  while (wordEnd < end && IsNameChar(text[wordEnd])) ++wordEnd;
  if (wordEnd == pos || !IsNameStart(text[pos])) return false;
  size_t next = wordEnd;
  while (next < end && IsBlank(text[next]) && !IsLineBreak(text[next])) ++next;
  if (next < end && text[next] == '(') return true;
  return (next == end || IsLineBreak(text[next])) && FindCommand(text.substr(pos, wordEnd - pos)) != nullptr;
}

// A "{" outside quotes: a block that a condition took into its own statement.
bool OpensBlock(std::string_view statement) {
  bool quoted = false;
  for (char c : statement) {
    if (c == '"') quoted = !quoted;
    if (c == '{' && !quoted) return true;
  }
  return false;
}

std::string LinePlace(const SourceLine& place, const SourceLine& statement) {
  std::string where = "line " + std::to_string(place.line);
  // A statement that an included file starts and the file around it goes on with.
  if (place.fileIndex != statement.fileIndex)
    where += " of " + (place.file.empty() ? "the script" : place.file);
  return where;
}

}  // namespace

size_t NameDistance(std::string_view a, std::string_view b, size_t limit) {
  if (a.size() > b.size()) std::swap(a, b);
  if (b.size() - a.size() > limit || b.size() > kMaxHintNameLength) return limit + 1;
  // Three rows of the edit table: two back for a swap of neighbours.
  std::array<size_t, kMaxHintNameLength + 1> rows[3];
  size_t* before = rows[0].data();
  size_t* previous = rows[1].data();
  size_t* current = rows[2].data();
  for (size_t i = 0; i <= a.size(); ++i) previous[i] = i;
  for (size_t j = 1; j <= b.size(); ++j) {
    current[0] = j;
    size_t rowBest = current[0];
    const char bj = FoldAscii(b[j - 1]);
    for (size_t i = 1; i <= a.size(); ++i) {
      const char ai = FoldAscii(a[i - 1]);
      size_t cost = std::min({previous[i] + 1, current[i - 1] + 1, previous[i - 1] + (ai == bj ? 0 : 1)});
      if (i > 1 && j > 1 && ai == FoldAscii(b[j - 2]) && FoldAscii(a[i - 2]) == bj)
        cost = std::min(cost, before[i - 2] + 1);
      current[i] = cost;
      rowBest = std::min(rowBest, cost);
    }
    if (rowBest > limit) return limit + 1;
    size_t* oldest = before;
    before = previous;
    previous = current;
    current = oldest;
  }
  return std::min(previous[a.size()], limit + 1);
}

size_t HintDistanceLimit(size_t length) {
  if (length < 3) return 0;
  if (length < 5) return 1;
  if (length < 9) return 2;
  return 3;
}

NearestName::NearestName(std::string_view word) {
  if (word.size() > kMaxHintNameLength || !IsName(word)) return;
  word_ = std::string(word);
  limit_ = HintDistanceLimit(word.size());
  bestDistance_ = limit_ + 1;
  open_ = limit_ > 0;
}

void NearestName::Offer(std::string_view name) {
  if (!open_ || name.size() > kMaxHintNameLength) return;
  const size_t distance = NameDistance(word_, name, bestDistance_ - 1);
  // The word itself (in another case) is no other name: what it lacks is not its spelling.
  if (distance == 0 || distance >= bestDistance_) return;
  bestDistance_ = distance;
  best_ = std::string(name);
  open_ = bestDistance_ > 1;
}

std::string CommandNameHint(std::string_view word) {
  NearestName nearest(TrimBlanks(word));
  for (const CommandEntry* entry = CommandTableBegin(); entry != CommandTableEnd() && nearest.Open(); ++entry)
    nearest.Offer(entry->name);
  return DidYouMean(nearest.Best());
}

std::string ValueNameHint(std::string_view item, const VariableList& vars, ValueKind kind, HintBudget& budget,
                          const StopPoll& stop) {
  const std::string name = TrimBlanks(item);
  NearestName nearest(name);
  // A variable of the other kind is spelt right: what is wrong is its kind.
  if (!nearest.Open() || vars.Find(name) || !budget.Take()) return {};
  const size_t count = std::min(vars.Count(), kMaxHintCandidates);
  for (size_t i = 0; i < count && nearest.Open(); ++i) {
    if (i % 4096 == 4095) stop();
    const std::string_view line = vars.Line(i);
    const size_t equals = line.find('=');
    if (equals == std::string_view::npos) continue;
    const std::string_view value = line.substr(equals + 1);
    const bool text = !value.empty() && value.front() == '"';
    if (value.empty() || text != (kind == ValueKind::Text)) continue;
    nearest.Offer(line.substr(0, equals));
  }
  return DidYouMean(nearest.Best());
}

std::string StatementHints(std::string_view text, size_t begin,
                           const std::function<SourceLine(size_t)>& locate) {
  const ScanItem item = ScanItemAt(text, begin);
  if (item.kind != ScanKind::Statement) return {};
  const std::string word = TrimBlanks(text.substr(item.begin, item.wordEnd - item.begin));
  const CommandEntry* entry = FindCommand(word);
  if (entry && (entry->facts & kCondition) && OpensBlock(text.substr(item.begin, item.end - item.begin)))
    return "\r\na condition needs its own ';' before the block";
  // A stray "}" or other junk is what is wrong there, not a missing ";".
  if (!IsNameStart(text[item.begin])) return {};
  bool quoted = false;
  size_t lastWritten = item.begin;  // the statement's last non-blank character so far
  for (size_t pos = item.begin; pos < item.end; ++pos) {
    const char c = text[pos];
    if (c == '"') quoted = !quoted;
    if (!IsLineBreak(c) || quoted) {
      if (!IsBlank(c)) lastWritten = pos;
      continue;
    }
    // The blanks after the line break, once; the scan goes on after them.
    size_t next = pos;
    while (next < item.end && IsBlank(text[next])) ++next;
    if (StartsLikeStatement(text, next, item.end))
      return "\r\nmissing ';' at the end of " + LinePlace(locate(lastWritten), locate(item.begin)) + "?";
    pos = next - 1;
  }
  return {};
}

std::string OneLineMessage(std::string_view message) {
  std::string line;
  line.reserve(message.size());
  bool quoted = false;
  for (size_t i = 0; i < message.size(); ++i) {
    const char c = message[i];
    if (!IsLineBreak(c)) {
      if (c == '"') quoted = !quoted;
      line.push_back(c);
      continue;
    }
    while (i + 1 < message.size() && IsLineBreak(message[i + 1])) ++i;
    if (quoted) {
      // The user's own text: the words on either side, one space apart.
      while (!line.empty() && IsBlank(line.back())) line.pop_back();
      while (i + 1 < message.size() && IsBlank(message[i + 1])) ++i;
      line.push_back(' ');
      continue;
    }
    const char last = line.empty() ? '\0' : line.back();
    line += last == ':' || last == '.' || last == '!' || last == '?' ? " " : ": ";
  }
  return line;
}
