// Proves the box watcher against real message boxes and dialogs: what it records and what the
// box's caller gets back.
#include "BoxWatcher.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cwchar>
#include <iterator>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

// Upper bound for each wait on a box or a child process, so it is reached only when something
// hangs.
constexpr unsigned kWaitMs = 10000;
constexpr char kChildVariable[] = "BOXWATCHER_CHILD_BOX";

// Started with kChildVariable set, this program is the other process of a test: it shows one
// box with that text, before gtest runs, and exits with the box's answer.
const int kChildMode = [] {
  // Runs during static initialization, before main and gtest, so the child shows its box and exits
  // without running any test; in the parent the variable is unset and this yields 0.
  char text[100];
  if (GetEnvironmentVariableA(kChildVariable, text, sizeof text))
    ExitProcess(static_cast<UINT>(MessageBoxA(nullptr, text, "Child", MB_YESNO)));
  return 0;
}();

// Button lists are compared after sorting, so the tests do not depend on the order in which the
// watcher reports them.
std::vector<int> Sorted(std::vector<int> ids) {
  std::sort(ids.begin(), ids.end());
  return ids;
}

TEST(BoxWatcher, HandlerChoosesTheAnswerAndSeesCaptionTextAndButtons) {
  // The handler's return value is the button pressed, so it is what MessageBoxA returns here.
  BoxWatcher watcher([](HWND, const SeenBox&) { return IDNO; });
  EXPECT_EQ(IDNO, MessageBoxA(nullptr, "Overwrite the file?", "Kelvar", MB_YESNO | MB_ICONQUESTION));
  const auto boxes = watcher.Boxes();
  ASSERT_EQ(1u, boxes.size());
  EXPECT_EQ("Kelvar", boxes[0].caption);
  EXPECT_EQ("Overwrite the file?", boxes[0].text);
  EXPECT_EQ((std::vector<int>{IDYES, IDNO}), Sorted(boxes[0].buttons));
  EXPECT_EQ(IDNO, boxes[0].pressed);
}

// The script library shows its boxes on its runner thread, with no owner window.
TEST(BoxWatcher, CatchesABoxOfAnotherThread) {
  BoxWatcher watcher;
  // The shared pointer keeps the result alive if the thread is detached below and outlives this
  // test's frame.
  auto result = std::make_shared<std::atomic<int>>(-1);
  std::thread runner([result] { *result = MessageBoxA(nullptr, "Line one\nLine two", "Runner", MB_OK); });
  if (!watcher.WaitForCount(1, kWaitMs)) {
    runner.detach();  // still blocked in its box; the process ends it
    FAIL() << "no box seen";
  }
  runner.join();
  EXPECT_EQ(IDOK, *result);
  const auto boxes = watcher.Boxes();
  ASSERT_EQ(1u, boxes.size());
  EXPECT_EQ("Runner", boxes[0].caption);
  EXPECT_EQ("Line one\nLine two", boxes[0].text);
}

// As an end-to-end test watches the editor it started.
TEST(BoxWatcher, AnswersTheBoxesOfAnotherProcess) {
  char self[MAX_PATH];
  GetModuleFileNameA(nullptr, self, sizeof self);
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION child{};
  // The variable is set only around CreateProcessA: the child inherits it through the default
  // environment, while this process and its later tests see it unset again.
  SetEnvironmentVariableA(kChildVariable, "Asked in the child");
  const BOOL started =
      CreateProcessA(self, nullptr, nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &child);
  SetEnvironmentVariableA(kChildVariable, nullptr);
  ASSERT_TRUE(started);
  {
    // Given the child's process id, the watcher answers the child's box with IDNO, which the child
    // turns into its exit code.
    BoxWatcher watcher([](HWND, const SeenBox&) { return IDNO; }, child.dwProcessId);
    const bool seen = watcher.WaitForCount(1, kWaitMs);
    const bool ended = WaitForSingleObject(child.hProcess, kWaitMs) == WAIT_OBJECT_0;
    // A child still blocked is killed so it is not left running; its exit code is then 1 and the
    // check below fails.
    if (!ended) TerminateProcess(child.hProcess, 1);
    DWORD exitCode = 0;
    GetExitCodeProcess(child.hProcess, &exitCode);
    EXPECT_TRUE(seen);
    EXPECT_TRUE(ended);
    EXPECT_EQ(static_cast<DWORD>(IDNO), exitCode);
    const auto boxes = watcher.Boxes();
    ASSERT_EQ(1u, boxes.size());
    EXPECT_EQ("Child", boxes[0].caption);
    EXPECT_EQ("Asked in the child", boxes[0].text);
  }
  CloseHandle(child.hThread);
  CloseHandle(child.hProcess);
}

