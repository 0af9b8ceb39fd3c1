// The main window's Edit menu, Find and Replace through the system's dialogs, Go to Line,
// recent files, the recovery file a killed editor leaves, and Windows ending the session.
#include <atomic>
#include <thread>

#include "editor/Recovery.h"
#include "editor/win32/IniSettingsStore.h"
#include "tests/win32/EditorFixture.h"

namespace {

using EditorMainWindowTest = EditorFixture;

// Leaves the modeless Find and Replace dialogs open for the test to drive; every other box
// gets what `answers` says.
BoxWatcher::Handler KeepSearchDialogsOpen(Answers& answers) {
  // Holds its own copy of the Answers handler. The search dialogs are recognised by their caption
  // together with an empty text, which a message box would not have, and every other box is passed
  // on to the handler.
  return [handler = answers.Handler()](HWND box, const SeenBox& seen) {
    if (seen.text.empty() && (seen.caption == "Find" || seen.caption == "Replace")) return 0;
    return handler(box, seen);
  };
}

// BM_CLICK goes to the control itself, so the dialog reacts as to a real click: a check box
// toggles, a button runs its command.
void Press(HWND dialog, int id) { SendMessageA(GetDlgItem(dialog, id), BM_CLICK, 0, 0); }

// Control ids of the common find and replace dialogs.
constexpr int kFindWhat = 0x480, kReplaceWith = 0x481, kWholeWord = 0x410, kMatchCase = 0x411, kUp = 0x420,
              kDown = 0x421, kReplaceOne = 0x400, kReplaceAll = 0x401;

TEST_F(EditorMainWindowTest, EditMenuSitsAfterFileAndGreysWhatCannotAct) {
  ASSERT_NE(Start(), nullptr);
  char caption[64] = {};
  // The Edit menu is expected at position 1, straight after File at position 0.
  GetMenuStringA(form->MainMenu1, 1, caption, sizeof caption, MF_BYPOSITION);
  EXPECT_STREQ(caption, "&Edit");
  // Sends WM_INITMENUPOPUP for the Edit submenu before each read, so the window recomputes the
  // grey states from the current text and selection rather than keeping those of the previous
  // check.
  auto greyed = [&](WORD id) {
    SendMessageA(window, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(GetSubMenu(form->MainMenu1, 1)), 1);
    return (GetMenuState(form->MainMenu1, id, MF_BYCOMMAND) & MF_GRAYED) != 0;
  };
  EXPECT_TRUE(greyed(kCmdUndo));
  EXPECT_TRUE(greyed(kCmdRedo));
  EXPECT_TRUE(greyed(kCmdCut));
  EXPECT_FALSE(greyed(kCmdFind));
  // After typing, Undo becomes available but Copy stays grey until Select All gives it a
  // selection.
  Type("ab");
  EXPECT_FALSE(greyed(kCmdUndo));
  EXPECT_TRUE(greyed(kCmdCopy)) << "nothing selected";
  SendMessageA(window, WM_COMMAND, kCmdSelectAll, 0);
  EXPECT_FALSE(greyed(kCmdCopy));
  // Comment puts // before the selected line. A single Undo restores the text, which in turn
  // enables Redo.
  SendMessageA(window, WM_COMMAND, kCmdComment, 0);
  EXPECT_EQ(form->Code_Syn->Text(), "//ab\r\n");
  SendMessageA(window, WM_COMMAND, kCmdUndo, 0);
  EXPECT_EQ(form->Code_Syn->Text(), "ab\r\n");
  EXPECT_FALSE(greyed(kCmdRedo));
}

TEST_F(EditorMainWindowTest, FindAndReplaceThroughTheCommonDialogs) {
  Answers answers;
  BoxWatcher watcher(KeepSearchDialogsOpen(answers));
  ASSERT_NE(Start(), nullptr);
  EditorModel& model = form->Code_Syn->Model();
  form->Code_Syn->SetText("alpha beta\r\nBeta gamma beta\r\n");
  model.SetCaret({0, 7}, false);

  SendMessageA(window, WM_COMMAND, kCmdFind, 0);
  HWND find = TFormKelvar::SearchDialog();
  ASSERT_NE(find, nullptr);
  EXPECT_EQ(WindowTextOf(find), "Find");
  EXPECT_EQ(WindowTextOf(GetDlgItem(find, kFindWhat)), "beta") << "the word at the caret";
  auto selected = [&] { return std::make_pair(model.SelectionStart(), model.SelectionEnd()); };
  auto at = [](int line, int start, int end) {
    return std::make_pair(TextPos{line, start}, TextPos{line, end});
  };

  Press(find, IDOK);  // Find Next, from the caret on
  EXPECT_EQ(selected(), at(1, 0, 4)) << "letter case ignored";
  Press(find, kMatchCase);
  Press(find, IDOK);
  EXPECT_EQ(selected(), at(1, 11, 15));
  Press(find, IDOK);
  EXPECT_EQ(selected(), at(0, 6, 10));
  EXPECT_EQ(form->StatusText(0), "Passed the end of the script, continued from the start");
  CheckRadioButton(find, kUp, kDown, kUp);
  Press(find, IDOK);
  EXPECT_EQ(selected(), at(1, 11, 15));
  EXPECT_EQ(form->StatusText(0), "Passed the start of the script, continued from the end");
  // F3 and Shift+F3 repeat the search in either direction.
  SendMessageA(window, WM_COMMAND, kCmdFindPrevious, 0);
  EXPECT_EQ(selected(), at(0, 6, 10));
  SendMessageA(window, WM_COMMAND, kCmdFindNext, 0);
  EXPECT_EQ(selected(), at(1, 11, 15));
  // With Whole Word on, "bet" matches nothing, since it only occurs inside beta. The not-found box
  // is the watcher's second, the Find dialog having been its first.
  Press(find, kWholeWord);
  SetWindowTextA(GetDlgItem(find, kFindWhat), "bet");
  Press(find, IDOK);
  ASSERT_TRUE(watcher.WaitForCount(2, 10000));
  EXPECT_EQ(watcher.Boxes()[1].text, "Cannot find \"bet\".");
  EXPECT_EQ(selected(), at(1, 11, 15)) << "no match leaves the selection";
  // Cancel closes the modeless dialog, after which SearchDialog returns null.
  Press(find, IDCANCEL);
  EXPECT_EQ(TFormKelvar::SearchDialog(), nullptr);

  // Replace: the whole word, letter case as asked; Replace All is one undo step.
  model.SetCaret({0, 0}, false);
  SendMessageA(window, WM_COMMAND, kCmdReplace, 0);
  HWND replace = TFormKelvar::SearchDialog();
  ASSERT_NE(replace, nullptr);
  EXPECT_EQ(WindowTextOf(replace), "Replace");
  EXPECT_EQ(IsDlgButtonChecked(replace, kMatchCase), BST_CHECKED) << "the options are kept";
  SetWindowTextA(GetDlgItem(replace, kFindWhat), "beta");
  SetWindowTextA(GetDlgItem(replace, kReplaceWith), "delta");
  Press(replace, kReplaceOne);  // the selection is no match yet: it is found first
  EXPECT_EQ(selected(), at(0, 6, 10));
  Press(replace, kReplaceOne);
  EXPECT_EQ(form->Code_Syn->Text(), "alpha delta\r\nBeta gamma beta\r\n");
  EXPECT_EQ(selected(), at(1, 11, 15));
  Press(replace, kMatchCase);
  Press(replace, kReplaceAll);
  EXPECT_EQ(form->Code_Syn->Text(), "alpha delta\r\ndelta gamma delta\r\n");
  EXPECT_EQ(form->StatusText(0), "2 occurrences replaced");
  SendMessageA(window, WM_COMMAND, kCmdUndo, 0);
  EXPECT_EQ(form->Code_Syn->Text(), "alpha delta\r\nBeta gamma beta\r\n");
  Press(replace, IDCANCEL);
  EXPECT_EQ(TFormKelvar::SearchDialog(), nullptr);
}

TEST_F(EditorMainWindowTest, GoToLineShowsTheCountAndRefusesLinesOutOfRange) {
  std::atomic<HWND> dialog{nullptr}, refusal{nullptr};
  std::string prompt;
  // One handler answers both boxes. A box with text is the refusal and gets OK. The one without
  // text is the Go to Line dialog: its control 100 is read as the prompt, and 13, past the 12
  // lines, is entered in control 101.
  BoxWatcher watcher([&](HWND box, const SeenBox& seen) {
    if (!seen.text.empty()) {
      refusal = box;
      return IDOK;
    }
    char text[64] = {};
    GetDlgItemTextA(box, 100, text, sizeof text);
    prompt = text;
    dialog = box;
    SetDlgItemTextA(box, 101, "13");
    return IDOK;
  });
  ASSERT_NE(Start(), nullptr);
  std::string text;
  for (int i = 1; i <= 12; ++i) text += "line " + std::to_string(i) + "\r\n";
  form->Code_Syn->SetText(text);
  // Once the refusal has gone, a line in range.
  std::thread retry([&] {
    if (!watcher.WaitForCount(2, 20000)) return;
    for (int i = 0; i < 2000 && IsWindow(refusal); ++i) Sleep(5);
    SetDlgItemTextA(dialog, 101, "7");
    PostMessageA(dialog, WM_COMMAND, IDOK, 0);
  });
  SendMessageA(window, WM_COMMAND, kCmdGoToLine, 0);
  retry.join();
  const auto boxes = watcher.Boxes();
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[0].caption, "Go to Line");
  EXPECT_EQ(prompt, "&Line number (1 - 12):");
  EXPECT_EQ(boxes[1].text, "Enter a line number from 1 to 12.");
  EXPECT_EQ(form->Code_Syn->Model().Caret(), (TextPos{6, 0}));
}

