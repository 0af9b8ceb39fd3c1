// The user's text is never lost by the document commands: Tab over selected lines, an Open
// that cannot read its file, Save on a new script, unusual bytes in a file, a recovery file
// whose editor had this editor's process id, and recent files named relative to a folder.
#include <windows.h>

#include "editor/DocumentFile.h"
#include "editor/Recovery.h"
#include "tests/win32/EditorFixture.h"

namespace {

using EditorDocumentTest = EditorFixture;

// The current folder for the length of a test.
class CurrentFolder {
 public:
  explicit CurrentFolder(const std::string& folder) {
    GetCurrentDirectoryA(sizeof old_, old_);
    SetCurrentDirectoryA(folder.c_str());
  }
  ~CurrentFolder() { SetCurrentDirectoryA(old_); }
  CurrentFolder(const CurrentFolder&) = delete;
  CurrentFolder& operator=(const CurrentFolder&) = delete;

 private:
  char old_[MAX_PATH] = {};
};

// Another program that holds a file open without sharing it, until the end of the scope.
class FileHolder {
 public:
  explicit FileHolder(const std::string& file) {
    const std::string ready = file + ".held";
    std::string commandLine = "\"" KELVAR_FILE_HOLDER_EXE "\" \"" + file + "\" \"" + ready + "\"";
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    if (!CreateProcessA(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                        &process_))
      return;
    // The holder says it has the file by creating the second one.
    for (int i = 0; i < 600 && !FileExists(ready); ++i)
      if (WaitForSingleObject(process_.hProcess, 50) == WAIT_OBJECT_0) break;
    holding_ = FileExists(ready);
    DeleteFileA(ready.c_str());
  }
  ~FileHolder() {
    if (!process_.hProcess) return;
    TerminateProcess(process_.hProcess, 0);
    WaitForSingleObject(process_.hProcess, 30000);
    CloseHandle(process_.hThread);
    CloseHandle(process_.hProcess);
  }
  FileHolder(const FileHolder&) = delete;
  FileHolder& operator=(const FileHolder&) = delete;
  bool Holding() const { return holding_; }

