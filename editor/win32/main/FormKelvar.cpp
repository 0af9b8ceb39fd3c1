// The main window's creation, its window procedure, the start-up sequence, resizing and
// closing. Messages go to the part that owns what they are about.
#include "editor/win32/main/FormKelvar.h"

#include <algorithm>

#include "common/NkAnsiCase.h"
#include "common/win32/NkFuncLib.h"
#include "editor/DocumentFile.h"
#include "editor/win32/ApplicationWindow.h"
#include "editor/win32/WindowClass.h"
#include "editor/win32/main/MainTimers.h"

namespace {

constexpr char kClassName[] = "TFormKelvar";
constexpr int kCodeSynId = 1;
// Below this outer height the status bar would crowd out the text.
constexpr int kStatusBarMinWindowHeight = 100;

}  // namespace

// Handed through CreateWindowEx to WM_NCCREATE, where the form object is made.
struct TFormKelvar::CreateParams {
  const FormOptions* options;
  HWND application;
};

TFormKelvar::TFormKelvar(HWND window, const CREATESTRUCTA& create)
    : options_(*static_cast<const CreateParams*>(create.lpCreateParams)->options),
      window_(window),
      application_(static_cast<const CreateParams*>(create.lpCreateParams)->application) {}

TFormKelvar* TFormKelvar::FromHandle(HWND window) { return BoundObject<TFormKelvar>(window); }

TFormKelvar* TFormKelvar::Create(const FormOptions& options, StartResult& result) {
  result = StartResult::Terminate;
  HINSTANCE instance = GetModuleHandleA(nullptr);
  WindowClassInfo cls{kClassName};
  cls.icon = "MAINICON";
  cls.background = GetSysColorBrush(COLOR_BTNFACE);
  if (!RegisterWindowClass<TFormKelvar>(cls)) return nullptr;
  HWND application = CreateApplicationWindow(instance);
  if (!application) return nullptr;
  CreateParams params{&options, application};
  HWND window = CreateWindowExA(0, kClassName, "", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, CW_USEDEFAULT,
                                CW_USEDEFAULT, 600, 375, application, nullptr, instance, &params);
  if (!window) {
    DestroyWindow(application);
    return nullptr;
  }
  TFormKelvar* form = FromHandle(window);
  SetApplicationMainWindow(application, window);
  result = form->FormCreate();
  if (result == StartResult::Terminate) {
    form->options_.quitOnDestroy = false;  // ending at once: nothing is posted, nothing saved
    DestroyWindow(window);
    return nullptr;
  }
  return form;
}

// The parts learn what they need of the window: its handles, the code editor and the status bar.
void TFormKelvar::CreateParts() {
  auto status = [this](const std::string& text) { SetStatusText(0, text); };
  RunController::Window run;
  run.handle = window_;
  run.menu = MainMenu1;
  run.runCommand = kCmdRunScript;
  run.stopCommand = kCmdStopScript;
  run.code = Code_Syn;
  run.setStatus = [this](int panel, const std::string& text) { SetStatusText(panel, text); };
  run.hostChanged = [this] {
    InvalidateRect(StatusBar1, nullptr, TRUE);
    UpdateWindow(StatusBar1);
  };
  run.allowRun = [this] { return check_.AllowsRun(Settings); };
  run.documentName = [this] { return DocumentName; };
  run.runEnded = [this] { debug_.OnRunEnded(); };
  // Shift+F9, the stop key and the icon: a paused debug run is told to stop, a running one
  // hears it at its next pause too.
  run.stopping = [this] {
    debug_.StopAsked();
    debug_.StopPaused();
  };
  run_.Attach(std::move(run));
  CreateDebugPart();

  CheckPanel::Window check;
  check.handle = window_;
  check.font = font_.get();
  check.code = Code_Syn;
  check.runText = [this](const std::string& script) { return run_.RunText(script); };
  check.setStatus = status;
  check.relayout = [this] { FormResize(); };
  check_.Create(std::move(check));

  search_.Attach(window_, Code_Syn, status);
}

