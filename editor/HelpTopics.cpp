/*
 * Builds the help window's topic list in a fixed order: the guide's sections, parsed from its
 * numbered headings, then one topic per script command, then one per host internal command. A
 * topic is known by its index in that list. Contents, GuideContents, Search, FindTitle and
 * TopicForWord all answer indexes, with -1 for none. Search upper-cases the query and each topic's
 * title and text on every call. HelpWordAt cuts out the word around the caret that TopicForWord
 * then looks up.
 */
#include "editor/HelpTopics.h"

#include <cctype>
#include <cstring>

#include "common/NkAnsiCase.h"
#include "common/NkStrings.h"
#include "editor/CommandLister.h"

namespace {

bool IsNameChar(char c) {
  const auto u = static_cast<unsigned char>(c);
  // Bytes from 128 up count as name characters, so non-ASCII letters stay inside a word.
  return std::isalnum(u) || c == '_' || u >= 128;
}

bool IsDashes(std::string_view line) {
  // Three or more dashes and nothing else; a trailing blank makes the line fail.
  return line.size() >= 3 && line.find_first_not_of('-') == std::string_view::npos;
}

// "7.2 Operators" gives 7 and 2; "9. The commands" gives 9 and 0; anything else false.
bool ReadHeadingNumber(std::string_view line, int& chapter, int& section) {
  size_t i = 0;
  chapter = section = 0;
  while (i < line.size() && std::isdigit(static_cast<unsigned char>(line[i])))
    chapter = chapter * 10 + (line[i++] - '0');
  // At least one digit must come first, then a dot, so ".5 x" and "12" alone are no headings.
  if (i == 0 || i >= line.size() || line[i] != '.') return false;
  ++i;
  const size_t digits = i;
  while (i < line.size() && std::isdigit(static_cast<unsigned char>(line[i])))
    section = section * 10 + (line[i++] - '0');
  // The number must be followed by a blank, so "3.1Title" fails. "9. " (no section digits) and
  // "9.0 " both give section 0.
  return i < line.size() && line[i] == ' ' && (i > digits || section == 0);
}

std::vector<std::string_view> Lines(std::string_view text) {
  std::vector<std::string_view> lines;
  while (!text.empty()) {
    size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    // Drops the CR of a CR LF ending, so both line endings work. A final newline adds no empty
    // last line, because the loop ends when the text runs out.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.push_back(line);
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
  }
  return lines;
}

bool Contains(const std::string& foldedText, const std::string& foldedQuery) {
  return foldedText.find(foldedQuery) != std::string::npos;
}

}  // namespace

std::vector<HelpTopic> GuideSections(std::string_view guide) {
  std::vector<HelpTopic> sections;
  const std::vector<std::string_view> lines = Lines(guide);
  int chapter = 0, lastSection = 0;
  for (size_t i = 0; i < lines.size(); ++i) {
    int number = 0, section = 0;
    bool heading = false;
    if (ReadHeadingNumber(lines[i], number, section)) {
      // A chapter must be underlined by dashes and numbered one past the previous chapter. A
      // section must be in the current chapter and one past its last section: after "7.2" only
      // "7.3" qualifies. Stray numbered lines in the prose therefore stay text.
      if (section == 0 && i + 1 < lines.size() && IsDashes(lines[i + 1]) && number == chapter + 1) {
        heading = true;
        chapter = number;
        lastSection = 0;
      } else if (section != 0 && number == chapter && section == lastSection + 1) {
        heading = true;
        lastSection = section;
      }
    }
    if (heading) {
      sections.push_back({HelpTopicKind::GuideSection, std::string(lines[i]), ""});
      continue;
    }
    // Lines before the first heading belong to no topic and are dropped. The dash underline
    // becomes the first line of its chapter's text.
    if (!sections.empty()) sections.back().text.append(lines[i]).append("\r\n");
  }
  // Each page begins with its title line, so a text search also sees the title.
  for (HelpTopic& topic : sections) topic.text = topic.title + "\r\n" + topic.text;
  return sections;
}

HelpTopics::HelpTopics(const CommandHelpTable& commands, const InternalCommandList& hostCommands,
                       std::string_view guide) {
  topics_ = GuideSections(guide);
  for (const CommandHelpRecord& help : commands.Records())
    topics_.push_back({HelpTopicKind::Command, help.name, CommandHelpPage(help)});
  for (const TTCCmd& command : hostCommands) {
    std::string text = command.Name + "\r\n\r\nInternal command number " + std::to_string(command.Number) +
                       " of TOTALCMD.INC.\r\n";
    if (!command.Description.empty()) text += "\r\n" + command.Description + "\r\n";
    if (!UsableInScripts(command.Name)) text += "\r\nScripts cannot use this name: it holds blanks.\r\n";
    topics_.push_back({HelpTopicKind::HostCommand, command.Name, std::move(text)});
  }
}

