// The settings file's values: how the INI wrapper reads numbers and truth values, and the
// steps that load and save the editor's settings and window place.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "common/NkIniValues.h"
#include "editor/Settings.h"
#include "tests/native/MemorySettings.h"

namespace {

// Decimal may carry a sign and leading spaces but no trailing ones. Hex takes a $, 0x or x prefix
// and no sign. Hex reads as a 32-bit pattern, so $FFFFFFFF gives -1, while a value wider than 32
// bits fails. Leading zeros are allowed in both forms.
TEST(IniValues, IntegersAsTheWrapperReadsThem) {
  struct Case {
    const char* text;
    std::optional<int32_t> value;
  };
  const Case cases[] = {
      {"50", 50},
      {"$1F", 31},
      {"0x1F", 31},
      {"0X1f", 31},
      {"x1F", 31},
      {"X1F", 31},
      {"$FFFFFFFF", -1},
      {"-5", -5},
      {"+7", 7},
      {"  12", 12},
      {"-2147483648", INT32_MIN},
      {"2147483647", INT32_MAX},
      {"2147483648", std::nullopt},
      {"-2147483649", std::nullopt},
      {"12abc", std::nullopt},
      {"-$1F", std::nullopt},
      {"", std::nullopt},
      {"   ", std::nullopt},
      {"$", std::nullopt},
      {"0x", std::nullopt},
      {"$123456789", std::nullopt},
      {"$00000001", 1},
      {"-", std::nullopt},
      {"12 ", std::nullopt},
      {"1.5", std::nullopt},
      {"abc", std::nullopt},
      {"00000000000000000050", 50},
  };
  for (const auto& c : cases) EXPECT_EQ(ParseIniInteger(c.text), c.value) << '"' << c.text << '"';
}

// Only the low byte decides, so 256 is false and -1 is true.
TEST(IniValues, TruthValuesLookAtTheLowestEightBits) {
  EXPECT_TRUE(IniBoolFromInteger(1));
  EXPECT_TRUE(IniBoolFromInteger(2));
  EXPECT_FALSE(IniBoolFromInteger(0));
  EXPECT_FALSE(IniBoolFromInteger(256));
  EXPECT_TRUE(IniBoolFromInteger(-1));
}

// A window that, like a real one, may refuse sizes below a minimum.
class FakeWindow : public SettingsWindow {
 public:
  // Only SetWidth applies this floor, so a test can make the window's width differ from the stored
  // one.
  int minWidth = 0;
  int width = 0, height = 0, left = 0, top = 0;
  WindowState state = WindowState::Normal;
  void SetWidth(int w) override { width = std::max(w, minWidth); }
  void SetHeight(int h) override { height = h; }
  void SetLeft(int l) override { left = l; }
  void SetTop(int t) override { top = t; }
  void SetState(WindowState s) override { state = s; }
  int Width() const override { return width; }
  int Height() const override { return height; }
  int Left() const override { return left; }
  int Top() const override { return top; }
  WindowState State() const override { return state; }
};

TEST(Settings, DefaultsCentreTheWindowAndFirstCloseWritesEveryKey) {
  MemorySettings ini;
  FakeWindow window;
  // With nothing stored the window is 600 by 375 on a 1024 by 768 screen. Left is (1024 - 600) / 2
  // = 212.
  const EditorSettings settings = LoadSettingsFrom(ini, window, {1024, 768});
  EXPECT_EQ(settings.CmdInterval, 50u);
  EXPECT_TRUE(settings.SetForeground);
  EXPECT_FALSE(settings.CheckBeforeRun);
  EXPECT_EQ(window.width, 600);
  EXPECT_EQ(window.height, 375);
  EXPECT_EQ(window.left, 212);
  EXPECT_EQ(window.top, 196);  // (768 - 375) / 2 rounded toward zero
  EXPECT_EQ(window.state, WindowState::Normal);

  SaveSettingsTo(ini, window, settings);
  // The first save writes all eight keys: the three General ones, then State, then size and place.
  EXPECT_EQ(ini.writes, (std::vector<std::string>{"CmdInterval", "SetForeground", "CheckBeforeRun", "State",
                                                  "Width", "Height", "Left", "Top"}));
  EXPECT_EQ(ini.values["General/CmdInterval"], "50");
  // Truth values are written as "1" and "0".
  EXPECT_EQ(ini.values["General/SetForeground"], "1");
  EXPECT_EQ(ini.values["General/CheckBeforeRun"], "0");
  EXPECT_EQ(ini.values["Window/Left"], "212");
}

TEST(Settings, StoredValuesAndTheCentringOfAStoredSize) {
  MemorySettings ini;
  ini.values = {{"Window/Width", "800"},
                {"Window/Height", "$64"},
                {"General/SetForeground", "abc"},
                {"General/CmdInterval", "-1"},
                {"Window/State", "2"}};
  FakeWindow window;
  // The width is 800 and the height is $64, which is 100. On 1920 by 1080 this gives left 560 and
  // top (1080 - 100) / 2 = 490. State 2 is maximised. CmdInterval -1 becomes 4294967295 when held
  // unsigned.
  EditorSettings settings = LoadSettingsFrom(ini, window, {1920, 1080});
  EXPECT_EQ(window.left, 560);
  EXPECT_EQ(window.top, 490);
  EXPECT_EQ(window.state, WindowState::Maximised);
  EXPECT_TRUE(settings.SetForeground) << "not a number: the default";
  EXPECT_EQ(settings.CmdInterval, 4294967295u);

  // The centring uses the width the window took, not the one asked for.
  window.minWidth = 1000;
  // With the floor at 1000 the window takes 1000, so left is (1920 - 1000) / 2 = 460.
  LoadSettingsFrom(ini, window, {1920, 1080});
  EXPECT_EQ(window.left, 460);

  // Narrower than the window: a negative position, rounded toward zero.
  ini.values = {{"Window/Width", "601"}};
  window.minWidth = 0;
  // On a zero-sized screen, (0 - 601) / 2 is -300.5, which truncates to -300.
  LoadSettingsFrom(ini, window, {0, 0});
  EXPECT_EQ(window.left, -300);

  ini.values = {{"General/SetForeground", "0"}, {"General/CheckBeforeRun", "1"}, {"Window/State", "7"}};
  // State 7 matches no known state and falls back to normal.
  settings = LoadSettingsFrom(ini, window, {1024, 768});
  EXPECT_FALSE(settings.SetForeground);
  EXPECT_TRUE(settings.CheckBeforeRun);
  EXPECT_EQ(window.state, WindowState::Normal) << "an unknown state opens normally";
}

// The stop key comes with the run settings; a text that names no key leaves the default.
TEST(Settings, TheStopKeyIsReadWithTheRunSettings) {
  struct Case {
    const char* stored;  // null: no such key
    uint32_t modifiers;
    uint32_t key;
  };
  // An empty text and a text with an unknown modifier both keep the default Pause key, just as a
  // missing key does.
  const Case cases[] = {
      {nullptr, 0, 0x13},
      {"", 0, 0x13},
      {"Ctrl+Alt+S", kHotKeyControl | kHotKeyAlt, 'S'},
      {"Hyper+S", 0, 0x13},
  };
  for (const Case& c : cases) {
    MemorySettings ini;
    if (c.stored) ini.values["General/StopKey"] = c.stored;
    FakeWindow window;
    const EditorSettings settings = LoadSettingsFrom(ini, window, {1024, 768});
    EXPECT_EQ(settings.StopKey.modifiers, c.modifiers) << (c.stored ? c.stored : "none");
    EXPECT_EQ(settings.StopKey.virtualKey, c.key) << (c.stored ? c.stored : "none");
    // SaveSettingsTo never writes StopKey, so the stored text survives unchanged, even one that
    // could not be read, and an absent key stays absent.
    SaveSettingsTo(ini, window, settings);
    EXPECT_EQ(ini.values.count("General/StopKey"), c.stored ? 1u : 0u) << "never written";
    if (c.stored) {
      EXPECT_EQ(ini.values["General/StopKey"], c.stored);
    }
  }
}

// Saving a maximised window writes only the General keys and State. The stored Width 640 and Left
// 10 are kept rather than the maximised 1024 and -4.
TEST(Settings, AMaximisedCloseKeepsTheStoredPlace) {
  MemorySettings ini;
  ini.values = {{"Window/Width", "640"}, {"Window/Left", "10"}};
  FakeWindow window;
  window.width = 1024;
  window.left = -4;
  window.state = WindowState::Maximised;
  EditorSettings settings;
  settings.CmdInterval = 4294967295u;
  settings.SetForeground = false;
  settings.CheckBeforeRun = true;
  SaveSettingsTo(ini, window, settings);
  EXPECT_EQ(ini.writes,
            (std::vector<std::string>{"CmdInterval", "SetForeground", "CheckBeforeRun", "State"}));
  EXPECT_EQ(ini.values["General/CheckBeforeRun"], "1");
  // The unsigned 4294967295 is written back as signed "-1", which ParseIniInteger reads again.
  EXPECT_EQ(ini.values["General/CmdInterval"], "-1");
  EXPECT_EQ(ini.values["General/SetForeground"], "0");
  EXPECT_EQ(ini.values["Window/State"], "2");
  EXPECT_EQ(ini.values["Window/Width"], "640");
  EXPECT_EQ(ini.values["Window/Left"], "10");
}

}  // namespace
