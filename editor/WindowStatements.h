// What the window finder knows of a picked window and the script text it writes for it:
// the class name as a text literal, "WndClass" and "PostMsg" statements, the notes that
// explain what a script will reach, and the details text the user copies.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The file manager's own windows are reached through the handles the editor hands every run.
enum class HostRole { None, MainWindow, ApplicationWindow };

// Titles are read up to this many characters; a longer one is cut there.
constexpr int kMaxTitleLength = 511;

struct PickedWindow {
  uint32_t handle = 0;
  std::string className, title;
  uint32_t topHandle = 0;  // its top-level window; the window itself when it is one
  std::string topClassName, topTitle;
  // The top-level window's class or title has characters that the system's ANSI code page,
  // and so an 8-bit script, cannot hold: the texts above hold stand-ins for them.
  bool topClassOutsideCodePage = false, topTitleOutsideCodePage = false;
  bool titleCut = false;  // the window's title or its top-level window's was cut at kMaxTitleLength
  std::string program;    // the program file of the window's process
  int32_t left = 0, top = 0, right = 0, bottom = 0;
  bool visible = false;
  int sameClassCount = 1;  // top-level windows that have the top-level window's class
  HostRole hostRole = HostRole::None;

  bool IsChild() const { return handle != topHandle; }
};

// The role of a top-level window of that class and title.
HostRole HostRoleOf(const std::string& className, const std::string& title);

// "$" and upper-case hexadecimal digits, as scripts write handles.
std::string HandleText(uint32_t handle);

// The text as a literal of the script language, in double quotes; none when the text holds
// a character that no literal can carry: a double quote ends it, ";" ends the statement, "}"
// ends an enclosing block, a line break or NUL is not kept as written.
std::optional<std::string> TextLiteral(std::string_view text);

// The verbs of "WndClass", in the order the language lists them.
const std::vector<std::string>& WndClassVerbs();

// What the class button inserts: the class as a literal, or "MsgHandle" for the host.
// Empty when the class cannot be written.
std::string ClassInsertText(const PickedWindow& window);
// A "WndClass" statement with the verb for the top-level window; "caption" carries its
// current title (empty when the title cannot be written). Empty when the class cannot be.
std::string WndClassStatement(const PickedWindow& window, const std::string& verb);
// A "PostMsg" statement for the top-level window's class, with its message named as
// Constants.kvs names it. Empty when the class cannot be written.
std::string PostMsgStatement(const PickedWindow& window);

// The directive that makes the names of Constants.kvs known to a script, and whether a line
// of a script is that directive as a run reads it (blanks around it, any case of the name).
extern const char kConstantsInclude[];
bool IsConstantsInclude(std::string_view line);

// Inserts a statement that uses the names of Constants.kvs as EditorModel::InsertLine does
// and, when no line up to the caret's includes the file, its #include line at the top of the
// script, with the caret kept where it was in the text: one undo step.
class EditorModel;
void InsertWithConstants(EditorModel& model, std::string_view statement);

// What the user should know before using the statements, one sentence each.
std::vector<std::string> FinderNotes(const PickedWindow& window);

// The details shown and copied: one "Name: value" line each, then the notes; CR LF between lines.
std::string DetailsText(const PickedWindow& window);
