// The input device, sound and screen commands against the recording desktop.
#include <climits>

#include "engine/CommandTable.h"
#include "tests/native/CommandFixture.h"

namespace {

using InputCommands = CommandTest;

}  // namespace

TEST_F(InputCommands, MouseVerbs) {
  struct Case {
    const char* script;
    ActionList actions;
  } cases[] = {
      {"Mouse(up, 5);", {"Move:10,15"}},
      {"Mouse(UP, 5);", {"Move:10,15"}},
      {"Mouse(right, 5);", {"Move:15,20"}},
      {"Mouse(down, 2*3);", {"Move:10,26"}},
      {"Mouse(left, 15);", {"Move:-5,20"}},
      {"Mouse(up);", {"Move:10,20"}},  // no distance moves by 0
      {"Mouse(pos, 100, 200, ignored);", {"Move:100,200"}},
      {"Mouse(leftclk);", {"Mouse:6"}},
      {"Mouse(rightclk);", {"Mouse:24"}},
      {"Mouse(dblclk);", {"Mouse:6", "Mouse:6"}},
      {"Mouse(frobnicate, 5);", {}},
      {"Mouse;", {}},
  };
  // The cursor goes back to (10, 20) before each case because direction verbs move from the
  // current position: up 5 gives (10, 15), and left 15 gives (-5, 20).
  for (const Case& c : cases) {
    desktop.cursorX = 10;
    desktop.cursorY = 20;
    Run(c.script);
    EXPECT_EQ(Actions(), c.actions) << c.script;
    EXPECT_TRUE(Errors().empty()) << c.script;
  }
}

TEST_F(InputCommands, MouseMovesBeyondThe32BitRangeOverflow) {
  struct Case {
    int32_t x, y;
    const char* script;
  } cases[] = {
      {0, INT_MIN + 1, "Mouse(up, 2);"},
      {INT_MAX, 0, "Mouse(right, 1);"},
      {0, 1, "Mouse(down, $7FFFFFFF);"},
      {0, 0, "Mouse(left, -2147483648);"},
  };
  // Each case lands one step outside the 32-bit range, such as INT_MIN + 1 moved up by 2, or 0
  // moved left by -2147483648. The overflow is reported and the cursor never moves.
  for (const Case& c : cases) {
    desktop.cursorX = c.x;
    desktop.cursorY = c.y;
    Run(c.script);
    EXPECT_EQ(Errors(), Messages{"Integer overflow"}) << c.script;
    EXPECT_TRUE(Actions().empty()) << c.script;
  }
  desktop.cursorX = 0;
  Run("Mouse(leftclk, nope);");
  EXPECT_EQ(Errors(), Messages{"\"nope\" is not a valid integer!"}) << "the distance is read for every verb";
}

TEST_F(InputCommands, SendVKeyModesAndRange) {
  struct Case {
    const char* script;
    ActionList actions;
    bool rangeError;
  } cases[] = {
      {"SendVKey(65, 2);", {"Key:65:1065:0", "Key:65:1065:2"}, false},
      {"SendVKey(13, 1);", {"Key:13:1013:0"}, false},
      {"SendVKey(16, 0);", {"Key:16:1016:2"}, false},
      {"SendVKey(65, 3);", {}, false},
      {"SendVKey(256, 3);", {}, false},  // a mode that sends nothing checks nothing
      {"SendVKey(256, 1);", {}, true},
      {"SendVKey(-1, 0);", {}, true},
  };
  // Mode 2 records a press then a release (last field 0, then 2), mode 1 only the press, mode 0
  // only the release, and mode 3 nothing. The key range 0 to 255 is checked only when something is
  // sent.
  for (const Case& c : cases) {
    Run(c.script);
    EXPECT_EQ(Actions(), c.actions) << c.script;
    EXPECT_EQ(Errors(), c.rangeError ? Messages{kRangeError} : Messages{}) << c.script;
  }
}

TEST_F(InputCommands, SendTextPressesTheKeyOfEachCharactersCode) {
  Run("SendText(\"Ab1.(\");");
  ActionList expected;
  // Each character is pressed then released, and the second field is the key plus 1000. The
  // lower-case b gives 66, the same as upper-case B.
  for (int key : {65, 66, 49, 46, 40})
    for (int flags : {0, 2})
      expected.push_back("Key:" + std::to_string(key) + ":" + std::to_string(key + 1000) + ":" +
                         std::to_string(flags));
  EXPECT_EQ(Actions(), expected);
  Run("SendText(\"\");");
  EXPECT_TRUE(Actions().empty());
}

