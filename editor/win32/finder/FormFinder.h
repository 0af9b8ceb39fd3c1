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

// Where the editor puts an inserted text: a name at the caret, a statement on a line of its
// own (never into the middle of a line, where a trailing comment would swallow the rest), or
// such a statement that uses the names of Constants.kvs, which the script then includes.
enum class InsertPlace { AtCaret, OwnLine, OwnLineWithConstants };
using InsertText = std::function<void(const std::string&, InsertPlace)>;

// Opens the finder beside `owner`, which owns it (so it stays above it), or brings the open
// one to the front; `insert` puts a text into the editor as one undo step. Answers the
// finder's window.
HWND ShowWindowFinder(HWND owner, const InsertText& insert);

// Where the finder of a size opens for an owner's rectangle, inside a work area: beside the
// owner where it fits, else over the owner's right part.
POINT FinderPlace(const RECT& owner, SIZE size, const RECT& work);
