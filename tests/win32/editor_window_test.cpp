// The editor's main window in this process: start-up with and without the script library,
// the titles, the document commands with their dialogs and questions, and the settings
// file written at a close.
#include <windows.h>
// After windows.h: DROPFILES.
#include <shlobj.h>

#include "tests/win32/EditorFixture.h"

namespace {

using EditorWindowTest = EditorFixture;

// The task bar title is the window title with a prefix. The form's OwnerWindow is its own main
// window, and the window takes dropped files. Start-up shows no box when the library is in place.
TEST_F(EditorWindowTest, StartsWithTheLibraryReadyForAnUntitledScript) {
  BoxWatcher watcher;
  ASSERT_NE(Start(), nullptr);
  EXPECT_EQ(Title(), "Kelvar Editor <Untitled>");
  EXPECT_EQ(TaskBarTitle(), "Norvik Kelvar Editor <Untitled>");
  EXPECT_EQ(form->StatusText(0), "Ready...");
  EXPECT_EQ(OwnerWindow, window);
  EXPECT_TRUE(IsWindowVisible(window));
  EXPECT_TRUE(GetWindowLongA(window, GWL_EXSTYLE) & WS_EX_ACCEPTFILES);
  // The library's 43 command names are the keywords, in alphabetical order.
  const auto& names = form->Code_Syn->Keywords().Names();
  ASSERT_EQ(names.size(), 43u);
  EXPECT_EQ(names.front(), "Break");
  EXPECT_EQ(names.back(), "WndWait");
  EXPECT_TRUE(watcher.Boxes().empty());
}

TEST_F(EditorWindowTest, WithoutTheLibraryTheProgramEndsAndSavesNothing) {
  struct Case {
    const char* library;  // what lies in the folder as vantor.dll; null for nothing
    std::vector<std::string> captions;
  };
  const Case cases[] = {
      {nullptr, {"No Script Library!"}},
      {"fake_v00ff.dll", {"Library Denied Loading!", "No Script Library!"}},
      {"fake_noexport.dll", {"No QueryScriptLib Export!", "No Script Library!"}},
  };
  // Each case first removes vantor.dll, so no library is left over from the case before; CopyFileA
  // with FALSE overwrites. Every failure ends with the same termination box after any earlier
  // ones, leaves no TFormKelvar window, and writes no Kelvar.ini.
  for (const auto& c : cases) {
    DeleteFileA((folder + "vantor.dll").c_str());
    if (c.library) CopyFileA((ProgramFolder() + c.library).c_str(), (folder + "vantor.dll").c_str(), FALSE);
    BoxWatcher watcher;
    EXPECT_EQ(Start(), nullptr);
    EXPECT_EQ(started, TFormKelvar::StartResult::Terminate);
    const auto boxes = watcher.Boxes();
    ASSERT_EQ(boxes.size(), c.captions.size());
    for (size_t i = 0; i < boxes.size(); ++i) EXPECT_EQ(boxes[i].caption, c.captions[i]);
    EXPECT_EQ(boxes.back().text, "Could not load the script library, program is terminated!");
    EXPECT_EQ(FindWindowA("TFormKelvar", nullptr), nullptr) << "no window is left";
    EXPECT_FALSE(FileExists(folder + "Kelvar.ini"));
  }
}

TEST_F(EditorWindowTest, AScriptNamedOnTheCommandLineOpens) {
  WriteWholeFile(folder + "given.kvs", "MsgBox(\"hi\", \"x\", 0);\r\n");
  ASSERT_NE(Start({folder + "given.kvs"}), nullptr);
  EXPECT_EQ(Title(), "Kelvar Editor <given.kvs>");
  EXPECT_EQ(form->Code_Syn->Text(), "MsgBox(\"hi\", \"x\", 0);\r\n");
  EXPECT_EQ(form->DocumentName, folder + "given.kvs");

  // "/run" with a missing script says so and ends with the exit code for an unreadable one.
  DestroyWindow(window);
  BoxWatcher watcher;
  int exitCode = -1;
  FormOptions options{folder, {"/run", folder + "missing.kvs"}, false, &exitCode};
  TFormKelvar::StartResult result;
  EXPECT_EQ(TFormKelvar::Create(options, result), nullptr);
  EXPECT_EQ(result, TFormKelvar::StartResult::Terminate);
  EXPECT_EQ(exitCode, kRunExitUnreadable);
  ASSERT_EQ(watcher.Boxes().size(), 1u);
  EXPECT_EQ(watcher.Boxes()[0].caption, "Run Script");
  EXPECT_NE(watcher.Boxes()[0].text.find("missing.kvs"), std::string::npos) << watcher.Boxes()[0].text;
}

// Answers queues the replies that BoxWatcher's handler hands out: FileName for a file dialog,
// Button for a question box. Left() reaching 0 shows the queued name was used up.
TEST_F(EditorWindowTest, TitlesAndSavesThroughTheDialogs) {
  Answers answers;
  BoxWatcher watcher(answers.Handler());
  ASSERT_NE(Start(), nullptr);
  Type("x");
  EXPECT_EQ(Title(), "Kelvar Editor <Untitled> *");
  EXPECT_EQ(TaskBarTitle(), "Norvik Kelvar Editor <Untitled> *");

  // Save on a new script asks for a name; one without an extension gets ".kvs".
  answers.FileName(folder + "first");
  EXPECT_TRUE(form->Save_Cmd());
  EXPECT_EQ(answers.Left(), 0u);
  EXPECT_EQ(ReadWholeFile(folder + "first.kvs"), "x\r\n");
  EXPECT_EQ(Title(), "Kelvar Editor <first.kvs>");
  EXPECT_EQ(form->DocumentName, folder + "first.kvs");

  // Save on a file that exists writes it without a dialog.
  Type("y");
  EXPECT_EQ(Title(), "Kelvar Editor <first.kvs> *");
  const size_t boxes = watcher.Boxes().size();
  EXPECT_TRUE(form->Save_Cmd());
  EXPECT_EQ(watcher.Boxes().size(), boxes);
  EXPECT_EQ(ReadWholeFile(folder + "first.kvs"), "xy\r\n");
  EXPECT_EQ(Title(), "Kelvar Editor <first.kvs>");
  // No temporary or backup file is left behind.
  WIN32_FIND_DATAA found;
  // FindFirstFileA returns INVALID_HANDLE_VALUE when no file matches, so *.tmp finding nothing
  // means the save left no temporary file behind; the handle is closed only if something was
  // found.
  HANDLE search = FindFirstFileA((folder + "*.tmp").c_str(), &found);
  EXPECT_EQ(search, INVALID_HANDLE_VALUE);
  if (search != INVALID_HANDLE_VALUE) FindClose(search);

  // After the file was deleted, Save asks again; cancelling keeps the marker.
  DeleteFileA((folder + "first.kvs").c_str());
  Type("z");
  // An empty name cancels the dialog, as the false return and the kept " *" marker show.
  answers.FileName("");
  EXPECT_FALSE(form->Save_Cmd());
  EXPECT_EQ(Title(), "Kelvar Editor <first.kvs> *");

  // Save As over an existing file is asked about first.
  WriteWholeFile(folder + "other.kvs", "old\r\n");
  answers.FileName(folder + "other.kvs");
  // IDYES answers the overwrite question, so other.kvs gets all three typed characters.
  answers.Button(IDYES);
  EXPECT_TRUE(form->SaveAs_Cmd());
  EXPECT_EQ(ReadWholeFile(folder + "other.kvs"), "xyz\r\n");
  EXPECT_EQ(Title(), "Kelvar Editor <other.kvs>");
}

// New_Cmd asks before it drops modified text: Cancel keeps the text and the Modified flag, Yes
// followed by a cancelled name dialog keeps the text too, and only No clears it.
TEST_F(EditorWindowTest, UnsavedTextIsNeverDroppedWithoutAsking) {
  Answers answers;
  BoxWatcher watcher(answers.Handler());
  ASSERT_NE(Start(), nullptr);

  Type("keep");
  answers.Button(IDCANCEL);
  form->New_Cmd();
  ASSERT_EQ(watcher.Boxes().size(), 1u);
  EXPECT_EQ(watcher.Boxes()[0].caption, "Kelvar Editor");
  EXPECT_EQ(watcher.Boxes()[0].text, "Save changes to Untitled?");
  EXPECT_EQ(form->Code_Syn->Text(), "keep\r\n");
  EXPECT_TRUE(form->Modified);

  // Yes on an untitled script asks for a name; cancelling that keeps the text too.
  answers.Button(IDYES);
  answers.FileName("");
  form->New_Cmd();
  EXPECT_EQ(form->Code_Syn->Text(), "keep\r\n");

  answers.Button(IDNO);
  form->New_Cmd();
  EXPECT_EQ(form->Code_Syn->Text(), "");
  EXPECT_EQ(Title(), "Kelvar Editor <Untitled>");

  // Yes on a loaded script saves it before the next one comes.
  WriteWholeFile(folder + "a.kvs", "old\r\n");
  WriteWholeFile(folder + "b.kvs", "bee\r\n");
  // Type inserts at the caret, which sits at the start of the loaded text, so "N" lands before
  // "old".
  form->SetDocument(folder + "a.kvs", DocumentAction::Load);
  Type("N");
  answers.Button(IDYES);
  form->New_Cmd();
  EXPECT_EQ(ReadWholeFile(folder + "a.kvs"), "Nold\r\n");
  EXPECT_EQ(watcher.Boxes().back().text, "Save changes to a.kvs?");

  // A dropped file asks as well; only the first of several is opened.
  Type("m");
  // The names are a list ended by a double NUL, placed right after the header; pFiles gives that
  // offset from the header's start. GHND zero-fills the block, so the header's other fields start
  // at zero.
  const std::string files = folder + "b.kvs" + '\0' + folder + "a.kvs" + '\0' + '\0';
  auto drop = [&] {
    HGLOBAL memory = GlobalAlloc(GHND, sizeof(DROPFILES) + files.size());
    auto* header = static_cast<DROPFILES*>(GlobalLock(memory));
    header->pFiles = sizeof(DROPFILES);
    std::copy(files.begin(), files.end(), reinterpret_cast<char*>(header + 1));
    GlobalUnlock(memory);
    SendMessageA(window, WM_DROPFILES, reinterpret_cast<WPARAM>(memory), 0);
  };
  // Cancel on the drop's question keeps the unsaved "m". No then drops it and opens only b.kvs,
  // the first name in the list.
  answers.Button(IDCANCEL);
  drop();
  EXPECT_EQ(form->Code_Syn->Text(), "m\r\n");
  answers.Button(IDNO);
  drop();
  EXPECT_EQ(form->DocumentName, folder + "b.kvs");
  EXPECT_EQ(form->Code_Syn->Text(), "bee\r\n");

  // Close: Cancel keeps the window, No closes it.
  Type("c");
  answers.Button(IDCANCEL);
  // Recent files are written to Kelvar.ini as soon as they change, so the file is there to compare
  // against; a refused close must leave it exactly as it was.
  const std::string settings = ReadWholeFile(folder + "Kelvar.ini");  // the recent files, kept at once
  SendMessageA(window, WM_CLOSE, 0, 0);
  ASSERT_TRUE(IsWindow(window));
  EXPECT_EQ(ReadWholeFile(folder + "Kelvar.ini"), settings) << "a refused close saves no settings";
  answers.Button(IDNO);
  SendMessageA(window, WM_CLOSE, 0, 0);
  EXPECT_FALSE(IsWindow(window));
  // No on close discards the typed "c", so b.kvs still holds its loaded text.
  EXPECT_EQ(ReadWholeFile(folder + "b.kvs"), "bee\r\n");
}

TEST_F(EditorWindowTest, AFailedSaveKeepsTheMarkerAndTheFile) {
  Answers answers;
  BoxWatcher watcher(answers.Handler());
  WriteWholeFile(folder + "locked.kvs", "keep\r\n");
  // A read-only file makes the write fail. The box quotes the full path, and after a blank line
  // comes the system's reason; the file's contents and its read-only attribute both survive.
  SetFileAttributesA((folder + "locked.kvs").c_str(), FILE_ATTRIBUTE_READONLY);
  ASSERT_NE(Start({folder + "locked.kvs"}), nullptr);
  Type("X");
  EXPECT_FALSE(form->Save_Cmd());
  ASSERT_EQ(watcher.Boxes().size(), 1u);
  const SeenBox box = watcher.Boxes()[0];
  EXPECT_EQ(box.caption, "Save Failed");
  EXPECT_NE(box.text.find("\"" + folder + "locked.kvs\""), std::string::npos) << box.text;
  // find("\r\n\r\n") + 4 is the first character after the blank line, so a longer text means the
  // reason is not empty.
  EXPECT_GT(box.text.size(), box.text.find("\r\n\r\n") + 4) << "the system's reason follows: " << box.text;
  EXPECT_EQ(Title(), "Kelvar Editor <locked.kvs> *");
  EXPECT_TRUE(form->Modified);
  EXPECT_EQ(ReadWholeFile(folder + "locked.kvs"), "keep\r\n");
  EXPECT_EQ(GetFileAttributesA((folder + "locked.kvs").c_str()) & FILE_ATTRIBUTE_READONLY,
            static_cast<DWORD>(FILE_ATTRIBUTE_READONLY));
}

// Saving over a hidden file keeps it hidden.
TEST_F(EditorWindowTest, ASavedFileKeepsItsAttributes) {
  WriteWholeFile(folder + "hidden.kvs", "old\r\n");
  SetFileAttributesA((folder + "hidden.kvs").c_str(), FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_ARCHIVE);
  ASSERT_NE(Start({folder + "hidden.kvs"}), nullptr);
  Type("n");
  EXPECT_TRUE(form->Save_Cmd());
  EXPECT_EQ(ReadWholeFile(folder + "hidden.kvs"), "nold\r\n");
  EXPECT_TRUE(GetFileAttributesA((folder + "hidden.kvs").c_str()) & FILE_ATTRIBUTE_HIDDEN);
}

// With no Kelvar.ini, the window opens 600 by 375 and centred; on a 1920-pixel-wide screen, for
// example, left is (1920 - 600) / 2 = 660. The first close writes the two General defaults and the
// window's moved place and size.
TEST_F(EditorWindowTest, TheFirstCloseWritesAllSevenSettings) {
  ASSERT_NE(Start(), nullptr);
  RECT rect;
  GetWindowRect(window, &rect);
  EXPECT_EQ(rect.right - rect.left, 600);
  EXPECT_EQ(rect.bottom - rect.top, 375);
  EXPECT_EQ(rect.left, (GetSystemMetrics(SM_CXSCREEN) - 600) / 2);
  EXPECT_EQ(rect.top, (GetSystemMetrics(SM_CYSCREEN) - 375) / 2);
  SetWindowPos(window, nullptr, 30, 40, 500, 300, SWP_NOZORDER);
  SendMessageA(window, WM_CLOSE, 0, 0);
  ASSERT_FALSE(IsWindow(window));
  EXPECT_EQ(Ini("General", "CmdInterval"), "50");
  EXPECT_EQ(Ini("General", "SetForeground"), "1");
  EXPECT_EQ(Ini("Window", "State"), "0");
  EXPECT_EQ(Ini("Window", "Width"), "500");
  EXPECT_EQ(Ini("Window", "Height"), "300");
  EXPECT_EQ(Ini("Window", "Left"), "30");
  EXPECT_EQ(Ini("Window", "Top"), "40");
}

// CmdInterval=-1 is read into an unsigned value as 4294967295 and written back as "-1". State=2
// opens the window maximised, and the normal placement keeps the stored 640 width, so a close
// while maximised writes the stored place and not the maximised size.
TEST_F(EditorWindowTest, AMaximisedCloseKeepsTheStoredPlace) {
  WriteWholeFile(folder + "Kelvar.ini",
                 "[General]\r\nCmdInterval=-1\r\nSetForeground=0\r\n"
                 "[Window]\r\nWidth=640\r\nHeight=400\r\nLeft=10\r\nTop=20\r\nState=2\r\n");
  ASSERT_NE(Start(), nullptr);
  EXPECT_TRUE(IsZoomed(window));
  EXPECT_EQ(form->Settings.CmdInterval, 4294967295u);
  EXPECT_FALSE(form->Settings.SetForeground);
  WINDOWPLACEMENT placement{};
  placement.length = sizeof placement;
  GetWindowPlacement(window, &placement);
  EXPECT_EQ(placement.rcNormalPosition.right - placement.rcNormalPosition.left, 640);
  SendMessageA(window, WM_CLOSE, 0, 0);
  EXPECT_EQ(Ini("Window", "State"), "2");
  EXPECT_EQ(Ini("Window", "Width"), "640");
  EXPECT_EQ(Ini("Window", "Height"), "400");
  EXPECT_EQ(Ini("Window", "Left"), "10");
  EXPECT_EQ(Ini("Window", "Top"), "20");
  EXPECT_EQ(Ini("General", "CmdInterval"), "-1");
  EXPECT_EQ(Ini("General", "SetForeground"), "0");
}

// Minimising the main window minimises the application window, which owns the task bar button, and
// hides the owned main window; SC_RESTORE on the application window shows it again. A close while
// minimised stores State 1 and the place set before.
TEST_F(EditorWindowTest, MinimisingHidesTheProgramAndAMinimisedCloseStoresItsPlace) {
  ASSERT_NE(Start(), nullptr);
  SetWindowPos(window, nullptr, 30, 40, 500, 300, SWP_NOZORDER);
  SendMessageA(window, WM_SYSCOMMAND, SC_MINIMIZE, 0);
  PumpPending();
  EXPECT_TRUE(IsIconic(form->ApplicationWindow())) << "the task bar button minimises";
  EXPECT_FALSE(IsWindowVisible(window)) << "the owned main window hides with it";
  SendMessageA(form->ApplicationWindow(), WM_SYSCOMMAND, SC_RESTORE, 0);  // a click on the button
  PumpPending();
  EXPECT_TRUE(IsWindowVisible(window));
  SendMessageA(window, WM_SYSCOMMAND, SC_MINIMIZE, 0);
  SendMessageA(window, WM_CLOSE, 0, 0);
  EXPECT_EQ(Ini("Window", "State"), "1");
  EXPECT_EQ(Ini("Window", "Width"), "500");
  EXPECT_EQ(Ini("Window", "Left"), "30");
}

TEST_F(EditorWindowTest, TheProgramWithoutItsLibraryEndsAfterTheBox) {
  // Kelvar.exe itself, in a folder without vantor.dll.
  const std::string program = folder + "Kelvar.exe";
  ASSERT_TRUE(CopyFileA(KELVAR_EXE, program.c_str(), FALSE)) << KELVAR_EXE;
  DeleteFileA((folder + "vantor.dll").c_str());
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  // CreateProcessA may write into its command-line buffer, so a mutable string is passed; the
  // quotes keep a path with spaces together as one argument.
  std::string commandLine = "\"" + program + "\"";
  ASSERT_TRUE(CreateProcessA(program.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                             folder.c_str(), &startup, &process));
  {
    // Given a process id, the watcher sees the boxes of the child process; the box must come up
    // within 30 seconds, and the program must then end by itself.
    BoxWatcher watcher({}, process.dwProcessId);
    ASSERT_TRUE(watcher.WaitForCount(1, 30000));
    EXPECT_EQ(watcher.Boxes()[0].caption, "No Script Library!");
    EXPECT_EQ(WaitForSingleObject(process.hProcess, 30000), WAIT_OBJECT_0) << "the program ends";
  }
  // If the child is still running, it is killed so that it does not outlive the test; both handles
  // from CreateProcessA are then closed.
  if (WaitForSingleObject(process.hProcess, 0) != WAIT_OBJECT_0) TerminateProcess(process.hProcess, 1);
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  EXPECT_FALSE(FileExists(folder + "Kelvar.ini"));
}

}  // namespace
