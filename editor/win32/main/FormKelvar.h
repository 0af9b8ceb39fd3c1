// TFormKelvar, the editor's main window: the menu, the code editor Code_Syn, the status bar
// StatusBar1, the document commands and the start-up sequence. The handlers are split by
// menu area over the FormKelvar*.cpp files.
#pragma once

#include <windows.h>
// After windows.h, which WIN32_LEAN_AND_MEAN keeps from including them.
#include <commdlg.h>
#include <shellapi.h>

#include <memory>
#include <string>
#include <vector>

#include "common/ScriptProtocol.h"
#include "common/win32/ScopedWin.h"
#include "common/win32/scHeader.h"
#include "editor/CheckFindings.h"
#include "common/NkInternalCommands.h"
#include "editor/RecentFiles.h"
#include "editor/Recovery.h"
#include "editor/Settings.h"
#include "editor/SignatureHelp.h"
#include "editor/win32/ScriptLibrary.h"
#include "editor/win32/codesyn/CodeSyn.h"
#include "editor/win32/findings/FindingsPane.h"
#include "editor/win32/findings/Splitter.h"
#include "editor/win32/signature/SignatureTip.h"
#include "editor/TextSearch.h"
#include "editor/win32/main/RecoveryWriter.h"
#include "editor/win32/main/RunIndicator.h"

// The host's internal commands, read once at start-up from TOTALCMD.INC beside the program.
extern InternalCommandList InternalCommandTable;

enum class DocumentAction { New, Load, Save };

// Menu command identifiers.
enum : WORD {
  kCmdNew = 101,
  kCmdOpen,
  kCmdSave,
  kCmdSaveAs,
  kCmdFindTotalCmd,
  kCmdRunScript,
  kCmdClose,
  kCmdIntCmd,
  kCmdScriptCmd,
  kCmdAbout,
  kCmdPluginHelp,
  kCmdStopScript,
  kCmdCheckScript,
  kCmdNextFinding,
  kCmdPreviousFinding,
  kCmdShowSignature,
  kCmdFinder,
  // The Edit menu.
  kCmdUndo,
  kCmdRedo,
  kCmdCut,
  kCmdCopy,
  kCmdPaste,
  kCmdDelete,
  kCmdSelectAll,
  kCmdIndent,
  kCmdUnindent,
  kCmdComment,
  kCmdFind,
  kCmdFindNext,
  kCmdFindPrevious,
  kCmdReplace,
  kCmdGoToLine,
  // The File menu's recent files, &1 to &8, and the separator below them.
  kCmdRecentFirst = 201,
  kCmdRecentLast = kCmdRecentFirst + RecentFiles::kLimit - 1,
  kCmdRecentSeparator,
};

struct FormOptions {
  std::string programFolder;           // holds vantor.dll and Kelvar.ini; ends in a separator
  std::vector<std::string> arguments;  // the command line without the program's name
  bool quitOnDestroy = true;           // the message loop ends with the window
  int* exitCode = nullptr;             // receives the program's exit code after a "/run"
};

// The exit codes of "Kelvar.exe /run FILE", for the authors of file manager buttons.
constexpr int kRunExitDone = 0;        // the run ended without a script error
constexpr int kRunExitFailed = 1;      // a script error, an invalid command, or no file manager
constexpr int kRunExitUnreadable = 2;  // the script could not be read

// A message box whose text is shown exactly as given (a path may hold "\n"), owned by
// OwnerWindow and brought to the front like every box of the system.
int ShowPlainBox(const std::string& text, const std::string& caption, UINT flags);

class TFormKelvar {
 public:
  enum class StartResult { Show, Terminate };

  // Creates the (hidden) window and runs the start-up sequence. With Terminate the program
  // ends at once; the window has been destroyed.
  static TFormKelvar* Create(const FormOptions& options, StartResult& result);
  static TFormKelvar* FromHandle(HWND window);

  HWND Handle() const { return window_; }
  // The window that stands for the program on the task bar; it owns the main window.
  HWND ApplicationWindow() const { return application_; }
  HACCEL Accelerators() const { return accelerators_; }
  // Shows the window in the size, place and state the settings gave it.
  void Show();

