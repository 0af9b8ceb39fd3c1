#include "editor/win32/finder/WindowProbe.h"

#include <cstdint>
#include <string>

#include "common/win32/ScopedWin.h"

namespace {

// Deeper nesting than this is not drilled into; real windows nest a handful of levels.
constexpr int kMaxChildDepth = 64;

uint32_t HandleValue(HWND window) {
  // Window handles are 32-bit values on both builds; the upper half is never used.
  return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(window));
}

std::string ClassOf(HWND window) {
  char name[256] = {};
  GetClassNameA(window, name, sizeof name);
  return name;
}

std::string TitleOf(HWND window) {
  // Another program's window answers WM_GETTEXT from its own thread: a hung one would
  // hold the finder up, so the title is asked with a time limit.
  char title[512] = {};
  DWORD_PTR copied = 0;
  if (!SendMessageTimeoutA(window, WM_GETTEXT, sizeof title, reinterpret_cast<LPARAM>(title),
                           SMTO_ABORTIFHUNG | SMTO_BLOCK, 500, &copied))
    return {};
  return std::string(title, static_cast<size_t>(copied) < sizeof title ? static_cast<size_t>(copied) : 0);
}

std::string ProgramOf(HWND window) {
  DWORD processId = 0;
  GetWindowThreadProcessId(window, &processId);
  ScopedHandle process(OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, processId));
  if (!process.get()) return {};
  char path[MAX_PATH * 2] = {};
  DWORD size = sizeof path;
  if (!QueryFullProcessImageNameA(process.get(), 0, path, &size)) return {};
  return std::string(path, size);
}

struct ClassCount {
  std::string className;
  int count = 0;
};

BOOL CALLBACK CountClass(HWND window, LPARAM data) {
  auto* counting = reinterpret_cast<ClassCount*>(data);
  // The system finds class names without regard to case.
  if (lstrcmpiA(ClassOf(window).c_str(), counting->className.c_str()) == 0) ++counting->count;
  return TRUE;
}

struct Listing {
  HWND except;
  std::vector<TopWindowRow> rows;
};

BOOL CALLBACK ListWindow(HWND window, LPARAM data) {
  auto* listing = reinterpret_cast<Listing*>(data);
  if (window == listing->except || !IsWindowVisible(window)) return TRUE;
  RECT rect{};
  GetWindowRect(window, &rect);
  std::string title = TitleOf(window);
  if (title.empty() && (rect.right <= rect.left || rect.bottom <= rect.top)) return TRUE;
  listing->rows.push_back({HandleValue(window), ClassOf(window), std::move(title), ProgramOf(window)});
  return TRUE;
}

}  // namespace

PickedWindow ProbeWindow(HWND window) {
  PickedWindow picked;
  picked.handle = HandleValue(window);
  picked.className = ClassOf(window);
  picked.title = TitleOf(window);
  HWND top = GetAncestor(window, GA_ROOT);
  if (!top) top = window;
  picked.topHandle = HandleValue(top);
  picked.topClassName = ClassOf(top);
  picked.topTitle = top == window ? picked.title : TitleOf(top);
  picked.program = ProgramOf(window);
  RECT rect{};
  GetWindowRect(window, &rect);
  picked.left = rect.left;
  picked.top = rect.top;
  picked.right = rect.right;
  picked.bottom = rect.bottom;
  picked.visible = IsWindowVisible(window) != FALSE;
  ClassCount counting{picked.topClassName};
  EnumWindows(CountClass, reinterpret_cast<LPARAM>(&counting));
  picked.sameClassCount = counting.count > 0 ? counting.count : 1;
  picked.hostRole = HostRoleOf(picked.topClassName, picked.topTitle);
  return picked;
}

HWND WindowUnderPoint(POINT screen) {
  HWND window = WindowFromPoint(screen);
  if (!window || window == GetDesktopWindow()) return nullptr;
  // WindowFromPoint passes over disabled children; look into the window for them.
  for (int depth = 0; depth < kMaxChildDepth; ++depth) {
    POINT client = screen;
    ScreenToClient(window, &client);
    HWND child = ChildWindowFromPointEx(window, client, CWP_SKIPINVISIBLE | CWP_SKIPTRANSPARENT);
    if (!child || child == window) break;
    window = child;
  }
  return window;
}

std::vector<TopWindowRow> VisibleTopLevelWindows(HWND except) {
  Listing listing{except, {}};
  EnumWindows(ListWindow, reinterpret_cast<LPARAM>(&listing));
  return std::move(listing.rows);
}
