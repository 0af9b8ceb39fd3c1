// The signature tip of the code editor: typing "(" after a command word shows the command's
// parameters under the caret, the one being typed in bold, and what that one accepts. It closes at ")", ";",
// Escape, or when the caret leaves the statement; Ctrl+Shift+Space shows it again.
#include "editor/win32/main/FormKelvar.h"

namespace {

// The library answers signatures until it gives null; a broken one stops here.
constexpr int32_t kMaxSignatures = 1000;

}  // namespace

void TFormKelvar::LoadSignatures() {
  if (const auto signature = Library.SignatureEntry()) {
    for (int32_t i = 0; i < kMaxSignatures; ++i) {
      const char* text = signature(i);
      if (!text) break;
      signatures_.Add(text);
    }
  }
  if (const auto help = Library.HelpEntry()) {
    for (int32_t i = 0; i < kMaxSignatures; ++i) {
      const char* text = help(i);
      if (!text) break;
      commandHelp_.Add(text);
    }
  }
}

// The code editor's key hooks serve the completion list first, then the signature tip.
void TFormKelvar::BindSignatureTip() {
  Code_Syn->onCharTyped = [this](char c) {
    if (c == '(')
      UpdateSignatureTip(true);
    else if (c == ')' || c == ';')
      signatureTip_.Hide();
    CompletionTyped(c);
  };
  Code_Syn->onKeyDown = [this](WPARAM key) {
    if (CompletionKey(key)) return true;
    if (key != VK_ESCAPE || !signatureTip_.Visible()) return false;
    signatureTip_.Hide();
    return true;
  };
  Code_Syn->onFocusLost = [this] {
    signatureTip_.Hide();
    completionList_.Hide();
  };
  completionList_.onChoose = [this] {
    AcceptCompletion();
    SetFocus(Code_Syn->Handle());
  };
}

// With `open` the tip shows for the statement under the caret; otherwise a tip that shows
// follows the caret within its statement and closes when the caret leaves it.
void TFormKelvar::UpdateSignatureTip(bool open) {
  if (!open && !signatureTip_.Visible()) return;
  const EditorModel& model = Code_Syn->Model();
  const CallSite site = FindCallAt(model.Buffer(), Code_Syn->States(), model.Caret());
  const Signature* signature = site.found ? signatures_.Find(site.word) : nullptr;
  if (!signature || (!open && site.statementStart != tipStatement_)) {
    signatureTip_.Hide();
    return;
  }
  tipStatement_ = site.statementStart;
  POINT point = Code_Syn->PointFromPos(model.Caret());
  point.y += Code_Syn->LineHeight();
  ClientToScreen(Code_Syn->Handle(), &point);
  const CommandHelpRecord* help = commandHelp_.Find(site.word);
  signatureTip_.Show(window_, point, SignaturePieces(*signature, site.paramIndex),
                     help ? ParamHelpLine(*help, signature->params, site.paramIndex) : std::string());
}

void TFormKelvar::ShowSignature_Cmd() {
  if (GetFocus() != Code_Syn->Handle()) SetFocus(Code_Syn->Handle());
  UpdateSignatureTip(true);
}
