// Commands that meet the user and the rest of the desktop: the message box, the input box
// and the list chooser, the clipboard's text, and starting programs through the shell.
#include "common/NkMessageBox.h"
#include "common/NkStrings.h"
#include "common/NkScriptError.h"
#include "engine/CommandTable.h"
#include "engine/Interpreter.h"
#include "engine/Limits.h"

namespace {

constexpr int32_t kIconError = kMbIconError;
constexpr int32_t kIconWarning = 0x30;

// The dialogs' title from the script's "InputCaption" (optional: missing reads as empty).
const std::string& TakeDialogCaption(CommandCall& call) {
  LibraryState& state = call.interp.State();
  state.DialogCaption = call.interp.Vals().StrParam(call.interp.Vars().Get("InputCaption"));
  return state.DialogCaption;
}

// The entries the list chooser shows: up to the first empty one or the end of the text,
// counted only as far as the limit.
size_t ChoiceEntries(const std::string& items) {
  size_t count = 0;
  for (size_t start = 0; start < items.size() && items[start] != '\0' && count <= kMaxChoiceEntries;
       ++count) {
    const size_t end = items.find('\0', start);
    if (end == std::string::npos) return count + 1;
    start = end + 1;
  }
  return count;
}

struct ShellFailure {
  uint32_t code;
  const char* message;
  int32_t icon;
};

const ShellFailure kShellFailures[] = {
    {0, "The system is out of memory or resources!", kIconError},
    {2, "The file specified does not exist!", kIconError},
    {31, "The file is not associated with any application.", kIconWarning},
};

void ShowExecError(CommandCall& call, const std::string& file, uint32_t code) {
  const char* message = "Unspecified error occured while executing!";
  int32_t icon = kIconError;
  for (const ShellFailure& failure : kShellFailures) {
    if (failure.code != code) continue;
    message = failure.message;
    icon = failure.icon;
  }
  call.interp.ShowMessageBox(Quoted(file) + "\r\n\r\n" + message, "File Execute Error!", icon);
}

}  // namespace

void Commands::MsgBox(CommandCall& call) {
  Values& values = call.interp.Vals();
  const int32_t flags = values.IntParam(call.params[2]);
  const std::string caption = values.StrParam(call.params[1]);
  const std::string text = values.StrParam(call.params[0]);
  values.SetResult(call.interp.ShowScriptBox(text, caption, flags));
}

void Commands::Input(CommandCall& call) {
  const std::string& caption = TakeDialogCaption(call);
  std::string value = call.interp.Vals().StrParam(call.interp.Vars().Get("InputRes"));
  const std::string prompt = call.interp.Vals().StrParam(call.params[0]);
  const bool confirmed = call.interp.Platform().InputBox(caption, prompt, value);
  call.interp.Vals().SetResult(confirmed ? 1 : 0);
  // After a cancel this stores the initial text again.
  call.interp.Vars().Set("InputRes", Quoted(value));
}

void Commands::QueryItem(CommandCall& call) {
  const std::string& caption = TakeDialogCaption(call);
  std::string items = call.interp.Vals().StrParam(call.params[1]);
  ReplaceAll(items, "\\0", std::string(1, '\0'));
  if (ChoiceEntries(items) > kMaxChoiceEntries)
    throw ScriptError("QueryItem offers too many entries: a list may hold at most " +
                      std::to_string(kMaxChoiceEntries) + " entries.");
  const std::string prompt = call.interp.Vals().StrParam(call.params[0]);
  call.interp.Vals().SetResult(call.interp.Platform().ChooseFromList(caption, prompt, items, 0));
}

void Commands::GetClipBrd(CommandCall& call) {
  // The variable's name is taken exactly as written, quotes and all.
  call.interp.Vars().Set(call.params[0], Quoted(call.interp.Platform().ReadClipboardText()));
}

void Commands::SetClipBrd(CommandCall& call) {
  call.interp.Platform().WriteClipboardText(call.interp.Vals().StrParam(call.params[0]));
}

void Commands::DelClipBrd(CommandCall& call) { call.interp.Platform().ClearClipboard(); }

void Commands::Exec(CommandCall& call) {
  call.params.resize(3);
  for (std::string& item : call.params) item = call.interp.Vals().StrParam(item);
  const std::string& file = call.params[0];
  if (call.params[2].empty()) call.params[2] = FolderOfFile(file);
  constexpr int32_t kShowNormal = 1;
  const uint32_t code =
      file.empty() ? 2 : call.interp.Platform().ShellOpen(file, call.params[1], call.params[2], kShowNormal);
  call.interp.Vals().SetResult(static_cast<int32_t>(code));
  // A failed start is reported, not raised: the script goes on.
  if (code <= 32) ShowExecError(call, file, code);
}

std::string FolderOfFile(const std::string& file) {
  const size_t last = file.find_last_of("\\:");
  if (last == std::string::npos) return std::string();
  // The separator stays when it is a colon, a backslash at the start, or one that follows a
  // colon or another backslash: a drive root keeps its backslash.
  const bool keep = file[last] == ':' || last == 0 || file[last - 1] == ':' || file[last - 1] == '\\';
  return file.substr(0, keep ? last + 1 : last);
}
