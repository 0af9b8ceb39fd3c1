// The frame that marks the window under the crosshair while the user drags: drawn by
// inverting a border of the window's pixels, so drawing it again removes it and leaves the
// screen as it was.
#pragma once

#include <windows.h>

class XorFrame {
 public:
  // The frame is never drawn over `keepClear` (the finder itself), which repaints while the
  // frame is up: inverting its fresh pixels again would leave a trace.
  explicit XorFrame(HWND keepClear = nullptr) : keepClear_(keepClear) {}
  ~XorFrame() { Hide(); }
  XorFrame(const XorFrame&) = delete;
  XorFrame& operator=(const XorFrame&) = delete;

  // Moves the frame to a window (removing it from the one before); nothing for the same one.
  void Show(HWND window);
  void Hide();
  HWND Window() const { return window_; }

 private:
  static constexpr int kWidth = 3;
  void Invert() const;

  HWND keepClear_;
  HWND window_ = nullptr;
  RECT rect_{};  // the framed area on the screen, as it was drawn
};
