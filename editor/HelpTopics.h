// What the help window shows: one topic per script command (the library's help), per
// internal command of the host's list (its number and description) and per section of the
// guide (Readme.txt), a search over all of them, and the topic for the word at the caret.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "common/NkInternalCommands.h"
#include "editor/CommandHelpTable.h"

enum class HelpTopicKind { Command, GuideSection, HostCommand };

struct HelpTopic {
  HelpTopicKind kind;
  std::string title;  // as the list shows it: "MsgBox", "5.5 Directives: #define and #include"
  std::string text;   // the page, lines ended by CR LF
};

// The guide's sections: a numbered heading underlined by dashes ("9. The commands") starts a
// chapter, and "9.1 Title" at the line's start, numbered in order within its chapter, a
// section; each topic runs to the next heading.
std::vector<HelpTopic> GuideSections(std::string_view guide);

class HelpTopics {
 public:
  HelpTopics(const CommandHelpTable& commands, const InternalCommandList& hostCommands,
             std::string_view guide);

  const std::vector<HelpTopic>& Topics() const { return topics_; }
  // The table of contents: the guide's sections, then the commands, by their index.
  std::vector<size_t> Contents() const;
  // The guide's sections only, by their index.
  std::vector<size_t> GuideContents() const;
  // Every topic whose title holds the query (letter case ignored), then every other whose
  // text holds it; the contents for an empty query.
  std::vector<size_t> Search(std::string_view query) const;
  // The topic for a word of a script: a command, an internal command's name, or for a
  // directive ("#define"), a variable of the preamble, Result, an operator or a bracket the
  // guide's section on it. -1 when there is none.
  int TopicForWord(std::string_view word) const;
  // The topic whose title starts with `prefix` ("5.5 "), or -1.
  int FindTitle(std::string_view prefix) const;

 private:
  std::vector<HelpTopic> topics_;
};

// The word of a line that help is asked for at `index` (the caret's place in the line): a
// name (letters, digits, "_", with a "#" right before it for a directive), or else an
// operator or bracket character at or just before the caret; empty when there is none.
std::string HelpWordAt(std::string_view line, size_t index);
