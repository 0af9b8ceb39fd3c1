// The platform seam of the script language. Everything a script does to the desktop goes
// through this one narrow interface: Win32Desktop performs it with the real system calls,
// the unit tests use a recording fake. Plain types only: window handles are 32-bit numbers.
#pragma once

#include <cstdint>
#include <string>

using WindowHandle = uint32_t;

class Desktop {
 public:
  virtual ~Desktop() = default;

  // A system message box without an owner window; answers the button's identifier (0 when
  // the box could not be shown). Text and flags arrive prepared (see NkMessageBox.h).
  virtual int ShowBox(const std::string& text, const std::string& caption, uint32_t flags) = 0;

  // Files.
  virtual bool FileExists(const std::string& name) = 0;
  virtual bool DirectoryExists(const std::string& name) = 0;
  // Every character up to the end of the file or its first code 26; raises the
  // input/output error when the file cannot be opened or read.
  virtual std::string LoadTextFile(const std::string& name) = 0;
  // The folder of the program that loaded the library, ending in a path separator.
  virtual std::string ProgramFolder() = 0;

  // Windows and messages.
  virtual bool PostWindowMessage(WindowHandle window, uint32_t message, uint32_t wParam, int32_t lParam) = 0;
  virtual int32_t SendWindowMessage(WindowHandle window, uint32_t message, uint32_t wParam, int32_t lParam) = 0;

  // Time.
  virtual void Sleep(uint32_t milliseconds) = 0;
  virtual uint32_t MillisecondsSinceMidnight() = 0;
  // Milliseconds since the system started (wraps after 49.7 days).
  virtual uint32_t TickCount() = 0;

  // The locale's decimal separator, for reading and writing numbers in expressions.
  virtual char DecimalSeparator() = 0;
};
