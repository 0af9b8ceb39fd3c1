// The dialog, clipboard and program commands under Wine, driven through their real boxes;
// and the shared library's dialogs, clipboard, shell and file operations called directly.
#include <thread>

#include "common/win32/NkDialogIds.h"
#include "common/NkScriptError.h"
#include "common/win32/NkClipboard.h"
#include "common/win32/NkDialogs.h"
#include "common/win32/NkFiles.h"
#include "common/win32/NkShell.h"
#include "tests/win32/DesktopTestSupport.h"
#include "tests/win32/LibraryFixture.h"

namespace {

// The input box and the list chooser use the same prompt and field ids, so Look reads both kinds
// of dialog through these two constants and tells them apart by the field's window class.
constexpr int kPromptId = IDC_PROMPT;
constexpr int kFieldId = IDC_FIELD;

// The buffer starts zeroed, so the result is an empty string when nothing is copied; text longer
// than 4095 characters is cut to fit.
std::string ControlText(HWND dialog, int id) {
  char text[4096] = {};
  GetDlgItemTextA(dialog, id, text, sizeof text);
  return text;
}

// GetFocus answers only for the calling thread's input queue, so the focus is asked of the thread
// that owns the window. cbSize must be set before the call; if the call fails, hwndFocus stays
// null.
HWND FocusOfThreadOf(HWND window) {
  GUITHREADINFO info = {};
  info.cbSize = sizeof info;
  GetGUIThreadInfo(GetWindowThreadProcessId(window, nullptr), &info);
  return info.hwndFocus;
}

// Reads the entries in list order. If LB_GETCOUNT answers LB_ERR (-1), the loop runs zero times
// and the result is empty.
std::vector<std::string> ListItems(HWND list) {
  std::vector<std::string> items;
  const LRESULT count = SendMessageA(list, LB_GETCOUNT, 0, 0);
  for (LRESULT i = 0; i < count; ++i) {
    char text[256] = {};
    SendMessageA(list, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
    items.push_back(text);
  }
  return items;
}

// What a test saw in an input box or list chooser when it opened.
struct SeenDialog {
  std::string title, prompt, field;
  // Filled by EM_GETSEL only when the field is an edit control; both stay 0 for a list.
  DWORD selStart = 0, selEnd = 0;
  bool fieldHasFocus = false;
  std::vector<std::string> items;
  // Stays LB_ERR when the field is an edit control, and LB_GETCURSEL also answers LB_ERR for a
  // list with nothing selected.
  LRESULT selected = LB_ERR;
};

// Any field whose class is not "Edit" is read as a list box, so this one helper serves both the
// input box and the list chooser.
SeenDialog Look(HWND dialog) {
  SeenDialog seen;
  char title[256] = {};
  GetWindowTextA(dialog, title, sizeof title);
  seen.title = title;
  seen.prompt = ControlText(dialog, kPromptId);
  HWND field = GetDlgItem(dialog, kFieldId);
  char className[32] = {};
  GetClassNameA(field, className, sizeof className);
  // Class names compare without regard to case, hence lstrcmpiA.
  if (lstrcmpiA(className, "Edit") == 0) {
    seen.field = ControlText(dialog, kFieldId);
    // EM_GETSEL writes the start and end positions as DWORDs through the two pointers.
    SendMessageA(field, EM_GETSEL, reinterpret_cast<WPARAM>(&seen.selStart),
                 reinterpret_cast<LPARAM>(&seen.selEnd));
  } else {
    seen.items = ListItems(field);
    seen.selected = SendMessageA(field, LB_GETCURSEL, 0, 0);
  }
  seen.fieldHasFocus = FocusOfThreadOf(dialog) == field;
  return seen;
}

using DialogCommandsTest = LibraryFixture;

}  // namespace

TEST_F(DialogCommandsTest, MsgBoxAnsweredNoGivesSeven) {
  // Only the box captioned "Question" gets IDNO; every other box, such as the one IntShow raises,
  // is closed with OK.
  BoxWatcher watcher([](HWND, const SeenBox& box) { return box.caption == "Question" ? IDNO : IDOK; });
  // The C++ escape "\\n" passes a backslash and n to the script, which the box is expected to show
  // as CR LF.
  ASSERT_TRUE(Run("MsgBox(\"Overwrite?\\nSure\", \"Question\", 4); IntShow(Result);"));
  const std::vector<SeenBox> boxes = watcher.Boxes();
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[0].text, "Overwrite?\r\nSure");
  // The answer IDNO has the value 7, and the script's Result shows that value.
  EXPECT_EQ(ShownResults(boxes), std::vector<long>{7});
}