// Boxes in a row, answered by the default policy: OK, else Cancel, else the default button.
TEST(BoxWatcher, DefaultPolicyAnswersBoxesInSequenceAndKeepsTheirOrder) {
  struct Case {
    UINT type;
    std::vector<int> buttons;
    int answer;
  };
  // Traced against the policy: MB_YESNOCANCEL and MB_RETRYCANCEL have no OK but have Cancel, so
  // Cancel wins; MB_YESNO has neither, so its default button answers, Yes, or No with
  // MB_DEFBUTTON2; MB_ABORTRETRYIGNORE falls to its default, Abort.
  const Case cases[] = {
      {MB_OK, {IDOK}, IDOK},
      {MB_OKCANCEL, {IDOK, IDCANCEL}, IDOK},
      {MB_YESNOCANCEL, {IDCANCEL, IDYES, IDNO}, IDCANCEL},
      {MB_RETRYCANCEL, {IDCANCEL, IDRETRY}, IDCANCEL},
      {MB_YESNO, {IDYES, IDNO}, IDYES},
      {MB_YESNO | MB_DEFBUTTON2, {IDYES, IDNO}, IDNO},
      {MB_ABORTRETRYIGNORE, {IDABORT, IDRETRY, IDIGNORE}, IDABORT},
  };
  BoxWatcher watcher;
  for (const auto& c : cases) {
    // &c - cases is the case's index, so each box text names its position and the recorded order
    // can be checked below.
    const auto text = "box " + std::to_string(&c - cases);
    EXPECT_EQ(c.answer, MessageBoxA(nullptr, text.c_str(), "Sequence", c.type)) << text;
  }
  const auto boxes = watcher.Boxes();
  ASSERT_EQ(std::size(cases), boxes.size());
  for (std::size_t i = 0; i < boxes.size(); ++i) {
    EXPECT_EQ("box " + std::to_string(i), boxes[i].text);
    EXPECT_EQ(Sorted(cases[i].buttons), Sorted(boxes[i].buttons)) << boxes[i].text;
    EXPECT_EQ(cases[i].answer, boxes[i].pressed) << boxes[i].text;
  }
}

// A dialog that is not a message box: an edit control and OK, built in memory.
class InputDialog {
 public:
  static constexpr int kEditId = 100;
  static constexpr WORD kButtonClass = 0x0080, kEditClass = 0x0081;  // predefined class atoms

  // The call is modal and returns only after EndDialog; the template lives in words_, a member, so
  // it stays valid while the dialog runs.
  std::string Show() {
    DialogBoxIndirectParamA(GetModuleHandleA(nullptr), Template(), nullptr, Proc,
                            reinterpret_cast<LPARAM>(this));
    return entered_;
  }

 private:
  // Copies the wide text with its terminating zero, one WORD per wchar_t, as a dialog template
  // stores strings.
  static void Append(std::vector<WORD>& t, const wchar_t* text) {
    t.insert(t.end(), text, text + std::wcslen(text) + 1);
  }
  // Each item template must start on a DWORD boundary; the template begins at the vector's start,
  // so an odd count of words gets one padding word.
  static void AlignDword(std::vector<WORD>& t) {
    if (t.size() % 2) t.push_back(0);
  }
  void AddItem(DWORD style, short y, short id, WORD atom, const wchar_t* text) {
    AlignDword(words_);
    // Fields in order: style, extended style, x 10, the given y, width 100, height 14 and the
    // control id.
    DLGITEMTEMPLATE item{WS_CHILD | WS_VISIBLE | style, 0, 10, y, 100, 14, static_cast<WORD>(id)};
    const auto* raw = reinterpret_cast<const WORD*>(&item);
    words_.insert(words_.end(), raw, raw + sizeof item / sizeof(WORD));
    // 0xFFFF followed by an atom names a predefined control class in place of a class string.
    words_.insert(words_.end(), {0xFFFF, atom});
    Append(words_, text);
    words_.push_back(0);  // no creation data
  }
  LPCDLGTEMPLATEA Template() {
    // The item count 2 must match the two AddItem calls below; the dialog sits at 10,10 and is 120
    // by 60 dialog units.
    DLGTEMPLATE dialog{
        WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | WS_VISIBLE, 0, 2, 10, 10, 120, 60};
    const auto* raw = reinterpret_cast<const WORD*>(&dialog);
    // assign restarts the buffer, so each call builds the template afresh.
    words_.assign(raw, raw + sizeof dialog / sizeof(WORD));
    words_.insert(words_.end(), {0, 0});  // no menu, the dialog class
    Append(words_, L"Input");
    AddItem(WS_BORDER | ES_AUTOHSCROLL, 10, kEditId, kEditClass, L"");
    AddItem(BS_DEFPUSHBUTTON, 30, IDOK, kButtonClass, L"OK");
    return reinterpret_cast<LPCDLGTEMPLATEA>(words_.data());
  }
  static INT_PTR CALLBACK Proc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    // WM_INITDIALOG carries the lParam given to DialogBoxIndirectParamA, this object, kept in
    // DWLP_USER for the OK branch.
    if (message == WM_INITDIALOG) SetWindowLongPtrA(dialog, DWLP_USER, lParam);
    // TRUE for WM_INITDIALOG lets the system set the focus; every other message except OK gets
    // FALSE, the default dialog handling.
    if (message != WM_COMMAND || LOWORD(wParam) != IDOK) return message == WM_INITDIALOG;
    auto* self = reinterpret_cast<InputDialog*>(GetWindowLongPtrA(dialog, DWLP_USER));
    char text[100] = {};
    GetDlgItemTextA(dialog, kEditId, text, sizeof text);
    self->entered_ = text;
    EndDialog(dialog, IDOK);
    return TRUE;
  }

  std::vector<WORD> words_;
  // Stays at this text unless the OK branch of Proc ran, so an unanswered dialog shows in the
  // failure message.
  std::string entered_ = "(dialog not answered)";
};

TEST(BoxWatcher, HandlerCanFillInADialogBeforePressingOk) {
  BoxWatcher watcher([](HWND box, const SeenBox&) {
    // The handler acts on the live dialog before its answer is pressed, so the text set here is
    // what Proc reads on OK.
    SetDlgItemTextA(box, InputDialog::kEditId, "typed by the watcher");
    return IDOK;
  });
  EXPECT_EQ("typed by the watcher", InputDialog().Show());
  const auto boxes = watcher.Boxes();
  ASSERT_EQ(1u, boxes.size());
  EXPECT_EQ("Input", boxes[0].caption);
  // The dialog has no message text and one button, so text is empty and only OK is found.
  EXPECT_EQ("", boxes[0].text);
  EXPECT_EQ(std::vector<int>{IDOK}, boxes[0].buttons);
}

}  // namespace
