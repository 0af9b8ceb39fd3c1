// Helpers of the Wine tests of the desktop commands: window handles as scripts write them,
// the results scripts show with "IntShow", and files written by other processes. HostSim is
// started by HostSimProcess.h.
#pragma once

#include "common/NkScriptProtocol.h"
#include "common/win32/NkFuncLib.h"
#include "tests/win32/TestFolder.h"

#include <windows.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "tests/win32/BoxWatcher.h"
#include "tests/win32/TestWindow.h"

constexpr DWORD kWaitMs = 10000;

// A window handle as a "$" hexadecimal script value; handles fit 32 bits on 64-bit Windows.
inline std::string HandleText(HWND window) {
  char text[16];
  std::snprintf(text, sizeof text, "$%X", static_cast<unsigned>(reinterpret_cast<uintptr_t>(window)));
  return text;
}

// The values "IntShow" boxes showed, in order; other boxes are skipped.
inline std::vector<long> ShownResults(const std::vector<SeenBox>& boxes) {
  std::vector<long> results;
  for (const SeenBox& box : boxes) {
    const size_t at = box.text.find("Dec: #");
    if (box.caption == "Last Command Result" && at != std::string::npos)
      results.push_back(std::strtol(box.text.c_str() + at + 6, nullptr, 10));
  }
  return results;
}

inline std::vector<std::string> Captions(const std::vector<SeenBox>& boxes) {
  std::vector<std::string> captions;
  for (const SeenBox& box : boxes) captions.push_back(box.caption);
  return captions;
}

inline std::string ReadFileText(const std::string& name) {
  std::string text;
  HANDLE file =
      CreateFileA(name.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                  OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return text;
  char buffer[4096];
  DWORD read = 0;
  while (ReadFile(file, buffer, sizeof buffer, &read, nullptr) && read > 0) text.append(buffer, read);
  CloseHandle(file);
  return text;
}

inline void WriteFileText(const std::string& name, const std::string& text) {
  HANDLE file =
      CreateFileA(name.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return;
  DWORD written = 0;
  WriteFile(file, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
  CloseHandle(file);
}

inline std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find("\r\n", start);
    if (end == std::string::npos) end = text.size();
    lines.push_back(text.substr(start, end - start));
    start = end + 2;
  }
  return lines;
}

// Waits until `done` holds, checking every 20 ms while nothing else can be waited on (a
// file another process writes); false after the timeout.
template <typename Condition>
bool WaitUntil(Condition done, DWORD timeoutMs = kWaitMs) {
  const ULONGLONG deadline = GetTickCount64() + timeoutMs;
  while (!done()) {
    if (GetTickCount64() >= deadline) return false;
    TestWindow::PumpUntil([] { return false; }, 20);
  }
  return true;
}
