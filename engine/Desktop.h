// The platform seam of the script language. Everything a script does to the desktop goes
// through this one narrow interface: Win32Desktop performs it with the real system calls,
// the unit tests use a recording fake. Plain types only: window handles are 32-bit numbers.
#pragma once

#include <cstdint>
#include <string>

#include "engine/StopRequest.h"

using WindowHandle = uint32_t;

class Desktop {
 public:
  virtual ~Desktop() = default;

  // A system message box without an owner window; answers the button's identifier (0 when
  // the box could not be shown). Text and flags arrive prepared (see NkMessageBox.h).
  virtual int ShowBox(const std::string& text, const std::string& caption, uint32_t flags) = 0;
  // The same for a text that may be taller than the screen (the "Debug" view of every
  // variable): there it shows in a box that fits the screen and scrolls, with one OK button.
  virtual int ShowLongBox(const std::string& text, const std::string& caption, uint32_t flags) {
    return ShowBox(text, caption, flags);
  }

  // Files.
  virtual bool FileExists(const std::string& name) = 0;
  virtual bool DirectoryExists(const std::string& name) = 0;
  // Every character up to the end of the file or its first code 26; raises the
  // input/output error when the file cannot be opened or read.
  virtual std::string LoadTextFile(const std::string& name) = 0;
  // Whether the file holds an end-of-file mark (code 26), where LoadTextFile stops reading;
  // a check warns of the text after it. A desktop that cannot tell answers false.
  virtual bool HasEndOfFileMark(const std::string& name) {
    (void)name;
    return false;
  }
  // The folder of the program that loaded the library, ending in a path separator.
  virtual std::string ProgramFolder() = 0;

  // Windows and messages.
  virtual bool PostWindowMessage(WindowHandle window, uint32_t message, uint32_t wParam, int32_t lParam) = 0;
  virtual int32_t SendWindowMessage(WindowHandle window, uint32_t message, uint32_t wParam,
                                    int32_t lParam) = 0;
  // The top-level window of a class, any title; 0 when there is none (also for an empty name).
  virtual WindowHandle FindWindowByClass(const std::string& className) = 0;
  virtual bool WindowExists(WindowHandle window) = 0;
  virtual int32_t WindowVisible(WindowHandle window) = 0;  // the system's answer, non-zero when visible
  // The window actions answer nothing: a refusal, on the null handle or otherwise, goes unreported.
  virtual void ShowWindowMode(WindowHandle window, int32_t showMode) = 0;
  virtual void SetForeground(WindowHandle window) = 0;
  virtual void BringToTop(WindowHandle window) = 0;
  virtual void ActivateWindow(WindowHandle window) = 0;
  virtual void FocusWindow(WindowHandle window) = 0;
  virtual void SetWindowTitle(WindowHandle window, const std::string& title) = 0;
  // Moves and sizes a top-level window; a width or height of 0 keeps that size. A minimised
  // or maximised window comes back to its normal state first, so it shows where it was put.
  virtual void PlaceWindow(WindowHandle window, int32_t x, int32_t y, int32_t width, int32_t height) = 0;
  // Waits until a top-level window of the class exists, at most `milliseconds`; answers it,
  // or 0 when the time ran out. As here, it looks, then sleeps a short slice and looks again,
  // polling `stop` after each look (Sleep itself ends early on a stop). A desktop that cannot
  // wait for real answers at once.
  virtual WindowHandle WaitForWindow(const std::string& className, uint32_t milliseconds,
                                     const StopPoll& stop);

  // Dialogs of the run's thread, without an owner. caption titles the box ("Please Type a
  // Value" when empty). InputBox answers true on OK and then replaces value; ChooseFromList
  // answers the 0-based index chosen with OK, else -1. items: texts each ended by a code 0.
  virtual bool InputBox(const std::string& caption, const std::string& prompt, std::string& value) = 0;
  virtual int32_t ChooseFromList(const std::string& caption, const std::string& prompt,
                                 const std::string& items, int32_t initialIndex) = 0;

  // Clipboard text. Reading answers a one-character text of code 0 when there is no text or
  // the clipboard cannot be opened; writing and clearing then do nothing.
  virtual std::string ReadClipboardText() = 0;
  virtual void WriteClipboardText(const std::string& text) = 0;
  virtual void ClearClipboard() = 0;

  // The shell's default action on a file; empty parameters and folder stand for none.
  // Answers the shell's code: above 32 for success.
  virtual uint32_t ShellOpen(const std::string& file, const std::string& parameters,
                             const std::string& folder, int32_t showMode) = 0;

  // Synthesised input.
  virtual void CursorPos(int32_t& x, int32_t& y) = 0;
  virtual void MoveCursor(int32_t x, int32_t y) = 0;
  virtual void MouseButtons(uint32_t flags) = 0;  // one event at the cursor, no move
  virtual uint32_t ScanCode(uint32_t virtualKey) = 0;
  virtual void KeyEvent(uint32_t virtualKey, uint32_t scanCode, uint32_t flags) = 0;
  virtual int16_t KeyState(int32_t virtualKey) = 0;
  // The running thread's 256-byte key-state table.
  virtual std::string ReadKeyTable() = 0;
  virtual void WriteKeyTable(const std::string& table) = 0;

  // Sound. The tone's arguments arrive checked (SpeakerDivisor); durations block the caller.
  virtual void SpeakerTone(uint16_t frequency, int32_t milliseconds, bool switchOff) = 0;
  virtual void SpeakerSwitch(bool on) = 0;
  virtual void PlaySoundFile(const std::string& name) = 0;

  // The screen.
  virtual void DrawScreenText(int32_t x, int32_t y, const std::string& fontName, int32_t fontHeight,
                              uint32_t colour, const std::string& text) = 0;
  virtual void RepaintScreen() = 0;
  virtual int32_t SystemMetric(int32_t index) = 0;

  // Time. Sleep returns early while the stop signal is raised: a stop request must not wait
  // for a long "Sleep" or pause to run out.
  virtual void Sleep(uint32_t milliseconds) = 0;
  virtual void SetStopSignal(bool raised) = 0;
  virtual uint32_t MillisecondsSinceMidnight() = 0;
  // Milliseconds since the system started (wraps after 49.7 days).
  virtual uint32_t TickCount() = 0;

  // The locale's decimal separator, for reading and writing numbers in expressions.
  virtual char DecimalSeparator() = 0;
};
