// Constants.kvs against the Windows headers: every name it defines is a name the headers
// know, with the value they give it; and a script that includes it reaches a window with them.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "tests/win32/DesktopTestSupport.h"
#include "tests/win32/LibraryFixture.h"

namespace {

struct Known {
  const char* name;
  long value;
};

// Stringizes the macro's name and expands its value, so each row pairs a header name with the
// header's number, cast to long.
#define KNOWN(name) \
  { #name, static_cast < long>(name) }
// The names Constants.kvs should define; the test demands the two sets match in both directions.
const Known kHeaders[] = {
    KNOWN(WM_NULL),
    KNOWN(WM_DESTROY),
    KNOWN(WM_MOVE),
    KNOWN(WM_SIZE),
    KNOWN(WM_ACTIVATE),
    KNOWN(WM_SETFOCUS),
    KNOWN(WM_KILLFOCUS),
    KNOWN(WM_ENABLE),
    KNOWN(WM_SETREDRAW),
    KNOWN(WM_SETTEXT),
    KNOWN(WM_GETTEXTLENGTH),
    KNOWN(WM_PAINT),
    KNOWN(WM_CLOSE),
    KNOWN(WM_QUIT),
    KNOWN(WM_SHOWWINDOW),
    KNOWN(WM_ACTIVATEAPP),
    KNOWN(WM_CANCELMODE),
    KNOWN(WM_KEYDOWN),
    KNOWN(WM_KEYUP),
    KNOWN(WM_CHAR),
    KNOWN(WM_SYSKEYDOWN),
    KNOWN(WM_SYSKEYUP),
    KNOWN(WM_SYSCHAR),
    KNOWN(WM_COMMAND),
    KNOWN(WM_SYSCOMMAND),
    KNOWN(WM_TIMER),
    KNOWN(WM_HSCROLL),
    KNOWN(WM_VSCROLL),
    KNOWN(WM_MOUSEMOVE),
    KNOWN(WM_LBUTTONDOWN),
    KNOWN(WM_LBUTTONUP),
    KNOWN(WM_LBUTTONDBLCLK),
    KNOWN(WM_RBUTTONDOWN),
    KNOWN(WM_RBUTTONUP),
    KNOWN(WM_RBUTTONDBLCLK),
    KNOWN(WM_MBUTTONDOWN),
    KNOWN(WM_MBUTTONUP),
    KNOWN(WM_MOUSEWHEEL),
    KNOWN(WM_CUT),
    KNOWN(WM_COPY),
    KNOWN(WM_PASTE),
    KNOWN(WM_CLEAR),
    KNOWN(WM_UNDO),
    KNOWN(WM_USER),
    KNOWN(SC_SIZE),
    KNOWN(SC_MOVE),
    KNOWN(SC_MINIMIZE),
    KNOWN(SC_MAXIMIZE),
    KNOWN(SC_NEXTWINDOW),
    KNOWN(SC_PREVWINDOW),
    KNOWN(SC_CLOSE),
    KNOWN(SC_VSCROLL),
    KNOWN(SC_HSCROLL),
    KNOWN(SC_MOUSEMENU),
    KNOWN(SC_KEYMENU),
    KNOWN(SC_RESTORE),
    KNOWN(SC_TASKLIST),
    KNOWN(SC_SCREENSAVE),
    KNOWN(SC_MONITORPOWER),
    KNOWN(SC_CONTEXTHELP),
    KNOWN(VK_LBUTTON),
    KNOWN(VK_RBUTTON),
    KNOWN(VK_CANCEL),
    KNOWN(VK_MBUTTON),
    KNOWN(VK_BACK),
    KNOWN(VK_TAB),
    KNOWN(VK_CLEAR),
    KNOWN(VK_RETURN),
    KNOWN(VK_SHIFT),
    KNOWN(VK_CONTROL),
    KNOWN(VK_MENU),
    KNOWN(VK_PAUSE),
    KNOWN(VK_CAPITAL),
    KNOWN(VK_ESCAPE),
    KNOWN(VK_SPACE),
    KNOWN(VK_PRIOR),
    KNOWN(VK_NEXT),
    KNOWN(VK_END),
    KNOWN(VK_HOME),
    KNOWN(VK_LEFT),
    KNOWN(VK_UP),
    KNOWN(VK_RIGHT),
    KNOWN(VK_DOWN),
    KNOWN(VK_SNAPSHOT),
    KNOWN(VK_INSERT),
    KNOWN(VK_DELETE),
    KNOWN(VK_HELP),
    KNOWN(VK_LWIN),
    KNOWN(VK_RWIN),
    KNOWN(VK_APPS),
    KNOWN(VK_NUMPAD0),
    KNOWN(VK_NUMPAD1),
    KNOWN(VK_NUMPAD2),
    KNOWN(VK_NUMPAD3),
    KNOWN(VK_NUMPAD4),
    KNOWN(VK_NUMPAD5),
    KNOWN(VK_NUMPAD6),
    KNOWN(VK_NUMPAD7),
    KNOWN(VK_NUMPAD8),
    KNOWN(VK_NUMPAD9),
    KNOWN(VK_MULTIPLY),
    KNOWN(VK_ADD),
    KNOWN(VK_SEPARATOR),
    KNOWN(VK_SUBTRACT),
    KNOWN(VK_DECIMAL),
    KNOWN(VK_DIVIDE),
    KNOWN(VK_F1),
    KNOWN(VK_F2),
    KNOWN(VK_F3),
    KNOWN(VK_F4),
    KNOWN(VK_F5),
    KNOWN(VK_F6),
    KNOWN(VK_F7),
    KNOWN(VK_F8),
    KNOWN(VK_F9),
    KNOWN(VK_F10),
    KNOWN(VK_F11),
    KNOWN(VK_F12),
    KNOWN(VK_F13),
    KNOWN(VK_F14),
    KNOWN(VK_F15),
    KNOWN(VK_F16),
    KNOWN(VK_F17),
    KNOWN(VK_F18),
    KNOWN(VK_F19),
    KNOWN(VK_F20),
    KNOWN(VK_F21),
    KNOWN(VK_F22),
    KNOWN(VK_F23),
    KNOWN(VK_F24),
    KNOWN(VK_NUMLOCK),
    KNOWN(VK_SCROLL),
    KNOWN(VK_LSHIFT),
    KNOWN(VK_RSHIFT),
    KNOWN(VK_LCONTROL),
    KNOWN(VK_RCONTROL),
    KNOWN(VK_LMENU),
    KNOWN(VK_RMENU),
    KNOWN(MB_OK),
    KNOWN(MB_OKCANCEL),
    KNOWN(MB_ABORTRETRYIGNORE),
    KNOWN(MB_YESNOCANCEL),
    KNOWN(MB_YESNO),
    KNOWN(MB_RETRYCANCEL),
    KNOWN(MB_ICONERROR),
    KNOWN(MB_ICONHAND),
    KNOWN(MB_ICONSTOP),
    KNOWN(MB_ICONQUESTION),
    KNOWN(MB_ICONWARNING),
    KNOWN(MB_ICONEXCLAMATION),
    KNOWN(MB_ICONINFORMATION),
    KNOWN(MB_ICONASTERISK),
    KNOWN(MB_DEFBUTTON1),
    KNOWN(MB_DEFBUTTON2),
    KNOWN(MB_DEFBUTTON3),
    KNOWN(IDOK),
    KNOWN(IDCANCEL),
    KNOWN(IDABORT),
    KNOWN(IDRETRY),
    KNOWN(IDIGNORE),
    KNOWN(IDYES),
    KNOWN(IDNO),
    KNOWN(SM_CXSCREEN),
    KNOWN(SM_CYSCREEN),
    KNOWN(SM_CYCAPTION),
    KNOWN(SM_CXFULLSCREEN),
    KNOWN(SM_CYFULLSCREEN),
    KNOWN(SM_SWAPBUTTON),
    KNOWN(SM_CMOUSEBUTTONS),
    KNOWN(SM_CXMAXIMIZED),
    KNOWN(SM_CYMAXIMIZED),
    KNOWN(SM_XVIRTUALSCREEN),
    KNOWN(SM_YVIRTUALSCREEN),
    KNOWN(SM_CXVIRTUALSCREEN),
    KNOWN(SM_CYVIRTUALSCREEN),
    KNOWN(SM_CMONITORS),
};
#undef KNOWN

// NAME -> the value as written ("$" hexadecimal or decimal), in the file's order of lines.
std::map<std::string, std::string> Defines() {
  // KELVAR_DOCS_DIR joins the file name as adjacent string literals; a missing file reads as no
  // lines and so an empty map.
  std::ifstream file(KELVAR_DOCS_DIR "/Constants.kvs", std::ios::binary);
  std::map<std::string, std::string> defines;
  for (std::string line; std::getline(file, line);) {
    // Only lines beginning with #define at their first column count; anything else, indented
    // defines included, is skipped.
    if (line.rfind("#define", 0) != 0) continue;
    std::istringstream words(line);
    std::string directive, name, value;
    // Whitespace splits directive, name and value; text after the value is ignored, and a later
    // line with the same name replaces the earlier value.
    words >> directive >> name >> value;
    defines[name] = value;
  }
  return defines;
}

}  // namespace

TEST(ConstantsFile, EveryNameHasTheValueTheWindowsHeadersGiveIt) {
  const std::map<std::string, std::string> defines = Defines();
  // An empty map is read as the file not having been found.
  ASSERT_FALSE(defines.empty()) << "Constants.kvs was not found";
  std::map<std::string, long> headers;
  for (const Known& known : kHeaders) headers[known.name] = known.value;
  for (const auto& [name, written] : defines) {
    const auto known = headers.find(name);
    // ASSERT stops at the first unknown name, since its value has nothing to be compared with.
    ASSERT_NE(known, headers.end()) << name << " is checked against no header";
    // A leading '$' marks hexadecimal: "$0400" parses "0400" in base 16 to 1024; anything else is
    // read as decimal.
    const long value = written[0] == '$' ? std::strtol(written.c_str() + 1, nullptr, 16)
                                         : std::strtol(written.c_str(), nullptr, 10);
    EXPECT_EQ(value, known->second) << name << " " << written;
  }
  // The reverse direction: each name in the table must be defined by the file.
  for (const Known& known : kHeaders) EXPECT_EQ(defines.count(known.name), 1u) << known.name << " is missing";
}

using ConstantsRun = LibraryFixture;

// Included from the program's folder, the names serve as the integer parameters of PostMsg.
TEST_F(ConstantsRun, AScriptThatIncludesTheFileReachesAWindowWithItsNames) {
  // The class name is what the script's PostMsg uses to find this window.
  TestWindow target("KelvarConstantsTarget");
  BoxWatcher watcher;
  ASSERT_TRUE(
      Run("#include \"Constants.kvs\"\nPostMsg(\"KelvarConstantsTarget\", WM_USER, VK_RETURN, IDNO);"));
  // gtest evaluates the streamed text only when the check fails, so Boxes()[0] is read only when
  // the list is not empty.
  EXPECT_TRUE(watcher.Boxes().empty()) << watcher.Boxes()[0].text;
  ReceivedMessage got{};
  // WM_USER lies in the range TestWindow records, so WaitFor can find it.
  ASSERT_TRUE(target.WaitFor(WM_USER, kWaitMs, &got));
  // The parameters arriving as VK_RETURN and IDNO show the included names became their numbers.
  EXPECT_EQ(got.wParam, static_cast<WPARAM>(VK_RETURN));
  EXPECT_EQ(got.lParam, IDNO);
}
