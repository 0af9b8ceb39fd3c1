// The main menu and its shortcut keys, from one table whose entries name their handlers. The
// shortcuts are an accelerator table that the message loop translates before a key reaches
// Code_Syn, so Ctrl+N makes a new document although the code editor has a meaning for it too.
#include <iterator>

#include "editor/win32/main/FormKelvar.h"

namespace {

using Handler = void (*)(TFormKelvar& form);

// A handler of the form as a table entry; what it answers (Save's success) is not needed here.
template <auto method>
void Call(TFormKelvar& form) {
  (form.*method)();
}

struct MenuEntry {
  WORD id;  // 0 for a separator
  const char* caption;
  const char* shortcut;  // as shown beside the caption
  BYTE modifiers;        // FCONTROL, FSHIFT, FALT
  WORD key;              // virtual key, 0 for none
  Handler handler;
};

struct MenuDef {
  const char* caption;
  const MenuEntry* entries;
  size_t count;
};

constexpr MenuEntry kSeparator{0, nullptr, nullptr, 0, 0, nullptr};

const MenuEntry kFileMenu[] = {
    {kCmdNew, "&New", "Ctrl+N", FCONTROL, 'N', Call<&TFormKelvar::New_Cmd>},
    {kCmdOpen, "&Open...", "Ctrl+O", FCONTROL, 'O', Call<&TFormKelvar::Open_Cmd>},
    {kCmdSave, "&Save", "Ctrl+S", FCONTROL, 'S', Call<&TFormKelvar::Save_Cmd>},
    {kCmdSaveAs, "Save &As...", "F12", 0, VK_F12, Call<&TFormKelvar::SaveAs_Cmd>},
    kSeparator,
    {kCmdFindTotalCmd, "&Find TotalCmd", "F4", 0, VK_F4, Call<&TFormKelvar::FindTotalCmd_Cmd>},
    kSeparator,
    {kCmdRunScript, "&Run Script", "F9", 0, VK_F9, Call<&TFormKelvar::RunScript_Cmd>},
    {kCmdCheckScript, "Chec&k Script", "Ctrl+F9", FCONTROL, VK_F9, Call<&TFormKelvar::CheckScript_Cmd>},
    {kCmdStopScript, "S&top Script", "Shift+F9", FSHIFT, VK_F9, Call<&TFormKelvar::StopScript_Cmd>},
    kSeparator,
    {kCmdClose, "&Close", "Alt+Q", FALT, 'Q', Call<&TFormKelvar::Close_Cmd>},
};
// Keys that Code_Syn handles itself have no accelerator (key 0): they work the same with
// the menu greyed, and Delete without a selection still deletes a character.
const MenuEntry kEditMenu[] = {
    {kCmdUndo, "&Undo", "Ctrl+Z", 0, 0, Call<&TFormKelvar::Undo_Cmd>},
    {kCmdRedo, "&Redo", "Ctrl+Shift+Z", 0, 0, Call<&TFormKelvar::Redo_Cmd>},
    kSeparator,
    {kCmdCut, "Cu&t", "Ctrl+X", 0, 0, Call<&TFormKelvar::Cut_Cmd>},
    {kCmdCopy, "&Copy", "Ctrl+C", 0, 0, Call<&TFormKelvar::Copy_Cmd>},
    {kCmdPaste, "&Paste", "Ctrl+V", 0, 0, Call<&TFormKelvar::Paste_Cmd>},
    {kCmdDelete, "&Delete", "Del", 0, 0, Call<&TFormKelvar::Delete_Cmd>},
    {kCmdSelectAll, "Select &All", "Ctrl+A", 0, 0, Call<&TFormKelvar::SelectAll_Cmd>},
    kSeparator,
    {kCmdIndent, "&Indent", "Ctrl+Shift+I", 0, 0, Call<&TFormKelvar::Indent_Cmd>},
    {kCmdUnindent, "U&nindent", "Ctrl+Shift+U", 0, 0, Call<&TFormKelvar::Unindent_Cmd>},
    {kCmdComment, "C&omment Lines", "Ctrl+Q", 0, 0, Call<&TFormKelvar::Comment_Cmd>},
    kSeparator,
    {kCmdFind, "&Find...", "Ctrl+F", FCONTROL, 'F', Call<&TFormKelvar::Find_Cmd>},
    {kCmdFindNext, "Find Ne&xt", "F3", 0, VK_F3, Call<&TFormKelvar::FindNext_Cmd>},
    {kCmdFindPrevious, "Find Pre&vious", "Shift+F3", FSHIFT, VK_F3, Call<&TFormKelvar::FindPrevious_Cmd>},
    {kCmdReplace, "R&eplace...", "Ctrl+H", FCONTROL, 'H', Call<&TFormKelvar::Replace_Cmd>},
    {kCmdGoToLine, "&Go to Line...", "Ctrl+G", FCONTROL, 'G', Call<&TFormKelvar::GoToLine_Cmd>},
};
const MenuEntry kInsertMenu[] = {
    {kCmdIntCmd, "&Internal Command...", "F5", 0, VK_F5, Call<&TFormKelvar::IntCmd_Cmd>},
    {kCmdScriptCmd, "Script Command...", "F6", 0, VK_F6, Call<&TFormKelvar::ScriptCmd_Cmd>},
    {kCmdFinder, "&Window...", "Ctrl+F6", FCONTROL, VK_F6, Call<&TFormKelvar::Finder_Cmd>},
};
// The Debug menu's keys are fixed; the guide's key table lists them.
const MenuEntry kDebugMenu[] = {
    {kCmdDebugContinue, "Debug &Run / Continue", "F11", 0, VK_F11, Call<&TFormKelvar::DebugContinue_Cmd>},
    {kCmdStepInto, "Step &Into", "F7", 0, VK_F7, Call<&TFormKelvar::StepInto_Cmd>},
    {kCmdStepOver, "Step &Over", "Shift+F7", FSHIFT, VK_F7, Call<&TFormKelvar::StepOver_Cmd>},
    {kCmdStepOut, "Step O&ut", "Ctrl+Shift+F7", FCONTROL | FSHIFT, VK_F7, Call<&TFormKelvar::StepOut_Cmd>},
    {kCmdRunToCursor, "Run to &Cursor", "Ctrl+F7", FCONTROL, VK_F7, Call<&TFormKelvar::RunToCursor_Cmd>},
    {kCmdPauseScript, "&Pause", "Ctrl+F11", FCONTROL, VK_F11, Call<&TFormKelvar::PauseScript_Cmd>},
    kSeparator,
    {kCmdToggleBreakpoint, "Toggle &Breakpoint", "F2", 0, VK_F2, Call<&TFormKelvar::ToggleBreakpoint_Cmd>},
    {kCmdClearBreakpoints, "C&lear Breakpoints", "Ctrl+Shift+F2", FCONTROL | FSHIFT, VK_F2,
     Call<&TFormKelvar::ClearBreakpoints_Cmd>},
};
const MenuEntry kViewMenu[] = {
    {kCmdViewVariables, "&Variables", "", 0, 0, Call<&TFormKelvar::ViewVariables_Cmd>},
};
const MenuEntry kHelpMenu[] = {
    {kCmdAbout, "&About", "F1", 0, VK_F1, Call<&TFormKelvar::About_Cmd>},
    kSeparator,
    {kCmdLanguageReference, "&Language Reference", "Ctrl+F1", FCONTROL, VK_F1,
     Call<&TFormKelvar::LanguageReference_Cmd>},
    {kCmdUserGuide, "&User Guide", "", 0, 0, Call<&TFormKelvar::UserGuide_Cmd>},
    kSeparator,
    {kCmdPluginHelp, "&Plugin Help", "Shift+F1", FSHIFT, VK_F1, Call<&TFormKelvar::PluginHelp_Cmd>},
};
// Keys without a menu item (caption null): stepping through the findings of a check,
// showing the signature tip again and completing the word at the caret.
const MenuEntry kKeysOnly[] = {
    {kCmdNextFinding, nullptr, nullptr, 0, VK_F8, Call<&TFormKelvar::NextFinding_Cmd>},
    {kCmdPreviousFinding, nullptr, nullptr, FSHIFT, VK_F8, Call<&TFormKelvar::PreviousFinding_Cmd>},
    {kCmdShowSignature, nullptr, nullptr, FCONTROL | FSHIFT, VK_SPACE, Call<&TFormKelvar::ShowSignature_Cmd>},
    {kCmdCompletion, nullptr, nullptr, FCONTROL, VK_SPACE, Call<&TFormKelvar::Completion_Cmd>},
};
const MenuDef kMenus[] = {
    {"&File", kFileMenu, std::size(kFileMenu)},       {"&Edit", kEditMenu, std::size(kEditMenu)},
    {"&Insert", kInsertMenu, std::size(kInsertMenu)}, {"&View", kViewMenu, std::size(kViewMenu)},
    {"&Debug", kDebugMenu, std::size(kDebugMenu)},    {"&Help", kHelpMenu, std::size(kHelpMenu)},
    {nullptr, kKeysOnly, std::size(kKeysOnly)},
};

}  // namespace

