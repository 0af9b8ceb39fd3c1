// HostSim: stands in for Total Commander where it is not installed. It registers the two
// windows scripts and the editor look for, a "TApplication" window titled "Total Commander"
// and a "TTOTAL_CMD" main window, and lists every command message (0x0433) the main window
// receives: "posted" or "sent", the command number, and its name when a TOTALCMD.INC sits
// beside the program. With --log FILE each line is also appended to FILE at once, and a sent
// message is answered only after its line is written. On request (HostSimProtocol.h) it
// opens an extra window of a class of its own after a delay, for scripts that wait for a
// window to appear.
//
//   HostSim.exe [--log FILE]
#include <windows.h>

#include <cstdint>
#include <cstdlib>
#include <map>
#include <string>

#include "common/NkScriptError.h"
#include "common/NkScriptProtocol.h"
#include "common/win32/NkFuncLib.h"
#include "common/NkInternalCommands.h"
#include "tools/hostsim/HostSimProtocol.h"

namespace {

constexpr char kMainTitle[] = "Total Commander (HostSim)";
constexpr LRESULT kMaxListedLines = 10000;  // older lines leave the window; the log keeps all
constexpr UINT_PTR kOpenWindowTimer = 1;

struct HostSim {
  HWND app = nullptr;
  HWND main = nullptr;
  HWND list = nullptr;
  HANDLE log = INVALID_HANDLE_VALUE;
  std::map<int32_t, std::string> names;
};

HostSim host;

// Written straight to the file, not buffered in this process: a reader sees the line as
// soon as WriteFile returns.
void AppendToLog(const std::string& line) {
  if (host.log == INVALID_HANDLE_VALUE) return;
  const std::string record = line + "\r\n";
  DWORD written = 0;
  WriteFile(host.log, record.data(), static_cast<DWORD>(record.size()), &written, nullptr);
}

// The extra window: a plain window that closes as any other does.
LRESULT CALLBACK ExtraProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return DefWindowProcA(window, message, wParam, lParam);
}

void OpenExtraWindow() {
  if (FindWindowA(kHostSimWindowClass, nullptr)) return;
  CreateWindowExA(0, kHostSimWindowClass, kHostSimWindowTitle, WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                  kHostSimWindowLeft, kHostSimWindowTop, kHostSimWindowWidth, kHostSimWindowHeight, nullptr,
                  nullptr, GetModuleHandleA(nullptr), nullptr);
}

void ListCommand(WPARAM wParam, bool sent) {
  const int32_t number = static_cast<int32_t>(wParam);  // signed 32-bit, however wide WPARAM is
  std::string line = std::string(sent ? "sent " : "posted ") + std::to_string(number);
  auto name = host.names.find(number);
  if (name != host.names.end()) line += " " + name->second;
  AppendToLog(line);
  if (SendMessageA(host.list, LB_GETCOUNT, 0, 0) >= kMaxListedLines)
    SendMessageA(host.list, LB_DELETESTRING, 0, 0);
  const LRESULT index = SendMessageA(host.list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(line.c_str()));
  if (index >= 0) SendMessageA(host.list, LB_SETTOPINDEX, static_cast<WPARAM>(index), 0);
}

LRESULT CALLBACK MainProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE:
      host.list = CreateWindowExA(WS_EX_CLIENTEDGE, "LISTBOX", "",
                                  WS_CHILD | WS_VISIBLE | WS_VSCROLL | LBS_NOINTEGRALHEIGHT | LBS_NOSEL, 0, 0,
                                  0, 0, window, nullptr, GetModuleHandleA(nullptr), nullptr);
      SendMessageA(host.list, WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT)), FALSE);
      return 0;
    case WM_SIZE:
      MoveWindow(host.list, 0, 0, LOWORD(lParam), HIWORD(lParam), TRUE);
      return 0;
    case kHostCommandMessage:
      // InSendMessage tells a sent message from a posted one; the line is written before
      // the sender gets its answer.
      ListCommand(wParam, InSendMessage() != FALSE);
      return 0;
    case kHostSimOpenWindow:
      // A timer, not a sleep: the window comes while HostSim goes on listing commands.
      SetTimer(window, kOpenWindowTimer, static_cast<UINT>(wParam), nullptr);
      return 0;
    case WM_TIMER:
      if (wParam == kOpenWindowTimer) {
        KillTimer(window, kOpenWindowTimer);
        OpenExtraWindow();
      }
      return 0;
    case WM_CLOSE:
      DestroyWindow(host.app);  // takes the owned main window with it
      return 0;
  }
  return DefWindowProcA(window, message, wParam, lParam);
}

