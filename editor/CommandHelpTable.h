// The script library's help on its commands, as the editor reads it from the library's
// export: per command a description, its parameters with kind, meaning and allowed values,
// its verbs, an example and related commands. The signature tip, the help window, the
// script command list and completion all read it from here.
#pragma once

#include <string>
#include <string_view>
#include <vector>

struct ParamInfo {
  std::string name, kind, meaning, values;
};

struct VerbInfo {
  std::string verb, meaning;
};

struct CommandHelpRecord {
  std::string name;  // from the signature
  std::string signature, summary, example, related;
  std::vector<ParamInfo> params;
  std::vector<VerbInfo> verbs;
};

// Reads one help text of the library (keys and tab-separated fields, one per line); lines
// with keys it does not know are skipped. An empty name means the text held no signature.
CommandHelpRecord ParseCommandHelp(std::string_view text);

// What the signature tip adds below the signature for the parameter at `paramIndex` of the
// signature's parameter list (a "..." stands for the parameter before it): "flags: integer,
// 0 or more - buttons + icon + default button", with the allowed values after a colon.
// Empty when the help does not describe it.
std::string ParamHelpLine(const CommandHelpRecord& help, const std::vector<std::string>& signatureParams,
                          int paramIndex);

// The command's whole help as the help window shows it, lines ended by CR LF.
std::string CommandHelpPage(const CommandHelpRecord& help);

// The library's help by command word (letter case ignored), in the library's order.
class CommandHelpTable {
 public:
  void Add(std::string_view text);
  const CommandHelpRecord* Find(std::string_view word) const;
  const std::vector<CommandHelpRecord>& Records() const { return records_; }
  bool Empty() const { return records_.empty(); }

 private:
  std::vector<CommandHelpRecord> records_;
};
