/*
 * Counts, steps through and words the findings of a script check, and builds the text the check
 * reads. Errors are counted by kind, and every other finding counts as a warning. The row and
 * status texts are built from these counts and from each finding's fields. The line a finding
 * leads to is clamped to the script's current length.
 */
#include "editor/CheckFindings.h"

#include <algorithm>

#include "common/NkStrings.h"
#include "editor/EditorTexts.h"

int CheckFindingList::Errors() const {
  return static_cast<int>(std::count_if(findings_.begin(), findings_.end(),
                                        [](const CheckFinding& f) { return f.kind == FindingKind::Error; }));
}

// Every finding that is not an Error counts as a warning, so 5 findings with 2 errors give 3.
int CheckFindingList::Warnings() const { return Count() - Errors(); }

int CheckFindingList::Next(int current) const {
  if (findings_.empty()) return -1;
  // A current index at the last finding, or out of range (below 0, or past the end after the list
  // shrank), starts over at 0: with 3 findings, Next(2) gives 0 and Next(0) gives 1.
  return current < 0 || current + 1 >= Count() ? 0 : current + 1;
}

int CheckFindingList::Previous(int current) const {
  if (findings_.empty()) return -1;
  // Previous(0), Previous(-1) and an index past the end all go to the last finding: with 3
  // findings, Previous(0) gives 2.
  return current <= 0 || current >= Count() ? Count() - 1 : current - 1;
}

namespace {

std::string Counted(int count, const char* one, const char* many) {
  // Only exactly 1 takes the singular, so 0 gives "0 errors".
  return std::to_string(count) + " " + (count == 1 ? one : many);
}

}  // namespace

std::string CheckSummaryText(int errors, int warnings) {
  return Counted(errors, "error", "errors") + ", " + Counted(warnings, "warning", "warnings");
}

std::string CheckStatusText(int errors, int warnings) {
  if (errors == 0 && warnings == 0) return "Check: no problems found";
  return "Check: " + CheckSummaryText(errors, warnings);
}

std::string FindingLineText(const CheckFinding& finding) {
  const std::string line = std::to_string(finding.line);
  return finding.file.empty() ? line : finding.file + "(" + line + ")";
}

std::string FindingKindText(FindingKind kind) { return kind == FindingKind::Error ? "error" : "warning"; }

// Messages are written for a message box and may hold line breaks; a row has one line.
std::string FindingMessageText(std::string_view message) {
  std::string out;
  out.reserve(message.size());
  // Each run of CR, LF or tab becomes one space, added only before the next kept character. A
  // break at either end therefore adds nothing, and a break after a space adds no second space:
  // "Line one.\r\nLine two" gives "Line one. Line two".
  bool gap = false;
  for (char c : message) {
    if (c == '\r' || c == '\n' || c == '\t') {
      gap = true;
      continue;
    }
    if (gap && !out.empty() && out.back() != ' ') out += ' ';
    gap = false;
    out += c;
  }
  return out;
}

int FindingTargetLine(const CheckFinding& finding, const TextBuffer& script) {
  // An included file's own line numbers do not point into the script, so its finding uses
  // scriptLine; a scriptLine of 0 leads to -1.
  const int line = finding.file.empty() ? finding.line : finding.scriptLine;
  if (line < 1) return -1;
  return std::min(line, script.LineCount()) - 1;
}

std::string RunWithErrorsQuestion(int errors) {
  return "The check found " + Counted(errors, "error", "errors") + " in the script.\r\nRun it anyway?";
}

std::string TextToCheck(const std::string& preamble, const std::string& script) {
  static const char kLineOne[] = "#line 1\r\n";
  const bool numbered =
      preamble.size() >= sizeof kLineOne - 1 &&
      preamble.compare(preamble.size() - (sizeof kLineOne - 1), std::string::npos, kLineOne) == 0;
  return preamble + (numbered ? "" : kLineOne) + script;
}
