// The editor's settings file: its two run settings and the main window's place, read once
// at start-up and written at every close. The order of the steps matters (the default
// position centres the window at the size already applied), so it lives here, apart from
// both the INI calls and the window, where it can be tested.
#pragma once

#include <cstdint>
#include <string>

// What the settings steps need of an INI file (TNkIni on Windows).
class SettingsFile {
 public:
  virtual ~SettingsFile() = default;
  virtual int32_t ReadInteger(const std::string& section, const std::string& key, int32_t def) = 0;
  virtual bool ReadBool(const std::string& section, const std::string& key, bool def) = 0;
  virtual void WriteInteger(const std::string& section, const std::string& key, int32_t value) = 0;
  virtual void WriteBool(const std::string& section, const std::string& key, bool value) = 0;
};

enum class WindowState { Normal = 0, Minimised = 1, Maximised = 2 };

// What they need of the main window: outer size and position in screen pixels.
class SettingsWindow {
 public:
  virtual ~SettingsWindow() = default;
  virtual void SetWidth(int width) = 0;
  virtual void SetHeight(int height) = 0;
  virtual void SetLeft(int left) = 0;
  virtual void SetTop(int top) = 0;
  virtual void SetState(WindowState state) = 0;
  virtual int Width() const = 0;
  virtual int Height() const = 0;
  virtual int Left() const = 0;
  virtual int Top() const = 0;
  virtual WindowState State() const = 0;
};

struct EditorSettings {
  uint32_t CmdInterval = 50;    // pause after each script statement, in milliseconds
  bool SetForeground = true;    // the editor comes to the front when a run ends
  bool CheckBeforeRun = false;  // Run Script checks first and asks before running a script with errors
};

struct ScreenSize {
  int width;
  int height;
};

// A stored state other than 0, 1 or 2 opens the window normally.
WindowState WindowStateFromNumber(int32_t number);

EditorSettings LoadSettingsFrom(SettingsFile& file, SettingsWindow& window, ScreenSize screen);
// The size and position are written only when the window is not maximised, so a maximised
// window comes back to the place it had before.
void SaveSettingsTo(SettingsFile& file, const SettingsWindow& window, const EditorSettings& settings);
