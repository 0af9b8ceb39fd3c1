#include "engine/win32/Win32Desktop.h"

#include "common/win32/NkDialogs.h"
#include "common/win32/NkFiles.h"
#include "common/win32/NkFuncLib.h"

// The script library never owns its boxes: they appear on the running thread, in front.
int Win32Desktop::ShowBox(const std::string& text, const std::string& caption, uint32_t flags) {
  return MessageBoxA(nullptr, text.c_str(), caption.c_str(), flags);
}

// A message box taller than the screen would start above it and hide its own button.
int Win32Desktop::ShowLongBox(const std::string& text, const std::string& caption, uint32_t flags) {
  if (!TallerThanScreen(text)) return ShowBox(text, caption, flags);
  TextBox(caption, text);
  return IDOK;
}

bool Win32Desktop::FileExists(const std::string& name) { return ::FileExists(name); }
bool Win32Desktop::DirectoryExists(const std::string& name) { return ::DirectoryExists(name); }
std::string Win32Desktop::LoadTextFile(const std::string& name) { return ::LoadTextFile(name); }
std::string Win32Desktop::ProgramFolder() { return ::ProgramFolder(); }

bool Win32Desktop::HasEndOfFileMark(const std::string& name) {
  std::string whole;
  return ReadFileText(name, whole, TextReading::WholeFile) == 0 &&
         LengthBeforeEndOfFileMark(whole) < whole.size();
}

bool Win32Desktop::PostWindowMessage(WindowHandle window, uint32_t message, uint32_t wParam, int32_t lParam) {
  return PostMessageA(ToHwnd(window), message, wParam, lParam) != FALSE;
}

int32_t Win32Desktop::SendWindowMessage(WindowHandle window, uint32_t message, uint32_t wParam,
                                        int32_t lParam) {
  return static_cast<int32_t>(SendMessageA(ToHwnd(window), message, wParam, lParam));
}

Win32Desktop::Win32Desktop() : stopSignal_(CreateEventA(nullptr, TRUE, FALSE, nullptr)) {}

Win32Desktop::~Win32Desktop() = default;

// Waiting on the stop signal instead of sleeping lets a stop request end the wait at once.
void Win32Desktop::Sleep(uint32_t milliseconds) {
  if (stopSignal_)
    WaitForSingleObject(stopSignal_.get(), milliseconds);
  else
    ::Sleep(milliseconds);
}

void Win32Desktop::SetStopSignal(bool raised) {
  if (!stopSignal_) return;
  if (raised)
    SetEvent(stopSignal_.get());
  else
    ResetEvent(stopSignal_.get());
}

uint32_t Win32Desktop::MillisecondsSinceMidnight() {
  SYSTEMTIME now;
  GetLocalTime(&now);
  return ((now.wHour * 60u + now.wMinute) * 60u + now.wSecond) * 1000u + now.wMilliseconds;
}

uint32_t Win32Desktop::TickCount() { return GetTickCount(); }

char Win32Desktop::DecimalSeparator() {
  char separator[8] = {};
  if (GetLocaleInfoA(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, separator, sizeof separator) < 2) return '.';
  return separator[0];
}
