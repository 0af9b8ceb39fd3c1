// The main window's side of keeping unsaved text (RecoveryKeeper): a text restored at the
// start, and Windows ending the session, which asks about unsaved text like Close does.
#include "editor/win32/main/FormKelvar.h"

bool TFormKelvar::OfferRecovery() {
  std::string name, text;
  if (!recovery_.Offer(name, text)) return false;
  DocumentName = name;
  Code_Syn->SetText(text);
  Code_Syn->Model().MarkUnsaved();
  Modified = true;
  UpdateTitle();
  return true;
}

LRESULT TFormKelvar::OnQueryEndSession() {
  discardChosen_ = false;
  if (!Modified) return TRUE;
  // Shown by Windows beside the program while it holds the session up.
  ShutdownBlockReasonCreate(window_, L"The script has unsaved changes.");
  if (!ConfirmDiscard()) return FALSE;
  discardChosen_ = Modified;  // No: the user lets the text go
  ShutdownBlockReasonDestroy(window_);
  return TRUE;
}

void TFormKelvar::OnEndSession(bool ending) {
  ShutdownBlockReasonDestroy(window_);
  if (!ending) {
    discardChosen_ = false;
    return;
  }
  SaveSettings();
  // The process ends on return: what is to be kept is written now.
  recovery_.KeepNow(Modified && !discardChosen_, DocumentName, Code_Syn->Text());
}
