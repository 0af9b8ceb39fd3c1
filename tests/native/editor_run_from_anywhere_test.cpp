// What a run needs to know before it starts: the key that stops it from anywhere, as
// Kelvar.ini names it, and whether a script needs the file manager at all.
#include <gtest/gtest.h>

#include <string>

#include "editor/HostUse.h"
#include "editor/HotKey.h"

namespace {

TEST(StopKey, NamesAndModifiersAsKelvarIniWritesThem) {
  struct Case {
    const char* text;
    bool reads;
    uint32_t modifiers;
    uint32_t key;
    const char* shown;
  };
  const Case cases[] = {
      {"Pause", true, 0, 0x13, "Pause"},
      {"pause", true, 0, 0x13, "Pause"},
      {"Ctrl+Alt+S", true, kHotKeyControl | kHotKeyAlt, 'S', "Ctrl+Alt+S"},
      {" shift + f12 ", true, kHotKeyShift, 0x7B, "Shift+F12"},
      {"Win+Break", true, kHotKeyWin, 0x13, "Win+Pause"},
      {"Ctrl+7", true, kHotKeyControl, '7', "Ctrl+7"},
      {"145", true, 0, 0x91, "ScrollLock"},
      {"F24", true, 0, 0x87, "F24"},
      {"", false, 0, 0, ""},
      {"Ctrl+", false, 0, 0, ""},
      {"Hyper+S", false, 0, 0, ""},
      {"F25", false, 0, 0, ""},
      {"S+Ctrl", false, 0, 0, ""},
      {"999", false, 0, 0, ""},
  };
  for (const Case& c : cases) {
    HotKey key{99, 99};
    EXPECT_EQ(ParseHotKey(c.text, key), c.reads) << c.text;
    if (!c.reads) {
      EXPECT_EQ(key.virtualKey, 99u) << "left alone: " << c.text;
      continue;
    }
    EXPECT_EQ(key.modifiers, c.modifiers) << c.text;
    EXPECT_EQ(key.virtualKey, c.key) << c.text;
    EXPECT_EQ(HotKeyText(key), c.shown) << c.text;
  }
  HotKey standard;
  ASSERT_TRUE(ParseHotKey(kDefaultStopKey, standard));
  EXPECT_EQ(standard.virtualKey, 0x13u);
}

// A "/run" without the file manager goes ahead only when the script sends it nothing.
TEST(ScriptNeedsHost, CommandsAndHandlesOfTheFileManagerOutsideCommentsAndTexts) {
  struct Case {
    const char* script;
    bool needs;
  };
  const Case cases[] = {
      {"SendCmd(cm_CopyOtherpanel);", true},
      {"  postcmd(2001);", true},
      {"HostCmd(0);", true},
      {"PostMsg(\"Notepad\", 16, 0, 0); IntSet(H, MsgHandle);", true},
      {"#include \"more.kvs\"", true},  // the included text may
      {"WndClass(\"show\", \"Notepad\", \"\"); MsgBox(\"SendCmd\", \"x\", 0);", false},
      {"// SendCmd(1);\r\n/* PostCmd(2); */ Sleep(10);", false},
      {"StrCopy(SendCmdText, \"a\");", false},  // a longer name is another name
      {"", false},
  };
  for (const Case& c : cases) EXPECT_EQ(ScriptNeedsHost(c.script), c.needs) << c.script;
}

}  // namespace
