// Completion in the code editor: Ctrl+Space, or by itself after three letters of a word at a
// statement's start, lists the names that fit there. Typing goes on into the text and narrows
// the list; Enter or Tab puts the chosen name in place of the word (a command with its "("),
// Escape closes the list. The language's names are indexed once; the script's own names when
// the list opens.
#include "editor/win32/main/FormKelvar.h"

namespace {

constexpr size_t kShownCandidates = 200;
constexpr size_t kAutoLetters = 3;

}  // namespace

void TFormKelvar::BuildCompletionIndex() {
  if (completionBuilt_) return;
  completionBuilt_ = true;
  std::vector<CompletionItem> commands, others;
  for (CompletionItem& item :
       LanguageNames(Code_Syn->Keywords().Names(), commandHelp_, run_.InternalCommandTable))
    (item.kind == CompletionKind::Command ? commands : others).push_back(std::move(item));
  commandIndex_.Build(std::move(commands));
  namesIndex_.Build(std::move(others));
}

// With `asked` (Ctrl+Space) the list opens wherever a name fits; otherwise only for a word
// of three letters or more at a statement's start. A list that shows follows the word.
void TFormKelvar::UpdateCompletion(bool asked) {
  if (!asked && !completionList_.Visible()) return;
  const EditorModel& model = Code_Syn->Model();
  const CompletionSite site = FindCompletionSite(model.Buffer(), Code_Syn->States(), model.Caret());
  const bool follows = completionList_.Visible() && site.wordStart == completionStart_;
  if (site.context == CompletionContext::None || (!asked && !follows) || model.HasSelection()) {
    completionList_.Hide();
    return;
  }
  BuildCompletionIndex();
  if (asked && !follows) {
    scriptIndex_.Build(ScriptNames(model.Buffer(), commandHelp_));
  }
  std::vector<const CompletionItem*> items;
  if (site.context == CompletionContext::StatementStart) {
    items = commandIndex_.Candidates(site.typed, kShownCandidates);
  } else {
    items = scriptIndex_.Candidates(site.typed, kShownCandidates);
    const std::vector<const CompletionItem*> more =
        namesIndex_.Candidates(site.typed, kShownCandidates - items.size());
    items.insert(items.end(), more.begin(), more.end());
  }
  if (items.empty()) {
    completionList_.Hide();
    return;
  }
  completionStart_ = site.wordStart;
  POINT point = Code_Syn->PointFromPos(site.wordStart);
  point.y += Code_Syn->LineHeight();
  ClientToScreen(Code_Syn->Handle(), &point);
  completionList_.Show(window_, point, items);
}

void TFormKelvar::CompletionTyped(char c) {
  if (completionList_.Visible()) return;  // the change notification narrows it
  const EditorModel& model = Code_Syn->Model();
  const CompletionSite site = FindCompletionSite(model.Buffer(), Code_Syn->States(), model.Caret());
  if (site.context == CompletionContext::StatementStart && site.typed.size() == kAutoLetters && c != ' ')
    UpdateCompletion(true);
}

bool TFormKelvar::CompletionKey(WPARAM key) {
  if (!completionList_.Visible()) return false;
  switch (key) {
    case VK_UP:
      completionList_.MoveSelection(-1);
      return true;
    case VK_DOWN:
      completionList_.MoveSelection(1);
      return true;
    case VK_PRIOR:
      completionList_.MoveSelection(-9);
      return true;
    case VK_NEXT:
      completionList_.MoveSelection(9);
      return true;
    case VK_ESCAPE:
      completionList_.Hide();
      return true;
    case VK_RETURN:
    case VK_TAB: {
      // The key's character is already queued: it must not reach the text as well.
      MSG pending;
      PeekMessageA(&pending, Code_Syn->Handle(), WM_CHAR, WM_CHAR, PM_REMOVE);
      AcceptCompletion();
      return true;
    }
    default:
      return false;
  }
}

void TFormKelvar::AcceptCompletion() {
  const CompletionItem* item = completionList_.Selected();
  completionList_.Hide();
  if (!item) return;
  EditorModel& model = Code_Syn->Model();
  const CompletionItem chosen = *item;
  model.SetSelection(completionStart_, model.Caret());
  const bool command = chosen.kind == CompletionKind::Command;
  Code_Syn->InsertAtCaret(command ? chosen.name + "(" : chosen.name);
  if (command) UpdateSignatureTip(true);
}

void TFormKelvar::Completion_Cmd() {
  if (GetFocus() != Code_Syn->Handle()) SetFocus(Code_Syn->Handle());
  completionList_.Hide();
  UpdateCompletion(true);
}
