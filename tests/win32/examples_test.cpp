// Every example script run as the editor runs it: the preamble made from examples/TOTALCMD.INC
// with HostSim's windows, then the script's text. A table says for each run which boxes the
// example shows and how the user answers them, which commands HostSim receives, which keys
// reach the window in front, and what the clipboard holds before and after. Any other box
// (a "Script Error!" or "Invalid Command!" above all) fails the run.
#include <windows.h>

#include <fstream>
#include <functional>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "common/win32/NkDialogIds.h"
#include "common/NkInternalCommands.h"
#include "tests/win32/HostSimProcess.h"
#include "tests/win32/LibraryFixture.h"
#include "tests/win32/TestFolder.h"

namespace {

constexpr DWORD kWaitMs = 10000;
constexpr int kPromptId = IDC_PROMPT;
constexpr int kFieldId = IDC_FIELD;
constexpr int kMessageTextId = 0xFFFF;

std::string Examples() { return KELVAR_EXAMPLES_DIR "/"; }

std::string ReadWholeFile(const std::string& name) {
  std::ifstream in(name, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

std::string Joined(const std::vector<std::string>& lines, const char* separator = "\n") {
  std::string text;
  for (const std::string& line : lines) text += (text.empty() ? "" : separator) + line;
  return text;
}

// ---- What an example is meant to do -------------------------------------------------------

enum class Kind { Message, Input, Choice };

// One box of a run and the user's answer to it.
struct Box {
  Kind kind;
  std::string caption;
  std::string text;                // a message box's message, a dialog's prompt
  int press;                       // IDOK, IDCANCEL, IDYES, IDNO
  std::string field;               // Input: the proposed text; Choice: the entries, joined by "|"
  std::string typed;               // Input: what the user types over the proposed text
  int pick = 0;                    // Choice: the entry chosen
  bool maybe = false;              // one of a group of boxes that chance shows all or none of
  std::vector<std::string> lines;  // when set: lines the message must have, in place of text
};

Box Msg(const std::string& caption, const std::string& text, int press = IDOK) {
  return {Kind::Message, caption, text, press, {}, {}, 0, false, {}};
}
Box Ask(const std::string& caption, const std::string& prompt, const std::string& proposed,
        const std::string& typed, int press) {
  return {Kind::Input, caption, prompt, press, proposed, typed, 0, false, {}};
}
Box Choose(const std::string& caption, const std::string& prompt, const std::string& entries, int pick,
           int press) {
  return {Kind::Choice, caption, prompt, press, entries, {}, pick, false, {}};
}
Box Maybe(Box box) {
  box.maybe = true;
  return box;
}

struct Example {
  Example(std::string label_, std::string script_, std::optional<std::string> clipboardBefore_,
          std::vector<Box> boxes_, std::vector<std::string> commands_)
      : label(std::move(label_)),
        script(std::move(script_)),
        clipboardBefore(std::move(clipboardBefore_)),
        boxes(std::move(boxes_)),
        commands(std::move(commands_)) {}

  std::string label;                           // the test's name
  std::string script;                          // the file in examples/
  std::optional<std::string> clipboardBefore;  // nothing: the clipboard is emptied
  std::vector<Box> boxes;
  std::vector<std::string> commands;  // HostSim's log
  std::string keys;                   // key presses reaching the window in front: "+9 -9"
  std::optional<std::optional<std::string>> clipboardAfter;  // unchecked when not set
  std::string pasted;                                        // the text that window's edit holds afterwards
  DWORD minimumMs = 0;                                       // the run lasts at least this long
  std::function<void(const std::vector<SeenBox>&)> alsoCheck;
};

void PrintTo(const Example& example, std::ostream* out) { *out << example.label; }

const std::optional<std::optional<std::string>> kNoText = std::optional<std::string>();
std::optional<std::optional<std::string>> Holding(const std::string& text) {
  return std::optional<std::string>(text);
}

// first_steps.kvs throws a dice: the two boxes of its block show when it falls on 1 or 6,
// and only then do they leave Result at 1 (OK) for "Debug" to list; else it holds 1 to 4.
void DiceAgreesWithResult(const std::vector<SeenBox>& boxes) {
  bool diceBoxes = false;
  std::string debug;
  for (const SeenBox& box : boxes) {
    if (box.text == "The dice shows 1 or 6.") diceBoxes = true;
    if (box.caption == "Debug View: Variables") debug = box.text;
  }
  const std::string firstLine = debug.substr(0, debug.find("\r\n"));
  if (diceBoxes)
    EXPECT_EQ(firstLine, "Result=1");
  else
    EXPECT_TRUE(std::set<std::string>({"Result=1", "Result=2", "Result=3", "Result=4"}).count(firstLine))
        << firstLine;
}

std::vector<Example> ExampleRuns() {
  std::vector<Example> runs;

  const std::string actions =
      "Copy to the other panel|Move or rename|Pack into an archive|Rename several files|"
      "Compare the two folders|Show folder sizes";
  const char* const actionCommands[] = {"sent 3101 cm_CopyOtherpanel", "sent 906 cm_RenMov",
                                        "sent 508 cm_PackFiles",       "sent 2400 cm_MultiRenameFiles",
                                        "sent 533 cm_CompareDirs",     "sent 2014 cm_CountDirContent"};
  for (int pick = 0; pick < 6; ++pick)
    runs.push_back({"ActionMenuPick" + std::to_string(pick),
                    "action_menu.kvs",
                    std::nullopt,
                    {Choose("Actions", "What shall be done with the selected files?", actions, pick, IDOK)},
                    {actionCommands[pick]}});
  runs.push_back({"ActionMenuCancel",
                  "action_menu.kvs",
                  std::nullopt,
                  {Choose("Actions", "What shall be done with the selected files?", actions, 3, IDCANCEL)},
                  {}});

  const std::string compare = "Compare folders";
  const std::string subfolders = "Compare the subfolders too?";
  const std::string hide = "Hide the files that are the same on both sides?";
  runs.push_back({"CompareFoldersWithSubfoldersAndHide",
                  "compare_folders.kvs",
                  std::nullopt,
                  {Msg(compare, subfolders, IDYES), Msg(compare, hide, IDYES)},
                  {"sent 536 cm_CompareDirsWithSubdirs", "sent 2023 cm_ShowOnlySelected"}});
  runs.push_back({"CompareFoldersOnlyTheFolders",
                  "compare_folders.kvs",
                  std::nullopt,
                  {Msg(compare, subfolders, IDNO), Msg(compare, hide, IDNO)},
                  {"sent 533 cm_CompareDirs"}});
  runs.push_back({"CompareFoldersCancel",
                  "compare_folders.kvs",
                  std::nullopt,
                  {Msg(compare, subfolders, IDCANCEL)},
                  {}});

  {
    Example copy{"CopyToOtherPanel",
                 "copy_to_other_panel.kvs",
                 std::nullopt,
                 {},
                 {"sent 3101 cm_CopyOtherpanel", "sent 540 cm_RereadSource"}};
    copy.keys = "+9 -9 +9 -9";
    runs.push_back(copy);
  }

  const std::string demo = "Kelvar demo";
  const std::string demoStart =
      "The demo sends a few view commands to the file manager.\r\nWatch its window.";
  const std::vector<std::string> demoViews = {"sent 301 cm_SrcShort", "sent 302 cm_SrcLong",
                                              "posted 269 cm_SrcThumbs", "sent 302 cm_SrcLong"};
  {
    std::vector<std::string> withReread = demoViews;
    withReread.push_back("sent 540 cm_RereadSource");
    runs.push_back({"DemoWithReread",
                    "demo.kvs",
                    std::nullopt,
                    {Msg(demo, demoStart), Msg(demo, "Read the source panel again?", IDYES),
                     Msg(demo, "Done: 5 commands sent.")},
                    withReread});
    runs.push_back({"DemoWithoutReread",
                    "demo.kvs",
                    std::nullopt,
                    {Msg(demo, demoStart), Msg(demo, "Read the source panel again?", IDNO),
                     Msg(demo, "Done: 4 commands sent.")},
                    demoViews});
  }

  for (const bool likes : {true, false}) {
    const std::string first = "First steps";
    Box debug = Msg("Debug View: Variables", "");
    // The preamble's names come first, then the script's own variables.
    debug.lines = {"cm_SrcShort=301", "CmdInterval=0",    "Width=18",
                   "Mask=10",         "WidthText=\"18\"", "Line=\"Width is 18\""};
    Example tour{
        likes ? "FirstStepsLikesIt" : "FirstStepsReadsOn",
        "first_steps.kvs",
        std::nullopt,
        {Msg(first, "Hello!\r\nThis box comes from a script."),
         Msg("Last Command Result", "Hex: $00000012\r\nDec: #18\r\nBin: %10010"), Msg(first, "Width is 18"),
         Msg(first, "Do you like it so far?", likes ? IDYES : IDNO),
         Msg(first, likes ? "Fine." : "Read on, it gets better."),
         Maybe(Msg(first, "The dice shows 1 or 6.")), Maybe(Msg(first, "Both come from one block.")), debug},
        {}};
    tour.alsoCheck = DiceAgreesWithResult;
    runs.push_back(tour);
  }

  const std::string folder = "New folder";
  const std::string folderPrompt = "Name of the new folder:";
  const std::string kept = "kept on the clipboard";
  {
    Example made{"NewFolderMade",
                 "new_folder.kvs",
                 kept,
                 {Ask(folder, folderPrompt, "New folder", "Reports 2024", IDOK)},
                 {"posted 907 cm_MkDir"}};
    made.keys = "+17 +86 -86 -17 +13 -13";  // Ctrl+V, Enter
    made.pasted = "Reports 2024";
    made.clipboardAfter = Holding(kept);
    runs.push_back(made);
    Example cancelled{"NewFolderCancel",
                      "new_folder.kvs",
                      kept,
                      {Ask(folder, folderPrompt, "New folder", "Not wanted", IDCANCEL)},
                      {}};
    cancelled.clipboardAfter = Holding(kept);
    runs.push_back(cancelled);
    Example unnamed{"NewFolderWithoutName",
                    "new_folder.kvs",
                    kept,
                    {Ask(folder, folderPrompt, "New folder", "", IDOK),
                     Msg(folder, "No name was given, so no folder is made.")},
                    {}};
    unnamed.clipboardAfter = Holding(kept);
    runs.push_back(unnamed);
  }

  // HostSim puts no name on the clipboard, which is emptied before: the example stops before
  // "Exec" would start Notepad.
  runs.push_back({"OpenInNotepadWithoutName",
                  "open_in_notepad.kvs",
                  std::nullopt,
                  {Msg("Open in Notepad", "Total Commander gave no file name.")},
                  {"sent 2018 cm_CopyFullNamesToClip"}});

  {
    Example pack{"PackSelection",
                 "pack_selection.kvs",
                 std::nullopt,
                 {Msg("Pack files", "Pack the selected files into an archive?", IDYES)},
                 {"sent 508 cm_PackFiles", "sent 540 cm_RereadSource"}};
    pack.keys = "+9 -9 +9 -9";
    runs.push_back(pack);
    runs.push_back({"PackSelectionDeclined",
                    "pack_selection.kvs",
                    std::nullopt,
                    {Msg("Pack files", "Pack the selected files into an archive?", IDNO)},
                    {}});
  }

  {
    const std::string clip = "Kelvar on the clipboard";
    const std::string question =
        "Empty the clipboard?\r\n\r\nIt holds 23 characters of text:\r\n\r\nKelvar on the clipboard";
    Example none{"ShowClipboardWithoutText",
                 "show_clipboard.kvs",
                 std::nullopt,
                 {Msg("Clipboard", "There is no text on the clipboard.")},
                 {}};
    none.clipboardAfter = kNoText;
    runs.push_back(none);
    Example emptied{
        "ShowClipboardAndEmptyIt", "show_clipboard.kvs", clip, {Msg("Clipboard", question, IDYES)}, {}};
    emptied.clipboardAfter = kNoText;
    runs.push_back(emptied);
    Example keptText{
        "ShowClipboardAndKeepIt", "show_clipboard.kvs", clip, {Msg("Clipboard", question, IDNO)}, {}};
    keptText.clipboardAfter = Holding(clip);
    runs.push_back(keptText);
  }

  {
    // Ten rounds of Insert, each reaching the window in front; LoopIndex ends at 10.
    Example mark{
        "MarkNextFiles", "mark_next_files.kvs", std::nullopt, {Msg("Mark files", "Files gone over: 10")}, {}};
    for (int round = 0; round < 10; ++round) mark.keys += std::string(round ? " " : "") + "+45 -45";
    runs.push_back(mark);
  }

  {
    // Notepad comes, is placed at the top left, 640 pixels wide and as tall as the screen,
    // and is closed again by the test.
    Example place{"PlaceNotepad", "place_notepad.kvs", std::nullopt, {}, {}};
    place.alsoCheck = [](const std::vector<SeenBox>&) {
      const HWND notepad = FindWindowA("Notepad", nullptr);
      ASSERT_NE(notepad, nullptr) << "Notepad's window";
      RECT frame{};
      GetWindowRect(notepad, &frame);
      EXPECT_EQ(std::vector<long>({frame.left, frame.top, frame.right, frame.bottom}),
                std::vector<long>({0, 0, 640, GetSystemMetrics(SM_CYSCREEN)}));
      PostMessageA(notepad, WM_CLOSE, 0, 0);
      EXPECT_TRUE(TestWindow::PumpUntil([&] { return !IsWindow(notepad); }, kWaitMs)) << "Notepad closed";
    };
    runs.push_back(place);
  }

  {
    Example timed{"TimedViews",
                  "timed_views.kvs",
                  std::nullopt,
                  {},
                  {"posted 301 cm_SrcShort", "posted 269 cm_SrcThumbs", "posted 303 cm_SrcTree",
                   "posted 302 cm_SrcLong"}};
    // Two seconds after the IntSet that sets the pace and after each of the three posts; the
    // bound leaves room for the tick counter's granularity.
    timed.minimumMs = 4 * 2000 - 20;
    runs.push_back(timed);
  }
  return runs;
}

// ---- The user at the boxes ---------------------------------------------------------------

std::string ControlText(HWND dialog, int id) {
  char text[4096] = {};
  GetDlgItemTextA(dialog, id, text, sizeof text);
  return text;
}

std::string ClassOf(HWND window) {
  char name[64] = {};
  GetClassNameA(window, name, sizeof name);
  return name;
}

std::string ListEntries(HWND list) {
  std::vector<std::string> entries;
  const LRESULT count = SendMessageA(list, LB_GETCOUNT, 0, 0);
  for (LRESULT i = 0; i < count; ++i) {
    char text[256] = {};
    SendMessageA(list, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
    entries.push_back(text);
  }
  return Joined(entries, "|");
}

const char* KindName(Kind kind) {
  return kind == Kind::Message ? "message box" : kind == Kind::Input ? "input box" : "list chooser";
}

bool HasLine(const std::string& text, const std::string& line) {
  return ("\r\n" + text + "\r\n").find("\r\n" + line + "\r\n") != std::string::npos;
}

// Answers the boxes of one run in the order the example is meant to show them; notes every
// box that is not the one expected next. Runs on the box watcher's thread.
class User {
 public:
  explicit User(const std::vector<Box>& expected) : expected_(expected) {}

  int Answer(HWND box, const SeenBox& seen) {
    const HWND field = GetDlgItem(box, kFieldId);
    const std::string fieldClass = field ? ClassOf(field) : "";
    const Kind kind = lstrcmpiA(fieldClass.c_str(), "Edit") == 0      ? Kind::Input
                      : lstrcmpiA(fieldClass.c_str(), "ListBox") == 0 ? Kind::Choice
                                                                      : Kind::Message;
    const std::string text = kind == Kind::Message ? seen.text : ControlText(box, kPromptId);
    const std::string shown = std::string(KindName(kind)) + " \"" + seen.caption + "\": \"" + text + "\"";
    const Box* match = Next(kind, seen.caption, text);
    if (!match) {
      problems_.push_back("a box the example is not meant to show here: " + shown);
      return BoxWatcher::DefaultAnswer(box, seen);
    }
    if (kind == Kind::Input) {
      const std::string proposed = ControlText(box, kFieldId);
      if (proposed != match->field)
        problems_.push_back(shown + " proposes \"" + proposed + "\", not \"" + match->field + "\"");
      SetDlgItemTextA(box, kFieldId, match->typed.c_str());
    } else if (kind == Kind::Choice) {
      const std::string entries = ListEntries(field);
      if (entries != match->field) problems_.push_back(shown + " offers \"" + entries + "\"");
      SendMessageA(field, LB_SETCURSEL, static_cast<WPARAM>(match->pick), 0);
    }
    return match->press;
  }

  // What went wrong, with the boxes that were expected but never shown.
  std::vector<std::string> Problems() const {
    std::vector<std::string> problems = problems_;
    for (size_t i = next_; i < expected_.size(); ++i)
      if (!expected_[i].maybe)
        problems.push_back(std::string("never shown: ") + KindName(expected_[i].kind) + " \"" +
                           expected_[i].caption + "\": \"" + expected_[i].text + "\"");
    return problems;
  }

 private:
  bool Fits(const Box& box, Kind kind, const std::string& caption, const std::string& text) const {
    if (box.kind != kind || box.caption != caption) return false;
    if (box.lines.empty()) return box.text == text;
    for (const std::string& line : box.lines)
      if (!HasLine(text, line)) return false;
    return true;
  }
  bool StartsGroup(size_t i) const { return expected_[i].maybe && (i == 0 || !expected_[i - 1].maybe); }

  const Box* Next(Kind kind, const std::string& caption, const std::string& text) {
    size_t i = next_;
    // A group chance may leave out is passed over whole, never in part.
    while (i < expected_.size() && StartsGroup(i) && !Fits(expected_[i], kind, caption, text))
      while (i < expected_.size() && expected_[i].maybe) ++i;
    if (i >= expected_.size() || !Fits(expected_[i], kind, caption, text)) return nullptr;
    next_ = i + 1;
    return &expected_[i];
  }

  const std::vector<Box>& expected_;
  size_t next_ = 0;
  std::vector<std::string> problems_;
};

// ---- The window in front, the clipboard ----------------------------------------------------

// The window in front while an example runs: synthesised keys land in its edit, which records
// them and handles them as an edit does (Ctrl+V pastes). Whenever it is activated again after
// a box of the run has closed, the edit has the focus.
class KeyTarget {
 public:
  KeyTarget() {
    WNDCLASSA wc = {};
    wc.lpfnWndProc = Proc;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = kClass;
    RegisterClassA(&wc);
    window_ =
        CreateWindowExA(0, kClass, "Kelvar examples: the window in front", WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                        300, 200, 320, 120, nullptr, nullptr, wc.hInstance, this);
    edit_ = CreateWindowExA(0, "EDIT", "", WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL, 0, 0, 300, 30, window_,
                            nullptr, wc.hInstance, nullptr);
    SetWindowLongPtrA(edit_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    editProc_ = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrA(edit_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(EditProc)));
  }
  ~KeyTarget() {
    DestroyWindow(window_);
    UnregisterClassA(kClass, GetModuleHandleA(nullptr));
  }
  KeyTarget(const KeyTarget&) = delete;
  KeyTarget& operator=(const KeyTarget&) = delete;

  // In front with the focus in the edit, as the system confirms it.
  bool Focus() {
    return TestWindow::PumpUntil(
        [&] {
          if (GetForegroundWindow() != window_) SetForegroundWindow(window_);
          SetFocus(edit_);
          return GetForegroundWindow() == window_ && GetFocus() == edit_;
        },
        kWaitMs);
  }
  std::string Keys() const { return Joined(keys_, " "); }
  size_t KeyCount() const { return keys_.size(); }
  std::string Text() const {
    char text[256] = {};
    GetWindowTextA(edit_, text, sizeof text);
    return text;
  }

 private:
  static constexpr char kClass[] = "KelvarExamplesKeyTarget";
  static LRESULT CALLBACK Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE)
      SetWindowLongPtrA(window, GWLP_USERDATA,
                        reinterpret_cast<LONG_PTR>(reinterpret_cast<CREATESTRUCTA*>(lParam)->lpCreateParams));
    auto* self = reinterpret_cast<KeyTarget*>(GetWindowLongPtrA(window, GWLP_USERDATA));
    if (self) self->Record(message, wParam);
    if (message == WM_SETFOCUS && self && self->edit_) {
      SetFocus(self->edit_);
      return 0;
    }
    return DefWindowProcA(window, message, wParam, lParam);
  }
  static LRESULT CALLBACK EditProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* self = reinterpret_cast<KeyTarget*>(GetWindowLongPtrA(window, GWLP_USERDATA));
    self->Record(message, wParam);
    return CallWindowProcA(self->editProc_, window, message, wParam, lParam);
  }
  void Record(UINT message, WPARAM key) {
    if (message == WM_KEYDOWN || message == WM_SYSKEYDOWN) keys_.push_back("+" + std::to_string(key));
    if (message == WM_KEYUP || message == WM_SYSKEYUP) keys_.push_back("-" + std::to_string(key));
  }

  HWND window_ = nullptr;
  HWND edit_ = nullptr;
  WNDPROC editProc_ = nullptr;
  std::vector<std::string> keys_;
};

// The clipboard's text; nothing when it holds none.
std::optional<std::string> ClipboardText() {
  if (!OpenClipboard(nullptr)) return std::string("(the clipboard could not be opened)");
  std::optional<std::string> text;
  if (HANDLE data = GetClipboardData(CF_TEXT)) {
    if (const char* chars = static_cast<const char*>(GlobalLock(data))) {
      text = std::string(chars);
      GlobalUnlock(data);
    }
  }
  CloseClipboard();
  return text;
}

bool SetClipboard(const std::optional<std::string>& text) {
  if (!OpenClipboard(nullptr)) return false;
  EmptyClipboard();
  bool done = true;
  if (text) {
    HGLOBAL data = GlobalAlloc(GMEM_MOVEABLE, text->size() + 1);
    done = data != nullptr;
    if (data) {
      char* chars = static_cast<char*>(GlobalLock(data));
      memcpy(chars, text->c_str(), text->size() + 1);
      GlobalUnlock(data);
      done = SetClipboardData(CF_TEXT, data) != nullptr;
      if (!done) GlobalFree(data);
    }
  }
  CloseClipboard();
  return done && ClipboardText() == text;
}

std::string Described(const std::optional<std::string>& clipboard) {
  return clipboard ? "\"" + *clipboard + "\"" : "no text";
}

uint32_t HandleNumber(HWND window) { return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(window)); }

