// The command help: every command of the table has it, for every parameter, and the guide's
// command reference says the same (forms, verbs, examples).
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <sstream>

#include "common/NkStrings.h"
#include "editor/CommandHelpTable.h"
#include "editor/SignatureHelp.h"
#include "engine/CommandHelp.h"

namespace {

// Parameter names in first-appearance order, with repeats and "..." dropped. The "if" signature
// repeats value and or, as the tip cases at indexes 0/4 and 1/5 show, yet each appears here once.
std::vector<std::string> DistinctParams(const CommandEntry& entry) {
  std::vector<std::string> names;
  for (const std::string& name : ParseSignature(entry.signature).params) {
    bool seen = name == "...";
    for (const std::string& known : names) seen = seen || known == name;
    if (!seen) names.push_back(name);
  }
  return names;
}

std::vector<std::string> Verbs(const CommandEntry& entry) {
  std::vector<std::string> verbs;
  // A null verb list gives no verbs.
  if (!entry.verbs) return verbs;
  std::stringstream list(entry.verbs);
  for (std::string verb; std::getline(list, verb, '|');) verbs.push_back(verb);
  return verbs;
}

TEST(CommandHelp, EveryTableEntryHasHelpForEachParameterAndVerb) {
  for (const CommandEntry* entry = CommandTableBegin(); entry != CommandTableEnd(); ++entry) {
    // Names the entry in every failure message inside the loop.
    SCOPED_TRACE(entry->name);
    const CommandHelp* help = FindCommandHelp(entry->name);
    // ASSERT returns from the whole test, so a missing help or a count mismatch stops the checks
    // of all later entries.
    ASSERT_NE(help, nullptr);
    EXPECT_STRNE(help->summary, "");
    EXPECT_STRNE(help->example, "");
    const CommandHelpRecord record = ParseCommandHelp(CommandHelpText(*entry));
    EXPECT_EQ(record.signature, entry->signature);
    const std::vector<std::string> names = DistinctParams(*entry);
    ASSERT_EQ(record.params.size(), names.size());
    for (size_t i = 0; i < names.size(); ++i) {
      EXPECT_EQ(record.params[i].name, names[i]);
      EXPECT_NE(record.params[i].kind, "") << names[i];
      EXPECT_NE(record.params[i].meaning, "") << names[i];
    }
    // The help describes no parameter the signature lacks.
    for (const ParamHelp& param : help->params) {
      // Rows with a null name carry no parameter and are skipped.
      if (!param.name) continue;
      EXPECT_NE(std::find(names.begin(), names.end(), param.name), names.end()) << param.name;
    }
    const std::vector<std::string> verbs = Verbs(*entry);
    ASSERT_EQ(record.verbs.size(), verbs.size());
    for (size_t i = 0; i < verbs.size(); ++i) {
      EXPECT_EQ(record.verbs[i].verb, verbs[i]);
      EXPECT_NE(record.verbs[i].meaning, "") << verbs[i];
    }
    std::stringstream related(help->related);
    // Related commands form a comma list; each name is trimmed and must have help of its own.
    for (std::string name; std::getline(related, name, ',');)
      EXPECT_NE(FindCommandHelp(TrimBlanks(name)), nullptr) << name;
  }
}

TEST(CommandHelp, KindsAndAllowedValuesComeFromTheTable) {
  const CommandEntry* msgBox = FindCommand("MsgBox");
  const CommandHelpRecord help = ParseCommandHelp(CommandHelpText(*msgBox));
  // These indexes follow signature order; for MsgBox, index 2 is FLAGS.
  EXPECT_EQ(help.params[2].kind, "integer, 0 or more");
  const CommandHelpRecord wnd = ParseCommandHelp(CommandHelpText(*FindCommand("WndClass")));
  EXPECT_EQ(wnd.params[0].kind, "verb (any case)");
  EXPECT_EQ(wnd.params[0].values.rfind("exist, visible, hide", 0), 0u);
  EXPECT_EQ(wnd.params[2].kind, "text, read with caption only");
  EXPECT_EQ(ParseCommandHelp(CommandHelpText(*FindCommand("SetKeyState"))).params[0].kind,
            "integer, 0 to 255");
}

TEST(CommandHelp, TheTipLineFollowsTheParameter) {
  struct Case {
    const char* command;
    int paramIndex;
    const char* line;  // its start
  } cases[] = {
      {"MsgBox", 0, "text: text - the message: a backslash and n"},
      {"MsgBox", 2, "flags: integer, 0 or more - buttons + icon + default button: buttons 0 OK"},
      {"MsgBox", 3, ""},
      {"if", 0, "value: integer"},
      {"if", 1, "or: the word or"},
      {"if", 4, "value: integer"},
      {"if", 5, "or: the word or"},
      {"Mouse", 2, "y: integer, read with pos only"},
      {"TickCount", 0, ""},
  };
  for (const Case& c : cases) {
    const CommandEntry* entry = FindCommand(c.command);
    const std::string line = ParamHelpLine(ParseCommandHelp(CommandHelpText(*entry)),
                                           ParseSignature(entry->signature).params, c.paramIndex);
    EXPECT_EQ(line.substr(0, std::string(c.line).size()), c.line) << c.command << " " << c.paramIndex;
    // An empty expected start matches any line, so an empty expectation also demands that the
    // whole line be empty.
    if (!*c.line) {
      EXPECT_EQ(line, "");
    }
  }
}

// The guide's command reference: a command's heading stands at two blanks' indent and names
// its forms ("  MsgBox(TEXT, CAPTION, FLAGS)   text, text, integer", "  Break   no
// parameters", "  Mouse(VERB, X, Y)  or  Mouse(pos, X, Y)"); its text follows, indented
// further, with an "Example:" that may go on over the lines below it.
struct GuideEntry {
  std::vector<std::vector<std::string>> forms;  // the parameters of each form
  std::string text;
  std::string example;
};

// Turns each run of blanks, tabs and line ends into one space and trims both ends: "  a\r\n\tb "
// becomes "a b".
std::string Collapse(std::string_view text) {
  std::string out;
  for (char c : text) {
    if (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
      if (!out.empty() && out.back() != ' ') out += ' ';
    } else {
      out += c;
    }
  }
  while (!out.empty() && out.back() == ' ') out.pop_back();
  return out;
}

std::map<std::string, GuideEntry> ReadGuideCommands() {
  std::ifstream file(KELVAR_DOCS_DIR "/Readme.txt", std::ios::binary);
  std::map<std::string, GuideEntry> entries;
  bool inReference = false, inExample = false;
  GuideEntry* current = nullptr;
  for (std::string line; std::getline(file, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // The reference runs from the "9. The commands" heading up to the next "10. " heading.
    if (line.rfind("9. The commands", 0) == 0) inReference = true;
    if (line.rfind("10. ", 0) == 0) break;
    if (!inReference) continue;
    const size_t indent = line.find_first_not_of(' ');
    // A blank line ends any example but keeps the current entry.
    if (indent == std::string::npos) {
      inExample = false;
      continue;
    }
    if (indent == 2) {
      // With no '(' or blank, nameEnd is npos and the name runs to the end of the line.
      size_t nameEnd = line.find_first_of("( ", 2);
      const std::string name = line.substr(2, nameEnd - 2);
      // Only headings of commands with help are kept, under lower-case keys so that table names of
      // any case find them.
      current = FindCommandHelp(name) ? &entries[LowerAscii(name)] : nullptr;
      inExample = false;
      if (!current) continue;
      // Each "NAME(...)" on the line is a form; a bare NAME is the form without parameters.
      std::string rest = line.substr(2);
      // Each occurrence of the name starts a form: "Mouse(VERB, X, Y)  or  Mouse(pos, X, Y)" gives
      // two forms, and "Break   no parameters" gives one empty form. The search is case-sensitive.
      for (size_t at = 0; (at = rest.find(name, at)) != std::string::npos; at += name.size()) {
        std::vector<std::string> params;
        if (at + name.size() < rest.size() && rest[at + name.size()] == '(') {
          const size_t close = rest.find(')', at);
          std::stringstream inside(rest.substr(at + name.size() + 1, close - at - name.size() - 1));
          for (std::string param; std::getline(inside, param, ',');) params.push_back(TrimBlanks(param));
        }
        current->forms.push_back(params);
      }
      continue;
    }
    // A line indented less than six ends the entry; later text belongs to no command until the
    // next heading.
    if (!current || indent < 6) {
      current = indent < 6 ? nullptr : current;
      continue;
    }
    // All body lines are collected so that the verbs can be looked for anywhere in the text.
    current->text += line + "\n";
    const std::string body = line.substr(indent);
    if (body.rfind("Example:", 0) == 0) {
      current->example = body.substr(8);
      inExample = true;
    } else if (inExample && indent > 6) {
      current->example += " " + body;
    } else {
      inExample = false;
    }
  }
  return entries;
}

bool FormMatches(const std::vector<std::string>& form, const std::vector<std::string>& signature,
                 const CommandEntry& entry) {
  // Counts must agree. Each written name must equal the signature's name ignoring ASCII case, or
  // stand for a verb the entry knows where the signature says "verb", as "pos" does in Mouse(pos,
  // X, Y).
  if (form.size() != signature.size()) return false;
  for (size_t i = 0; i < form.size(); ++i) {
    const std::string& written = form[i];
    // A verb may stand written out in lower case where the signature says "verb".
    const bool verb = signature[i] == "verb" && KnowsVerb(entry, written);
    if (!verb && !EqualsNoCaseAscii(written, signature[i])) return false;
  }
  return true;
}

TEST(CommandHelp, TheGuideDescribesEachCommandAsTheHelpDoes) {
  const std::map<std::string, GuideEntry> guide = ReadGuideCommands();
  ASSERT_FALSE(guide.empty()) << "the guide's command reference was not found";
  for (const CommandEntry* entry = CommandTableBegin(); entry != CommandTableEnd(); ++entry) {
    SCOPED_TRACE(entry->name);
    const auto found = guide.find(LowerAscii(entry->name));
    ASSERT_NE(found, guide.end()) << "no heading in the guide's command reference";
    const GuideEntry& written = found->second;
    const std::vector<std::string> signature = ParseSignature(entry->signature).params;
    bool matched = false;
    for (const std::vector<std::string>& form : written.forms)
      matched = matched || FormMatches(form, signature, *entry);
    EXPECT_TRUE(matched) << "the guide's form does not name the parameters of " << entry->signature;
    for (const std::string& verb : Verbs(*entry))
      EXPECT_NE((" " + Collapse(written.text) + " ").find(" " + verb), std::string::npos) << "verb " << verb;
    // Both sides are collapsed, so wrapping the guide's example over several lines does not
    // matter.
    EXPECT_EQ(Collapse(written.example), Collapse(FindCommandHelp(entry->name)->example));
  }
}

}  // namespace
