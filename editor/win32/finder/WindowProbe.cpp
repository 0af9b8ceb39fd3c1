#include "editor/win32/finder/WindowProbe.h"

#include <cstdint>
#include <string>

#include "common/win32/NkScopedWin.h"

namespace {

// Deeper nesting than this is not drilled into; real windows nest a handful of levels.
constexpr int kMaxChildDepth = 64;

uint32_t HandleValue(HWND window) {
  // Window handles are 32-bit values on both builds; the upper half is never used.
  return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(window));
}

// A text the system keeps in UTF-16, in the ANSI code page that scripts are written in; `lost`
// tells whether a character has no place there (it comes back as a stand-in, a "?" or a
// look-alike, which would name another window).
std::string ToAnsi(const wchar_t* text, int length, bool& lost) {
  lost = false;
  if (length <= 0) return {};
  const int size = WideCharToMultiByte(CP_ACP, 0, text, length, nullptr, 0, nullptr, nullptr);
  if (size <= 0) {
    lost = true;
    return {};
  }
  std::string ansi(static_cast<size_t>(size), '\0');
  WideCharToMultiByte(CP_ACP, 0, text, length, ansi.data(), size, nullptr, nullptr);
  // Round trip: only a text that comes back unchanged names the same window.
  std::wstring back(static_cast<size_t>(length) + 1, L'\0');
  const int backLength = MultiByteToWideChar(CP_ACP, 0, ansi.data(), size, back.data(), length + 1);
  lost = backLength != length ||
         back.compare(0, static_cast<size_t>(length), text, static_cast<size_t>(length)) != 0;
  return ansi;
}

std::string ClassOf(HWND window, bool* lost = nullptr) {
  wchar_t name[257] = {};
  const int length = GetClassNameW(window, name, 257);
  bool outside = false;
  std::string ansi = ToAnsi(name, length, outside);
  if (lost) *lost = outside;
  return ansi;
}

struct Title {
  std::string text;
  bool outsideCodePage = false;
  bool cut = false;
};

Title TitleOf(HWND window) {
  // Another program's window answers WM_GETTEXT from its own thread: a hung one would
  // hold the finder up, so the title is asked with a time limit. One character more than
  // is kept tells a cut title.
  wchar_t text[kMaxTitleLength + 2] = {};
  DWORD_PTR copied = 0;
  Title title;
  if (!SendMessageTimeoutW(window, WM_GETTEXT, kMaxTitleLength + 2, reinterpret_cast<LPARAM>(text),
                           SMTO_ABORTIFHUNG | SMTO_BLOCK, 500, &copied))
    return title;
  int length = static_cast<int>(copied < kMaxTitleLength + 2 ? copied : 0);
  if (length > kMaxTitleLength) {
    length = kMaxTitleLength;
    title.cut = true;
  }
  title.text = ToAnsi(text, length, title.outsideCodePage);
  return title;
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
  ScreenRect screen;
  std::vector<TopWindowRow> rows;
};

BOOL CALLBACK ListWindow(HWND window, LPARAM data) {
  auto* listing = reinterpret_cast<Listing*>(data);
  if (window == listing->except) return TRUE;
  RECT rect{};
  GetWindowRect(window, &rect);
  const WindowLook look{IsWindowVisible(window) != FALSE,
                        IsIconic(window) != FALSE,
                        {rect.left, rect.top, rect.right, rect.bottom}};
  if (!UserCanSee(look, listing->screen)) return TRUE;
  listing->rows.push_back({HandleValue(window), ClassOf(window), TitleOf(window).text, ProgramOf(window)});
  return TRUE;
}

}  // namespace

PickedWindow ProbeWindow(HWND window) {
  PickedWindow picked;
  picked.handle = HandleValue(window);
  picked.className = ClassOf(window);
  const Title title = TitleOf(window);
  picked.title = title.text;
  HWND top = GetAncestor(window, GA_ROOT);
  if (!top) top = window;
  picked.topHandle = HandleValue(top);
  picked.topClassName = ClassOf(top, &picked.topClassOutsideCodePage);
  const Title topTitle = top == window ? title : TitleOf(top);
  picked.topTitle = topTitle.text;
  picked.topTitleOutsideCodePage = topTitle.outsideCodePage;
  picked.titleCut = title.cut || topTitle.cut;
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
  const int left = GetSystemMetrics(SM_XVIRTUALSCREEN), top = GetSystemMetrics(SM_YVIRTUALSCREEN);
  Listing listing{
      except,
      {left, top, left + GetSystemMetrics(SM_CXVIRTUALSCREEN), top + GetSystemMetrics(SM_CYVIRTUALSCREEN)},
      {}};
  EnumWindows(ListWindow, reinterpret_cast<LPARAM>(&listing));
  return std::move(listing.rows);
}
