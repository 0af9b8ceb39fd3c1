// The main menu and its shortcut keys, from one table. The shortcuts are an accelerator
// table that the message loop translates before a key reaches Code_Syn, so Ctrl+N makes a
// new document although the code editor has a meaning for it too.
#include <iterator>

#include "editor/win32/main/FormKelvar.h"

namespace {

struct MenuEntry {
  WORD id;  // 0 for a separator
  const char* caption;
  const char* shortcut;  // as shown beside the caption
  BYTE modifiers;        // FCONTROL, FSHIFT, FALT
  WORD key;              // virtual key, 0 for none
};

struct MenuDef {
  const char* caption;
  const MenuEntry* entries;
  size_t count;
};

const MenuEntry kFileMenu[] = {
    {kCmdNew, "&New", "Ctrl+N", FCONTROL, 'N'},
    {kCmdOpen, "&Open...", "Ctrl+O", FCONTROL, 'O'},
    {kCmdSave, "&Save", "Ctrl+S", FCONTROL, 'S'},
    {kCmdSaveAs, "Save &As...", "F12", 0, VK_F12},
    {0, nullptr, nullptr, 0, 0},
    {kCmdFindTotalCmd, "&Find TotalCmd", "F4", 0, VK_F4},
    {0, nullptr, nullptr, 0, 0},
    {kCmdRunScript, "&Run Script", "F9", 0, VK_F9},
    {kCmdCheckScript, "Chec&k Script", "Ctrl+F9", FCONTROL, VK_F9},
    {kCmdStopScript, "S&top Script", "Shift+F9", FSHIFT, VK_F9},
    {0, nullptr, nullptr, 0, 0},
    {kCmdClose, "&Close", "Alt+Q", FALT, 'Q'},
};
// Keys that Code_Syn handles itself have no accelerator (key 0): they work the same with
// the menu greyed, and Delete without a selection still deletes a character.
const MenuEntry kEditMenu[] = {
    {kCmdUndo, "&Undo", "Ctrl+Z", 0, 0},
    {kCmdRedo, "&Redo", "Ctrl+Shift+Z", 0, 0},
    {0, nullptr, nullptr, 0, 0},
    {kCmdCut, "Cu&t", "Ctrl+X", 0, 0},
    {kCmdCopy, "&Copy", "Ctrl+C", 0, 0},
    {kCmdPaste, "&Paste", "Ctrl+V", 0, 0},
    {kCmdDelete, "&Delete", "Del", 0, 0},
    {kCmdSelectAll, "Select &All", "Ctrl+A", 0, 0},
    {0, nullptr, nullptr, 0, 0},
    {kCmdIndent, "&Indent", "Ctrl+Shift+I", 0, 0},
    {kCmdUnindent, "U&nindent", "Ctrl+Shift+U", 0, 0},
    {kCmdComment, "C&omment Lines", "Ctrl+Q", 0, 0},
    {0, nullptr, nullptr, 0, 0},
    {kCmdFind, "&Find...", "Ctrl+F", FCONTROL, 'F'},
    {kCmdFindNext, "Find Ne&xt", "F3", 0, VK_F3},
    {kCmdFindPrevious, "Find Pre&vious", "Shift+F3", FSHIFT, VK_F3},
    {kCmdReplace, "R&eplace...", "Ctrl+H", FCONTROL, 'H'},
    {kCmdGoToLine, "&Go to Line...", "Ctrl+G", FCONTROL, 'G'},
};
const MenuEntry kInsertMenu[] = {
    {kCmdIntCmd, "&Internal Command...", "F5", 0, VK_F5},
    {kCmdScriptCmd, "Script Command...", "F6", 0, VK_F6},
    {kCmdFinder, "&Window...", "Ctrl+F6", FCONTROL, VK_F6},
};
const MenuEntry kHelpMenu[] = {
    {kCmdAbout, "&About", "F1", 0, VK_F1},
    {0, nullptr, nullptr, 0, 0},
    {kCmdPluginHelp, "&Plugin Help", "Shift+F1", FSHIFT, VK_F1},
};
const MenuDef kMenus[] = {
    {"&File", kFileMenu, std::size(kFileMenu)},
    {"&Edit", kEditMenu, std::size(kEditMenu)},
    {"&Insert", kInsertMenu, std::size(kInsertMenu)},
    {"&Help", kHelpMenu, std::size(kHelpMenu)},
};

// Keys without a menu item: stepping through the findings of a check, and showing the
// signature tip again.
const ACCEL kExtraKeys[] = {
    {FVIRTKEY, VK_F8, kCmdNextFinding},
    {FVIRTKEY | FSHIFT, VK_F8, kCmdPreviousFinding},
    {FVIRTKEY | FCONTROL | FSHIFT, VK_SPACE, kCmdShowSignature},
};

}  // namespace

void TFormKelvar::CreateMenuAndAccelerators() {
  MainMenu1 = CreateMenu();
  std::vector<ACCEL> keys;
  for (const MenuDef& menu : kMenus) {
    HMENU popup = CreatePopupMenu();
    for (size_t i = 0; i < menu.count; ++i) {
      const MenuEntry& entry = menu.entries[i];
      if (entry.id == 0) {
        AppendMenuA(popup, MF_SEPARATOR, 0, nullptr);
        continue;
      }
      const std::string text = std::string(entry.caption) + "\t" + entry.shortcut;
      AppendMenuA(popup, MF_STRING, entry.id, text.c_str());
      if (entry.key) keys.push_back({static_cast<BYTE>(FVIRTKEY | entry.modifiers), entry.key, entry.id});
    }
    AppendMenuA(MainMenu1, MF_POPUP, reinterpret_cast<UINT_PTR>(popup), menu.caption);
  }
  keys.insert(keys.end(), std::begin(kExtraKeys), std::end(kExtraKeys));
  EnableMenuItem(MainMenu1, kCmdStopScript, MF_BYCOMMAND | MF_GRAYED);  // no run yet
  SetMenu(window_, MainMenu1);
  accelerators_ = CreateAcceleratorTableA(keys.data(), static_cast<int>(keys.size()));
}
