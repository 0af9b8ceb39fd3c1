#include "editor/win32/findings/Splitter.h"

#include <windowsx.h>

namespace {

constexpr char kClassName[] = "KelvarSplitter";

}  // namespace

TSplitter* TSplitter::Create(HWND parent) {
  HINSTANCE instance = GetModuleHandleA(nullptr);
  static const bool registered = [instance] {
    WNDCLASSA cls{};
    cls.lpfnWndProc = WindowProc;
    cls.hInstance = instance;
    cls.hCursor = LoadCursor(nullptr, IDC_SIZENS);
    cls.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
    cls.lpszClassName = kClassName;
    return RegisterClassA(&cls) != 0;
  }();
  if (!registered) return nullptr;
  HWND window =
      CreateWindowExA(0, kClassName, "", WS_CHILD, 0, 0, 0, kThickness, parent, nullptr, instance, nullptr);
  return window ? reinterpret_cast<TSplitter*>(GetWindowLongPtrA(window, GWLP_USERDATA)) : nullptr;
}

LRESULT CALLBACK TSplitter::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* self = reinterpret_cast<TSplitter*>(GetWindowLongPtrA(window, GWLP_USERDATA));
  if (message == WM_NCCREATE) {
    self = new TSplitter(window);
    SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
  }
  if (!self) return DefWindowProcA(window, message, wParam, lParam);
  LRESULT result = 0;
  try {
    result = self->Handle(message, wParam, lParam);
  } catch (...) {
    // Nothing may leave through the window procedure; a failed drag leaves the layout as is.
    result = 0;
  }
  if (message == WM_NCDESTROY) {
    SetWindowLongPtrA(window, GWLP_USERDATA, 0);
    delete self;
  }
  return result;
}

LRESULT TSplitter::Handle(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_LBUTTONDOWN:
      grabOffset_ = GET_Y_LPARAM(lParam);
      SetCapture(window_);
      return 0;
    case WM_MOUSEMOVE:
      if (grabOffset_ >= 0 && onDrag) {
        POINT point{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
        MapWindowPoints(window_, GetParent(window_), &point, 1);
        onDrag(point.y - grabOffset_);
      }
      return 0;
    case WM_LBUTTONUP:
      if (GetCapture() == window_) ReleaseCapture();
      return 0;
    case WM_CAPTURECHANGED:
      grabOffset_ = -1;
      return 0;
    default:
      return DefWindowProcA(window_, message, wParam, lParam);
  }
}