TEST_F(DialogCommandsTest, InputBoxShowsTitlePromptAndSelectedTextAndStoresWhatWasConfirmed) {
  std::vector<SeenDialog> dialogs;
  // The result and PreProcStr boxes are confirmed at once; each Input dialog is looked at before
  // it is answered.
  BoxWatcher watcher([&](HWND box, const SeenBox& seen) {
    if (seen.caption == "Last Command Result" || seen.caption == "Debug View: PreProcessStr") return IDOK;
    dialogs.push_back(Look(box));
    // The second dialog is cancelled before its field is touched.
    if (dialogs.size() == 2) return IDCANCEL;
    // The first dialog gets text with quotes inside; the third is emptied and then confirmed.
    SetDlgItemTextA(box, kFieldId, dialogs.size() == 1 ? "typed \"here\"" : "");
    return IDOK;
  });
  ASSERT_TRUE(Run(
      "StrCopy(InputCaption, \"Kelvar asks\"); StrCopy(InputRes, \"initial text\");"
      "Input(\"Your name:\"); IntShow(Result); PreProcStr(InputRes);"
      "Input(\"Again:\"); IntShow(Result); PreProcStr(InputRes);"
      "StrCopy(InputCaption, \"\"); Input(\"Third:\"); IntShow(Result); StrLen(InputRes); IntShow(Result);"));
  ASSERT_EQ(dialogs.size(), 3u);
  EXPECT_EQ(dialogs[0].title, "Kelvar asks");
  EXPECT_EQ(dialogs[0].prompt, "Your name:");
  EXPECT_EQ(dialogs[0].field, "initial text");
  EXPECT_EQ(dialogs[0].selStart, 0u);
  // 12 is the length of "initial text", so the selection runs from 0 to 12 and covers all of it.
  EXPECT_EQ(dialogs[0].selEnd, 12u) << "the initial text is fully selected";
  EXPECT_TRUE(dialogs[0].fieldHasFocus);
  // The second dialog opens with what the first one confirmed.
  EXPECT_EQ(dialogs[1].field, "typed \"here\"");
  // With InputCaption emptied, the default title appears.
  EXPECT_EQ(dialogs[2].title, "Please Type a Value");
  std::vector<std::string> shown;
  for (const SeenBox& box : watcher.Boxes())
    if (box.caption == "Debug View: PreProcessStr") shown.push_back(box.text);
  // PreProcStr shows the variable's text: what was typed, quotes inside kept; after the
  // cancel the same text again.
  EXPECT_EQ(shown, (std::vector<std::string>{"typed \"here\"", "typed \"here\""}));
  // OK gives 1, the cancel gives 0, the third OK gives 1, and StrLen of the emptied value gives 0.
  EXPECT_EQ(ShownResults(watcher.Boxes()), (std::vector<long>{1, 0, 1, 0}));
}

