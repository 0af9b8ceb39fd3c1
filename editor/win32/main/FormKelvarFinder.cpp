// Insert > Window...: the window finder, which inserts what it writes at Code_Syn's caret.
#include "editor/win32/finder/FormFinder.h"
#include "editor/win32/main/FormKelvar.h"

void TFormKelvar::Finder_Cmd() {
  ShowWindowFinder(window_, [this](const std::string& text) { Code_Syn->InsertAtCaret(text); });
}
