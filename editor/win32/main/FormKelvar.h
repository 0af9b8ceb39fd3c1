// TFormKelvar, the editor's main window: the menu, the code editor Code_Syn, the status bar
// StatusBar1, the document commands and the start-up sequence. It routes messages and lays
// out; the parts it owns do the rest: the run controller, the check panel, the recovery
// keeper and the search box. Each entry of the one menu table names its handler; the handlers
// are split by menu area over the FormKelvar*.cpp files.
#pragma once

#include <windows.h>
// After windows.h, which WIN32_LEAN_AND_MEAN keeps from including it.
#include <shellapi.h>

#include <memory>
#include <string>
#include <vector>

#include "common/win32/NkScopedWin.h"
#include "editor/BreakpointMemory.h"
#include "editor/RecentFiles.h"
#include "editor/Settings.h"
#include "editor/CommandHelpTable.h"
#include "editor/Completion.h"
#include "editor/HelpTopics.h"
#include "editor/SignatureHelp.h"
#include "editor/win32/ScriptLibrary.h"
#include "editor/win32/codesyn/CodeSyn.h"
#include "editor/win32/completion/CompletionList.h"
#include "editor/win32/main/CheckPanel.h"
#include "editor/win32/main/DebugController.h"
#include "editor/win32/main/RecoveryKeeper.h"
#include "editor/win32/main/RunController.h"
#include "editor/win32/main/SearchBox.h"
#include "editor/win32/signature/SignatureTip.h"