// The application window, as the host's own framework has one: the owner of the main
// window, brought to the front by the editor. It hands the activation on to the main window.
LRESULT CALLBACK AppProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_ACTIVATE:
      if (LOWORD(wParam) != WA_INACTIVE && host.main) SetActiveWindow(host.main);
      return 0;
    case WM_SYSCOMMAND:
      if ((wParam & 0xFFF0) == SC_RESTORE && host.main) ShowWindow(host.main, SW_RESTORE);
      break;
    case WM_CLOSE:
      DestroyWindow(window);
      return 0;
    case WM_DESTROY:
      PostQuitMessage(0);
      return 0;
  }
  return DefWindowProcA(window, message, wParam, lParam);
}

bool RegisterWindowClass(const char* name, WNDPROC procedure, HINSTANCE instance) {
  WNDCLASSA wc = {};
  wc.lpfnWndProc = procedure;
  wc.hInstance = instance;
  wc.lpszClassName = name;
  wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
  wc.hIcon = LoadIcon(nullptr, IDI_APPLICATION);
  wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
  return RegisterClassA(&wc) != 0;
}

int Fail(const std::string& text) {
  MessageBoxA(nullptr, text.c_str(), "HostSim", MB_ICONERROR | MB_SETFOREGROUND);
  return 1;
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int show) {
  std::string logName;
  for (int i = 1; i < __argc; ++i) {
    const std::string argument = __argv[i];
    if (argument == "--log" && i + 1 < __argc) {
      logName = __argv[++i];
    } else {
      return Fail("Usage: HostSim.exe [--log FILE]\n\nUnknown argument: " + argument);
    }
  }
  if (!logName.empty()) {
    host.log =
        CreateFileA(logName.c_str(), FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                    nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (host.log == INVALID_HANDLE_VALUE)
      return Fail("Could not open the log file:\n" + logName + "\n\nError " + std::to_string(GetLastError()));
  }
  // The editor's own reading of the list, so a dry run names commands as a run would; the
  // first name of a number wins.
  const std::string listName = ProgramFolder() + "TOTALCMD.INC";
  if (FileExists(listName)) {
    try {
      for (const TTCCmd& command : ParseInternalCommands(LoadTextFile(listName), nullptr))
        host.names.emplace(command.Number, command.Name);
    } catch (const ScriptError&) {
      // An unreadable list: the numbers alone are listed.
    }
  }

  if (!RegisterWindowClass(kHostAppClass, AppProc, instance) ||
      !RegisterWindowClass(kHostMainClass, MainProc, instance) ||
      !RegisterWindowClass(kHostSimWindowClass, ExtraProc, instance))
    return Fail("Could not register the window classes.");
  // Like the host's framework, a visible application window of no size: it carries the
  // taskbar button, the main window it owns carries everything else.
  host.app = CreateWindowExA(0, kHostAppClass, kHostAppTitle,
                             WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_VISIBLE,
                             GetSystemMetrics(SM_CXSCREEN) / 2, GetSystemMetrics(SM_CYSCREEN) / 2, 0, 0,
                             nullptr, nullptr, instance, nullptr);
  host.main = CreateWindowExA(0, kHostMainClass, kMainTitle, WS_OVERLAPPEDWINDOW, CW_USEDEFAULT,
                              CW_USEDEFAULT, 480, 360, host.app, nullptr, instance, nullptr);
  if (!host.app || !host.main) return Fail("Could not create the windows.");
  ShowWindow(host.main, show == SW_HIDE ? SW_SHOWNORMAL : show);

  MSG msg;
  while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
  if (host.log != INVALID_HANDLE_VALUE) CloseHandle(host.log);
  return 0;
}