TEST_F(DialogCommandsTest, QueryItemOffersTheEntriesWithTheFirstSelected) {
  std::vector<SeenDialog> dialogs;
  // The first list is confirmed as it opens, the second after "blue" is selected, and the third is
  // cancelled; the empty list is confirmed too.
  BoxWatcher watcher([&](HWND box, const SeenBox& seen) {
    if (seen.caption == "Last Command Result") return IDOK;
    dialogs.push_back(Look(box));
    // LB_SETCURSEL with index 2 selects "blue", the third entry.
    if (dialogs.size() == 2) SendDlgItemMessageA(box, kFieldId, LB_SETCURSEL, 2, 0);
    return dialogs.size() == 3 ? IDCANCEL : IDOK;
  });
  ASSERT_TRUE(
      Run("StrCopy(InputCaption, \"Colours\");"
          "QueryItem(\"Pick one:\", \"red\\0green\\0blue\"); IntShow(Result);"
          "QueryItem(\"Pick one:\", \"red\\0green\\0blue\"); IntShow(Result);"
          "QueryItem(\"Pick one:\", \"red\\0green\\0blue\"); IntShow(Result);"
          "QueryItem(\"Nothing to pick:\", \"\"); IntShow(Result);"));
  ASSERT_EQ(dialogs.size(), 4u);
  EXPECT_EQ(dialogs[0].title, "Colours");
  EXPECT_EQ(dialogs[0].prompt, "Pick one:");
  EXPECT_EQ(dialogs[0].items, (std::vector<std::string>{"red", "green", "blue"}));
  EXPECT_EQ(dialogs[0].selected, 0);
  EXPECT_TRUE(dialogs[0].fieldHasFocus);
  EXPECT_TRUE(dialogs[3].items.empty());
  // First the initial selection 0, then the chosen 2; a cancel gives -1, and so does confirming a
  // list with no entries.
  EXPECT_EQ(ShownResults(watcher.Boxes()), (std::vector<long>{0, 2, -1, -1}));
}

TEST_F(DialogCommandsTest, ClipboardRoundTrip) {
  BoxWatcher watcher;
  ASSERT_TRUE(Run("SetClipBrd(\"Kelvar on the clipboard\"); GetClipBrd(Clip); PreProcStr(Clip);"));
  // Reading through ClipboardAccess, outside the script, shows that the text reached the system
  // clipboard.
  EXPECT_EQ(ClipboardAccess(ClipboardMode::Read), "Kelvar on the clipboard") << "other programs see it";
  // Text written from outside is what the script's next GetClipBrd is expected to read.
  ClipboardAccess(ClipboardMode::Write, "from outside");
  ASSERT_TRUE(Run(
      "GetClipBrd(Clip); PreProcStr(Clip); DelClipBrd; GetClipBrd(Gone); StrLen(Gone); IntShow(Result);"));
  std::vector<std::string> texts;
  for (const SeenBox& box : watcher.Boxes())
    if (box.caption == "Debug View: PreProcessStr") texts.push_back(box.text);
  EXPECT_EQ(texts, (std::vector<std::string>{"Kelvar on the clipboard", "from outside"}));
  EXPECT_EQ(ShownResults(watcher.Boxes()), std::vector<long>{1}) << "no text: one character of code 0";
}

// Write answers one zero byte. Empty answers byte 1 when it emptied the clipboard and a zero byte
// when the clipboard is held elsewhere. Read answers the text, or a single zero byte when there is
// no text.
TEST(ClipboardAccess, ModesAndAnswers) {
  EXPECT_EQ(ClipboardAccess(ClipboardMode::Write, "abc"), std::string(1, '\0'));
  EXPECT_EQ(ClipboardAccess(ClipboardMode::Read), "abc");
  EXPECT_EQ(ClipboardAccess(ClipboardMode::Write, ""), std::string(1, '\0'));
  // An empty text reads back as an empty string, which differs from the single zero byte of "no
  // text".
  EXPECT_EQ(ClipboardAccess(ClipboardMode::Read), "") << "an empty text is still text";
  EXPECT_EQ(ClipboardAccess(ClipboardMode::Empty), std::string(1, '\x01'));
  EXPECT_EQ(ClipboardAccess(ClipboardMode::Read), std::string(1, '\0'));
  // A picture only: no text to read.
  ASSERT_TRUE(OpenClipboard(nullptr));
  EmptyClipboard();
  HBITMAP picture = CreateBitmap(2, 2, 1, 32, nullptr);
  // After SetClipboardData succeeds, the system owns the bitmap.
  SetClipboardData(CF_BITMAP, picture);
  CloseClipboard();
  EXPECT_EQ(ClipboardAccess(ClipboardMode::Read), std::string(1, '\0'));
  // Opened by someone else: nothing is done, and the answer says so.
  TestWindow holder("KelvarClipboardHolder");
  ASSERT_TRUE(OpenClipboard(holder.Handle()));
  std::string whileHeld;
  // The attempt runs on a second thread, so it comes from a thread other than the one that opened
  // the clipboard for the holder window.
  std::thread other([&] { whileHeld = ClipboardAccess(ClipboardMode::Empty); });
  // The join comes before CloseClipboard, so the whole attempt happens while the clipboard is
  // held.
  other.join();
  CloseClipboard();
  EXPECT_EQ(whileHeld, std::string(1, '\0'));
}