TEST_F(EditorMainWindowTest, RecentFilesReopenFromTheMenuAndAreKept) {
  Answers answers;
  BoxWatcher watcher(answers.Handler());
  WriteWholeFile(folder + "a.kvs", "aaa\r\n");
  WriteWholeFile(folder + "b&b.kvs", "bbb\r\n");
  ASSERT_NE(Start(), nullptr);
  form->SetDocument(folder + "a.kvs", DocumentAction::Load);
  form->SetDocument(folder + "b&b.kvs", DocumentAction::Load);
  form->New_Cmd();
  auto item = [&](int i) {
    char text[MAX_PATH + 8] = {};
    return GetMenuStringA(form->MainMenu1, kCmdRecentFirst + i, text, sizeof text, MF_BYCOMMAND) > 0
               ? std::string(text)
               : std::string("<none>");
  };
  // The newest file comes first. The & in b&b.kvs is doubled in the menu text so that it shows as
  // a literal ampersand and not a mnemonic.
  EXPECT_EQ(item(0), "&1 " + folder + "b&&b.kvs");
  EXPECT_EQ(item(1), "&2 " + folder + "a.kvs");

  // Choosing the second entry reopens a.kvs and moves it to the top of the list.
  SendMessageA(window, WM_COMMAND, kCmdRecentFirst + 1, 0);
  EXPECT_EQ(form->DocumentName, folder + "a.kvs");
  EXPECT_EQ(form->Code_Syn->Text(), "aaa\r\n");
  EXPECT_EQ(item(0), "&1 " + folder + "a.kvs");

  // With b&b.kvs deleted, choosing its entry shows a box saying it no longer exists, keeps the
  // open document and drops the entry, leaving one entry only.
  DeleteFileA((folder + "b&b.kvs").c_str());
  SendMessageA(window, WM_COMMAND, kCmdRecentFirst + 1, 0);
  ASSERT_EQ(watcher.Boxes().size(), 1u);
  EXPECT_NE(watcher.Boxes()[0].text.find("no longer exists"), std::string::npos) << watcher.Boxes()[0].text;
  EXPECT_EQ(form->DocumentName, folder + "a.kvs");
  EXPECT_EQ(item(1), "<none>");

  // After the close the ini holds only a.kvs, and a second Start shows it again as the first
  // entry.
  SendMessageA(window, WM_CLOSE, 0, 0);
  EXPECT_EQ(Ini("Recent Files", "File1"), folder + "a.kvs");
  EXPECT_EQ(Ini("Recent Files", "File2"), "<none>");
  ASSERT_NE(Start(), nullptr);
  EXPECT_EQ(item(0), "&1 " + folder + "a.kvs");
}

