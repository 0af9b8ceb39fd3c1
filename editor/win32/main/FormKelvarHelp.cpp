// The Help menu's language reference (Ctrl+F1, on the word at the caret) and the user guide,
// both in the one help window. The topics come from the library's command help, the host's
// command list and the guide, Readme.txt beside the program.
#include "common/win32/NkFuncLib.h"
#include "editor/win32/help/HelpWindow.h"
#include "editor/win32/main/FormKelvar.h"

const HelpTopics& TFormKelvar::Topics() {
  if (!helpTopics_) {
    const std::string guide = LoadTextFile(options_.programFolder + "Readme.txt");
    helpTopics_ = std::make_unique<HelpTopics>(commandHelp_, run_.InternalCommandTable, guide);
  }
  return *helpTopics_;
}

void TFormKelvar::LanguageReference_Cmd() {
  const EditorModel& model = Code_Syn->Model();
  const TextPos caret = model.Caret();
  const std::string word = HelpWordAt(model.Buffer().Line(caret.line), static_cast<size_t>(caret.index));
  const HelpTopics& topics = Topics();
  THelpWindow::Open(window_, topics, topics.TopicForWord(word), false);
}

void TFormKelvar::UserGuide_Cmd() {
  const HelpTopics& topics = Topics();
  THelpWindow::Open(window_, topics, topics.FindTitle("1. "), true);
}
