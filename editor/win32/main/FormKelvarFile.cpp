// The document commands: New, Open, Save, Save As, Close, dropped files, and the title with
// its modified marker. Unsaved text is never dropped without asking.
#include <windows.h>
// After windows.h, which WIN32_LEAN_AND_MEAN keeps from including them.
#include <commdlg.h>
#include <shellapi.h>

#include "common/NkScriptError.h"
#include "common/win32/NkFiles.h"
#include "common/win32/NkFuncLib.h"
#include "editor/DocumentFile.h"
#include "editor/EditorTexts.h"
#include "editor/win32/main/FormKelvar.h"

namespace {

// Filters in the dialog's form: pairs of texts, each ended by a NUL, and a final NUL.
const char kOpenFilter[] = "Kelvar (*.kvs)\0*.kvs\0All Files (*.*)\0*.*\0";
const char kSaveFilter[] = "Kelvar (*.kvs)\0*.kvs\0";
constexpr char kEditorCaption[] = "Kelvar Editor";

}  // namespace

bool TFormKelvar::SetDocument(const std::string& givenName, DocumentAction action) {
  // Opened and saved documents go by their full path: the recent files and a later Save then
  // mean the same file whatever the current folder is.
  const std::string name = action == DocumentAction::New ? givenName : FullPathName(givenName);
  if (action != DocumentAction::Save && debug_.Debugging()) {
    // The run's lines are this text's: it stays until the run ends.
    ShowMessageBox("A debug run is in progress: stop it (Shift+F9) before another script is opened.",
                   "Debug Run", MB_ICONINFORMATION);
    return false;
  }
  if (action != DocumentAction::Save) KeepBreakpoints(DocumentName);  // the text that goes keeps its marks
  switch (action) {
    case DocumentAction::New:
      Code_Syn->SetText("");
      break;
    case DocumentAction::Load: {
      // Every character is read, so that a save writes back what the file held.
      std::string text;
      if (FileExists(name)) {
        if (const uint32_t error = ReadFileText(name, text, TextReading::WholeFile)) {
          // The document in hand stays as it was: an empty text under the unread file's name
          // would be saved over that file.
          ShowMessageBox("The script \"" + name + "\" could not be read (" + SystemErrorText(error) + ").",
                         "Open Failed", MB_ICONERROR);
          return false;
        }
      }
      Code_Syn->SetText(text);
      {
        std::vector<int> lines;
        for (int line : breakpointMemory_.Lines(name)) lines.push_back(line - 1);
        Code_Syn->Model().SetBreakpoints(std::move(lines));
      }
      if (FileExists(name)) RememberRecent(name);
      break;
    }
    case DocumentAction::Save:
      if (const uint32_t error = SaveFileReplacing(name, Code_Syn->Text())) {
        // The text is not on disk: the marker stays, and the user hears why. No file of the
        // new name was written: the document keeps its old one.
        ShowMessageBox("The script could not be saved as \"" + name + "\".\r\n\r\n" + SystemErrorText(error),
                       "Save Failed", MB_ICONERROR);
        return false;
      }
      KeepBreakpoints(name);
      RememberRecent(name);
      break;
  }
  DocumentName = name;
  if (action != DocumentAction::Save) check_.Clear();  // they belong to the text that went
  Modified = false;
  Code_Syn->Model().MarkSaved();
  UpdateTitle();
  recovery_.Discard();  // saved, or replaced by the user's choice
  return true;
}

void TFormKelvar::UpdateTitle() {
  const std::string caption = DocumentCaption(DocumentName, Modified);
  SetWindowTextA(window_, caption.c_str());
  SetWindowTextA(application_, ApplicationTitle(caption).c_str());
}

bool TFormKelvar::ConfirmDiscard() {
  if (!Modified) return true;
  switch (
      ShowMessageBox(SaveChangesQuestion(DocumentName), kEditorCaption, MB_YESNOCANCEL | MB_ICONWARNING)) {
    case IDYES:
      return Save_Cmd();
    case IDNO:
      return true;
    default:
      return false;
  }
}

std::string TFormKelvar::AskFileName(bool save) {
  char name[MAX_PATH * 4] = {};
  OPENFILENAMEA dialog{};
  dialog.lStructSize = sizeof dialog;
  dialog.hwndOwner = window_;
  dialog.lpstrFile = name;
  dialog.nMaxFile = sizeof name;
  dialog.lpstrInitialDir = initialFolder_.empty() ? nullptr : initialFolder_.c_str();
  dialog.Flags = OFN_EXPLORER | OFN_ENABLESIZING | OFN_HIDEREADONLY | OFN_PATHMUSTEXIST | OFN_NOCHANGEDIR;
  if (save) {
    dialog.lpstrFilter = kSaveFilter;
    dialog.lpstrDefExt = "kvs";
    dialog.Flags |= OFN_OVERWRITEPROMPT;
    if (!GetSaveFileNameA(&dialog)) return {};
  } else {
    dialog.lpstrFilter = kOpenFilter;
    dialog.Flags |= OFN_FILEMUSTEXIST;
    if (!GetOpenFileNameA(&dialog)) return {};
  }
  return name;
}

void TFormKelvar::New_Cmd() {
  if (ConfirmDiscard()) SetDocument(kUntitledName, DocumentAction::New);
}

void TFormKelvar::Open_Cmd() {
  if (!ConfirmDiscard()) return;
  const std::string name = AskFileName(false);
  if (!name.empty()) SetDocument(name, DocumentAction::Load);
}

bool TFormKelvar::Save_Cmd() {
  if (ChooseSave(DocumentName, FileExists(DocumentName)) == SaveChoice::WriteToFile)
    return SetDocument(DocumentName, DocumentAction::Save);
  return SaveAs_Cmd();
}

bool TFormKelvar::SaveAs_Cmd() {
  const std::string name = AskFileName(true);
  return !name.empty() && SetDocument(name, DocumentAction::Save);
}

void TFormKelvar::Close_Cmd() { PostMessageA(window_, WM_CLOSE, 0, 0); }

void TFormKelvar::OnDropFiles(HDROP drop) {
  char name[MAX_PATH + 1] = {};
  const UINT length = DragQueryFileA(drop, 0, name, sizeof name);
  DragFinish(drop);  // released before any question, which may take a while
  if (length == 0) return;
  if (ConfirmDiscard()) SetDocument(std::string(name, length), DocumentAction::Load);
}
