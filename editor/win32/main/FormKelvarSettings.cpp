// "Kelvar.ini" beside the program: the run settings, the main window's place and the recent
// files, through one IniSettingsStore. The steps themselves are in editor/Settings.cpp.
#include "editor/DocumentFile.h"
#include "editor/win32/IniSettingsStore.h"
#include "editor/win32/main/FormKelvar.h"
#include "editor/win32/main/MainTimers.h"

namespace {

// The main window's outer rectangle in screen pixels; while it is maximised or minimised,
// the rectangle it will come back to.
class MainWindowPlace : public SettingsWindow {
 public:
  MainWindowPlace(HWND window, HWND application, WindowState& startState)
      : window_(window), application_(application), startState_(startState) {}

  void SetWidth(int width) override { Resize(width, Height()); }
  void SetHeight(int height) override { Resize(Width(), height); }
  void SetLeft(int left) override { Move(left, Top()); }
  void SetTop(int top) override { Move(Left(), top); }
  // Applied when the window is first shown.
  void SetState(WindowState state) override { startState_ = state; }
  int Width() const override { return Rect().right - Rect().left; }
  int Height() const override { return Rect().bottom - Rect().top; }
  int Left() const override { return Rect().left; }
  int Top() const override { return Rect().top; }
  WindowState State() const override {
    if (IsIconic(application_) || IsIconic(window_)) return WindowState::Minimised;
    if (IsZoomed(window_)) return WindowState::Maximised;
    return WindowState::Normal;
  }

 private:
  RECT Rect() const {
    RECT rect{};
    // A hidden window (the program minimised) keeps its rectangle.
    if (!IsZoomed(window_) && !IsIconic(window_)) {
      GetWindowRect(window_, &rect);
    } else {
      WINDOWPLACEMENT placement{};
      placement.length = sizeof placement;
      GetWindowPlacement(window_, &placement);
      rect = placement.rcNormalPosition;
    }
    return rect;
  }
  void Resize(int width, int height) {
    SetWindowPos(window_, nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
  void Move(int left, int top) {
    SetWindowPos(window_, nullptr, left, top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  }

  HWND window_;
  HWND application_;
  WindowState& startState_;
};

constexpr UINT kPlaceDelayMs = 1000;

}  // namespace

void TFormKelvar::LoadSettings() {
  IniSettingsStore store(SettingsFileName(options_.programFolder));
  MainWindowPlace place(window_, application_, startState_);
  Settings = LoadSettingsFrom(store, place, {GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)});
  Recent.Load(store);
  breakpointMemory_.Load(store);
  UpdateRecentMenu();
}

void TFormKelvar::SaveSettings() {
  IniSettingsStore store(SettingsFileName(options_.programFolder));
  MainWindowPlace place(window_, application_, startState_);
  SaveSettingsTo(store, place, Settings);
  Recent.Save(store);
  KeepBreakpoints(DocumentName);
  breakpointMemory_.Save(store, Recent.Names());
  savedPlace_ = PlaceText();
}

void TFormKelvar::SaveRecentFiles() {
  IniSettingsStore store(SettingsFileName(options_.programFolder));
  Recent.Save(store);
  breakpointMemory_.Save(store, Recent.Names());
}

// The document's breakpoints, as lines counted from 1, go with its file's name.
void TFormKelvar::KeepBreakpoints(const std::string& name) {
  if (name.empty() || name == kUntitledName || !Code_Syn) return;
  std::vector<int> lines;
  for (int line : Code_Syn->Model().Breakpoints()) lines.push_back(line + 1);
  breakpointMemory_.Set(name, std::move(lines));
}

std::string TFormKelvar::PlaceText() {
  const MainWindowPlace place(window_, application_, startState_);
  return std::to_string(place.Left()) + "," + std::to_string(place.Top()) + "," +
         std::to_string(place.Width()) + "," + std::to_string(place.Height()) + "," +
         std::to_string(static_cast<int>(place.State()));
}

// A moved or sized window is written a moment after the last change, so that a crash or a
// kill loses at most that moment; a drag writes once, at its end.
void TFormKelvar::PlaceChanged() {
  if (IsWindowVisible(window_)) SetTimer(window_, kPlaceTimer, kPlaceDelayMs, nullptr);
}

void TFormKelvar::OnPlaceTimer() {
  KillTimer(window_, kPlaceTimer);
  if (PlaceText() != savedPlace_) SaveSettings();
}