 private:
  PROCESS_INFORMATION process_{};
  bool holding_ = false;
};

TEST_F(EditorDocumentTest, TabOnSelectedLinesIndentsThemAndSaveKeepsThem) {
  WriteWholeFile(folder + "lines.kvs", "a;\r\nb;\r\n");
  ASSERT_NE(Start({folder + "lines.kvs"}), nullptr);
  SendMessageA(window, WM_COMMAND, kCmdSelectAll, 0);
  SendMessageA(Edit(), WM_KEYDOWN, VK_TAB, 0);
  EXPECT_EQ(form->Code_Syn->Text(), "  a;\r\n  b;\r\n");
  EXPECT_TRUE(form->Save_Cmd());
  EXPECT_EQ(ReadWholeFile(folder + "lines.kvs"), "  a;\r\n  b;\r\n");
}

// The title's " *" follows the undo history: undo and redo back to the saved text take it
// away, whether the text was opened or saved.
TEST_F(EditorDocumentTest, UndoAndRedoBackToTheSavedTextClearTheModifiedMark) {
  WriteWholeFile(folder + "mark.kvs", "a;\r\n");
  ASSERT_NE(Start({folder + "mark.kvs"}), nullptr);
  const std::string saved = "Kelvar Editor <mark.kvs>", changed = saved + " *";
  struct Step {
    const char* name;
    WORD command;  // 0: type "b"
    const std::string& title;
  } steps[] = {
      {"typed", 0, changed},
      {"undone to the opened text", kCmdUndo, saved},
      {"redone", kCmdRedo, changed},
      {"saved", kCmdSave, saved},
      {"typed after saving", 0, changed},
      {"undone to the saved text", kCmdUndo, saved},
      {"undone past it", kCmdUndo, changed},
      {"redone to it", kCmdRedo, saved},
  };
  for (const Step& step : steps) {
    if (step.command)
      SendMessageA(window, WM_COMMAND, step.command, 0);
    else
      Type("b");
    EXPECT_EQ(Title(), step.title) << step.name;
    EXPECT_EQ(form->Modified, step.title == changed) << step.name;
  }
  EXPECT_EQ(ReadWholeFile(folder + "mark.kvs"), "ba;\r\n");
}

TEST_F(EditorDocumentTest, AFailedOpenKeepsTheDocumentInHand) {
  Answers answers;
  BoxWatcher watcher(answers.Handler());
  WriteWholeFile(folder + "mine.kvs", "mine\r\n");
  WriteWholeFile(folder + "held.kvs", "theirs\r\n");
  ASSERT_NE(Start({folder + "mine.kvs"}), nullptr);
  Type("X");
  {
    FileHolder holder(folder + "held.kvs");
    ASSERT_TRUE(holder.Holding());
    answers.Button(IDNO);  // the changes may go: another script is wanted
    answers.FileName(folder + "held.kvs");
    form->Open_Cmd();
    ASSERT_FALSE(watcher.Boxes().empty());
    EXPECT_EQ(watcher.Boxes().back().caption, "Open Failed");
    EXPECT_EQ(answers.Left(), 0u) << "the question and the dialog came first";
    EXPECT_EQ(form->DocumentName, folder + "mine.kvs");
    EXPECT_EQ(form->Code_Syn->Text(), "Xmine\r\n");
    EXPECT_TRUE(form->Modified);
    EXPECT_EQ(Title(), "Kelvar Editor <mine.kvs> *");
  }
  // Once the other program lets go, Save writes the script in hand to its own file.
  EXPECT_TRUE(form->Save_Cmd());
  EXPECT_EQ(ReadWholeFile(folder + "mine.kvs"), "Xmine\r\n");
  EXPECT_EQ(ReadWholeFile(folder + "held.kvs"), "theirs\r\n");
  char recent[MAX_PATH + 8] = {};
  GetMenuStringA(form->MainMenu1, kCmdRecentFirst + 1, recent, sizeof recent, MF_BYCOMMAND);
  EXPECT_EQ(std::string(recent).find("held.kvs"), std::string::npos) << "an unread file is no recent file";
}

TEST_F(EditorDocumentTest, SaveOnANewScriptAsksEvenBesideAFileCalledUntitled) {
  Answers answers;
  BoxWatcher watcher(answers.Handler());
  CurrentFolder current(folder);
  WriteWholeFile(folder + kUntitledName, "precious\r\n");
  ASSERT_NE(Start(), nullptr);
  Type("new");
  answers.FileName("");  // the Save As dialog comes, and is cancelled
  EXPECT_FALSE(form->Save_Cmd());
  EXPECT_EQ(answers.Left(), 0u) << "Save asked for a name";
  EXPECT_EQ(ReadWholeFile(folder + kUntitledName), "precious\r\n");
  EXPECT_TRUE(form->Modified);
}

TEST_F(EditorDocumentTest, EveryByteOfAFileSurvivesOpenAndSave) {
  const std::string stored = std::string(
                                 "MsgBox(\"x\", \"y\", 0);\r\n\x1A"
                                 "after the mark\r\n\xFF\x80\x1A\x1A") +
                             '\0' + "NUL\r\n";
  WriteWholeFile(folder + "marked.kvs", stored);
  ASSERT_NE(Start({folder + "marked.kvs"}), nullptr);
  EXPECT_EQ(form->Code_Syn->Text(), stored);
  EXPECT_TRUE(form->Save_Cmd());
  EXPECT_EQ(ReadWholeFile(folder + "marked.kvs"), stored);
}

// Process ids are reused (under Wine the first program after a restart always gets the same
// one): a recovery file named with this editor's own id was left by an earlier editor.
TEST_F(EditorDocumentTest, ARecoveryFileBearingThisEditorsIdIsOffered) {
  Answers answers;
  BoxWatcher watcher(answers.Handler());
  const std::string recovery = folder + RecoveryFileName(GetCurrentProcessId());
  WriteWholeFile(recovery, EncodeRecovery(kUntitledName, "lost text\r\n"));
  answers.Button(IDYES);
  ASSERT_NE(Start(), nullptr);
  ASSERT_EQ(watcher.Boxes().size(), 1u);
  EXPECT_NE(watcher.Boxes()[0].text.find("Restore the unsaved text?"), std::string::npos);
  EXPECT_EQ(form->Code_Syn->Text(), "lost text\r\n");
  EXPECT_TRUE(form->Modified);
  EXPECT_TRUE(FileExists(recovery)) << "kept until the text is saved or let go";
  answers.FileName("");
  EXPECT_FALSE(form->Save_Cmd()) << "a restored new script still asks for a name";
  DestroyWindow(window);
  EXPECT_FALSE(FileExists(recovery)) << "the editor that took the text over removes its file at the end";

  // A file of this id that is no recovery file is not this editor's to remove.
  WriteWholeFile(recovery, "something else");
  ASSERT_NE(Start(), nullptr);
  DestroyWindow(window);
  EXPECT_EQ(ReadWholeFile(recovery), "something else");
}

TEST_F(EditorDocumentTest, AScriptNamedRelativeToTheCurrentFolderIsRememberedByItsFullPath) {
  WriteWholeFile(folder + "rel.kvs", "x\r\n");
  {
    CurrentFolder current(folder);
    ASSERT_NE(Start({"rel.kvs"}), nullptr);
  }
  EXPECT_EQ(form->DocumentName, folder + "rel.kvs");
  SendMessageA(window, WM_CLOSE, 0, 0);
  EXPECT_EQ(Ini("Recent Files", "File1"), folder + "rel.kvs");
}

}  // namespace
