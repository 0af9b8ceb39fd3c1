// The Insert and Help menus: inserting a script command name at the caret, the internal
// command lister, the about box and the script library's own help.
#include "common/win32/NkDialogs.h"
#include "common/win32/NkFuncLib.h"
#include "common/win32/scHeader.h"
#include "editor/win32/main/FormKelvar.h"
#include "editor/win32/lister/IntCmd.h"
#include "editor/win32/lister/ScriptCmd.h"

void TFormKelvar::IntCmd_Cmd() {
  ShowInternalCommandLister(window_, run_.InternalCommandTable,
                            [this](const std::string& name) { Code_Syn->InsertAtCaret(name); });
}

// The library's command names, each with its description when the library gives one; the
// chosen name goes in with its "(", and the signature tip opens on it.
void TFormKelvar::ScriptCmd_Cmd() {
  std::vector<ScriptCommandRow> rows;
  for (const std::string& name : Code_Syn->Keywords().Names()) {
    const CommandHelpRecord* help = commandHelp_.Find(name);
    rows.push_back({name, help ? help->summary : std::string()});
  }
  ShowScriptCommandList(window_, rows, [this](const std::string& name) {
    Code_Syn->InsertAtCaret(name + "(");
    UpdateSignatureTip(true);
  });
}

// The About box's icon opens the guide in the help window, once the box has closed.
void TFormKelvar::About_Cmd() {
  AboutBox("Kelvar Editor v" KELVAR_VERSION, [this] { UserGuide_Cmd(); });
}

void TFormKelvar::PluginHelp_Cmd() {
  if (Library.Record().About) Library.Record().About(window_);
}
