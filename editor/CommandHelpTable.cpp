/*
 * Turns the library's help texts into records and builds from them the signature tip's parameter
 * line and the help window's page. ParseCommandHelp splits a text into lines and each line into
 * tab-separated fields; the first field chooses which member the rest fill. CommandHelpTable::Add
 * parses a text and keeps the record only when its name is new. Find compares names with ASCII
 * letter case ignored.
 */
#include "editor/CommandHelpTable.h"

#include "common/NkStrings.h"

namespace {

// Each tab ends a field, so "a\tb\t" gives three fields, the last one empty, and a line without a
// tab gives one field. The result always holds at least one field, so the parser can read
// fields[0] without a check.
std::vector<std::string_view> SplitFields(std::string_view line) {
  std::vector<std::string_view> fields;
  for (;;) {
    const size_t tab = line.find('\t');
    fields.push_back(line.substr(0, tab));
    if (tab == std::string_view::npos) return fields;
    line.remove_prefix(tab + 1);
  }
}

// A missing field reads as empty, so a short "param" line still adds a parameter, with empty texts
// for its absent columns.
std::string FieldAt(const std::vector<std::string_view>& fields, size_t index) {
  return index < fields.size() ? std::string(fields[index]) : std::string();
}

}  // namespace

CommandHelpRecord ParseCommandHelp(std::string_view text) {
  CommandHelpRecord help;
  while (!text.empty()) {
    const size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    // A last line without LF takes the rest of the text, and the loop ends once the text is used
    // up.
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    // With CR LF line ends the CR is dropped, so the last field of a line does not carry it.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    const std::vector<std::string_view> fields = SplitFields(line);
    const std::string_view key = fields[0];
    // A repeated key overwrites the single members but appends to params and verbs.
    if (key == "signature") {
      help.signature = FieldAt(fields, 1);
      // The name is the signature up to its "(", with blanks trimmed; without a "(", find gives
      // npos and the whole signature becomes the name.
      help.name = TrimBlanks(std::string_view(help.signature).substr(0, help.signature.find('(')));
    } else if (key == "summary") {
      help.summary = FieldAt(fields, 1);
    } else if (key == "param") {
      help.params.push_back({FieldAt(fields, 1), FieldAt(fields, 2), FieldAt(fields, 3), FieldAt(fields, 4)});
    } else if (key == "verb") {
      help.verbs.push_back({FieldAt(fields, 1), FieldAt(fields, 2)});
    } else if (key == "example") {
      help.example = FieldAt(fields, 1);
    } else if (key == "related") {
      help.related = FieldAt(fields, 1);
    }
  }
  return help;
}

std::string ParamHelpLine(const CommandHelpRecord& help, const std::vector<std::string>& signatureParams,
                          int paramIndex) {
  if (signatureParams.empty() || paramIndex < 0) return "";
  size_t index = static_cast<size_t>(paramIndex);
  // An index past the list is accepted only when the last parameter holds "...", which then stands
  // for every further argument.
  if (index >= signatureParams.size()) {
    if (signatureParams.back().find("...") == std::string::npos) return "";
    index = signatureParams.size() - 1;
  }
  // "value, or, value, ...": the "..." stands for the pair before it, so rounds alternate.
  if (signatureParams[index].find("...") != std::string::npos && index >= 2)
    index = static_cast<size_t>(paramIndex) % 2 == 0 ? 0 : 1;
  // Traced for "value, or, value, ...": argument 5 maps to the "..." entry at 3 and, being odd,
  // then to 1, "or"; argument 4 maps to 0, "value".
  const std::string& name = signatureParams[index];
  // The first described parameter with exactly that name (letter case counts) gives the line. Its
  // kind is always shown; meaning and values are shown only when present.
  for (const ParamInfo& param : help.params) {
    if (param.name != name) continue;
    std::string line = param.name + ": " + param.kind;
    if (!param.meaning.empty()) line += " - " + param.meaning;
    if (!param.values.empty()) line += ": " + param.values;
    return line;
  }
  return "";
}

std::string CommandHelpPage(const CommandHelpRecord& help) {
  // Sections with nothing to show are left out, and every line, the last one included, ends with
  // CR LF.
  std::string page = help.signature + "\r\n\r\n" + help.summary + "\r\n";
  if (!help.params.empty()) {
    page += "\r\nParameters:\r\n";
    for (const ParamInfo& param : help.params) {
      page += "  " + param.name + " (" + param.kind + ")";
      if (!param.meaning.empty()) page += ": " + param.meaning;
      page += "\r\n";
      if (!param.values.empty()) page += "      allowed: " + param.values + "\r\n";
    }
  }
  if (!help.verbs.empty()) {
    page += "\r\nVerbs:\r\n";
    for (const VerbInfo& verb : help.verbs) page += "  " + verb.verb + "  " + verb.meaning + "\r\n";
  }
  if (!help.example.empty()) page += "\r\nExample:\r\n  " + help.example + "\r\n";
  if (!help.related.empty()) page += "\r\nSee also: " + help.related + "\r\n";
  return page;
}

void CommandHelpTable::Add(std::string_view text) {
  // A text without a signature parses to an empty name and is dropped here, and so is a name the
  // table already holds.
  CommandHelpRecord help = ParseCommandHelp(text);
  // The first command of a name is the one a run carries out.
  if (!help.name.empty() && !Find(help.name)) records_.push_back(std::move(help));
}

const CommandHelpRecord* CommandHelpTable::Find(std::string_view word) const {
  // This is a linear search. Since Add never stores two records whose names differ only in ASCII
  // case, at most one record can match.
  for (const CommandHelpRecord& help : records_)
    if (EqualsNoCaseAscii(help.name, word)) return &help;
  return nullptr;
}
