// Commands that act on windows: the host's command message, the request to the program that
// loaded the library, messages to windows found by class name, window actions, placing a
// window, waiting for one, and "Sleep". A window that does not exist is no failure: the older
// commands go on with the null handle, the newer ones act on nothing and say so in "Result".
#include "common/NkScriptError.h"
#include "engine/CommandTable.h"
#include "engine/Interpreter.h"
#include "engine/ScriptRun.h"

namespace {

// The window that receives the host's command message, from the variable "MsgHandle"
// (a variable that does not exist gives 0).
WindowHandle HostCommandWindow(CommandCall& call) {
  const int32_t handle = call.interp.Vals().IntParam(call.interp.Vars().Get("MsgHandle"));
  if (handle < 0) throw Errors::Range();
  return static_cast<WindowHandle>(handle);
}

// What the close box of a window sends: the system command "close".
constexpr uint32_t kSysCommandMessage = 0x0112;
constexpr uint32_t kSysCommandClose = 0xF060;
// Show modes of the verbs that change a window's state.
constexpr int32_t kShowMinimized = 6, kShowMaximized = 3, kShowRestored = 9;

struct WindowMessage {
  WindowHandle window;
  uint32_t message;
  int32_t wParam, lParam;
};

// "PostMsg" and "SendMsg": the window by class first, then lParam, wParam and the number.
WindowMessage MessageByClass(CommandCall& call) {
  Values& values = call.interp.Vals();
  WindowMessage m;
  m.window = call.interp.Platform().FindWindowByClass(values.StrParam(call.params[0]));
  m.lParam = values.IntParam(call.params[3]);
  m.wParam = values.IntParam(call.params[2]);
  const int32_t message = values.IntParam(call.params[1]);
  if (message < 0) throw Errors::Range();
  m.message = static_cast<uint32_t>(message);
  return m;
}

}  // namespace

void Commands::PostCmd(CommandCall& call) {
  const int32_t command = call.interp.Vals().IntParam(call.params[0]);
  const WindowHandle window = HostCommandWindow(call);
  // Whether the post succeeded is not checked: a missing host is no script error.
  call.interp.Platform().PostWindowMessage(window, kHostCommandMessage, static_cast<uint32_t>(command), 0);
}

void Commands::SendCmd(CommandCall& call) {
  const int32_t command = call.interp.Vals().IntParam(call.params[0]);
  const WindowHandle window = HostCommandWindow(call);
  call.interp.Platform().SendWindowMessage(window, kHostCommandMessage, static_cast<uint32_t>(command), 0);
}

void Commands::HostCmd(CommandCall& call) {
  const WindowHandle host = call.interp.HostWindow();
  if (host == 0) throw ScriptError(call.word + ": No host window to send message!");
  const int32_t request = call.interp.Vals().IntParam(call.params[0]);
  call.interp.Platform().SendWindowMessage(host, WM_SCRIPT_NOTIFY, kNotifyHostRequest, request);
}

void Commands::PostMsg(CommandCall& call) {
  const WindowMessage m = MessageByClass(call);
  const bool posted = call.interp.Platform().PostWindowMessage(m.window, m.message,
                                                               static_cast<uint32_t>(m.wParam), m.lParam);
  call.interp.Vals().SetResult(posted ? 1 : 0);
}

void Commands::SendMsg(CommandCall& call) {
  const WindowMessage m = MessageByClass(call);
  call.interp.Vals().SetResult(call.interp.Platform().SendWindowMessage(
      m.window, m.message, static_cast<uint32_t>(m.wParam), m.lParam));
}

void Commands::WndClass(CommandCall& call) {
  call.params.resize(3);
  const std::string verb = LowerAscii(call.params[0]);
  Desktop& desktop = call.interp.Platform();
  const WindowHandle window = desktop.FindWindowByClass(call.interp.Vals().StrParam(call.params[1]));
  if (verb == "exist") {
    call.interp.Vals().SetResult(desktop.WindowExists(window) ? 1 : 0);
  } else if (verb == "visible") {
    call.interp.Vals().SetResult(desktop.WindowVisible(window));
  } else if (verb == "hide") {
    desktop.ShowWindowMode(window, 0);
  } else if (verb == "show") {
    desktop.ShowWindowMode(window, 5);
  } else if (verb == "foreground") {
    desktop.SetForeground(window);
  } else if (verb == "bringtotop") {
    desktop.BringToTop(window);
  } else if (verb == "activate") {
    desktop.ActivateWindow(window);
  } else if (verb == "setfocus") {
    desktop.FocusWindow(window);
  } else if (verb == "caption") {
    desktop.SetWindowTitle(window, call.interp.Vals().StrParam(call.params[2]));
  } else if (verb == "minimize" || verb == "maximize" || verb == "restore" || verb == "close") {
    // Nothing is sent to the null handle: a post to it would land in the run's own queue.
    if (window != 0) {
      if (verb == "close")
        desktop.PostWindowMessage(window, kSysCommandMessage, kSysCommandClose, 0);
      else
        desktop.ShowWindowMode(window, verb == "minimize"   ? kShowMinimized
                                       : verb == "maximize" ? kShowMaximized
                                                            : kShowRestored);
    }
    call.interp.Vals().SetResult(window != 0 ? 1 : 0);
  }
}

void Commands::WndPos(CommandCall& call) {
  Values& values = call.interp.Vals();
  const std::string className = values.StrParam(call.params[0]);
  const int32_t x = values.IntParam(call.params[1]);
  const int32_t y = values.IntParam(call.params[2]);
  const int32_t width = values.IntParam(call.params[3]);
  const int32_t height = values.IntParam(call.params[4]);
  if (width < 0 || height < 0) throw Errors::Range();
  Desktop& desktop = call.interp.Platform();
  const WindowHandle window = desktop.FindWindowByClass(className);
  if (window != 0) desktop.PlaceWindow(window, x, y, width, height);
  values.SetResult(window != 0 ? 1 : 0);
}

void Commands::WndWait(CommandCall& call) {
  Values& values = call.interp.Vals();
  const std::string className = values.StrParam(call.params[0]);
  const int32_t milliseconds = values.IntParam(call.params[1]);
  if (milliseconds < 0) throw Errors::Range();
  const WindowHandle window = call.interp.Platform().WaitForWindow(
      className, static_cast<uint32_t>(milliseconds), call.interp.Stop());
  values.SetResult(window != 0 ? 1 : 0);
}

void Commands::Sleep(CommandCall& call) {
  const int32_t milliseconds = call.interp.Vals().IntParam(call.params[0]);
  if (milliseconds < 0) throw Errors::Range();
  call.interp.Wait(static_cast<uint32_t>(milliseconds));
}
