// The editor's settings file: its run settings, the stop key and the main window's place, read
// once at start-up and written when they change. The order of the steps matters (the default
// position centres the window at the size already applied), so it lives here, apart from
// both the INI calls and the window, where it can be tested.
#pragma once

#include <cstdint>
#include <string>

#include "editor/HotKey.h"
#include "editor/SettingsStore.h"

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

// The pause after each script statement, in milliseconds, when the settings name none.
constexpr uint32_t kDefaultCmdInterval = 50;

struct EditorSettings {
  uint32_t CmdInterval = kDefaultCmdInterval;  // pause after each script statement, in milliseconds
  bool SetForeground = true;                   // the editor comes to the front when a run ends
  bool CheckBeforeRun = false;  // Run Script checks first and asks before running a script with errors
  // The key that stops a run from anywhere ("StopKey"); the default when the file names no
  // key. It is never written: the text the user wrote stays as it is.
  HotKey StopKey = DefaultStopKey();
};

struct ScreenSize {
  int width;
  int height;
};

// A stored state other than 0, 1 or 2 opens the window normally.
WindowState WindowStateFromNumber(int32_t number);

// The run settings alone, as "/check" needs them.
EditorSettings ReadRunSettings(SettingsStore& file);
EditorSettings LoadSettingsFrom(SettingsStore& file, SettingsWindow& window, ScreenSize screen);
// The size and position are written only when the window is not maximised, so a maximised
// window comes back to the place it had before.
void SaveSettingsTo(SettingsStore& file, const SettingsWindow& window, const EditorSettings& settings);
