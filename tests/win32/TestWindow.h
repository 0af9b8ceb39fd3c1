// A real top-level window for the Wine tests that records every message it receives, and
// waits for one by pumping the thread's queue (never by sleeping).
#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

struct ReceivedMessage {
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
};

class TestWindow {
 public:
  // answer decides what the window returns for a message (0 when not set).
  explicit TestWindow(const std::string& className, const std::string& title = "Kelvar test window");
  ~TestWindow();
  TestWindow(const TestWindow&) = delete;
  TestWindow& operator=(const TestWindow&) = delete;

  HWND Handle() const { return window_; }
  std::function<LRESULT(UINT, WPARAM, LPARAM)> answer;

  // Messages at or above WM_USER, in the order received.
  const std::vector<ReceivedMessage>& Received() const { return received_; }
  // Pumps messages until one of this number has arrived (and was not seen before the call
  // returned it), or the timeout passes.
  bool WaitFor(UINT message, DWORD timeoutMs, ReceivedMessage* found = nullptr);
  // Pumps messages while `done` is false, up to the timeout.
  static bool PumpUntil(const std::function<bool()>& done, DWORD timeoutMs);

 private:
  static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  HWND window_ = nullptr;
  std::string className_;
  std::vector<ReceivedMessage> received_;
  size_t consumed_ = 0;
};
