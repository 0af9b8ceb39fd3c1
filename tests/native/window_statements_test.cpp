// The statements the window finder writes, run through the interpreter against the recording
// desktop: each must reach the window it names and carry its texts unchanged, at the top of a
// script and inside a block; the notes and details that go with them; the window list filter.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>

#include "editor/EditorModel.h"
#include "editor/WindowList.h"
#include "editor/WindowStatements.h"
#include "tests/native/CommandFixture.h"

namespace {

// Reads a file from the documentation folder in binary mode, so its line breaks stay as written.
std::string ReadDoc(const std::string& name) {
  std::ifstream in(std::string(KELVAR_DOCS_DIR) + "/" + name, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Builds a picked window that is its own top-level window: handle, class and title each hold the
// same value twice, and the host role comes from HostRoleOf for that class and title.
PickedWindow TopLevel(const std::string& className, const std::string& title) {
  PickedWindow window;
  window.handle = window.topHandle = 0x1A2B;
  window.className = window.topClassName = className;
  window.title = window.topTitle = title;
  window.hostRole = HostRoleOf(className, title);
  return window;
}

class WindowStatements : public CommandTest {
 protected:
  // The statement run alone and as the only statement of a block: the same actions.
  ActionList RunBothWays(const std::string& statement) {
    Run(statement);
    const ActionList alone = Actions();
    EXPECT_TRUE(Errors().empty()) << statement;
    // The find for After shows that the block closed where it should and the run went on. A
    // statement whose text swallowed the closing brace would lose this action.
    Run("{\r\n  " + statement + "\r\n}\r\nWndClass(exist, \"After\");");
    ActionList inBlock = Actions();
    EXPECT_EQ(inBlock.back(), "Find:After") << statement << ": the block ended early";
    // The marker action is dropped so that the rest can be compared with the run alone.
    inBlock.pop_back();
    EXPECT_EQ(inBlock, alone) << statement;
    return alone;
  }
};

}  // namespace

// Titles with commas, backslashes or comment markers are written between quotes unchanged and
// reach Title intact. A title like "{braces} and #hash", or one with a quote, a semicolon or a
// line break, or an empty one, gives a caption statement with an empty text. Blanks and tabs at
// either end of class and title are kept.
TEST_F(WindowStatements, StatementsReachTheClassAndCarryTheTitle) {
  struct Case {
    std::string className, title, verb;
    std::string statement;
    ActionList actions;
  } cases[] = {
      {"Notepad",
       "Untitled - Notepad",
       "show",
       "WndClass(show, \"Notepad\");",
       {"Find:Notepad", "Show:77:5"}},
      {"Notepad", "x", "hide", "WndClass(hide, \"Notepad\");", {"Find:Notepad", "Show:77:0"}},
      {"Notepad", "x", "bringtotop", "WndClass(bringtotop, \"Notepad\");", {"Find:Notepad", "BringToTop:77"}},
      {"Afx:400000:8",
       "a, b",
       "caption",
       "WndClass(caption, \"Afx:400000:8\", \"a, b\");",
       {"Find:Afx:400000:8", "Title:77:a, b"}},
      {"C",
       "C:\\path\\n // not a comment /* nor this",
       "caption",
       "WndClass(caption, \"C\", \"C:\\path\\n // not a comment /* nor this\");",
       {"Find:C", "Title:77:C:\\path\\n // not a comment /* nor this"}},
      {"C", "{braces} and #hash", "caption", "WndClass(caption, \"C\", \"\");", {"Find:C", "Title:77:"}},
      {"C", "say \"hi\"", "caption", "WndClass(caption, \"C\", \"\");", {"Find:C", "Title:77:"}},
      {"C", "one; two", "caption", "WndClass(caption, \"C\", \"\");", {"Find:C", "Title:77:"}},
      {"C", "two\r\nlines", "caption", "WndClass(caption, \"C\", \"\");", {"Find:C", "Title:77:"}},
      {"C", "", "caption", "WndClass(caption, \"C\", \"\");", {"Find:C", "Title:77:"}},
      {"  spaced  ",
       "\t tabbed ",
       "caption",
       "WndClass(caption, \"  spaced  \", \"\t tabbed \");",
       {"Find:  spaced  ", "Title:77:\t tabbed "}},
  };
  for (const Case& c : cases) {
    // The case's class is found as handle 77, and the marker class After as 5.
    desktop.windowsByClass = {{c.className, 77}, {"After", 5}};
    const std::string statement = WndClassStatement(TopLevel(c.className, c.title), c.verb);
    EXPECT_EQ(statement, c.statement);
    EXPECT_EQ(RunBothWays(statement), c.actions) << statement;
  }
}

// A verb counts as known when running it changes something: there is an action after the find, or
// Result is no longer 42.
TEST_F(WindowStatements, EveryVerbOfTheListIsOneTheLanguageKnows) {
  desktop.windowsByClass = {{"Target", 77}, {"After", 5}};
  for (const std::string& verb : WndClassVerbs()) {
    // A fresh variable list, so that a Result set by the previous verb cannot make this one pass.
    vars = VariableList();
    const std::string statement = WndClassStatement(TopLevel("Target", "T"), verb);
    Run("IntSet(Result, 42); " + statement);
    const bool acted = Actions().size() > 1 || Result() != "42";
    EXPECT_TRUE(acted) << statement << " did nothing";
  }
}

// The PostMsg statement names its message as Constants.kvs does; with the file included it
// asks the window to close as its close box does.
TEST_F(WindowStatements, PostMsgAsksTheClassToCloseWithTheNamesOfTheConstants) {
  desktop.windowsByClass = {{"Shell_TrayWnd", 77}, {"After", 5}};
  // An include is looked up in the program folder, so the documented file is placed there.
  desktop.AddFile(desktop.programFolder + "Constants.kvs", ReadDoc("Constants.kvs"));
  const std::string statement = PostMsgStatement(TopLevel("Shell_TrayWnd", ""));
  EXPECT_EQ(statement,
            "PostMsg(\"Shell_TrayWnd\", WM_SYSCOMMAND, SC_CLOSE, 0);  // message, wParam, lParam: see "
            "Constants.kvs");
  // With the include first, the constant names resolve through the file to the numbers in the Post
  // action, which goes to handle 77.
  EXPECT_EQ(RunBothWays(std::string(kConstantsInclude) + "\r\n" + statement),
            (ActionList{"Find:Shell_TrayWnd", "Post:274:61536:0@77"}));
}

// Every name of the file reads as the integer its line writes, and no name comes twice (a
// second line would silently win).
TEST_F(WindowStatements, EveryNameOfTheConstantsIsAnIntegerOfItsOwn) {
  const std::string text = ReadDoc("Constants.kvs");
  desktop.AddFile(desktop.programFolder + "Constants.kvs", text);
  // Running the include line alone leaves the file's names defined in vars.
  Run(std::string(kConstantsInclude) + "\r\n");
  EXPECT_TRUE(Errors().empty());
  std::set<std::string> names;
  std::istringstream lines(text);
  Values values(vars, '.');
  // Each #define line is read as three words. The lowercased name must be new, because lookups
  // ignore letter case and a second line for it would go unread.
  for (std::string line; std::getline(lines, line);) {
    if (line.rfind("#define", 0) != 0) continue;
    std::istringstream words(line);
    std::string directive, name, value;
    words >> directive >> name >> value;
    EXPECT_TRUE(names.insert(LowerAscii(name)).second) << name << " twice";
    // A $ prefix marks hexadecimal, read with base 16 after the $; any other value is read as
    // decimal.
    const long written = value[0] == '$' ? std::stol(value.substr(1), nullptr, 16) : std::stol(value);
    // IntParam must read the name back as the value its line writes.
    EXPECT_EQ(values.IntParam(name), written) << name;
  }
  EXPECT_FALSE(names.empty());
}

TEST(ConstantsInclude, TheLineIsKnownAsARunReadsIt) {
  struct Case {
    const char* line;
    bool include;
  } cases[] = {
      {"#include \"Constants.kvs\"", true},
      {"  #INCLUDE constants.KVS  ", true},
      {"#include   \"Constants.kvs\"", true},
      {"// #include \"Constants.kvs\"", false},
      {"#include \"Other.kvs\"", false},
      {"#includeConstants.kvs", false},
      {"#include", false},
      {"", false},
      {"#define Constants.kvs 1", false},
      {"IntSet(a, 1); #include Constants.kvs", false},
  };
  // Letter case and blanks at either end do not matter, and the quotes are optional. The line must
  // start with the directive, a blank must follow #include, and the name must be Constants.kvs, so
  // a commented-out line does not count.
  for (const Case& c : cases) EXPECT_EQ(IsConstantsInclude(c.line), c.include) << c.line;
}

// The statement goes where InsertLine puts it; the #include comes at the top unless a line up
// to the caret's has it, and the caret stays with its text. One undo takes both away.
TEST(ConstantsInclude, InsertingAStatementIncludesTheFileOnce) {
  const std::string include = std::string(kConstantsInclude) + "\r\n";
  struct Case {
    const char* text;
    TextPos caret;
    std::string expected;
    int caretLine;  // where the caret ends: after the statement
  } cases[] = {
      {"", {0, 0}, include + "S", 1},
      {"IntSet(a, 1);\r\nnext", {0, 5}, include + "IntSet(a, 1);\r\nS\r\nnext", 2},
      {"#include \"Constants.kvs\"\r\nIntSet(a, 1);",
       {1, 0},
       "#include \"Constants.kvs\"\r\nIntSet(a, 1);\r\nS",
       2},
      {"// #include \"Constants.kvs\"\r\n\r\nx;",
       {1, 0},
       include + "// #include \"Constants.kvs\"\r\nS\r\nx;",
       2},
      // Included only below: the statement would run before it.
      {"a;\r\n#include \"Constants.kvs\"", {0, 0}, include + "a;\r\nS\r\n#include \"Constants.kvs\"", 2},
  };
  for (const Case& c : cases) {
    EditorModel model;
    model.SetText(c.text);
    model.SetCaret(c.caret, false);
    // The text is taken from the model rather than from c.text, since the model ends every line
    // and Undo must restore that form.
    const std::string before = model.Text();
    InsertWithConstants(model, "S");
    EXPECT_EQ(model.Text(), c.expected + "\r\n") << c.text;  // the model ends every line
    EXPECT_EQ(model.Caret().line, c.caretLine) << c.text;
    // A single Undo removes both the statement and the added include, leaving nothing more to
    // undo.
    EXPECT_TRUE(model.Undo());
    EXPECT_EQ(model.Text(), before) << c.text;
    EXPECT_FALSE(model.CanUndo()) << c.text;
  }
}

TEST_F(WindowStatements, ClassesNoTextCanHoldGetNoStatements) {
  // A class name holding a quote, a semicolon, a closing brace or a line break cannot be written
  // as a text. It gets no insert text and no statement, only the one note.
  for (const char* name : {"a\"b", "a;b", "a}b", "a\nb"}) {
    const PickedWindow window = TopLevel(name, "t");
    EXPECT_EQ(ClassInsertText(window), "") << name;
    EXPECT_EQ(WndClassStatement(window, "show"), "") << name;
    EXPECT_EQ(PostMsgStatement(window), "") << name;
    const std::vector<std::string> notes = FinderNotes(window);
    ASSERT_EQ(notes.size(), 1u) << name;
    EXPECT_NE(notes[0].find("no statement can name this window"), std::string::npos);
  }
  // A NUL byte is one more character that a text literal cannot hold.
  EXPECT_EQ(TextLiteral(std::string("a\0b", 3)), std::nullopt);
  // An ordinary class is inserted as a quoted text.
  EXPECT_EQ(ClassInsertText(TopLevel("Notepad", "t")), "\"Notepad\"");
}

// A class name with characters outside the code page arrives with stand-ins ("????"): a
// statement with them would look for another class, so there is none, only the note.
TEST_F(WindowStatements, NamesAScriptCannotHoldAsTheyAreGetNotesInsteadOfStatements) {
  PickedWindow foreign = TopLevel("????", "Fenster");
  // The flag marks the class as having left the code page. Statements are then refused, whatever
  // the class text reads.
  foreign.topClassOutsideCodePage = true;
  EXPECT_EQ(ClassInsertText(foreign), "");
  EXPECT_EQ(WndClassStatement(foreign, "caption"), "");
  EXPECT_EQ(PostMsgStatement(foreign), "");
  EXPECT_EQ(FinderNotes(foreign),
            (std::vector<std::string>{"The class name holds characters outside the system's ANSI code page, "
                                      "which a script cannot hold: no statement can name this window."}));

  PickedWindow title = TopLevel("Notepad", "?? - Notepad");
  // A title outside the code page still allows statements, because the class names the window.
  // Only the caption statement changes, and it writes an empty title.
  title.topTitleOutsideCodePage = true;
  EXPECT_EQ(WndClassStatement(title, "caption"), "WndClass(caption, \"Notepad\", \"\");");
  EXPECT_EQ(WndClassStatement(title, "show"), "WndClass(show, \"Notepad\");");
  ASSERT_EQ(FinderNotes(title).size(), 1u);
  EXPECT_NE(FinderNotes(title)[0].find("ANSI code page: the caption statement leaves it empty"),
            std::string::npos);

  // A title cut at the limit is still written, and said to be cut; the statement still runs.
  PickedWindow cut = TopLevel("Notepad", std::string(kMaxTitleLength, 'x'));
  // A title of kMaxTitleLength characters with titleCut set is written whole. The note and the
  // details report the cut.
  cut.titleCut = true;
  EXPECT_EQ(FinderNotes(cut),
            (std::vector<std::string>{"A title is longer than 511 characters and is cut "
                                      "there, in the details and in a caption statement."}));
  EXPECT_NE(DetailsText(cut).find("cut there"), std::string::npos);
  desktop.windowsByClass = {{"Notepad", 77}, {"After", 5}};
  EXPECT_EQ(RunBothWays(WndClassStatement(cut, "caption")),
            (ActionList{"Find:Notepad", "Title:77:" + std::string(kMaxTitleLength, 'x')}));
}

TEST(FinderNotes, ChildDuplicateAndHostWindows) {
  PickedWindow child = TopLevel("Notepad", "Untitled - Notepad");
  // Its own handle and class make the window a child of the top-level window that TopLevel built,
  // and the statement names the top-level class.
  child.handle = 0x33;
  child.className = "Edit";
  child.title = "";
  // Two top-level windows of that class add a second note after the child note.
  child.sameClassCount = 2;
  EXPECT_EQ(WndClassStatement(child, "show"), "WndClass(show, \"Notepad\");");
  EXPECT_EQ(FinderNotes(child),
            (std::vector<std::string>{
                "A child window: window commands find top-level windows only, so the statements are written "
                "for its top-level window, class \"Notepad\".",
                "2 top-level windows have the class \"Notepad\": a script reaches whichever the system finds "
                "first."}));

  // The host's main window is recognised from its class and title. It is inserted as MsgHandle
  // rather than as a quoted class, while WndClass statements still name its class.
  const PickedWindow host = TopLevel("TTOTAL_CMD", "Total Commander 11.0 - NOT REGISTERED");
  EXPECT_EQ(host.hostRole, HostRole::MainWindow);
  EXPECT_EQ(ClassInsertText(host), "MsgHandle");
  EXPECT_EQ(WndClassStatement(host, "foreground"), "WndClass(foreground, \"TTOTAL_CMD\");");
  ASSERT_EQ(FinderNotes(host).size(), 1u);
  EXPECT_NE(FinderNotes(host)[0].find("main window"), std::string::npos);

  EXPECT_EQ(HostRoleOf("TApplication", "Total Commander"), HostRole::ApplicationWindow);
  // The application window class has a host role only with the expected title.
  EXPECT_EQ(HostRoleOf("TApplication", "Some other Delphi program"), HostRole::None);
  EXPECT_EQ(ClassInsertText(TopLevel("TApplication", "Total Commander")), "MsgHandle");
  // An ordinary top-level window gets no notes.
  EXPECT_TRUE(FinderNotes(TopLevel("Notepad", "x")).empty());
}

TEST(FinderDetails, OneLinePerFactThenTheNotes) {
  PickedWindow window = TopLevel("Notepad", "two\r\nlines");
  window.handle = 0xABC;
  window.className = "Edit";
  window.title = "";
  window.program = "C:\\Windows\\notepad.exe";
  window.left = -4;
  window.top = 10;
  window.right = 296;
  window.bottom = 210;
  window.visible = true;
  // Handles are written as $ followed by uppercase hex, and the top-level title's line break shows
  // as two spaces. The rectangle is followed by width and height: 296 - -4 = 300 and 210 - 10 =
  // 200. After a blank line come the notes, the child note first, then the title note caused by
  // the line break.
  EXPECT_EQ(
      DetailsText(window),
      "Class: Edit\r\nTitle: \r\nHandle: $ABC\r\nTop-level class: Notepad\r\nTop-level title: two  lines\r\n"
      "Top-level handle: $1A2B\r\nProgram: C:\\Windows\\notepad.exe\r\n"
      "Rectangle: -4, 10 - 296, 210 (300 x 200)\r\nVisible: yes\r\n\r\n"
      "A child window: window commands find top-level windows only, so the statements are written for its "
      "top-level window, class \"Notepad\".\r\n\r\n"
      "The title holds a character that a script text cannot hold: the caption statement leaves it empty.");
  // Handles are written without leading zeros, so 0 gives $0.
  EXPECT_EQ(HandleText(0xFFFFFFFF), "$FFFFFFFF");
  EXPECT_EQ(HandleText(0), "$0");
}

TEST(WindowList, FilterSearchesClassTitleAndProgramNameIgnoringCase) {
  // Rows are ordered by class name, so the three come back as 3, 1, 2.
  const WindowListRows rows({{1, "Notepad", "Readme.txt - Notepad", "C:\\Windows\\notepad.exe"},
                             {2, "TTOTAL_CMD", "Total Commander", "C:\\tc\\TOTALCMD.EXE"},
                             {3, "CabinetWClass", "Windows", "C:\\Windows\\explorer.exe"}});
  auto handles = [&](const std::string& filter) {
    std::vector<uint32_t> found;
    for (const TopWindowRow* row : rows.Filter(filter)) found.push_back(row->handle);
    return found;
  };
  EXPECT_EQ(handles(""), (std::vector<uint32_t>{3, 1, 2})) << "ordered by class";
  EXPECT_EQ(handles("total"), (std::vector<uint32_t>{2}));
  EXPECT_EQ(handles("EXPLORER"), (std::vector<uint32_t>{3}));
  // Only the program's file name is searched, not its folder. "windows" matches the title of row
  // 3, but not the folders of rows 1 and 3.
  EXPECT_EQ(handles("windows"), (std::vector<uint32_t>{3})) << "the program's folder is not searched";
  EXPECT_EQ(handles("padReadme"), (std::vector<uint32_t>{})) << "no match across two columns";
  EXPECT_TRUE(handles("zzz").empty());
  // The program column shows the file name without its folder.
  EXPECT_EQ(WindowListCellText(*rows.Filter("notepad")[0], kWindowColumnProgram), "notepad.exe");
}

TEST(WindowList, OnlyWindowsAUserCanSeeAreListed) {
  const ScreenRect screen{0, 0, 1024, 768};
  struct Case {
    const char* name;
    WindowLook look;
    bool listed;
  } cases[] = {
      {"an ordinary window", {true, false, {10, 10, 400, 300}}, true},
      {"hidden", {false, false, {10, 10, 400, 300}}, false},
      {"of size 0, as an application's task bar window", {true, false, {512, 384, 512, 384}}, false},
      {"no height", {true, false, {10, 10, 400, 10}}, false},
      {"off the screen", {true, false, {-2000, -2000, -1600, -1700}}, false},
      {"partly on the screen", {true, false, {-300, 700, 20, 900}}, true},
      {"minimised: its button is in the task bar", {true, true, {-32000, -32000, -31840, -31972}}, true},
      {"hidden and minimised", {false, true, {-32000, -32000, -31840, -31972}}, false},
  };
  // A window is listed when it is visible and either minimised, whose coordinates lie far off the
  // screen, or has both width and height and overlaps the screen at least in part.
  for (const Case& c : cases) EXPECT_EQ(UserCanSee(c.look, screen), c.listed) << c.name;
}
