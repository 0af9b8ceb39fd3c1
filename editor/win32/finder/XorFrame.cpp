#include "editor/win32/finder/XorFrame.h"

#include "common/win32/NkScopedWin.h"

void XorFrame::Show(HWND window) {
  if (window == window_) return;
  Hide();
  if (!window || !GetWindowRect(window, &rect_)) return;
  window_ = window;
  Invert();
}

void XorFrame::Hide() {
  // The same area as drawn, even when the window has been moved or closed since: inverting
  // twice restores every pixel.
  if (window_) Invert();
  window_ = nullptr;
}

void XorFrame::Invert() const {
  // The screen's DC: a window of another process cannot be drawn on through its own DC on
  // every system (Wine keeps each program's window pixels to that program), the screen can.
  WindowDC dc(nullptr);
  if (!dc.get()) return;
  RECT clear{};
  if (keepClear_ && IsWindowVisible(keepClear_) && GetWindowRect(keepClear_, &clear))
    ExcludeClipRect(dc.get(), clear.left, clear.top, clear.right, clear.bottom);
  const int x = rect_.left, y = rect_.top;
  const int width = rect_.right - rect_.left, height = rect_.bottom - rect_.top;
  const int w = width < 2 * kWidth ? width : kWidth, h = height < 2 * kWidth ? height : kWidth;
  // Four strips that do not overlap, so no pixel is inverted twice in one pass.
  PatBlt(dc.get(), x, y, width, h, DSTINVERT);
  if (height > h) PatBlt(dc.get(), x, y + height - h, width, h, DSTINVERT);
  if (height > 2 * h) {
    PatBlt(dc.get(), x, y + h, w, height - 2 * h, DSTINVERT);
    if (width > w) PatBlt(dc.get(), x + width - w, y + h, w, height - 2 * h, DSTINVERT);
  }
}