TEST_F(InputCommands, GetKeyStateReportsOnlyADownKey) {
  desktop.keyStates = {{20, 1}, {16, static_cast<int16_t>(0x8000)}, {17, static_cast<int16_t>(0xFF81)}};
  // Only a state with its top bit set counts as down: 0x8000 and 0xFF81 give 1. A state of 1, and
  // a key with no entry, give 0.
  for (const auto& [key, expected] :
       std::vector<std::pair<int, std::string>>{{20, "0"}, {16, "1"}, {17, "1"}, {65, "0"}}) {
    Run("GetKeyState(" + std::to_string(key) + ");");
    EXPECT_EQ(Result(), expected) << key;
  }
}

TEST_F(InputCommands, SetKeyStateWritesOneByteOfTheTable) {
  desktop.keyTable[65] = '\x80';
  Run("SetKeyState(20, 1);");
  EXPECT_EQ(Actions(), ActionList{"KeyTable"});
  EXPECT_EQ(desktop.keyTable[20], '\x01');
  EXPECT_EQ(desktop.keyTable[65], '\x80') << "the rest of the table is kept";
  EXPECT_EQ(desktop.keyTable.size(), 256u);

  // Both the key and the value must lie in 0 to 255. A refused pair records nothing and leaves the
  // table untouched.
  for (const char* script :
       {"SetKeyState(256, 1);", "SetKeyState(1, 256);", "SetKeyState(-1, 0);", "SetKeyState(0, -1);"}) {
    Run(script);
    EXPECT_EQ(Errors(), Messages{kRangeError}) << script;
    EXPECT_TRUE(Actions().empty()) << script;
  }
}

TEST_F(InputCommands, PcSpkVerbs) {
  struct Case {
    const char* script;
    ActionList actions;
    std::string error;
  } cases[] = {
      {"PcSpk(freq, 440, 500, 1);", {"Tone:440:500:1"}, ""},
      {"PcSpk(FREQ, 19, 0, 0);", {"Tone:19:0:0"}, ""},
      {"PcSpk(freq, 65535, 1, $100);", {"Tone:65535:1:0"}, ""},  // only the low 8 bits of the flag count
      {"PcSpk(on); PcSpk(Off);", {"Speaker:on", "Speaker:off"}, ""},
      {"PcSpk(beep, 1, 2, 3, 4); PcSpk;", {}, ""},
      {"PcSpk(freq, 18, 100, 1);", {}, kRangeError},
      {"PcSpk(freq, 0, 100, 1);", {}, "Division by zero"},
      {"PcSpk(freq);", {}, "Division by zero"},
      {"PcSpk(freq, 65536, 100, 1);", {}, kRangeError},
      {"PcSpk(freq, -1, 100, 1);", {}, kRangeError},
      {"PcSpk(freq, 440, -1, 1);", {}, kRangeError},
      {"PcSpk(freq, h, t, f);", {}, "\"f\" is not a valid integer!"},
      {"PcSpk(freq, h, t, 1);", {}, "\"t\" is not a valid integer!"},
  };
  // 19 is the lowest frequency accepted, and 18 is a range error. A frequency of 0, or none at
  // all, fails with division by zero. The flag keeps only its low 8 bits, so $100 becomes 0. When
  // several parameters are bad, the last one is named.
  for (const Case& c : cases) {
    Run(c.script);
    EXPECT_EQ(Actions(), c.actions) << c.script;
    EXPECT_EQ(Errors(), c.error.empty() ? Messages{} : Messages{c.error}) << c.script;
  }
}

TEST_F(InputCommands, PlaySndDrawTextAndSysMetrics) {
  desktop.metrics[0] = 1024;
  Run("PlaySnd(\"ding.wav\"); DrawText(10, -20, \"Arial\", -16, 255, \"Hi there\"); DrawTextCls; "
      "SysMetrics(0);");
  // DrawTextCls is recorded as a repaint, and SysMetrics(0) puts the desktop's metric, 1024, into
  // Result.
  EXPECT_EQ(Actions(), (ActionList{"Play:ding.wav", "Draw:10,-20:Arial:-16:255:Hi there", "Repaint"}));
  EXPECT_EQ(Result(), "1024");
}

TEST_F(InputCommands, DrawTextRefusesANegativeColourFirst) {
  struct Case {
    const char* script;
    std::string error;
  } cases[] = {
      {"DrawText(x, y, f, h, -1, t);", kRangeError},
      {"DrawText(x, y, f, h, c, t);", "\"c\" is not a valid integer!"},
      {"DrawText(x, y, f, h, 0, t);", "\"h\" is not a valid integer!"},
      {"DrawText(x, y, f, 12, 0, t);", "\"f\" is not a valid string!"},
  };
  // Every other parameter is bad too, yet the colour is checked first, then the height, then the
  // font name. Nothing is drawn in any case.
  for (const Case& c : cases) {
    Run(c.script);
    EXPECT_EQ(Errors(), Messages{c.error}) << c.script;
    EXPECT_TRUE(Actions().empty()) << c.script;
  }
}
