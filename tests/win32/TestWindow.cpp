/*
 * Implements the recording window. The constructor registers a class and creates a window, passing
 * the object itself as the creation parameter. WindowProc binds that pointer at WM_NCCREATE and
 * records application-range messages before asking `answer` what to return. WaitFor pumps the
 * queue through PumpUntil until an unconsumed message of the wanted number is recorded; consumed_
 * makes two waits for the same number return two different arrivals.
 */
#include "tests/win32/TestWindow.h"

TestWindow::TestWindow(const std::string& className, const std::string& title) : className_(className) {
  WNDCLASSA wc = {};
  wc.lpfnWndProc = WindowProc;
  wc.hInstance = GetModuleHandleA(nullptr);
  wc.lpszClassName = className_.c_str();
  RegisterClassA(&wc);
  // Passing this as the creation parameter lets WindowProc bind the object before CreateWindowExA
  // returns, so the lookup works from the first message.
  window_ = CreateWindowExA(0, className_.c_str(), title.c_str(), WS_OVERLAPPEDWINDOW, 10, 10, 300, 200,
                            nullptr, nullptr, wc.hInstance, this);
}

TestWindow::~TestWindow() {
  if (window_) DestroyWindow(window_);
  UnregisterClassA(className_.c_str(), GetModuleHandleA(nullptr));
}

LRESULT CALLBACK TestWindow::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    auto* create = reinterpret_cast<CREATESTRUCTA*>(lParam);
    SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
  }
  auto* self = reinterpret_cast<TestWindow*>(GetWindowLongPtrA(window, GWLP_USERDATA));
  // Only WM_USER through 0xBFFF is recorded; system messages below it and registered messages from
  // 0xC000 go to the default procedure.
  if (self && message >= WM_USER && message < 0xC000) {
    self->received_.push_back({message, wParam, lParam});
    return self->answer ? self->answer(message, wParam, lParam) : 0;
  }
  return DefWindowProcA(window, message, wParam, lParam);
}

bool TestWindow::PumpUntil(const std::function<bool()>& done, DWORD timeoutMs) {
  const ULONGLONG deadline = GetTickCount64() + timeoutMs;
  while (!done()) {
    const ULONGLONG now = GetTickCount64();
    if (now >= deadline) return false;
    // Sleeps at most the time left until any input arrives, then drains the queue; done is tested
    // again before each sleep.
    MsgWaitForMultipleObjects(0, nullptr, FALSE, static_cast<DWORD>(deadline - now), QS_ALLINPUT);
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&msg);
      DispatchMessageA(&msg);
    }
  }
  return true;
}

bool TestWindow::WaitFor(UINT message, DWORD timeoutMs, ReceivedMessage* found) {
  size_t index = consumed_;
  auto arrived = [&] {
    // index survives between calls of the lambda, so each check scans only messages recorded since
    // the last one.
    for (; index < received_.size(); ++index)
      if (received_[index].message == message) return true;
    return false;
  };
  if (!PumpUntil(arrived, timeoutMs)) return false;
  if (found) *found = received_[index];
  consumed_ = index + 1;
  return true;
}