void TFormKelvar::CreateMenuAndAccelerators() {
  MainMenu1 = CreateMenu();
  std::vector<ACCEL> keys;
  for (const MenuDef& menu : kMenus) {
    HMENU popup = menu.caption ? CreatePopupMenu() : nullptr;
    for (size_t i = 0; i < menu.count; ++i) {
      const MenuEntry& entry = menu.entries[i];
      if (entry.key) keys.push_back({static_cast<BYTE>(FVIRTKEY | entry.modifiers), entry.key, entry.id});
      if (!popup) continue;
      if (entry.id == 0) {
        AppendMenuA(popup, MF_SEPARATOR, 0, nullptr);
        continue;
      }
      const std::string text = std::string(entry.caption) + "\t" + entry.shortcut;
      AppendMenuA(popup, MF_STRING, entry.id, text.c_str());
    }
    if (popup) AppendMenuA(MainMenu1, MF_POPUP, reinterpret_cast<UINT_PTR>(popup), menu.caption);
  }
  EnableMenuItem(MainMenu1, kCmdStopScript, MF_BYCOMMAND | MF_GRAYED);  // no run yet
  SetMenu(window_, MainMenu1);
  accelerators_ = CreateAcceleratorTableA(keys.data(), static_cast<int>(keys.size()));
}

bool TFormKelvar::RunMenuCommand(WORD id) {
  if (id == 0) return false;
  for (const MenuDef& menu : kMenus)
    for (size_t i = 0; i < menu.count; ++i)
      if (menu.entries[i].id == id) {
        menu.entries[i].handler(*this);
        return true;
      }
  return false;
}
