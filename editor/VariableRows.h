// What the variables pane lists: the variables of a paused debug run, the script's own first,
// the preamble's (the host's command names, WndHandle, MsgHandle, CmdInterval) in a group of
// their own that opens and closes, narrowed by a filter. A name the run holds twice (a block's
// "Result") is listed once, with the value the script sees. Built in time linear in the
// variables, so a list of ten thousand stays quick to fill.
#pragma once

#include <cstddef>
#include <string>
#include <unordered_set>
#include <vector>

struct DebugVariable {
  std::string name;
  std::string value;     // a text without its quotes
  bool text = false;     // a text, else an integer
  bool changed = false;  // since the pause before
};

struct VariableRow {
  bool group = false;   // the preamble group's heading
  size_t variable = 0;  // the variable's index, for a row that is no heading
};

class VariableRows {
 public:
  // The names the preamble defines, besides WndHandle, MsgHandle and CmdInterval.
  void SetPreambleNames(const std::vector<std::string>& names);
  bool IsPreamble(const std::string& name) const;

  // The rows for these variables: those whose name or value holds `filter` (any case), the
  // script's own first, then the group's heading and, when it is open, its variables.
  void Build(const std::vector<DebugVariable>& variables, const std::string& filter, bool groupOpen);
  const std::vector<VariableRow>& Rows() const { return rows_; }
  // The preamble's variables that pass the filter, open or not.
  size_t GroupSize() const { return groupSize_; }

 private:
  std::unordered_set<std::string> preamble_;  // upper case
  std::vector<VariableRow> rows_;
  size_t groupSize_ = 0;
};

// A value on one line: line breaks and tabs become visible marks, and a long text is cut
// after `limit` characters with "..." after it.
std::string OneLineValue(const std::string& value, size_t limit);
// The heading of the preamble's group.
std::string GroupHeading(size_t count, bool open);
