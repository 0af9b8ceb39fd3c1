/*
 * Builds the rows of a variable list: names are compared upper-cased, only the first entry of each
 * name is kept, and a filter must occur in the name or the value. Preamble variables are gathered
 * after the other rows behind one heading row and listed only when the group is open. OneLineValue
 * and GroupHeading give the display text.
 */
#include "editor/VariableRows.h"

#include "common/NkAnsiCase.h"

void VariableRows::SetPreambleNames(const std::vector<std::string>& names) {
  preamble_.clear();
  for (const std::string& name : names) preamble_.insert(AnsiUpperCase(name));
  // These three names always join the preamble, whatever names are given.
  for (const char* name : {"WndHandle", "MsgHandle", "CmdInterval"}) preamble_.insert(AnsiUpperCase(name));
}

bool VariableRows::IsPreamble(const std::string& name) const {
  return preamble_.count(AnsiUpperCase(name)) > 0;
}

void VariableRows::Build(const std::vector<DebugVariable>& variables, const std::string& filter,
                         bool groupOpen) {
  rows_.clear();
  groupSize_ = 0;
  const std::string wanted = AnsiUpperCase(filter);
  std::unordered_set<std::string> seen;
  std::vector<size_t> group;
  for (size_t i = 0; i < variables.size(); ++i) {
    const std::string key = AnsiUpperCase(variables[i].name);
    if (!seen.insert(key).second) continue;  // the first line of a name is the one that counts
    // An empty filter keeps every variable.
    if (!wanted.empty() && key.find(wanted) == std::string::npos &&
        AnsiUpperCase(variables[i].value).find(wanted) == std::string::npos)
      continue;
    if (preamble_.count(key))
      group.push_back(i);
    else
      rows_.push_back({false, i});
  }
  // The count covers filtered preamble variables even when the group is closed.
  groupSize_ = group.size();
  if (group.empty()) return;
  rows_.push_back({true, 0});
  if (groupOpen)
    for (size_t index : group) rows_.push_back({false, index});
}

std::string OneLineValue(const std::string& value, size_t limit) {
  std::string line;
  line.reserve(value.size() < limit ? value.size() : limit + 3);
  for (size_t i = 0; i < value.size(); ++i) {
    // Example: limit 5 and "abcdefg" give "abcde..."; a value of exactly the limit gets no "...".
    if (line.size() >= limit) return line + "...";
    const char c = value[i];
    if (c == '\r' && i + 1 < value.size() && value[i + 1] == '\n') continue;  // one mark for CR LF
    if (c == '\r' || c == '\n')
      line += '\xB6';  // the pilcrow of code page 1252
    else if (c == '\t' || c == '\0')
      line += ' ';
    else
      line += c;
  }
  return line;
}

std::string GroupHeading(size_t count, bool open) {
  return std::string(open ? "[-] " : "[+] ") + "Preamble (" + std::to_string(count) + " variables)";
}