LRESULT TFormKelvar::Handle(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == SearchBox::Message()) {
    search_.OnMessage(lParam);
    return 0;
  }
  if (run_.OnMessage(message, wParam, lParam)) return 0;
  switch (message) {
    case WM_CREATE: {
      // The window's own font: "Tahoma" with a character height of 11 pixels.
      font_.reset(CreateFontA(-11, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, ANSI_CHARSET, OUT_DEFAULT_PRECIS,
                              CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_SWISS, "Tahoma"));
      CreateMenuAndAccelerators();
      Code_Syn = TCodeSyn::Create(window_, kCodeSynId);
      CreateStatusBar();
      if (!Code_Syn) return -1;
      CreateParts();
      BindSignatureTip();
      return 0;
    }
    case WM_SIZE:
      FormResize();
      PlaceChanged();
      return 0;
    case WM_MOVE:
      signatureTip_.Hide();  // it would stay where the caret was
      PlaceChanged();
      return 0;
    case WM_SETFOCUS:
      if (Code_Syn) SetFocus(Code_Syn->Handle());
      return 0;
    case WM_COMMAND:
      OnCommand(LOWORD(wParam), HIWORD(wParam), reinterpret_cast<HWND>(lParam));
      return 0;
    case WM_NOTIFY:
      check_.OnNotify(*reinterpret_cast<const NMHDR*>(lParam));
      return 0;
    case WM_DRAWITEM:
      if (reinterpret_cast<const DRAWITEMSTRUCT*>(lParam)->hwndItem == StatusBar1) {
        StatusBar_DrawPanel(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
        return TRUE;
      }
      break;
    case WM_DROPFILES:
      OnDropFiles(reinterpret_cast<HDROP>(wParam));
      return 0;
    case WM_TIMER:
      recovery_.OnTimer(wParam, Modified, DocumentName);
      run_.OnTimer(wParam);
      if (wParam == kPlaceTimer) OnPlaceTimer();
      return 0;
    case WM_INITMENUPOPUP:
      UpdateEditMenu();
      return 0;
    case WM_QUERYENDSESSION:
      return OnQueryEndSession();
    case WM_ENDSESSION:
      OnEndSession(wParam != FALSE);
      return 0;
    case WM_SCRIPT_NOTIFY:
      run_.OnScriptNotify(wParam, lParam);
      return 0;
    case WM_SCRIPT_RUNNER_ENDED:
      run_.OnRunnerEnded(wParam);
      return 0;
    case WM_DEBUG_PAUSED:
      debug_.OnPaused();
      return 0;
    case WM_SYSCOMMAND:
      // The task bar window minimises for the program; the main window hides with it.
      if ((wParam & 0xFFF0) == SC_MINIMIZE) {
        ShowWindow(application_, SW_MINIMIZE);
        return 0;
      }
      break;
    case WM_CLOSE:
      FormCloseQuery();
      return 0;
    case WM_DESTROY:
      debug_.Release();
      search_.Close();
      recovery_.Stop();  // the editor ends normally: its unsaved text was asked about
      if (OwnerWindow == window_) OwnerWindow = nullptr;
      if (application_) DestroyWindow(application_);
      application_ = nullptr;
      if (accelerators_) DestroyAcceleratorTable(accelerators_);
      accelerators_ = nullptr;
      if (options_.quitOnDestroy) PostQuitMessage(0);
      return 0;
    default:
      break;
  }
  return DefWindowProcA(window_, message, wParam, lParam);
}

void TFormKelvar::OnCommand(WORD id, WORD code, HWND control) {
  if (Code_Syn && control == Code_Syn->Handle()) {
    if (code == kCodeSynChange)
      Code_Syn_Change();
    else if (code == kCodeSynStatus)
      Code_SynStatus_Change();
    if (code == kCodeSynChange || code == kCodeSynStatus) {
      UpdateSignatureTip(false);
      UpdateCompletion(false);
    }
    return;
  }
  if (RunMenuCommand(id)) return;
  if (id >= kCmdRecentFirst && id <= kCmdRecentLast) OpenRecent_Cmd(id - kCmdRecentFirst);
}

void TFormKelvar::Code_Syn_Change() {
  // Undo and redo may come back to the saved text.
  if (Modified != Code_Syn->Model().Modified()) {
    Modified = !Modified;
    UpdateTitle();
    if (!Modified) recovery_.Discard();
  }
  recovery_.TextChanged();
}

