// The Edit menu: the code editor's own commands, greyed while they cannot act, and the Go to
// Line dialog. The dialog's template is built here in memory; its one check is portable.
#include <cstring>
#include <vector>

#include "editor/GoToLine.h"
#include "editor/win32/main/FormKelvar.h"

namespace {

constexpr WORD kPromptId = 100;
constexpr WORD kLineEditId = 101;

// A dialog template in memory: DLGTEMPLATE, its items, and the texts and fonts after each,
// laid out on the WORD and DWORD boundaries the system expects.
class DialogTemplate {
 public:
  // The header starts with no items; each Item call adds one to its count. DS_SETFONT makes the
  // system read the point size and typeface that follow the title.
  DialogTemplate(const char* title, short width, short height) {
    Append(DLGTEMPLATE{DS_MODALFRAME | DS_SETFONT | DS_CENTER | WS_POPUP | WS_CAPTION | WS_SYSMENU, 0, 0, 0,
                       0, width, height});
    words_.push_back(0);  // no menu
    words_.push_back(0);  // the standard dialog class
    Text(title);
    words_.push_back(8);  // point size
    Text("Tahoma");
  }
  // The item's class is given by the 0xFFFF marker and then the atom. Texts and the creation-data
  // word keep the layout in WORDs, so only the item header needs padding to a DWORD boundary.
  void Item(WORD id, WORD atom, DWORD style, short x, short y, short cx, short cy, const char* text) {
    if (words_.size() % 2) words_.push_back(0);  // each item on a DWORD boundary
    Append(DLGITEMTEMPLATE{style | WS_CHILD | WS_VISIBLE, 0, x, y, cx, cy, id});
    words_.push_back(0xFFFF);
    words_.push_back(atom);
    Text(text);
    words_.push_back(0);  // no creation data
    // The header is reached through data() each time, because earlier pushes may have moved the
    // vector's storage.
    ++reinterpret_cast<DLGTEMPLATE*>(words_.data())->cdit;
  }
  // The pointer holds only until the next Item call, so it is taken after the last item is added.
  const DLGTEMPLATE* Get() const { return reinterpret_cast<const DLGTEMPLATE*>(words_.data()); }

 private:
  template <typename T>
  void Append(const T& value) {
    const size_t at = words_.size();
    // The size is rounded up to whole WORDs, so the next field starts on a WORD boundary; for
    // example, a 7-byte value takes 4 WORDs.
    words_.resize(at + (sizeof value + 1) / 2);
    std::memcpy(&words_[at], &value, sizeof value);
  }
  void Text(const char* text) {
    for (; *text; ++text) words_.push_back(static_cast<unsigned char>(*text));  // the titles are ASCII
    words_.push_back(0);
  }
  std::vector<WORD> words_;
};

// lineCount bounds what the dialog accepts and currentLine is shown one-based. chosen is set only
// when the number parses.
struct GoToLineParams {
  int lineCount;
  int currentLine;
  int chosen = 0;
};

INT_PTR CALLBACK GoToLineProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  // This is null until WM_INITDIALOG stores the pointer. Only the cases below read it, and they
  // run after that message.
  auto* params = reinterpret_cast<GoToLineParams*>(GetWindowLongPtrA(dialog, DWLP_USER));
  switch (message) {
    case WM_INITDIALOG:
      params = reinterpret_cast<GoToLineParams*>(lParam);
      SetWindowLongPtrA(dialog, DWLP_USER, lParam);
      SetDlgItemTextA(dialog, kPromptId, GoToLinePrompt(params->lineCount).c_str());
      SetDlgItemTextA(dialog, kLineEditId, std::to_string(params->currentLine).c_str());
      SendDlgItemMessageA(dialog, kLineEditId, EM_SETSEL, 0, -1);
      // Returning TRUE lets the system give the first focus to the dialog's first tab stop.
      return TRUE;
    case WM_COMMAND:
      if (LOWORD(wParam) == IDOK) {
        char text[32] = {};
        GetDlgItemTextA(dialog, kLineEditId, text, sizeof text);
        if (!ParseLineNumber(text, params->lineCount, params->chosen)) {
          // The dialog stays, with the number selected for another try.
          MessageBoxA(dialog, GoToLineRefusal(params->lineCount).c_str(), "Go to Line",
                      MB_ICONWARNING | MB_SETFOREGROUND);
          HWND edit = GetDlgItem(dialog, kLineEditId);
          SetFocus(edit);
          SendMessageA(edit, EM_SETSEL, 0, -1);
          return TRUE;
        }
        // Only a number that ParseLineNumber accepts closes the dialog with IDOK, so chosen is
        // valid when the caller reads it.
        EndDialog(dialog, IDOK);
        return TRUE;
      }
      if (LOWORD(wParam) == IDCANCEL) {
        EndDialog(dialog, IDCANCEL);
        return TRUE;
      }
      break;
    default:
      break;
  }
  return FALSE;
}

}  // namespace