  // Document state.
  std::string DocumentName;
  bool Modified = false;
  // False (after telling the user why) when a save failed.
  bool SetDocument(const std::string& name, DocumentAction action);
  void UpdateTitle();
  // Asks "Save changes to NAME?" when the text is modified; false when the user cancels or
  // the save failed, so the text must stay.
  bool ConfirmDiscard();

  // Menu commands.
  void New_Cmd();
  void Open_Cmd();
  bool Save_Cmd();
  bool SaveAs_Cmd();
  void Close_Cmd();
  void FindTotalCmd_Cmd();
  void RunScript_Cmd();
  void StopScript_Cmd();
  void IntCmd_Cmd();
  void ScriptCmd_Cmd();
  // Opens the window finder, or brings it to the front (FormKelvarFinder.cpp).
  void Finder_Cmd();
  void About_Cmd();
  void PluginHelp_Cmd();
  void CheckScript_Cmd();
  void NextFinding_Cmd(bool forward);
  void ShowSignature_Cmd();

  // Checks the current script and shows the findings; the number of errors, or -1 when the
  // library cannot check.
  int CheckCurrentScript();
  const CheckFindingList& Findings() const { return findings_; }
  const TFindingsPane& FindingsPane() const { return findingsPane_; }
  // Selects the finding's row and its line in the code.
  void SelectFinding(int index);
  // Empties the findings pane (a new text has no findings yet).
  void ClearFindings();
  const TSignatureTip& SignatureTip() const { return signatureTip_; }
  void Edit_Cmd(WORD id);
  void Find_Cmd(bool replace);
  void FindNext_Cmd(bool down);
  void GoToLine_Cmd();
  void OpenRecent_Cmd(size_t index);

  // The modeless Find or Replace dialog while one is open; the message loop routes its
  // keys with IsDialogMessage. Null when none is open.
  static HWND SearchDialog();

  // The scripts opened or saved last, as the File menu lists them.
  RecentFiles Recent;
  // The file that keeps this editor's unsaved text; empty before the start-up made it.
  std::string RecoveryPath() const { return recoveryWriter_ ? recoveryWriter_->Path() : std::string(); }

  // Whether Run Script (F9) is enabled: off while a run started from the menu is going on.
  bool RunEnabled() const { return !Library.Running(); }

  // Status bar.
  void SetStatusText(int panel, const std::string& text);
  const std::string& StatusText(int panel) const { return panelTexts_[static_cast<size_t>(panel)]; }

  ScriptLibrary Library;
  TCodeSyn* Code_Syn = nullptr;
  HWND StatusBar1 = nullptr;
  HMENU MainMenu1 = nullptr;
  EditorSettings Settings;
  // The host's windows, looked up by FindHost; 0 until found.
  HWND WndHandle = nullptr;
  HWND MsgHandle = nullptr;

  static constexpr int kStatusBarHeight = 17;
  static constexpr int kFixedPanelsWidth = 355;  // panels 1 to 3