TEST_F(EditorMainWindowTest, AFailedSaveAsKeepsTheOldName) {
  Answers answers;
  BoxWatcher watcher(answers.Handler());
  WriteWholeFile(folder + "mine.kvs", "x\r\n");
  WriteWholeFile(folder + "locked.kvs", "keep\r\n");
  // The read-only target makes the save fail even after the user agreed to replace it. The
  // document keeps its old name and modified title, and the target's content is unchanged.
  SetFileAttributesA((folder + "locked.kvs").c_str(), FILE_ATTRIBUTE_READONLY);
  ASSERT_NE(Start({folder + "mine.kvs"}), nullptr);
  Type("y");
  answers.FileName(folder + "locked.kvs");
  answers.Button(IDYES);  // replace it
  EXPECT_FALSE(form->SaveAs_Cmd());
  EXPECT_EQ(watcher.Boxes().back().caption, "Save Failed");
  EXPECT_EQ(form->DocumentName, folder + "mine.kvs");
  EXPECT_EQ(Title(), "Kelvar Editor <mine.kvs> *");
  EXPECT_EQ(ReadWholeFile(folder + "locked.kvs"), "keep\r\n");
}

struct EditorSearch {
  DWORD processId;
  HWND found;
};

// Skips windows of other processes, of other classes and hidden ones. Returning FALSE stops
// EnumWindows at the first match.
BOOL CALLBACK FindEditorOf(HWND window, LPARAM lParam) {
  auto* search = reinterpret_cast<EditorSearch*>(lParam);
  DWORD owner = 0;
  GetWindowThreadProcessId(window, &owner);
  char cls[64] = {};
  GetClassNameA(window, cls, sizeof cls);
  if (owner != search->processId || std::string(cls) != "TFormKelvar" || !IsWindowVisible(window))
    return TRUE;
  search->found = window;
  return FALSE;
}