void TFormKelvar::Undo_Cmd() { Code_Syn->Undo(); }
void TFormKelvar::Redo_Cmd() { Code_Syn->Redo(); }
void TFormKelvar::Cut_Cmd() { Code_Syn->CutToClipboard(); }
void TFormKelvar::Copy_Cmd() { Code_Syn->CopyToClipboard(); }
void TFormKelvar::Paste_Cmd() { Code_Syn->PasteFromClipboard(); }
void TFormKelvar::Delete_Cmd() { Code_Syn->DeleteSelection(); }
void TFormKelvar::SelectAll_Cmd() { Code_Syn->SelectAll(); }
void TFormKelvar::Indent_Cmd() { Code_Syn->IndentLines(); }
void TFormKelvar::Unindent_Cmd() { Code_Syn->UnindentLines(); }
void TFormKelvar::Comment_Cmd() { Code_Syn->ToggleLineComments(); }

// Only these commands are greyed; Select All, Indent, Unindent and Comment Lines always stay
// enabled. Paste is enabled only while the clipboard holds CF_TEXT.
void TFormKelvar::UpdateEditMenu() {
  const bool selection = Code_Syn->HasSelection();
  const struct {
    WORD id;
    bool enabled;
  } items[] = {
      {kCmdUndo, Code_Syn->CanUndo()},
      {kCmdRedo, Code_Syn->CanRedo()},
      {kCmdCut, selection},
      {kCmdCopy, selection},
      {kCmdDelete, selection},
      {kCmdPaste, IsClipboardFormatAvailable(CF_TEXT) != FALSE},
  };
  for (const auto& item : items)
    EnableMenuItem(MainMenu1, item.id, MF_BYCOMMAND | (item.enabled ? MF_ENABLED : MF_GRAYED));
}

void TFormKelvar::GoToLine_Cmd() {
  DialogTemplate form("Go to Line", 160, 62);
  form.Item(kPromptId, 0x0082, SS_LEFT, 7, 7, 146, 9, "");
  form.Item(kLineEditId, 0x0081, ES_NUMBER | ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP, 7, 18, 146, 13, "");
  form.Item(IDOK, 0x0080, BS_DEFPUSHBUTTON | WS_TABSTOP, 49, 40, 50, 14, "OK");
  form.Item(IDCANCEL, 0x0080, BS_PUSHBUTTON | WS_TABSTOP, 103, 40, 50, 14, "Cancel");
  // The caret's line is zero-based and the dialog is one-based: a caret on the first line shows 1.
  GoToLineParams params{Code_Syn->Model().Buffer().LineCount(), Code_Syn->Model().Caret().line + 1};
  // The template and params live on this stack frame, which is enough because
  // DialogBoxIndirectParamA returns only when the dialog ends.
  if (DialogBoxIndirectParamA(GetModuleHandleA(nullptr), form.Get(), window_, GoToLineProc,
                              reinterpret_cast<LPARAM>(&params)) == IDOK)
    Code_Syn->GoToLine(params.chosen);
  // The editor gets the focus back on both OK and Cancel.
  SetFocus(Code_Syn->Handle());
}
