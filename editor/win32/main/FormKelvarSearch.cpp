// Find and Replace through the system's modeless find and replace dialogs. The dialog talks
// to the window with a registered message; the search itself is portable (TextSearch).
#include "editor/win32/main/FormKelvar.h"

namespace {

// The open dialog, for the message loop; one editor window per program.
HWND openSearchDialog = nullptr;

}  // namespace

HWND TFormKelvar::SearchDialog() { return openSearchDialog; }

UINT TFormKelvar::SearchMessage() {
  static const UINT message = RegisterWindowMessageA(FINDMSGSTRINGA);
  return message;
}

void TFormKelvar::CloseSearchDialog() {
  if (openSearchDialog) DestroyWindow(openSearchDialog);
  openSearchDialog = nullptr;
}

void TFormKelvar::Find_Cmd(bool replace) {
  std::string text = SearchTextAtCaret(Code_Syn->Model());
  if (text.empty()) text = searchText_;
  if (openSearchDialog && search_.replace != replace) CloseSearchDialog();
  if (openSearchDialog) {
    SetDlgItemTextA(openSearchDialog, 0x480 /* edt1, the search text */, text.c_str());
    SetActiveWindow(openSearchDialog);
    return;
  }
  search_ = {};
  search_.replace = replace;
  text.copy(search_.findWhat, sizeof search_.findWhat - 1);
  FINDREPLACEA& request = search_.request;
  request.lStructSize = sizeof request;
  request.hwndOwner = window_;
  request.lpstrFindWhat = search_.findWhat;
  request.wFindWhatLen = sizeof search_.findWhat;
  request.lpstrReplaceWith = search_.replaceWith;
  request.wReplaceWithLen = sizeof search_.replaceWith;
  request.Flags = (searchOptions_.down ? FR_DOWN : 0) | (searchOptions_.matchCase ? FR_MATCHCASE : 0) |
                  (searchOptions_.wholeWord ? FR_WHOLEWORD : 0);
  openSearchDialog = replace ? ReplaceTextA(&request) : FindTextA(&request);
}

void TFormKelvar::FindNext_Cmd(bool down) {
  if (searchText_.empty()) return Find_Cmd(false);
  SearchOptions options = searchOptions_;
  options.down = down;
  ShowSearchResult(FindNextIn(Code_Syn->Model(), searchText_, options), down);
}

void TFormKelvar::OnSearchMessage(LPARAM lParam) {
  const auto* request = reinterpret_cast<const FINDREPLACEA*>(lParam);
  const DWORD flags = request->Flags;
  if (flags & FR_DIALOGTERM) {
    openSearchDialog = nullptr;
    return;
  }
  searchText_ = request->lpstrFindWhat;
  searchOptions_.matchCase = (flags & FR_MATCHCASE) != 0;
  searchOptions_.wholeWord = (flags & FR_WHOLEWORD) != 0;
  // The replace dialog has no direction: it goes down.
  searchOptions_.down = search_.replace || (flags & FR_DOWN) != 0;
  EditorModel& model = Code_Syn->Model();
  if (flags & FR_REPLACEALL) {
    const int count = ReplaceAllIn(model, searchText_, request->lpstrReplaceWith, searchOptions_);
    if (count == 0) return ShowSearchResult({}, true);
    SetStatusText(0, std::to_string(count) + (count == 1 ? " occurrence" : " occurrences") + " replaced");
  } else if (flags & FR_REPLACE) {
    ShowSearchResult(ReplaceNextIn(model, searchText_, request->lpstrReplaceWith, searchOptions_), true);
  } else if (flags & FR_FINDNEXT) {
    ShowSearchResult(FindNextIn(model, searchText_, searchOptions_), searchOptions_.down);
  }
}

void TFormKelvar::ShowSearchResult(const SearchMatch& match, bool down) {
  if (!match.found) {
    const std::string text = "Cannot find \"" + searchText_ + "\".";
    MessageBoxA(openSearchDialog ? openSearchDialog : window_, text.c_str(), "Kelvar Editor",
                MB_ICONINFORMATION | MB_SETFOREGROUND);
    return;
  }
  if (match.wrapped)
    SetStatusText(0, down ? "Passed the end of the script, continued from the start"
                          : "Passed the start of the script, continued from the end");
}
