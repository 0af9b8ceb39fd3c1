// Insert > Window...: the window finder, which inserts what it writes into Code_Syn.
#include "editor/WindowStatements.h"
#include "editor/win32/finder/FormFinder.h"
#include "editor/win32/main/FormKelvar.h"

void TFormKelvar::Finder_Cmd() {
  ShowWindowFinder(window_, [this](const std::string& text, InsertPlace place) {
    if (place == InsertPlace::OwnLine)
      Code_Syn->InsertLine(text);
    else if (place == InsertPlace::OwnLineWithConstants)
      InsertWithConstants(Code_Syn->Model(), text);
    else
      Code_Syn->InsertAtCaret(text);
  });
}