// The child's main window, once it has one.
HWND WaitForEditorOf(DWORD processId) {
  EditorSearch search{processId, nullptr};
  // Tries up to 600 times with 50 ms sleeps in between, about 30 seconds, and returns null if no
  // window turns up.
  for (int i = 0; i < 600 && !search.found; ++i) {
    EnumWindows(FindEditorOf, reinterpret_cast<LPARAM>(&search));
    if (!search.found) Sleep(50);
  }
  return search.found;
}

TEST_F(EditorMainWindowTest, TextOfAKilledEditorIsOfferedAndRestored) {
  const std::string program = folder + "Kelvar.exe";
  // The editor is run from a copy in the test folder, with that folder as its working directory.
  // The test then looks there for the recovery file named after the child's process id.
  ASSERT_TRUE(CopyFileA(KELVAR_EXE, program.c_str(), FALSE)) << KELVAR_EXE;
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  std::string commandLine = "\"" + program + "\"";
  ASSERT_TRUE(CreateProcessA(program.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                             folder.c_str(), &startup, &process));
  const std::string recovery = folder + RecoveryFileName(process.dwProcessId);
  HWND child = WaitForEditorOf(process.dwProcessId);
  EXPECT_NE(child, nullptr);
  HWND edit = FindWindowExA(child, nullptr, "KelvarCodeEdit", nullptr);
  // The characters are posted straight to the child's edit control, so they change its text
  // without it needing focus.
  for (char c : std::string("Unsaved!")) PostMessageA(edit, WM_CHAR, static_cast<unsigned char>(c), 0);
  // Written a little after the last change.
  for (int i = 0; i < 400 && !FileExists(recovery); ++i) Sleep(50);
  EXPECT_TRUE(FileExists(recovery));
  // Killing the process skips its normal shutdown, so the recovery file is still there for the
  // next start to find.
  TerminateProcess(process.hProcess, 1);
  WaitForSingleObject(process.hProcess, 30000);
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  ASSERT_TRUE(FileExists(recovery)) << "the kill left it";

  Answers answers;
  BoxWatcher watcher(answers.Handler());
  // The restore question is answered yes. The text comes back as a modified Untitled document, the
  // old file is gone, and this process's own recovery file exists at once.
  answers.Button(IDYES);
  ASSERT_NE(Start(), nullptr);
  ASSERT_EQ(watcher.Boxes().size(), 1u);
  EXPECT_EQ(watcher.Boxes()[0].caption, "Kelvar Editor");
  EXPECT_NE(watcher.Boxes()[0].text.find("Untitled"), std::string::npos) << watcher.Boxes()[0].text;
  EXPECT_EQ(form->Code_Syn->Text(), "Unsaved!\r\n");
  EXPECT_TRUE(form->Modified);
  EXPECT_EQ(Title(), "Kelvar Editor <Untitled> *");
  EXPECT_FALSE(FileExists(recovery));
  EXPECT_TRUE(FileExists(form->Recovery().Path())) << "the restored text is kept safe at once";
  // Typing then undoing returns to the restored text, but the title keeps its * mark.
  Type("x");
  SendMessageA(window, WM_COMMAND, kCmdUndo, 0);
  EXPECT_EQ(Title(), "Kelvar Editor <Untitled> *") << "undo does not make a restored text a saved one";

  // No deletes it; an editor that ends normally leaves nothing behind.
  DestroyWindow(window);
  EXPECT_FALSE(FileExists(folder + RecoveryFileName(GetCurrentProcessId())));
  // A recovery file naming gone.kvs is offered next. Answering no deletes it, and the editor
  // starts empty and unmodified.
  const std::string orphan = folder + RecoveryFileName(4000000000u);
  WriteWholeFile(orphan, EncodeRecovery(folder + "gone.kvs", "old text\r\n"));
  answers.Button(IDNO);
  ASSERT_NE(Start(), nullptr);
  ASSERT_EQ(watcher.Boxes().size(), 2u);
  EXPECT_NE(watcher.Boxes()[1].text.find("gone.kvs"), std::string::npos);
  EXPECT_FALSE(FileExists(orphan));
  EXPECT_EQ(form->Code_Syn->Text(), "");
  EXPECT_FALSE(form->Modified);
}