TEST_F(DialogCommandsTest, ExecStartsAProgramInItsFolder) {
  TestFolder scratch("kelvar_exec");
  const std::string marker = scratch.Path() + "ran.txt";
  BoxWatcher watcher;
  ASSERT_TRUE(Run("Exec(\"" + ProgramFolder() + "exec_helper.exe\", \"" + marker + "\"); IntShow(Result);"));
  // Exec does not wait for the program, so the test polls until the helper's marker file appears.
  ASSERT_TRUE(WaitUntil([&] { return GetFileAttributesA(marker.c_str()) != INVALID_FILE_ATTRIBUTES; }));
  // The marker is expected to hold the folder the helper ran in. ProgramFolder ends with a
  // separator, which is removed before comparing.
  std::string folder = ProgramFolder();
  folder.pop_back();
  EXPECT_EQ(lstrcmpiA(ReadFileText(marker).c_str(), folder.c_str()), 0) << ReadFileText(marker);
  const std::vector<long> shown = ShownResults(watcher.Boxes());
  ASSERT_EQ(shown.size(), 1u);
  // Values above 32 count as a started program, the success range of ShellExecute's return.
  EXPECT_GT(shown[0], 32);
}

TEST_F(DialogCommandsTest, ExecOfAMissingFileShowsItsErrorBoxAndGoesOn) {
  BoxWatcher watcher;
  const std::string missing = ProgramFolder() + "missing_helper.exe";
  ASSERT_TRUE(Run("Exec(\"" + missing + "\"); IntShow(Result);"));
  const std::vector<SeenBox> boxes = watcher.Boxes();
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[0].caption, "File Execute Error!");
  // The box shows the path in quotes, a blank line, and the message.
  EXPECT_EQ(boxes[0].text, "\"" + missing + "\"\r\n\r\nThe file specified does not exist!");
  // 2 is the same code that ShellOpen answers for a missing file.
  EXPECT_EQ(ShownResults(boxes), std::vector<long>{2});
}

TEST(ShellOpen, AnswersTheShellsCode) {
  // ShellExecute uses 2 for a file that was not found.
  EXPECT_EQ(ShellOpen(ProgramFolder() + "missing_helper.exe", "", "", SW_SHOWNORMAL), 2u);
}

TEST(FileSizeOf, FirstMatchOrMinusOne) {
  TestFolder scratch("kelvar_size");
  WriteFileText(scratch.Path() + "seven.txt", "1234567");
  EXPECT_EQ(FileSizeOf(scratch.Path() + "seven.txt"), 7);
  // The wildcards "*" and "?" in "sev*.t?t" match seven.txt, so the size of the first match is
  // answered.
  EXPECT_EQ(FileSizeOf(scratch.Path() + "sev*.t?t"), 7);
  EXPECT_EQ(FileSizeOf(scratch.Path() + "nothing*.txt"), -1);
}

