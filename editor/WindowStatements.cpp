/*
 * Turns what the finder learnt about a picked window into script text and explanations. Every
 * statement names the top-level window through ClassLiteral, which refuses a class outside the
 * code page or one TextLiteral cannot carry, and each writer then answers empty text. FinderNotes
 * tells the user why, and DetailsText joins one-line fields with those notes. InsertWithConstants
 * puts a statement into the editor together with the include line its names need.
 */
#include "editor/WindowStatements.h"

#include "common/NkStrings.h"

#include <cstdio>

#include "common/NkScriptProtocol.h"
#include "editor/EditorModel.h"
#include "script/Directive.h"

namespace {

// Titles may hold line breaks and other control characters: one line each in the details.
std::string OneLine(const std::string& text) {
  std::string line = text;
  // The cast keeps bytes 128 to 255, negative where char is signed, from being taken for control
  // characters.
  for (char& c : line)
    if (static_cast<unsigned char>(c) < 32) c = ' ';
  return line;
}

// A name as a statement quotes it: on one line.
std::string QuotedLine(const std::string& text) { return Quoted(OneLine(text)); }

// The top-level window's class and title as script literals; none when a script cannot hold
// them as they are.
std::optional<std::string> ClassLiteral(const PickedWindow& window) {
  if (window.topClassOutsideCodePage) return std::nullopt;
  return TextLiteral(window.topClassName);
}

std::optional<std::string> TitleLiteral(const PickedWindow& window) {
  if (window.topTitleOutsideCodePage) return std::nullopt;
  return TextLiteral(window.topTitle);
}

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
  // Upper-case hex without leading zeros: 0x1A2B gives $1A2B; the largest handle needs 10 bytes
  // with the NUL, inside 16.
  std::snprintf(digits, sizeof digits, "$%X", static_cast<unsigned>(handle));
  return digits;
}

std::optional<std::string> TextLiteral(std::string_view text) {
  // One such character rejects the whole text; an empty text passes.
  for (char c : text)
    if (c == '"' || c == ';' || c == '}' || c == '\0' || c == '\r' || c == '\n') return std::nullopt;
  return Quoted(text);
}

const std::vector<std::string>& WndClassVerbs() {
  // Built on the first call and shared by every caller after it.
  static const std::vector<std::string> verbs = {
      "exist",    "visible", "hide",     "show",     "foreground", "bringtotop", "activate",
      "setfocus", "caption", "minimize", "maximize", "restore",    "close"};
  return verbs;
}

std::string ClassInsertText(const PickedWindow& window) {
  // The host's windows are named by the handle every run gets, even when their class could not be
  // written.
  if (window.hostRole != HostRole::None) return "MsgHandle";
  return ClassLiteral(window).value_or("");
}

std::string WndClassStatement(const PickedWindow& window, const std::string& verb) {
  const std::optional<std::string> cls = ClassLiteral(window);
  if (!cls) return {};
  std::string statement = "WndClass(" + verb + ", " + *cls;
  // Only caption takes the title; a title such as a;b cannot be written and becomes "", giving
  // WndClass(caption, "Cls", "");
  if (verb == "caption") statement += ", " + TitleLiteral(window).value_or("\"\"");
  return statement + ");";
}

std::string PostMsgStatement(const PickedWindow& window) {
  const std::optional<std::string> cls = ClassLiteral(window);
  if (!cls) return {};
  return "PostMsg(" + *cls + ", WM_SYSCOMMAND, SC_CLOSE, 0);  // message, wParam, lParam: see Constants.kvs";
}

const char kConstantsInclude[] = "#include \"Constants.kvs\"";

bool IsConstantsInclude(std::string_view line) {
  // As a run reads the line: a directive from its "#" on.
  const Directive directive = ParseDirective(TrimBlanks(line), nullptr);
  // The name is compared ignoring ASCII case, so an include of constants.KVS counts too.
  return directive.kind == Directive::Include && EqualsNoCaseAscii(directive.name, "Constants.kvs");
}

void InsertWithConstants(EditorModel& model, std::string_view statement) {
  const TextBuffer& buffer = model.Buffer();
  const int caretLine = model.Caret().line;
  bool included = false;
  // Lines after the caret are not searched, and the search stops at the first include found.
  for (int line = 0; line <= caretLine && line < buffer.LineCount() && !included; ++line)
    included = IsConstantsInclude(buffer.Line(line));
  // Both edits sit in one undo group, so one undo removes the include and the statement together.
  model.BeginUndoGroup();
  if (!included) {
    const TextPos caret = model.Caret(), anchor = model.Anchor();
    model.ReplaceRange({0, 0}, {0, 0}, std::string(kConstantsInclude) + "\r\n");
    model.SetSelection({anchor.line + 1, anchor.index}, {caret.line + 1, caret.index});
  }
  model.InsertLine(statement);
  model.EndUndoGroup();
}

std::vector<std::string> FinderNotes(const PickedWindow& window) {
  std::vector<std::string> notes;
  // Notes come in a fixed order: child, host role, the class's problem, the title's problem, then
  // a cut title.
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
  // The else chain gives at most one note on the class: outside the code page wins over a bad
  // character, and a shared class is noted only when it can be written.
  if (window.topClassOutsideCodePage)
    notes.push_back(
        "The class name holds characters outside the system's ANSI code page, which a script "
        "cannot hold: no statement can name this window.");
  else if (!TextLiteral(window.topClassName))
    notes.push_back(
        "The class name holds a character that a script text cannot hold (a double quote, "
        "\";\", \"}\" or a line break): no statement can name this window.");
  else if (window.sameClassCount > 1)
    notes.push_back(std::to_string(window.sameClassCount) + " top-level windows have the class " +
                    QuotedLine(window.topClassName) + ": a script reaches whichever the system finds first.");
  if (window.topTitleOutsideCodePage)
    notes.push_back(
        "The title holds characters outside the system's ANSI code page: the caption statement "
        "leaves it empty.");
  else if (!TextLiteral(window.topTitle))
    notes.push_back(
        "The title holds a character that a script text cannot hold: the caption statement "
        "leaves it empty.");
  if (window.titleCut)
    notes.push_back("A title is longer than " + std::to_string(kMaxTitleLength) +
                    " characters and is cut there, in the details and in a caption statement.");
  return notes;
}

std::string DetailsText(const PickedWindow& window) {
  // Width and height are computed in 64 bits, so right 2147483647 minus left -10 does not
  // overflow; left 10 and right 110 show 100.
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
  // Each note follows a blank line.
  for (const std::string& note : FinderNotes(window)) text += "\r\n\r\n" + note;
  return text;
}
