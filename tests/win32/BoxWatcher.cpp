// The box watcher: polls a process's top-level windows for dialogs and answers them.
#include "BoxWatcher.h"

#include <chrono>
#include <iterator>
#include <utility>

namespace {

constexpr auto kPollInterval = std::chrono::milliseconds(10);
// Reading a window of another thread sends it a message; a hung thread must not hang the watcher.
constexpr UINT kSendTimeoutMs = 2000;
// The static control that holds a standard message box's message.
constexpr int kMessageTextId = 0xFFFF;

std::string ClassName(HWND window) {
  char name[64] = {};
  GetClassNameA(window, name, sizeof name);
  return name;
}

LRESULT SendWithTimeout(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  DWORD_PTR result = 0;
  if (!SendMessageTimeoutA(window, message, wParam, lParam, SMTO_BLOCK | SMTO_ABORTIFHUNG, kSendTimeoutMs,
                           &result))
    return 0;
  return static_cast<LRESULT>(result);
}

// GetWindowTextA would block without limit on a window of a hung thread of this process.
std::string WindowText(HWND window) {
  if (!window) return {};
  const auto length = SendWithTimeout(window, WM_GETTEXTLENGTH, 0, 0);
  if (length <= 0) return {};
  std::string text(static_cast<std::size_t>(length) + 1, '\0');
  const auto copied = SendWithTimeout(window, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(&text[0]));
  text.resize(copied > 0 ? static_cast<std::size_t>(copied) : 0);
  return text;
}

BOOL CALLBACK CollectPushButton(HWND child, LPARAM param) {
  auto& seen = *reinterpret_cast<SeenBox*>(param);
  const auto type = GetWindowLongA(child, GWL_STYLE) & BS_TYPEMASK;
  if (!IsWindowVisible(child) || ClassName(child) != "Button") return TRUE;
  if (type == BS_PUSHBUTTON || type == BS_DEFPUSHBUTTON) seen.buttons.push_back(GetDlgCtrlID(child));
  if (type == BS_DEFPUSHBUTTON) seen.defaultButton = GetDlgCtrlID(child);
  return TRUE;
}

struct Search {
  DWORD processId;
  std::vector<HWND> found;
};

BOOL CALLBACK CollectDialog(HWND window, LPARAM param) {
  auto& search = *reinterpret_cast<Search*>(param);
  DWORD owner = 0;
  GetWindowThreadProcessId(window, &owner);
  // A modal dialog becomes visible only after WM_INITDIALOG, so its texts are in place by then.
  if (owner == search.processId && IsWindowVisible(window) && ClassName(window) == "#32770")
    search.found.push_back(window);
  return TRUE;
}

bool Contains(const std::vector<int>& ids, int id) {
  for (int each : ids)
    if (each == id) return true;
  return false;
}

}  // namespace

BoxWatcher::BoxWatcher(Handler handler, DWORD processId)
    : handler_(std::move(handler)), processId_(processId), thread_([this] { Run(); }) {}

BoxWatcher::~BoxWatcher() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stopping_ = true;
  }
  changed_.notify_all();
  thread_.join();
}

std::vector<SeenBox> BoxWatcher::Boxes() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return boxes_;
}

bool BoxWatcher::WaitForCount(std::size_t n, unsigned timeoutMs) const {
  std::unique_lock<std::mutex> lock(mutex_);
  return changed_.wait_for(lock, std::chrono::milliseconds(timeoutMs), [&] { return boxes_.size() >= n; });
}

void BoxWatcher::Clear() {
  std::lock_guard<std::mutex> lock(mutex_);
  boxes_.clear();
}

int BoxWatcher::DefaultAnswer(HWND, const SeenBox& seen) {
  if (Contains(seen.buttons, IDOK)) return IDOK;
  if (Contains(seen.buttons, IDCANCEL)) return IDCANCEL;
  // A Yes/No box has neither; pressing IDCANCEL anyway would make MessageBox return a value
  // Windows never returns for it. DM_GETDEFID is no help: it answers IDOK for a box that has no
  // OK button, so the button's style tells which is the default.
  if (seen.defaultButton != 0) return seen.defaultButton;
  return seen.buttons.empty() ? IDCANCEL : seen.buttons.front();
}

void BoxWatcher::Run() {
  std::unique_lock<std::mutex> lock(mutex_);
  while (!stopping_) {
    lock.unlock();
    Scan();
    lock.lock();
    changed_.wait_for(lock, kPollInterval, [this] { return stopping_; });
  }
}

void BoxWatcher::Scan() {
  Search search{processId_, {}};
  EnumWindows(CollectDialog, reinterpret_cast<LPARAM>(&search));
  for (HWND box : search.found)
    if (handled_.insert(box).second) Handle(box);
  // Forget closed boxes, so a later box that happens to get the same handle is seen.
  for (auto it = handled_.begin(); it != handled_.end();)
    it = IsWindow(*it) ? std::next(it) : handled_.erase(it);
}

void BoxWatcher::Handle(HWND box) {
  SeenBox seen;
  seen.caption = WindowText(box);
  seen.text = WindowText(GetDlgItem(box, kMessageTextId));
  EnumChildWindows(box, CollectPushButton, reinterpret_cast<LPARAM>(&seen));
  try {
    seen.pressed = handler_ ? handler_(box, seen) : DefaultAnswer(box, seen);
  } catch (...) {
    // A failing handler must not leave the box (and so the test) hanging.
    seen.pressed = DefaultAnswer(box, seen);
  }
  // Recorded before the press: whoever returns from the box finds it in Boxes().
  {
    std::lock_guard<std::mutex> lock(mutex_);
    boxes_.push_back(seen);
  }
  changed_.notify_all();
  if (seen.pressed != 0)
    PostMessageA(box, WM_COMMAND, MAKEWPARAM(seen.pressed, BN_CLICKED),
                 reinterpret_cast<LPARAM>(GetDlgItem(box, seen.pressed)));
}