 private:
  template <typename T>
  friend LRESULT CALLBACK BoundWindowProc(HWND, UINT, WPARAM, LPARAM);
  struct CreateParams;
  TFormKelvar(HWND window, const CREATESTRUCTA& create);
  LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam);

  // FormKelvar.cpp
  StartResult FormCreate();
  void FormCloseQuery();
  void FormResize();
  void OnCommand(WORD id, WORD code, HWND control);

  // FormKelvarMenu.cpp
  void CreateMenuAndAccelerators();

  // FormKelvarFile.cpp
  void OnDropFiles(HDROP drop);
  std::string AskFileName(bool save);

  // FormKelvarRun.cpp: finding the host and running scripts.
  void FindHost();
  void LoadInternalCommands();
  // What a run or a check of `script` is given.
  std::string RunText(const std::string& script) const;
  void SetRunEnabled(bool enabled);
  StartResult CommandLineRun(const std::string& fileName);
  void OnScriptNotify(WPARAM wParam, LPARAM lParam);
  void OnRunnerEnded(WPARAM runNumber);
  void ShowErrorLine(int line);
  bool HostWindowsLive() const;
  void BeginRunIndicator(const std::string& scriptName);
  void SetExitCode(int code);
  RunIndicator runIndicator_;    // the stop key and the icon, while a run goes on
  bool stopAsked_ = false;       // the user asked the run in progress to stop
  bool commandLineRun_ = false;  // started with "/run": the window is never shown
  int runFailures_ = 0;          // script errors and invalid commands reported by the run
  std::string runScript_;        // the script of the run from the menu, as it was at its start
  int32_t firstErrorLine_ = 0;   // the line of the run's first error box, 0 while there is none

  // FormKelvarStatus.cpp
  void CreateStatusBar();
  void StatusBar_Resize();
  void StatusBar_DrawPanel(const DRAWITEMSTRUCT& item);
  void Code_SynStatus_Change();

  // FormKelvarSettings.cpp
  void LoadSettings();
  void SaveSettings();

  // FormKelvarCheck.cpp
  void BindCheckExports();
  void CreateFindingsPane();
  // Places the splitter and the pane above `bottom`; answers where the code ends.
  int LayoutFindingsPane(int width, int bottom);
  // With CheckBeforeRun: false when the check found errors and the user chose not to run.
  bool CheckBeforeRunAllows();
  ScriptLibCheckProc checkScript_ = nullptr;
  CheckFindingList findings_;
  TFindingsPane findingsPane_;
  TSplitter* splitter_ = nullptr;  // owned by its window
  int findingsHeight_ = 100;
  int findingsBottom_ = 0;
  bool findingsShown_ = false;  // from the first check on

  // FormKelvarSignature.cpp
  void BindSignatureTip();
  void UpdateSignatureTip(bool open);
  SignatureTable signatures_;
  TSignatureTip signatureTip_;
  size_t tipStatement_ = 0;  // where the statement of the tip that shows starts
  // FormKelvarEdit.cpp: the Edit menu's items and their grey state.
  void UpdateEditMenu();

  // FormKelvarSearch.cpp: Find and Replace through the system's common dialogs.
  static UINT SearchMessage();
  void OnSearchMessage(LPARAM lParam);
  void ShowSearchResult(const SearchMatch& match, bool down);
  void CloseSearchDialog();
  // What the common dialog reads and writes while it is open: it must outlive the dialog.
  struct SearchDialogState {
    FINDREPLACEA request{};
    char findWhat[256] = {};
    char replaceWith[256] = {};
    bool replace = false;
  };
  SearchDialogState search_;
  std::string searchText_;
  SearchOptions searchOptions_;

  // FormKelvarRecent.cpp
  void UpdateRecentMenu();
  void RememberRecent(const std::string& name);
  void SaveRecentFiles();

  // FormKelvarRecovery.cpp: unsaved text written beside the program a little after each
  // change, offered back at the next start after a crash; Windows ending the session.
  void StartRecovery();
  bool OfferRecovery();
  void RecoveryTextChanged();
  void OnRecoveryTimer(UINT_PTR id);
  void DiscardRecovery();
  void StopRecovery();
  LRESULT OnQueryEndSession();
  void OnEndSession(bool ending);
  static constexpr UINT_PTR kRecoveryDueTimer = 2;
  static constexpr UINT_PTR kRecoverySliceTimer = 3;
  static constexpr UINT_PTR kStopRepeatTimer = 4;
  static constexpr UINT_PTR kHostWatchTimer = 5;
  static constexpr UINT kHostWatchMs = 500;
  static constexpr UINT_PTR kPlaceTimer = 6;
  static constexpr UINT kPlaceDelayMs = 1000;
  std::string PlaceText();
  void PlaceChanged();
  void OnPlaceTimer();
  std::string savedPlace_;  // the window's place as Kelvar.ini last got it
  void OnHostWatchTimer();
  static constexpr UINT kStopRepeatMs = 100;
  void OnStopRepeatTimer();
  std::unique_ptr<RecoverySnapshot> recoverySnapshot_;
  std::unique_ptr<RecoveryWriter> recoveryWriter_;
  ScopedHandle recoveryMutex_;                // tells other editors that this one's recovery file is alive
  std::vector<std::string> recoveryOrphans_;  // found at the start, before the mutex was taken
  bool discardChosen_ = false;                // the user said No to saving as the session ends

  FormOptions options_;
  HWND window_;
  HWND application_;
  HACCEL accelerators_ = nullptr;
  GdiObject<HFONT> font_;  // "Tahoma", the window's own font
  std::string initialFolder_;
  WindowState startState_ = WindowState::Normal;
  std::string panelTexts_[4];
  bool closing_ = false;
};
