/*
 * Implements the drag bar's window: Create registers its class and makes a thin child of the
 * parent, and Handle turns a press, mouse moves and the release into calls of onDrag. A press
 * records where in the bar the mouse took hold and captures the mouse; WM_CAPTURECHANGED, which
 * follows the release or any other loss of capture, resets that offset and so ends the drag.
 */
#include "editor/win32/findings/Splitter.h"

#include <windowsx.h>

#include "editor/win32/WindowClass.h"

namespace {

constexpr char kClassName[] = "KelvarSplitter";

}  // namespace

TSplitter* TSplitter::Create(HWND parent) {
  WindowClassInfo cls{kClassName};
  cls.cursor = IDC_SIZENS;
  cls.background = GetSysColorBrush(COLOR_BTNFACE);
  if (!RegisterWindowClass<TSplitter>(cls)) return nullptr;
  HWND window = CreateWindowExA(0, kClassName, "", WS_CHILD, 0, 0, 0, kThickness, parent, nullptr,
                                GetModuleHandleA(nullptr), nullptr);
  return window ? BoundObject<TSplitter>(window) : nullptr;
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
        // Subtracting the grab offset keeps the same point of the bar under the mouse: taking hold
        // 2 pixels below its top and moving to parent y 300 asks for a top edge of 298.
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