// ---- The runs ----------------------------------------------------------------------------

class ExamplesTest : public LibraryFixture, public ::testing::WithParamInterface<Example> {};

TEST_P(ExamplesTest, RunsAsMeant) {
  const Example& example = GetParam();
  const std::string script = ReadWholeFile(Examples() + example.script);
  ASSERT_FALSE(script.empty()) << Examples() + example.script;
  CommandListReport report;
  const InternalCommandList commands =
      ParseInternalCommands(ReadWholeFile(Examples() + "TOTALCMD.INC"), &report);
  ASSERT_FALSE(commands.empty());
  EXPECT_EQ(report.skipped, 0) << report.firstBadText;

  // HostSim names the commands from the command list beside it.
  TestFolder folder("examples");
  ASSERT_TRUE(folder.CopyIn(KELVAR_HOSTSIM_EXE, "HostSim.exe"));
  ASSERT_TRUE(folder.CopyIn(Examples() + "TOTALCMD.INC", "TOTALCMD.INC"));
  HostSimProcess host(folder.Path() + "HostSim.exe", folder.Path() + "host.log");
  ASSERT_TRUE(host.Started());
  // Answered from HostSim's message loop, so its windows have been shown and activated by now.
  DWORD_PTR ignored = 0;
  ASSERT_TRUE(SendMessageTimeoutA(host.MainWindow(), WM_NULL, 0, 0, SMTO_NORMAL, kWaitMs, &ignored));

  KeyTarget front;
  ASSERT_TRUE(front.Focus());
  ASSERT_TRUE(SetClipboard(example.clipboardBefore)) << "the clipboard before the run";

  const std::string text =
      MakeRunText(commands, HandleNumber(host.AppWindow()), HandleNumber(host.MainWindow()), 0, script);
  User user(example.boxes);
  std::vector<SeenBox> boxes;
  ULONGLONG elapsed = 0;
  {
    BoxWatcher watcher([&](HWND box, const SeenBox& seen) { return user.Answer(box, seen); });
    const ULONGLONG start = GetTickCount64();
    EXPECT_TRUE(Run(text, 60000));
    elapsed = GetTickCount64() - start;
    boxes = watcher.Boxes();
  }  // the watcher's thread has ended: what it noted can be read

  const std::vector<std::string> problems = user.Problems();
  EXPECT_TRUE(problems.empty()) << Joined(problems);
  EXPECT_EQ(host.DrainedLog(), example.commands);
  if (!example.keys.empty())
    TestWindow::PumpUntil([&] { return front.Keys().size() >= example.keys.size(); }, kWaitMs);
  EXPECT_EQ(front.Keys(), example.keys);
  EXPECT_EQ(front.Text(), example.pasted);
  if (example.clipboardAfter) {
    EXPECT_EQ(Described(ClipboardText()), Described(*example.clipboardAfter))
        << "the clipboard after the run";
  }
  EXPECT_GE(elapsed, example.minimumMs);
  if (example.alsoCheck) example.alsoCheck(boxes);
}

INSTANTIATE_TEST_SUITE_P(Examples, ExamplesTest, ::testing::ValuesIn(ExampleRuns()),
                         [](const ::testing::TestParamInfo<Example>& info) { return info.param.label; });

// A new example without a run in the table fails here.
TEST(ExamplesTable, RunsEveryExample) {
  std::set<std::string> files;
  WIN32_FIND_DATAA found;
  HANDLE search = FindFirstFileA((Examples() + "*.kvs").c_str(), &found);
  ASSERT_NE(search, INVALID_HANDLE_VALUE);
  do {
    files.insert(found.cFileName);
  } while (FindNextFileA(search, &found));
  FindClose(search);
  std::set<std::string> run;
  for (const Example& example : ExampleRuns()) run.insert(example.script);
  EXPECT_EQ(run, files);
}

}  // namespace