TFormKelvar::StartResult TFormKelvar::FormCreate() {
  OwnerWindow = window_;
  SetDocument(kUntitledName, DocumentAction::New);
  char folder[MAX_PATH * 2] = {};
  const DWORD length = GetCurrentDirectoryA(sizeof folder, folder);
  initialFolder_.assign(folder, length < sizeof folder ? length : 0);
  LoadSettings();

  const std::string libraryPath = options_.programFolder + "vantor.dll";
  if (!FileExists(libraryPath) || !Library.LoadScriptLibrary(libraryPath, window_)) {
    ShowMessageBox("Could not load the script library, program is terminated!", "No Script Library!",
                   MB_ICONERROR);
    return StartResult::Terminate;
  }
  try {
    if (const ScriptLibGetCommandNameProc commandName = Library.Record().GetCommandName) {
      const intptr_t count = commandName(-1);
      for (int32_t i = 0; i < count; ++i)
        if (const char* name = reinterpret_cast<const char*>(commandName(i))) Code_Syn->AddKeyword(name);
    }
    check_.Bind(Library.CheckEntry(), Library.CheckAtEntry());
    EnableMenuItem(MainMenu1, kCmdCheckScript, MF_BYCOMMAND | (check_.CanCheck() ? MF_ENABLED : MF_GRAYED));
    LoadSignatures();
    run_.FindHost();
    run_.LoadInternalCommands(options_.programFolder);
    std::vector<std::string> hostNames;
    for (const TTCCmd& command : run_.InternalCommandTable) hostNames.push_back(command.Name);
    Code_Syn->SetHostNames(hostNames);
    DragAcceptFiles(window_, TRUE);
    SetStatusText(0, "Ready...");
    const auto& args = options_.arguments;
    // A button's "/run" ends with an exit code also when its script cannot be read.
    if (args.size() >= 2 && AnsiUpperCase(args[0]) == "/RUN") {
      const int exitCode = run_.RunFile(args[1]);
      if (options_.exitCode) *options_.exitCode = exitCode;
      return StartResult::Terminate;
    }
    run_.WatchHost();
    recovery_.Start(window_, options_.programFolder, Code_Syn->Model().Buffer());
    // Text restored after a crash is unsaved: it stays rather than a script named here.
    if (!OfferRecovery() && !args.empty() && FileExists(args[0])) SetDocument(args[0], DocumentAction::Load);
  } catch (const std::exception& error) {
    // The window opens as far as the start got.
    ReportWindowError(window_, error.what());
  }
  return StartResult::Show;
}

void TFormKelvar::Show() {
  ShowWindow(application_, SW_SHOWNOACTIVATE);
  ShowWindow(window_, startState_ == WindowState::Maximised ? SW_SHOWMAXIMIZED : SW_SHOWNORMAL);
  if (startState_ == WindowState::Minimised) ShowWindow(application_, SW_MINIMIZE);
  UpdateWindow(window_);
  SetFocus(Code_Syn->Handle());
  savedPlace_ = PlaceText();  // as it came from Kelvar.ini: nothing to write yet
}

void TFormKelvar::FormCloseQuery() {
  if (closing_) return;
  if (!ConfirmDiscard()) return;  // the text stays, and so does the window
  SaveSettings();
  closing_ = true;
  DestroyWindow(window_);
}

void TFormKelvar::FormResize() {
  RECT client, outer;
  GetClientRect(window_, &client);
  GetWindowRect(window_, &outer);
  const bool statusShown = outer.bottom - outer.top > kStatusBarMinWindowHeight;
  int textHeight = client.bottom;
  if (StatusBar1) {
    ShowWindow(StatusBar1, statusShown ? SW_SHOWNA : SW_HIDE);
    if (statusShown) {
      textHeight = std::max<int>(0, client.bottom - kStatusBarHeight);
      MoveWindow(StatusBar1, 0, textHeight, client.right, kStatusBarHeight, TRUE);
      StatusBar_Resize();
    }
  }
  textHeight = check_.Layout(client.right, textHeight);
  if (Code_Syn) MoveWindow(Code_Syn->Handle(), 0, 0, client.right, textHeight, TRUE);
}
