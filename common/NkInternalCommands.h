// The host's internal commands as its command list file (TOTALCMD.INC) names them, and the
// text of a run: a preamble of "#define" lines that hands them, the host's windows and the
// pause to every script, then the script. The editor and HostSim both read the list.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct TTCCmd {
  int32_t Number;
  std::string Name;              // character for character as in the file
  std::string Description = {};  // what follows the number's ";" on its line, trimmed
};

// The host's command list, in the order of its file.
using InternalCommandList = std::vector<TTCCmd>;

struct CommandListReport {
  int skipped = 0;       // lines whose number did not convert
  int firstBadLine = 0;  // 1-based line number of the first of them
  std::string firstBadText;
};

// Reads the command list line by line: section headers ("["), comments (";"), blank lines
// and lines without "=" give no entry; the number ends at the line's first ";" or its end.
// Lines whose number does not convert are skipped and reported, the rest is still read.
InternalCommandList ParseInternalCommands(std::string_view text, CommandListReport* report);

// The error box text for a list with skipped lines.
std::string SkippedLinesMessage(const CommandListReport& report, const std::string& fileName);

// One "#define NAME NUMBER" line per command, then WndHandle and MsgHandle as "$" and
// upper-case hexadecimal without leading zeros, then CmdInterval as unsigned decimal;
// every line ends in CR LF.
std::string MakePreamble(const InternalCommandList& table, uint32_t wndHandle, uint32_t msgHandle,
                         int32_t cmdInterval);

// The text of a run (and of a check): the preamble, "#line 1" so that the lines a run or a
// check reports count in the script, then the script. A `scriptName` goes with the "#line"
// (#line 1 "backup.kvs"), and a run's error boxes name the script by it ("Line 7 of
// backup.kvs"); a library that does not know the name reads the directive as without it.
std::string MakeRunText(const InternalCommandList& table, uint32_t wndHandle, uint32_t msgHandle,
                        uint32_t cmdInterval, std::string_view script, std::string_view scriptName = {});