TEST(SaveTextFile, WritesEveryCharacterAndKeepsTheOldFileWhenItFails) {
  TestFolder scratch("kelvar_save");
  const std::string name = scratch.Path() + "script.kvs";
  // The text holds CR LF, a lone LF, a code 26 and an embedded zero. Subtracting 1 drops only the
  // terminator the literal adds, so the saved text is 24 characters.
  const char raw[] = "line one\nline two\r\n\x1A\0end";
  const std::string text(raw, sizeof raw - 1);
  SaveTextFile(name, text);
  EXPECT_EQ(ReadFileText(name), text);
  SaveTextFile(name, "short");
  EXPECT_EQ(ReadFileText(name), "short") << "an existing file is replaced whole";

  // A read-only file makes the replace fail; the test expects a ScriptError and the old content
  // left intact.
  SetFileAttributesA(name.c_str(), FILE_ATTRIBUTE_READONLY);
  EXPECT_THROW(SaveTextFile(name, "lost?"), ScriptError);
  SetFileAttributesA(name.c_str(), FILE_ATTRIBUTE_NORMAL);
  EXPECT_EQ(ReadFileText(name), "short");
  // A folder that does not exist also raises ScriptError.
  EXPECT_THROW(SaveTextFile(scratch.Path() + "no_such_folder\\x.kvs", "x"), ScriptError);
  std::vector<std::string> left;
  WIN32_FIND_DATAA found;
  // Lists the files left in the scratch folder; directories such as "." and ".." are skipped by
  // the attribute test.
  HANDLE search = FindFirstFileA((scratch.Path() + "*").c_str(), &found);
  if (search != INVALID_HANDLE_VALUE) {
    do {
      if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) left.push_back(found.cFileName);
    } while (FindNextFileA(search, &found));
    FindClose(search);
  }
  EXPECT_EQ(left, std::vector<std::string>{"script.kvs"}) << "no temporary file is left behind";
}

// The editor's reading: the error code instead of an exception, and the text left alone.
// The language stops at a code 26; the editor keeps every character, so a save loses none.
TEST(ReadFileText, AnswersTheSystemsCodeAndReadsAsAsked) {
  TestFolder scratch("kelvar_read");
  std::string text = "kept";
  // A missing file answers ERROR_FILE_NOT_FOUND and leaves the out parameter as it was.
  EXPECT_EQ(ReadFileText(scratch.Path() + "missing.kvs", text, TextReading::WholeFile),
            static_cast<uint32_t>(ERROR_FILE_NOT_FOUND));
  EXPECT_EQ(text, "kept");
  // The literal is split so that the escape \x1A does not take the following hex letters "af" as
  // more digits. The explicit length 15 (7 + 8) keeps the embedded zero and what follows it.
  const std::string stored(
      "before\x1A"
      "after\0\x1A!",
      15);
  WriteFileText(scratch.Path() + "ends.kvs", stored);
  // UpToEndOfFileMark stops before the first code 26, leaving the 6 characters of "before".
  EXPECT_EQ(ReadFileText(scratch.Path() + "ends.kvs", text, TextReading::UpToEndOfFileMark), 0u);
  EXPECT_EQ(text, "before") << "a code 26 ends the language's text";
  EXPECT_EQ(ReadFileText(scratch.Path() + "ends.kvs", text, TextReading::WholeFile), 0u);
  EXPECT_EQ(text, stored) << "the editor's reading keeps every character";
}

