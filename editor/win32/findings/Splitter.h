// A horizontal bar between two panes of a window that the user drags up and down. It only
// reports where the mouse wants it; the parent decides the layout and moves it.
#pragma once

#include <windows.h>

#include <functional>

class TSplitter {
 public:
  static constexpr int kThickness = 5;

  // Creates the bar as a child of `parent`; the window owns the object.
  static TSplitter* Create(HWND parent);
  HWND Handle() const { return window_; }

  // Called while dragging with the bar's wanted top edge in the parent's client coordinates.
  std::function<void(int top)> onDrag;

 private:
  template <typename T>
  friend LRESULT CALLBACK BoundWindowProc(HWND, UINT, WPARAM, LPARAM);
  TSplitter(HWND window, const CREATESTRUCTA&) : window_(window) {}
  LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam);

  HWND window_;
  int grabOffset_ = -1;  // where in the bar the mouse took hold of it, -1 while not dragging
};
