#include "common/NkInternalCommands.h"

#include <cstdio>

#include "common/NkConvert.h"
#include "common/NkStrings.h"

namespace {

bool IsBlankLine(std::string_view line) {
  for (char c : line)
    if (static_cast<unsigned char>(c) > 32) return false;
  return true;
}

}  // namespace

InternalCommandList ParseInternalCommands(std::string_view text, CommandListReport* report) {
  InternalCommandList table;
  CommandListReport local;
  int lineNumber = 0;
  size_t pos = 0;
  while (pos < text.size()) {
    // Lines end in CR LF, LF or a lone CR.
    size_t end = text.find_first_of("\r\n", pos);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(pos, end - pos);
    // At the text's end compare finds no CR LF and pos passes size, ending the loop; a final line
    // without a line break is still read.
    pos = text.compare(end, 2, "\r\n") == 0 ? end + 2 : end + 1;
    ++lineNumber;

    if (line.empty() || line[0] == '[' || line[0] == ';' || IsBlankLine(line)) continue;
    const size_t eq = line.find('=');
    if (eq == std::string_view::npos) continue;
    // The name is everything before the first "=", untrimmed; TextToInt32 takes leading blanks but
    // nothing after the digits, so "=5 ;x" counts as skipped.
    std::string_view numberText = line.substr(eq + 1);
    const size_t semicolon = numberText.find(';');
    const std::string_view description =
        semicolon == std::string_view::npos ? std::string_view() : numberText.substr(semicolon + 1);
    numberText = numberText.substr(0, semicolon);
    int32_t number = 0;
    if (!TextToInt32(numberText, &number)) {
      // Only the first bad line is recorded; later ones only raise the count.
      if (local.skipped++ == 0) {
        local.firstBadLine = lineNumber;
        local.firstBadText = std::string(line);
      }
      continue;
    }
    table.push_back({number, std::string(line.substr(0, eq)), TrimBlanks(description)});
  }
  if (report) *report = local;
  return table;
}

std::string SkippedLinesMessage(const CommandListReport& report, const std::string& fileName) {
  return "Some lines of \"" + fileName + "\" could not be read and were skipped.\r\n\r\nFirst bad line (" +
         std::to_string(report.firstBadLine) + "):\r\n" + report.firstBadText +
         "\r\n\r\nLines skipped: " + std::to_string(report.skipped);
}

std::string MakePreamble(const InternalCommandList& table, uint32_t wndHandle, uint32_t msgHandle,
                         int32_t cmdInterval) {
  std::string text;
  text.reserve(table.size() * 32 + 96);
  for (const TTCCmd& command : table)
    text.append("#define ")
        .append(command.Name)
        .append(" ")
        .append(std::to_string(command.Number))
        .append("\r\n");
  // The longest three lines, with two "$FFFFFFFF" and interval 4294967295, take 29 + 29 + 32 = 90
  // characters plus the terminator.
  char lines[96];
  std::snprintf(lines, sizeof lines,
                "#define WndHandle $%X\r\n#define MsgHandle $%X\r\n#define CmdInterval %u\r\n", wndHandle,
                msgHandle, static_cast<uint32_t>(cmdInterval));
  return text + lines;
}

std::string MakeRunText(const InternalCommandList& table, uint32_t wndHandle, uint32_t msgHandle,
                        uint32_t cmdInterval, std::string_view script, std::string_view scriptName) {
  // The unsigned interval goes through int32 and back to uint32 in MakePreamble, keeping its bits.
  std::string text = MakePreamble(table, wndHandle, msgHandle, static_cast<int32_t>(cmdInterval));
  text.reserve(text.size() + 12 + scriptName.size() + script.size());
  text.append("#line 1");
  if (!scriptName.empty()) text.append(" \"").append(scriptName).append("\"");
  return text.append("\r\n").append(script);
}
