/*
 * Moves the editor's settings between a SettingsStore and the main window. LoadSettingsFrom reads
 * the run settings first. It then applies the stored size, works out the default centred position
 * from that size, and sets the state last. SaveSettingsTo writes the same keys back, except the
 * stop key.
 */
#include "editor/Settings.h"

WindowState WindowStateFromNumber(int32_t number) {
  switch (number) {
    case 1:
      return WindowState::Minimised;
    case 2:
      return WindowState::Maximised;
    default:
      return WindowState::Normal;
  }
}

EditorSettings ReadRunSettings(SettingsStore& file) {
  EditorSettings settings;
  settings.CmdInterval = static_cast<uint32_t>(
      file.ReadInteger("General", "CmdInterval", static_cast<int32_t>(settings.CmdInterval)));
  settings.SetForeground = file.ReadBool("General", "SetForeground", settings.SetForeground);
  settings.CheckBeforeRun = file.ReadBool("General", "CheckBeforeRun", settings.CheckBeforeRun);
  // A missing or unreadable StopKey leaves the default from EditorSettings, because ParseHotKey
  // changes the key only on success.
  ParseHotKey(file.ReadString("General", "StopKey"), settings.StopKey);
  return settings;
}

EditorSettings LoadSettingsFrom(SettingsStore& file, SettingsWindow& window, ScreenSize screen) {
  const EditorSettings settings = ReadRunSettings(file);
  // The size is set before Left and Top so that Width() and Height() give the stored size for
  // centring. A 600 by 375 window on a 1920 by 1080 screen gets the default position (660, 352).
  window.SetWidth(file.ReadInteger("Window", "Width", 600));
  window.SetHeight(file.ReadInteger("Window", "Height", 375));
  // Integer division rounds toward zero, as the default position asks.
  window.SetLeft(file.ReadInteger("Window", "Left", (screen.width - window.Width()) / 2));
  window.SetTop(file.ReadInteger("Window", "Top", (screen.height - window.Height()) / 2));
  window.SetState(WindowStateFromNumber(file.ReadInteger("Window", "State", 0)));
  return settings;
}

void SaveSettingsTo(SettingsStore& file, const SettingsWindow& window, const EditorSettings& settings) {
  file.WriteInteger("General", "CmdInterval", static_cast<int32_t>(settings.CmdInterval));
  file.WriteBool("General", "SetForeground", settings.SetForeground);
  file.WriteBool("General", "CheckBeforeRun", settings.CheckBeforeRun);
  const WindowState state = window.State();
  // The state is written even when the window is maximised; the size and position then keep the
  // values from the last save while it was not.
  file.WriteInteger("Window", "State", static_cast<int32_t>(state));
  if (state == WindowState::Maximised) return;
  file.WriteInteger("Window", "Width", window.Width());
  file.WriteInteger("Window", "Height", window.Height());
  file.WriteInteger("Window", "Left", window.Left());
  file.WriteInteger("Window", "Top", window.Top());
}
