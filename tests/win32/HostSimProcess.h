// HostSim.exe started for a test, with its log: started and waited for (its windows exist
// once it is idle), its log read after everything posted to it has been handled, and
// closed again when the test ends.
#pragma once

#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "common/NkScriptProtocol.h"

class HostSimProcess {
 public:
  // The marker posted to drain the queue: no real internal command has this number.
  static constexpr int32_t kDrainMarker = 2147418113;

  HostSimProcess(const std::string& exePath, const std::string& logPath) : log_(logPath) {
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    std::string command = "\"" + exePath + "\" --log \"" + logPath + "\"";
    if (!CreateProcessA(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                        &process_))
      return;
    // Its windows exist once its message loop runs. Wine may answer WaitForInputIdle before
    // that, so look for them until they are there, the program ended, or time is up.
    WaitForInputIdle(process_.hProcess, 30000);
    const ULONGLONG deadline = GetTickCount64() + 30000;
    for (;;) {
      main_ = FindWindowA(kHostMainClass, nullptr);
      app_ = FindWindowA(kHostAppClass, kHostAppTitle);
      if ((main_ && app_) || GetTickCount64() >= deadline) break;
      if (WaitForSingleObject(process_.hProcess, 20) == WAIT_OBJECT_0) break;  // it ended
    }
  }
  ~HostSimProcess() { Stop(); }
  HostSimProcess(const HostSimProcess&) = delete;
  HostSimProcess& operator=(const HostSimProcess&) = delete;

  bool Started() const { return main_ != nullptr && app_ != nullptr; }
  HWND MainWindow() const { return main_; }
  HWND AppWindow() const { return app_; }

  void Stop() {
    if (!process_.hProcess) return;
    if (IsWindow(app_)) PostMessageA(app_, WM_CLOSE, 0, 0);
    if (WaitForSingleObject(process_.hProcess, 10000) != WAIT_OBJECT_0)
      TerminateProcess(process_.hProcess, 1);
    CloseHandle(process_.hProcess);
    CloseHandle(process_.hThread);
    process_ = {};
    main_ = app_ = nullptr;
  }

  // The log's lines once every message posted before this call has been handled: posted
  // messages are handled in order, so when the marker is in the log, so is all before it.
  std::vector<std::string> DrainedLog(DWORD timeoutMs = 20000) {
    PostMessageA(main_, kHostCommandMessage, static_cast<WPARAM>(kDrainMarker), 0);
    const std::string marker = "posted " + std::to_string(kDrainMarker);
    const ULONGLONG deadline = GetTickCount64() + timeoutMs;
    const std::string folder = log_.substr(0, log_.find_last_of("\\/") + 1);
    HANDLE change = FindFirstChangeNotificationA(folder.c_str(), FALSE,
                                                 FILE_NOTIFY_CHANGE_SIZE | FILE_NOTIFY_CHANGE_LAST_WRITE);
    std::vector<std::string> lines;
    for (;;) {
      lines = ReadLines();
      bool drained = false;
      for (auto it = lines.begin(); it != lines.end(); ++it)
        if (it->rfind(marker, 0) == 0) {
          lines.erase(it);
          drained = true;
          break;
        }
      const ULONGLONG now = GetTickCount64();
      if (drained || now >= deadline) break;
      // Wakes when the log changes; the bound only guards against a missed notification.
      if (change != INVALID_HANDLE_VALUE) {
        WaitForSingleObject(change, static_cast<DWORD>(std::min<ULONGLONG>(deadline - now, 250)));
        FindNextChangeNotification(change);
      } else {
        WaitForSingleObject(process_.hProcess, 50);
      }
    }
    if (change != INVALID_HANDLE_VALUE) FindCloseChangeNotification(change);
    return lines;
  }

 private:
  std::vector<std::string> ReadLines() const {
    std::ifstream in(log_, std::ios::binary);
    std::vector<std::string> lines;
    std::string line;
    while (std::getline(in, line)) {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      lines.push_back(line);
    }
    return lines;
  }

  std::string log_;
  PROCESS_INFORMATION process_ = {};
  HWND main_ = nullptr;
  HWND app_ = nullptr;
};
