// The File menu's recent files: kept in Kelvar.ini with the other settings, listed above
// Close as &1 to &8, most recent first.
#include "common/win32/NkFuncLib.h"
#include "editor/win32/main/FormKelvar.h"

namespace {

HMENU FileMenu(HMENU mainMenu) { return GetSubMenu(mainMenu, 0); }

}  // namespace

// The list is written at once: a crash or a kill keeps it.
void TFormKelvar::RememberRecent(const std::string& name) {
  Recent.Add(name);
  UpdateRecentMenu();
  SaveRecentFiles();
}

void TFormKelvar::UpdateRecentMenu() {
  HMENU menu = FileMenu(MainMenu1);
  for (WORD id = kCmdRecentFirst; id <= kCmdRecentSeparator; ++id) DeleteMenu(menu, id, MF_BYCOMMAND);
  const auto& names = Recent.Names();
  if (names.empty()) return;
  // Above Close, with a separator of their own.
  for (size_t i = 0; i < names.size(); ++i)
    InsertMenuA(menu, kCmdClose, MF_BYCOMMAND | MF_STRING, kCmdRecentFirst + i,
                RecentFileCaption(i, names[i]).c_str());
  InsertMenuA(menu, kCmdClose, MF_BYCOMMAND | MF_SEPARATOR, kCmdRecentSeparator, nullptr);
}

void TFormKelvar::OpenRecent_Cmd(size_t index) {
  if (index >= Recent.Names().size()) return;
  const std::string wanted = Recent.Names()[index];
  const std::string name = Recent.Choose(index, [](const std::string& path) { return FileExists(path); });
  if (name.empty()) {
    UpdateRecentMenu();
    SaveRecentFiles();
    ShowMessageBox("The script \"" + wanted + "\" no longer exists; it has been removed from the list.",
                   "Open Failed", MB_ICONWARNING);
    return;
  }
  if (ConfirmDiscard()) SetDocument(name, DocumentAction::Load);
}
