#include "editor/win32/CheckCommandLine.h"

#include <windows.h>

#include "common/NkInternalCommands.h"
#include "common/NkStrings.h"
#include "common/NkScriptProtocol.h"
#include "common/win32/NkFiles.h"
#include "common/win32/NkFuncLib.h"
#include "common/win32/scHeader.h"
#include "editor/CheckFindings.h"
#include "editor/Settings.h"
#include "editor/win32/IniSettingsStore.h"
#include "editor/win32/ScriptLibrary.h"

namespace {

// Standard output as the caller set it up: a redirected file or pipe is already there; a
// program started from a console window has to attach to that console first (a GUI program
// gets none of its own), and without either the output goes nowhere.
class Output {
 public:
  Output() {
    out_ = Usable(GetStdHandle(STD_OUTPUT_HANDLE));
    err_ = Usable(GetStdHandle(STD_ERROR_HANDLE));
    if (out_ && err_) return;
    if (!AttachConsole(ATTACH_PARENT_PROCESS)) return;
    if (!out_) out_ = Console();
    if (!err_) err_ = out_;
  }
  ~Output() {
    if (console_) CloseHandle(console_);
  }
  Output(const Output&) = delete;
  Output& operator=(const Output&) = delete;

  void Line(const std::string& text) { Write(out_, text + "\r\n"); }
  void ErrorLine(const std::string& text) { Write(err_ ? err_ : out_, text + "\r\n"); }

 private:
  static HANDLE Usable(HANDLE handle) { return handle == INVALID_HANDLE_VALUE ? nullptr : handle; }
  HANDLE Console() {
    console_ = CreateFileA("CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                           nullptr, OPEN_EXISTING, 0, nullptr);
    console_ = Usable(console_);
    return console_;
  }
  static void Write(HANDLE handle, const std::string& text) {
    if (!handle) return;
    DWORD written = 0;
    WriteFile(handle, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
  }

  HANDLE out_ = nullptr;
  HANDLE err_ = nullptr;
  HANDLE console_ = nullptr;
};

struct Tally {
  Output& output;
  std::string scriptName;
  std::string includeFolder;
  int errors = 0;
  int warnings = 0;
};

void __stdcall OnFinding(void* context, int32_t line, const char* file, int32_t severity,
                         const char* message) {
  Tally& tally = *static_cast<Tally*>(context);
  const bool error = severity == 0;
  ++(error ? tally.errors : tally.warnings);
  // An included file is named by its full path, which an editor can open.
  const std::string where = file && *file ? tally.includeFolder + file : tally.scriptName;
  tally.output.Line(where + "(" + std::to_string(line) + "): " + (error ? "error: " : "warning: ") +
                    (message ? message : ""));
}

uint32_t HandleNumber(HWND window) { return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(window)); }

// The text a run from this folder gets: the host's commands from the command list beside the
// program, the host's windows when it runs and the pause from the settings.
std::string RunTextFor(const std::string& programFolder, const std::string& script) {
  InternalCommandList table;
  const std::string listName = programFolder + "TOTALCMD.INC";
  std::string list;
  // A missing or unreadable list gives no commands, as in the editor.
  if (FileExists(listName) && ReadFileText(listName, list, TextReading::UpToEndOfFileMark) == 0)
    table = ParseInternalCommands(list, nullptr);
  IniSettingsStore settings(SettingsFileName(programFolder));
  return MakeRunText(table, HandleNumber(FindWindowA(kHostAppClass, kHostAppTitle)),
                     HandleNumber(FindWindowA(kHostMainClass, nullptr)),
                     ReadRunSettings(settings).CmdInterval, script);
}

}  // namespace

bool IsCheckCommandLine(const std::vector<std::string>& arguments) {
  return !arguments.empty() && EqualsNoCaseAscii(arguments[0], "/check");
}

int RunCheckCommandLine(const std::string& programFolder, const std::vector<std::string>& arguments) {
  Output output;
  if (arguments.size() != 2 || arguments[1].empty()) {
    output.ErrorLine("Usage: Kelvar.exe /check FILE");
    return 2;
  }
  const std::string& fileName = arguments[1];
  std::string script;
  if (!FileExists(fileName)) {
    output.ErrorLine(fileName + ": error: the script cannot be read: the file does not exist");
    return 2;
  }
  if (const uint32_t error = ReadFileText(fileName, script, TextReading::WholeFile)) {
    output.ErrorLine(fileName + ": error: the script cannot be read: " + SystemErrorText(error));
    return 2;
  }
  const std::string libraryName = programFolder + "vantor.dll";
  ScriptLibrary library;
  const bool loaded = library.LoadScriptLibrary(libraryName, nullptr, ScriptLibrary::LoadMode::Quiet);
  const ScriptLibCheckProc check = library.CheckEntry();
  if (!check) {
    output.ErrorLine(
        libraryName + ": error: " +
        (loaded ? "this script library cannot check scripts" : "the script library cannot be loaded"));
    return 2;
  }
  Tally tally{output, fileName, programFolder};
  check(RunTextFor(programFolder, script).c_str(), OnFinding, &tally);
  output.Line(CheckSummaryText(tally.errors, tally.warnings));
  return tally.errors > 0 ? 1 : 0;
}
