#include "editor/WindowStatements.h"

#include "common/NkStrings.h"

#include <cstdio>

#include "common/ScriptProtocol.h"

namespace {

// Titles may hold line breaks and other control characters: one line each in the details.
std::string OneLine(const std::string& text) {
  std::string line = text;
  for (char& c : line)
    if (static_cast<unsigned char>(c) < 32) c = ' ';
  return line;
}

// A name as a statement quotes it: on one line.
std::string QuotedLine(const std::string& text) { return Quoted(OneLine(text)); }

}  // namespace

HostRole HostRoleOf(const std::string& className, const std::string& title) {
  // As the editor finds them: the main window by its class alone, the application window
  // by class and title.
  if (className == kHostMainClass) return HostRole::MainWindow;
  if (className == kHostAppClass && title == kHostAppTitle) return HostRole::ApplicationWindow;
  return HostRole::None;
}

std::string HandleText(uint32_t handle) {
  char digits[16];
  std::snprintf(digits, sizeof digits, "$%X", static_cast<unsigned>(handle));
  return digits;
}

std::optional<std::string> TextLiteral(std::string_view text) {
  for (char c : text)
    if (c == '"' || c == ';' || c == '}' || c == '\0' || c == '\r' || c == '\n') return std::nullopt;
  return Quoted(text);
}

const std::vector<std::string>& WndClassVerbs() {
  static const std::vector<std::string> verbs = {"exist",      "visible",  "hide",     "show",   "foreground",
                                                 "bringtotop", "activate", "setfocus", "caption"};
  return verbs;
}

std::string ClassInsertText(const PickedWindow& window) {
  if (window.hostRole != HostRole::None) return "MsgHandle";
  return TextLiteral(window.topClassName).value_or("");
}

std::string WndClassStatement(const PickedWindow& window, const std::string& verb) {
  const std::optional<std::string> cls = TextLiteral(window.topClassName);
  if (!cls) return {};
  std::string statement = "WndClass(" + verb + ", " + *cls;
  if (verb == "caption") statement += ", " + TextLiteral(window.topTitle).value_or("\"\"");
  return statement + ");";
}

std::string PostMsgStatement(const PickedWindow& window) {
  const std::optional<std::string> cls = TextLiteral(window.topClassName);
  if (!cls) return {};
  return "PostMsg(" + *cls + ", 0, 0, 0);  // message number, wParam, lParam";
}

std::vector<std::string> FinderNotes(const PickedWindow& window) {
  std::vector<std::string> notes;
  if (window.IsChild())
    notes.push_back(
        "A child window: window commands find top-level windows only, so the statements are "
        "written for its top-level window, class " +
        QuotedLine(window.topClassName) + ".");
  if (window.hostRole == HostRole::MainWindow)
    notes.push_back(
        "This is Total Commander's main window: scripts reach it as MsgHandle, which "
        "PostCmd and SendCmd use.");
  if (window.hostRole == HostRole::ApplicationWindow)
    notes.push_back(
        "This is Total Commander's application window: scripts send the host its commands "
        "through MsgHandle, with PostCmd and SendCmd.");
  if (!TextLiteral(window.topClassName))
    notes.push_back(
        "The class name holds a character that a script text cannot hold (a double quote, "
        "\";\", \"}\" or a line break): no statement can name this window.");
  else if (window.sameClassCount > 1)
    notes.push_back(std::to_string(window.sameClassCount) + " top-level windows have the class " +
                    QuotedLine(window.topClassName) + ": a script reaches whichever the system finds first.");
  if (!TextLiteral(window.topTitle))
    notes.push_back(
        "The title holds a character that a script text cannot hold: the caption statement "
        "leaves it empty.");
  return notes;
}

std::string DetailsText(const PickedWindow& window) {
  const char* const visible = window.visible ? "yes" : "no";
  std::string text =
      "Class: " + OneLine(window.className) + "\r\nTitle: " + OneLine(window.title) +
      "\r\nHandle: " + HandleText(window.handle) + "\r\nTop-level class: " + OneLine(window.topClassName) +
      "\r\nTop-level title: " + OneLine(window.topTitle) +
      "\r\nTop-level handle: " + HandleText(window.topHandle) + "\r\nProgram: " + window.program +
      "\r\nRectangle: " + std::to_string(window.left) + ", " + std::to_string(window.top) + " - " +
      std::to_string(window.right) + ", " + std::to_string(window.bottom) + " (" +
      std::to_string(static_cast<int64_t>(window.right) - window.left) + " x " +
      std::to_string(static_cast<int64_t>(window.bottom) - window.top) + ")" + "\r\nVisible: " + visible;
  for (const std::string& note : FinderNotes(window)) text += "\r\n\r\n" + note;
  return text;
}