// Settings are written when they change, not only at a normal close: a kill keeps the recent
// files and the place the window was moved to.
TEST_F(EditorMainWindowTest, RecentFilesAndTheWindowsPlaceSurviveAKill) {
  const std::string program = folder + "Kelvar.exe";
  ASSERT_TRUE(CopyFileA(KELVAR_EXE, program.c_str(), FALSE)) << KELVAR_EXE;
  WriteWholeFile(folder + "kept.kvs", "x\r\n");
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  // The child opens kept.kvs from its command line, which writes it into the recent list in the
  // ini straight away.
  std::string commandLine = "\"" + program + "\" \"" + folder + "kept.kvs\"";
  ASSERT_TRUE(CreateProcessA(program.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                             folder.c_str(), &startup, &process));
  HWND child = WaitForEditorOf(process.dwProcessId);
  EXPECT_NE(child, nullptr);
  EXPECT_EQ(Ini("Recent Files", "File1"), folder + "kept.kvs") << "written when the script was opened";
  // Moves the child to 123,45 without resizing it. The loop waits up to 200 times 50 ms for the
  // new Left to reach the ini before the kill.
  SetWindowPos(child, nullptr, 123, 45, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  for (int i = 0; i < 200 && Ini("Window", "Left") != "123"; ++i) Sleep(50);  // written a moment later
  TerminateProcess(process.hProcess, 1);
  WaitForSingleObject(process.hProcess, 30000);
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  EXPECT_EQ(Ini("Window", "Left"), "123");
  EXPECT_EQ(Ini("Window", "Top"), "45");
  EXPECT_EQ(Ini("Recent Files", "File1"), folder + "kept.kvs");
}

// The copies the settings store makes in the temporary folder while it writes.
size_t SettingsCopies() {
  // Counts the files matching kvi*.tmp in the temporary folder; a failed first search means there
  // are none.
  char folder[MAX_PATH] = {};
  GetTempPathA(sizeof folder, folder);
  WIN32_FIND_DATAA found;
  HANDLE search = FindFirstFileA((std::string(folder) + "kvi*.tmp").c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return 0;
  size_t count = 0;
  do ++count;
  while (FindNextFileA(search, &found));
  FindClose(search);
  return count;
}

// A save replaces Kelvar.ini in one step: until the store is done the file is as it was, so
// a crash part-way leaves it whole; reads see the writes made so far, and keys the editor
// does not write stay. A file that cannot be replaced stays as it was. No copy is left.
TEST_F(EditorMainWindowTest, SettingsReplaceKelvarIniInOneStep) {
  const std::string path = folder + "Kelvar.ini";
  const std::string before =
      "[General]\r\nStopKey=Ctrl+Alt+S\r\nCmdInterval=7\r\n[Recent Files]\r\nFile1=a.kvs\r\n";
  WriteWholeFile(path, before);
  // Counted before the store exists, because copies may already be there; the later checks compare
  // against this base.
  const size_t copies = SettingsCopies();
  {
    // Inside this scope the file is unchanged, while reads already return the new value and an
    // empty deleted key, with one more temporary copy. After the store is destroyed the file holds
    // the changes.
    IniSettingsStore store(path);
    store.WriteInteger("General", "CmdInterval", 9);
    store.DeleteKey("Recent Files", "File1");
    EXPECT_EQ(ReadWholeFile(path), before) << "untouched until the store is done";
    EXPECT_EQ(store.ReadString("General", "CmdInterval"), "9");
    EXPECT_EQ(store.ReadString("Recent Files", "File1"), "");
    EXPECT_EQ(SettingsCopies(), copies + 1);
  }
  EXPECT_EQ(Ini("General", "CmdInterval"), "9");
  // StopKey was never written through the store, yet it is still present after the replace.
  EXPECT_EQ(Ini("General", "StopKey"), "Ctrl+Alt+S");
  EXPECT_EQ(Ini("Recent Files", "File1"), "<none>");
  EXPECT_EQ(SettingsCopies(), copies);

  const std::string saved = ReadWholeFile(path);
  // With the file read-only, Commit returns nonzero, and both the file and the count of copies
  // stay as they were.
  ASSERT_TRUE(SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_READONLY));
  {
    IniSettingsStore store(path);
    store.WriteInteger("General", "CmdInterval", 11);
    EXPECT_NE(store.Commit(), 0u) << "a read-only file is not replaced";
  }
  SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL);
  EXPECT_EQ(ReadWholeFile(path), saved);
  EXPECT_EQ(SettingsCopies(), copies);
}

