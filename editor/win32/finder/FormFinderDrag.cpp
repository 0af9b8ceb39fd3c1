// Picking a window by pointing: the user presses the mouse on the crosshair, drags it over
// the screen and lets go over the window to pick. The window under the cursor is framed and
// its details shown as the cursor moves; the finder's own windows and the bare desktop pick
// nothing, and letting go there keeps the window picked before.
#include "editor/win32/finder/FormFinderWindow.h"
#include "editor/win32/finder/WindowProbe.h"

bool TFormFinder::OnTarget(POINT client) const {
  RECT target{};
  GetWindowRect(Target, &target);
  MapWindowPoints(nullptr, window_, reinterpret_cast<POINT*>(&target), 2);
  return PtInRect(&target, client) != FALSE;
}

void TFormFinder::BeginDrag() {
  dragging_ = true;
  hovered_.reset();
  SetCapture(window_);
  SetFocus(window_);  // Escape reaches the finder and cancels the drag
  SetCursor(crosshair_);
  // The crosshair leaves its box and travels with the cursor.
  SendMessageA(Target, STM_SETICON, 0, 0);
}

void TFormFinder::DragTo(POINT screen) {
  SetCursor(crosshair_);
  HWND window = WindowUnderPoint(screen);
  if (window && (window == window_ || GetAncestor(window, GA_ROOT) == window_)) window = nullptr;
  if (window == frame_.Window()) return;
  frame_.Show(window);
  if (window) {
    hovered_ = ProbeWindow(window);
    ShowPick(hovered_);
  } else {
    hovered_.reset();
    ShowPick(picked_);
  }
}

void TFormFinder::EndDrag(bool keep) {
  dragging_ = false;
  frame_.Hide();
  if (GetCapture() == window_) ReleaseCapture();  // WM_CAPTURECHANGED finds the drag over
  SendMessageA(Target, STM_SETICON, reinterpret_cast<WPARAM>(crosshair_), 0);
  if (keep && hovered_) picked_ = hovered_;
  hovered_.reset();
  ShowPick(picked_);
}
