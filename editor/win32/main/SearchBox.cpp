/*
 * Show fills request_ and the two buffers and opens a modeless dialog, which writes into them and
 * sends Message() to the owner; the owner's handler hands lParam on to OnMessage. OnMessage takes
 * the text and options from the request, searches or replaces in the editor's model, and reports
 * through ShowResult. The open dialog's handle lives in one static, cleared by Close or by the
 * dialog's closing notice. Attach must come before Show or FindNext, because both use the editor.
 */
#include "editor/win32/main/SearchBox.h"

#include <algorithm>
#include <iterator>

#include "editor/win32/codesyn/CodeSyn.h"

namespace {

// The open dialog, for the message loop; one editor window per program.
HWND openDialog = nullptr;

}  // namespace

void SearchBox::Attach(HWND owner, TCodeSyn* code, std::function<void(const std::string& text)> setStatus) {
  owner_ = owner;
  code_ = code;
  setStatus_ = std::move(setStatus);
}

HWND SearchBox::OpenDialog() { return openDialog; }

UINT SearchBox::Message() {
  // The system gives the same number to every caller that registers the same string; the static
  // asks for it only once.
  static const UINT message = RegisterWindowMessageA(FINDMSGSTRINGA);
  return message;
}

void SearchBox::Close() {
  if (openDialog) DestroyWindow(openDialog);
  openDialog = nullptr;
}

void SearchBox::Show(bool replace) {
  std::string text = SearchTextAtCaret(code_->Model());
  if (text.empty()) text = searchText_;
  // Find and Replace are separate dialogs: asking for the other kind closes the open one and
  // creates the other.
  if (openDialog && replace_ != replace) Close();
  if (openDialog) {
    SetDlgItemTextA(openDialog, 0x480 /* edt1, the search text */, text.c_str());
    SetActiveWindow(openDialog);
    return;
  }
  request_ = {};
  std::fill(std::begin(findWhat_), std::end(findWhat_), '\0');
  std::fill(std::begin(replaceWith_), std::end(replaceWith_), '\0');
  replace_ = replace;
  // At most 255 characters fit, and the zero fill leaves the terminator: a 300-character word
  // keeps its first 255.
  text.copy(findWhat_, sizeof findWhat_ - 1);
  request_.lStructSize = sizeof request_;
  request_.hwndOwner = owner_;
  request_.lpstrFindWhat = findWhat_;
  request_.wFindWhatLen = sizeof findWhat_;
  request_.lpstrReplaceWith = replaceWith_;
  request_.wReplaceWithLen = sizeof replaceWith_;
  request_.Flags = (options_.down ? FR_DOWN : 0) | (options_.matchCase ? FR_MATCHCASE : 0) |
                   (options_.wholeWord ? FR_WHOLEWORD : 0);
  openDialog = replace ? ReplaceTextA(&request_) : FindTextA(&request_);
}

void SearchBox::FindNext(bool down) {
  if (searchText_.empty()) return Show(false);
  SearchOptions options = options_;
  options.down = down;
  ShowResult(FindNextIn(code_->Model(), searchText_, options), down);
}

void SearchBox::OnMessage(LPARAM lParam) {
  const auto* request = reinterpret_cast<const FINDREPLACEA*>(lParam);
  const DWORD flags = request->Flags;
  // The dialog is going away; forgetting it stops the message loop from routing keys to it.
  if (flags & FR_DIALOGTERM) {
    openDialog = nullptr;
    return;
  }
  searchText_ = request->lpstrFindWhat;
  options_.matchCase = (flags & FR_MATCHCASE) != 0;
  options_.wholeWord = (flags & FR_WHOLEWORD) != 0;
  // The replace dialog has no direction: it goes down.
  options_.down = replace_ || (flags & FR_DOWN) != 0;
  EditorModel& model = code_->Model();
  if (flags & FR_REPLACEALL) {
    const int count = ReplaceAllIn(model, searchText_, request->lpstrReplaceWith, options_);
    // Nothing replaced reads as nothing found.
    if (count == 0) return ShowResult({}, true);
    setStatus_(std::to_string(count) + (count == 1 ? " occurrence" : " occurrences") + " replaced");
  } else if (flags & FR_REPLACE) {
    ShowResult(ReplaceNextIn(model, searchText_, request->lpstrReplaceWith, options_), true);
  } else if (flags & FR_FINDNEXT) {
    ShowResult(FindNextIn(model, searchText_, options_), options_.down);
  }
}

void SearchBox::ShowResult(const SearchMatch& match, bool down) {
  if (!match.found) {
    const std::string text = "Cannot find \"" + searchText_ + "\".";
    // With a dialog open, the box is owned by it and comes up above it.
    MessageBoxA(openDialog ? openDialog : owner_, text.c_str(), "Kelvar Editor",
                MB_ICONINFORMATION | MB_SETFOREGROUND);
    return;
  }
  if (match.wrapped)
    setStatus_(down ? "Passed the end of the script, continued from the start"
                    : "Passed the start of the script, continued from the end");
}
