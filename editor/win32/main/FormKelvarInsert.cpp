// The Insert and Help menus: inserting a script command name at the caret, the internal
// command lister, the about box and the script library's own help.
#include "common/win32/NkDialogs.h"
#include "common/win32/NkFuncLib.h"
#include "common/win32/scHeader.h"
#include "editor/win32/main/FormKelvar.h"
#include "editor/win32/lister/IntCmd.h"

void TFormKelvar::IntCmd_Cmd() {
  ShowInternalCommandLister(window_, run_.InternalCommandTable,
                            [this](const std::string& name) { Code_Syn->InsertAtCaret(name); });
}

void TFormKelvar::ScriptCmd_Cmd() {
  const std::vector<std::string>& names = Code_Syn->Keywords().Names();
  std::string items;
  for (const std::string& name : names) {
    items += name;
    items += '\0';
  }
  items += '\0';
  const int index = ChooseFromList("", "Select Script Command to insert...", items, 0);
  if (index >= 0 && static_cast<size_t>(index) < names.size())
    Code_Syn->InsertAtCaret(names[static_cast<size_t>(index)]);
}

void TFormKelvar::About_Cmd() { AboutBox("Kelvar Editor v" KELVAR_VERSION); }

void TFormKelvar::PluginHelp_Cmd() {
  if (Library.Record().About) Library.Record().About(window_);
}
