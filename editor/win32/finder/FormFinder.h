// The window finder: a tool window that stays on top while the user goes on typing in the
// editor. The user drags its crosshair onto any window, or picks one from the list of
// top-level windows, and inserts statements for it at the editor's caret.
#pragma once

#include <windows.h>

#include <functional>
#include <string>

// The finder's controls, for the tests that drive it.
enum FinderControl : int {
  kFinderTarget = 100,  // the crosshair to drag
  kFinderDetails,       // what is known of the picked window, and the notes
  kFinderInsertClass,
  kFinderVerb,
  kFinderInsertWndClass,
  kFinderInsertPostMsg,
  kFinderCopy,
  kFinderFilter,
  kFinderRefresh,
  kFinderCount,
  kFinderList,
  kFinderFilterLabel,
  kFinderHint,
};

using InsertText = std::function<void(const std::string&)>;

// Opens the finder over `owner`, or brings the open one to the front; `insert` puts a text
// at the editor's caret as one undo step. Answers the finder's window.
HWND ShowWindowFinder(HWND owner, const InsertText& insert);