// The dialogs of the shared library, from this program's own resources.
TEST(NkDialogs, ListChooserItemsSelectionAndDefaultTitle) {
  // Items come zero-separated. The first empty item ends the list. An initial index outside the
  // list selects nothing, and confirming then answers -1.
  struct Case {
    std::string items;
    int initial;
    std::vector<std::string> shown;
    LRESULT selected;
    int answer;
  } cases[] = {
      {std::string("a\0b\0\0", 5), 1, {"a", "b"}, 1, 1},     {std::string("a\0b", 3), 0, {"a", "b"}, 0, 0},
      {std::string("a\0\0c\0", 5), 0, {"a"}, 0, 0},  // the list ends at the first empty item
      {std::string("a\0b\0", 4), 5, {"a", "b"}, LB_ERR, -1}, {"", 0, {}, LB_ERR, -1},
  };
  for (const Case& c : cases) {
    SeenDialog seen;
    // A new watcher is made for each case; it records the dialog into the loop's own variable and
    // confirms at once.
    BoxWatcher watcher([&](HWND box, const SeenBox&) {
      seen = Look(box);
      return IDOK;
    });
    // An empty title gives the default "Please Type a Value".
    EXPECT_EQ(ChooseFromList("", "Choose:", c.items, c.initial), c.answer);
    EXPECT_EQ(seen.title, "Please Type a Value");
    EXPECT_EQ(seen.items, c.shown);
    EXPECT_EQ(seen.selected, c.selected);
  }
}

TEST(NkDialogs, InputBoxCancelKeepsTheValue) {
  // The field is changed before the cancel, so the test shows that the typed text is dropped.
  BoxWatcher watcher([](HWND box, const SeenBox&) {
    SetDlgItemTextA(box, kFieldId, "changed");
    return IDCANCEL;
  });
  std::string value = "kept";
  EXPECT_FALSE(InputBox("", "", value));
  EXPECT_EQ(value, "kept");
}

TEST(NkDialogs, AboutBoxColoursBuildNoteAndKeys) {
  struct Seen {
    std::string title, maker, buildNote;
    // Filled by indexing with id - IDC_ABOUT_MAKER, so the ids from maker to build note must be
    // consecutive, five in all.
    COLORREF colours[5] = {};
    bool iconShown = false;
    bool openAfterEnter = false;
  } seen;
  BoxWatcher watcher([&](HWND box, const SeenBox& shown) {
    seen.title = shown.caption;
    seen.maker = ControlText(box, IDC_ABOUT_MAKER);
    seen.buildNote = ControlText(box, IDC_ABOUT_BUILD_NOTE);
    // A nonzero STM_GETICON means the static control holds an icon.
    seen.iconShown = SendDlgItemMessageA(box, IDC_ABOUT_ICON, STM_GETICON, 0, 0) != 0;
    // A memory DC stands in for a paint DC. Sending WM_CTLCOLORSTATIC lets the dialog set its text
    // colour on it, and GetTextColor reads that colour back.
    HDC dc = CreateCompatibleDC(nullptr);
    for (int id = IDC_ABOUT_MAKER; id <= IDC_ABOUT_BUILD_NOTE; ++id) {
      SendMessageA(box, WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc),
                   reinterpret_cast<LPARAM>(GetDlgItem(box, id)));
      seen.colours[id - IDC_ABOUT_MAKER] = GetTextColor(dc);
    }
    DeleteDC(dc);
    SendMessageA(box, WM_COMMAND, MAKEWPARAM(IDOK, 0), 0);  // Enter does nothing
    seen.openAfterEnter = IsWindowVisible(box) != FALSE;
    return IDCANCEL;  // Escape closes it
  });
  AboutBox("About Kelvar");
  ASSERT_EQ(watcher.Boxes().size(), 1u);
  EXPECT_EQ(seen.title, "About Kelvar");
  EXPECT_EQ(seen.maker, "Kelvar team");
  // rfind with position 0 only matches at the start, so this checks a prefix.
  EXPECT_EQ(seen.buildNote.rfind("Compiled with ", 0), 0u) << seen.buildNote;
  EXPECT_NE(seen.buildNote.find(" on\r\n"), std::string::npos) << seen.buildNote;
  EXPECT_TRUE(seen.iconShown);
  EXPECT_TRUE(seen.openAfterEnter);
  const COLORREF expected[5] = {RGB(0, 64, 128), RGB(128, 0, 0), RGB(0, 0, 255), RGB(0, 0, 255),
                                RGB(80, 80, 80)};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(seen.colours[i], expected[i]) << "text " << 10 + i;
}