class TVariablesPane;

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
  // The Help menu's language reference and guide.
  kCmdLanguageReference,
  kCmdUserGuide,
  kCmdCompletion,
  // The Debug menu, and the View menu's variables pane.
  kCmdDebugContinue,
  kCmdStepInto,
  kCmdStepOver,
  kCmdStepOut,
  kCmdRunToCursor,
  kCmdPauseScript,
  kCmdToggleBreakpoint,
  kCmdClearBreakpoints,
  kCmdViewVariables,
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

  // Menu commands, one per entry of the menu table (FormKelvarMenu.cpp).
  void New_Cmd();
  void Open_Cmd();
  bool Save_Cmd();
  bool SaveAs_Cmd();
  void Close_Cmd();
  void FindTotalCmd_Cmd();
  void RunScript_Cmd();
  void StopScript_Cmd();
  void CheckScript_Cmd();
  void IntCmd_Cmd();
  void ScriptCmd_Cmd();
  // Opens the window finder, or brings it to the front (FormKelvarFinder.cpp).
  void Finder_Cmd();
  void About_Cmd();
  void PluginHelp_Cmd();
  // The help window on the word at the caret, and on the guide (FormKelvarHelp.cpp).
  void LanguageReference_Cmd();
  void UserGuide_Cmd();
  void NextFinding_Cmd();
  void PreviousFinding_Cmd();
  void ShowSignature_Cmd();
  // Opens the completion list for the word at the caret (FormKelvarCompletion.cpp).
  void Completion_Cmd();
  const TCompletionList& CompletionList() const { return completionList_; }
  void Undo_Cmd();
  void Redo_Cmd();
  void Cut_Cmd();
  void Copy_Cmd();
  void Paste_Cmd();
  void Delete_Cmd();
  void SelectAll_Cmd();
  void Indent_Cmd();
  void Unindent_Cmd();
  void Comment_Cmd();
  void Find_Cmd();
  void Replace_Cmd();
  void FindNext_Cmd();
  void FindPrevious_Cmd();
  void GoToLine_Cmd();
  void OpenRecent_Cmd(size_t index);
  // The Debug menu and View > Variables (FormKelvarDebug.cpp).
  void DebugContinue_Cmd();
  void StepInto_Cmd();
  void StepOver_Cmd();
  void StepOut_Cmd();
  void RunToCursor_Cmd();
  void PauseScript_Cmd();
  void ToggleBreakpoint_Cmd();
  void ClearBreakpoints_Cmd();
  void ViewVariables_Cmd();

  // The parts.
  RunController& Runs() { return run_; }
  DebugController& Debugger() { return debug_; }
  // The variables pane, null until it was first shown.
  TVariablesPane* VariablesPane() const { return variables_; }
  CheckPanel& Checks() { return check_; }
  const RecoveryKeeper& Recovery() const { return recovery_; }

  // The modeless Find or Replace dialog while one is open; the message loop routes its
  // keys with IsDialogMessage. Null when none is open.
  static HWND SearchDialog() { return SearchBox::OpenDialog(); }

  // The scripts opened or saved last, as the File menu lists them.
  RecentFiles Recent;

  // Whether Run Script (F9) is enabled: off while a run started from the menu is going on.
  bool RunEnabled() const { return run_.RunEnabled(); }
  const TSignatureTip& SignatureTip() const { return signatureTip_; }

  // Status bar.
  void SetStatusText(int panel, const std::string& text);
  const std::string& StatusText(int panel) const { return panelTexts_[static_cast<size_t>(panel)]; }

  ScriptLibrary Library;
  TCodeSyn* Code_Syn = nullptr;
  HWND StatusBar1 = nullptr;
  HMENU MainMenu1 = nullptr;
  EditorSettings Settings;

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
  void CreateParts();
  void FormCloseQuery();
  void FormResize();
  void OnCommand(WORD id, WORD code, HWND control);
  void Code_Syn_Change();

  // FormKelvarMenu.cpp
  void CreateMenuAndAccelerators();
  // Calls the handler of the menu table's entry; false for an id the table does not hold.
  bool RunMenuCommand(WORD id);

  // FormKelvarFile.cpp
  void OnDropFiles(HDROP drop);
  std::string AskFileName(bool save);

  // FormKelvarStatus.cpp
  void CreateStatusBar();
  void StatusBar_Resize();
  void StatusBar_DrawPanel(const DRAWITEMSTRUCT& item);
  void Code_SynStatus_Change();

  // FormKelvarSettings.cpp: the settings and the recent files, through one store.
  void LoadSettings();
  void SaveSettings();
  void SaveRecentFiles();
  // The window's place is written a moment after it moved or changed size.
  std::string PlaceText();
  void PlaceChanged();
  void OnPlaceTimer();
  std::string savedPlace_;  // the window's place as Kelvar.ini last got it
  // The breakpoints of the recent files; the document's own are in Code_Syn's model until it
  // is saved, closed or replaced.
  BreakpointMemory breakpointMemory_;
  void KeepBreakpoints(const std::string& name);

  // FormKelvarSignature.cpp
  void LoadSignatures();
  void BindSignatureTip();
  void UpdateSignatureTip(bool open);
  SignatureTable signatures_;
  CommandHelpTable commandHelp_;  // empty with a library older than its help
  // FormKelvarHelp.cpp: the help window's topics, made at its first opening.
  const HelpTopics& Topics();
  std::unique_ptr<HelpTopics> helpTopics_;

  // FormKelvarCompletion.cpp
  void BuildCompletionIndex();
  void UpdateCompletion(bool asked);
  void CompletionTyped(char c);
  bool CompletionKey(WPARAM key);
  void AcceptCompletion();
  bool completionBuilt_ = false;
  CompletionIndex commandIndex_, namesIndex_, scriptIndex_;
  TCompletionList completionList_;
  TextPos completionStart_;
  TSignatureTip signatureTip_;
  TextPos tipStatement_;  // where the statement of the tip that shows starts

  // FormKelvarDebug.cpp
  void CreateDebugPart();
  void DebugStarting();
  TVariablesPane* variables_ = nullptr;  // made at its first showing; a window of its own

  // FormKelvarEdit.cpp: the Edit menu's items and their grey state.
  void UpdateEditMenu();

  // FormKelvarRecent.cpp
  void UpdateRecentMenu();
  void RememberRecent(const std::string& name);

  // FormKelvarRecovery.cpp: unsaved text offered back after a crash; Windows ending the
  // session asks about unsaved text like Close does.
  bool OfferRecovery();
  LRESULT OnQueryEndSession();
  void OnEndSession(bool ending);
  bool discardChosen_ = false;  // the user said No to saving as the session ends

  FormOptions options_;
  HWND window_;
  HWND application_;
  HACCEL accelerators_ = nullptr;
  GdiObject<HFONT> font_;  // "Tahoma", the window's own font
  std::string initialFolder_;
  WindowState startState_ = WindowState::Normal;
  std::string panelTexts_[4];
  bool closing_ = false;

  RunController run_{Library, Settings};
  DebugController debug_{Library, run_};
  CheckPanel check_;
  RecoveryKeeper recovery_;
  SearchBox search_;
};
