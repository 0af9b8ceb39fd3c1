// The one way the editor makes a window class. The window's object is made at WM_NCCREATE
// from the creation parameters and bound to the window, every message goes to its Handle,
// and the object is deleted at WM_NCDESTROY. An exception a handler lets out is caught at the
// window procedure and reported by ReportWindowError, the same way for every window: nothing
// escapes through the system's callback.
//
//   class TMyWindow {
//    public:
//     TMyWindow(HWND window, const CREATESTRUCTA& create);  // lpCreateParams as given
//     LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam);
//   };
//   RegisterWindowClass<TMyWindow>({"TMyWindow"});
#pragma once

#include <windows.h>

#include <exception>
#include <string>

struct WindowClassInfo {
  const char* name;
  UINT style = 0;
  const char* icon = nullptr;      // a resource name of the program, or none
  const char* cursor = IDC_ARROW;  // a system cursor
  HBRUSH background = nullptr;
};

// An error a window's handler did not deal with: a box in the program's caption, owned by
// the program's owner window. That handler ends; the window goes on working. An error raised
// while such a box is up only beeps, so a failing paint cannot stack boxes.
void ReportWindowError(HWND window, const std::string& message);

// Registers the class once per process; true when it exists.
bool RegisterClassOnce(const WindowClassInfo& info, WNDPROC procedure);

// The object bound to a window of its class, or null (before WM_NCCREATE, after
// WM_NCDESTROY, or a window of another class).
template <typename T>
T* BoundObject(HWND window) {
  return reinterpret_cast<T*>(GetWindowLongPtrA(window, GWLP_USERDATA));
}

template <typename T>
LRESULT CALLBACK BoundWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  T* self = BoundObject<T>(window);
  if (message == WM_NCCREATE) {
    try {
      self = new T(window, *reinterpret_cast<const CREATESTRUCTA*>(lParam));
    } catch (const std::exception& error) {
      ReportWindowError(window, error.what());
      return FALSE;  // the window is not created
    } catch (...) {
      ReportWindowError(window, "Unknown error");
      return FALSE;
    }
    SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
  }
  if (!self) return DefWindowProcA(window, message, wParam, lParam);
  LRESULT result = 0;
  try {
    result = self->Handle(message, wParam, lParam);
  } catch (const std::exception& error) {
    ReportWindowError(window, error.what());
  } catch (...) {
    ReportWindowError(window, "Unknown error");
  }
  if (message == WM_NCDESTROY) {
    SetWindowLongPtrA(window, GWLP_USERDATA, 0);
    delete self;
  }
  return result;
}

template <typename T>
bool RegisterWindowClass(const WindowClassInfo& info) {
  return RegisterClassOnce(info, BoundWindowProc<T>);
}
