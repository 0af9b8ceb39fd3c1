// The main window's Find and Replace, through the system's modeless find and replace dialogs.
// The dialog talks to its owner with a registered message, which the main window hands on;
// the search itself is portable (TextSearch).
#pragma once

#include <windows.h>
// After windows.h, which WIN32_LEAN_AND_MEAN keeps from including it.
#include <commdlg.h>

#include <functional>
#include <string>

#include "editor/TextSearch.h"

class TCodeSyn;

class SearchBox {
 public:
  SearchBox() = default;
  SearchBox(const SearchBox&) = delete;
  SearchBox& operator=(const SearchBox&) = delete;

  void Attach(HWND owner, TCodeSyn* code, std::function<void(const std::string& text)> setStatus);

  // The message the dialogs send their owner.
  static UINT Message();
  // The Find or Replace dialog while one is open; the message loop routes its keys with
  // IsDialogMessage. Null when none is open.
  static HWND OpenDialog();

  // Opens the Find (or Replace) dialog with the word at the caret, or brings it to the front.
  void Show(bool replace);
  // The next match of the last search text, without the dialog.
  void FindNext(bool down);
  void OnMessage(LPARAM lParam);
  void Close();

 private:
  void ShowResult(const SearchMatch& match, bool down);

  HWND owner_ = nullptr;
  TCodeSyn* code_ = nullptr;
  std::function<void(const std::string& text)> setStatus_;
  // What the common dialog reads and writes while it is open: it must outlive the dialog.
  FINDREPLACEA request_{};
  char findWhat_[256] = {};
  char replaceWith_[256] = {};
  bool replace_ = false;
  std::string searchText_;
  SearchOptions options_;
};
