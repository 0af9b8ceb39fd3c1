// The findings of a script check as the editor keeps them: the list behind the findings
// pane, stepping through it with F8 and Shift+F8, the texts of its rows and of the status
// bar, and the line of the script that a finding leads to.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "editor/TextBuffer.h"

enum class FindingKind { Error = 0, Warning = 1 };

struct CheckFinding {
  int line = 0;      // 1-based, in `file`
  std::string file;  // empty for the script itself, else the included file's name
  FindingKind kind = FindingKind::Error;
  std::string message;
  // The script's own line that leads to the finding: for an included file, the line of the
  // script's "#include" that brought it in; 0 when the library does not tell.
  int scriptLine = 0;
};

class CheckFindingList {
 public:
  void Clear() { findings_.clear(); }
  void Add(CheckFinding finding) { findings_.push_back(std::move(finding)); }
  int Count() const { return static_cast<int>(findings_.size()); }
  const CheckFinding& At(int index) const { return findings_[static_cast<size_t>(index)]; }
  int Errors() const;
  int Warnings() const;
  // The finding after or before `current` (-1 for none yet), wrapping around at the ends;
  // -1 when the list is empty.
  int Next(int current) const;
  int Previous(int current) const;

 private:
  std::vector<CheckFinding> findings_;
};

// The counts of a check, "2 errors, 1 warning" (a count of 1 takes the singular).
std::string CheckSummaryText(int errors, int warnings);
// Panel 0 after a check: "Check: " and the counts, or "Check: no problems found".
std::string CheckStatusText(int errors, int warnings);

// The pane's columns: the line ("12", or "lib.kvs(3)" for an included file), the kind
// ("error" or "warning") and the message on one line.
std::string FindingLineText(const CheckFinding& finding);
std::string FindingKindText(FindingKind kind);
std::string FindingMessageText(std::string_view message);

// The 0-based line of the script that selecting a finding goes to, or -1 for none. A finding
// in an included file goes to the script's "#include" that brought the file in.
int FindingTargetLine(const CheckFinding& finding, const TextBuffer& script);

// The text a check reads: the preamble, then the script, whose lines count from 1 after
// the preamble's "#line 1" (added here when the preamble does not end with one).
std::string TextToCheck(const std::string& preamble, const std::string& script);

// The question before a run when the check found errors.
std::string RunWithErrorsQuestion(int errors);