TEST_F(EditorMainWindowTest, EndingTheSessionAsksAboutUnsavedTextAndKeepsIt) {
  Answers answers;
  BoxWatcher watcher(answers.Handler());
  ASSERT_NE(Start(), nullptr);
  const std::string recovery = folder + RecoveryFileName(GetCurrentProcessId());
  // With nothing unsaved, WM_QUERYENDSESSION returns TRUE without showing any box.
  EXPECT_EQ(SendMessageA(window, WM_QUERYENDSESSION, 0, ENDSESSION_LOGOFF), TRUE) << "nothing to ask";
  EXPECT_TRUE(watcher.Boxes().empty());

  // Windows ends the session without asking (a forced log-off): the text is kept.
  Type("x");
  // WM_ENDSESSION with TRUE and no query first stores the text in the recovery file under the name
  // Untitled and saves the settings. The ini is then deleted so that the last check sees a fresh
  // write.
  SendMessageA(window, WM_ENDSESSION, TRUE, ENDSESSION_LOGOFF);
  std::string name, text;
  ASSERT_TRUE(DecodeRecovery(ReadWholeFile(recovery), name, text));
  EXPECT_EQ(name, "Untitled");
  EXPECT_EQ(text, "x\r\n");
  EXPECT_EQ(Ini("General", "CmdInterval"), "50") << "the settings are saved";
  DeleteFileA((folder + "Kelvar.ini").c_str());

  // Cancel on the save question refuses the end. WM_ENDSESSION with FALSE then leaves the window
  // and its text in place.
  answers.Button(IDCANCEL);
  EXPECT_EQ(SendMessageA(window, WM_QUERYENDSESSION, 0, ENDSESSION_LOGOFF), FALSE);
  ASSERT_EQ(watcher.Boxes().size(), 1u);
  EXPECT_EQ(watcher.Boxes()[0].text, "Save changes to Untitled?");
  SendMessageA(window, WM_ENDSESSION, FALSE, 0);
  EXPECT_TRUE(IsWindow(window));
  EXPECT_EQ(form->Code_Syn->Text(), "x\r\n");

  // Answering No lets the session end and removes the recovery file, while the settings are still
  // written.
  answers.Button(IDNO);
  EXPECT_EQ(SendMessageA(window, WM_QUERYENDSESSION, 0, ENDSESSION_LOGOFF), TRUE);
  SendMessageA(window, WM_ENDSESSION, TRUE, ENDSESSION_LOGOFF);
  EXPECT_FALSE(FileExists(recovery)) << "the user let the text go";
  EXPECT_EQ(Ini("General", "CmdInterval"), "50");
}

}  // namespace