std::vector<size_t> HelpTopics::Contents() const {
  std::vector<size_t> shown;
  for (size_t i = 0; i < topics_.size(); ++i)
    if (topics_[i].kind != HelpTopicKind::HostCommand) shown.push_back(i);
  return shown;
}

std::vector<size_t> HelpTopics::GuideContents() const {
  std::vector<size_t> shown;
  for (size_t i = 0; i < topics_.size(); ++i)
    if (topics_[i].kind == HelpTopicKind::GuideSection) shown.push_back(i);
  return shown;
}

std::vector<size_t> HelpTopics::Search(std::string_view query) const {
  const std::string sought = AnsiUpperCase(TrimBlanks(query));
  // A blank or empty query answers the contents, so host commands are then left out.
  if (sought.empty()) return Contents();
  std::vector<size_t> byTitle, byText;
  for (size_t i = 0; i < topics_.size(); ++i) {
    // The else keeps a title match from being listed again by its text. Title matches come first,
    // and each group stays in topic order.
    if (Contains(AnsiUpperCase(topics_[i].title), sought))
      byTitle.push_back(i);
    else if (Contains(AnsiUpperCase(topics_[i].text), sought))
      byText.push_back(i);
  }
  byTitle.insert(byTitle.end(), byText.begin(), byText.end());
  return byTitle;
}

int HelpTopics::FindTitle(std::string_view prefix) const {
  for (size_t i = 0; i < topics_.size(); ++i)
    if (topics_[i].kind == HelpTopicKind::GuideSection &&
        topics_[i].title.compare(0, prefix.size(), prefix) == 0)
      return static_cast<int>(i);
  return -1;
}

int HelpTopics::TopicForWord(std::string_view word) const {
  if (word.empty()) return -1;
  // Script commands are tried before host commands, so a name in both lists opens the script
  // command's page. Case is ignored for ASCII letters only.
  for (HelpTopicKind kind : {HelpTopicKind::Command, HelpTopicKind::HostCommand})
    for (size_t i = 0; i < topics_.size(); ++i)
      if (topics_[i].kind == kind && EqualsNoCaseAscii(topics_[i].title, word)) return static_cast<int>(i);
  // The guide's sections on what is no command, by their numbers.
  struct WordSection {
    const char* word;
    const char* section;
  };
  static const WordSection kWords[] = {
      {"WndHandle", "8. "}, {"MsgHandle", "8. "}, {"CmdInterval", "8. "}, {"Result", "6.4 "},
      {"{", "5.2 "},        {"}", "5.2 "},        {";", "5.1 "},          {"(", "7.3 "},
      {")", "7.3 "},        {"\"", "6.2 "},       {"/*", "5.4 "},         {"//", "5.4 "},
  };
  // Any word starting with '#' goes to section 5.5, before the table is consulted.
  if (word[0] == '#') return FindTitle("5.5 ");
  for (const WordSection& known : kWords)
    if (EqualsNoCaseAscii(word, known.word)) return FindTitle(known.section);
  // A single operator character not in the table goes to section 7.2.
  if (word.size() == 1 && std::strchr("^:*/\\|&<>+-~!$%\xA4", word[0])) return FindTitle("7.2 ");
  return -1;
}

std::string HelpWordAt(std::string_view line, size_t index) {
  // A caret past the end is clamped, so a caret after the last character still finds the word
  // before it.
  if (index > line.size()) index = line.size();
  size_t start = index, end = index;
  while (start > 0 && IsNameChar(line[start - 1])) --start;
  while (end < line.size() && IsNameChar(line[end])) ++end;
  if (start < end) {
    // A '#' just before the name is kept, so "#define" reaches the directive topic.
    if (start > 0 && line[start - 1] == '#') --start;
    return std::string(line.substr(start, end - start));
  }
  // No name: the character at the caret, or the one before it.
  for (size_t at : {index, index - 1}) {
    if (at >= line.size()) continue;
    const char c = line[at];
    if (c == '/' && at + 1 < line.size() && (line[at + 1] == '/' || line[at + 1] == '*'))
      return std::string(line.substr(at, 2));
    // Blanks, tabs and commas give nothing. In "a + b" with the caret on the blank after '+', the
    // blank is skipped and "+" is returned.
    if (c != ' ' && c != '\t' && c != ',') return std::string(1, c);
  }
  return "";
}
