// Test support for the Wine tests: answers the message boxes and dialogs the process shows, so a
// test can assert each box of a run instead of leaving it hanging.
#pragma once

#include <windows.h>

#include <condition_variable>
#include <cstddef>
#include <functional>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

// One box as the watcher found it.
struct SeenBox {
  std::string caption;
  std::string text;          // a message box's message; empty for other dialogs
  std::vector<int> buttons;  // command ids of the push buttons, in tab order
  int defaultButton = 0;     // the one drawn as the default button, 0 if none is
  int pressed = 0;           // the id the watcher pressed, 0 when the handler left the box open
};

// A helper thread that looks for a process's dialogs (top-level windows of class "#32770",
// message boxes included) on any of its threads, records each once when it has become visible,
// and presses the button its handler chooses. It watches its own process unless given another
// one's id (a program the test started).
class BoxWatcher {
 public:
  // Decides for each new box which command to press (IDOK, IDNO, ...); may act on the dialog
  // first, e.g. fill in an edit control. Returning 0 leaves the box open. Runs on the watcher's
  // thread.
  using Handler = std::function<int(HWND box, const SeenBox& seen)>;

  // Without a handler the watcher presses OK, else Cancel, else the default button.
  explicit BoxWatcher(Handler handler = {}, DWORD processId = GetCurrentProcessId());
  ~BoxWatcher();
  BoxWatcher(const BoxWatcher&) = delete;
  BoxWatcher& operator=(const BoxWatcher&) = delete;

  std::vector<SeenBox> Boxes() const;  // in the order seen
  // True once at least n boxes have been seen since construction or the last Clear().
  bool WaitForCount(std::size_t n, unsigned timeoutMs) const;
  void Clear();

  // The policy used without a handler.
  static int DefaultAnswer(HWND box, const SeenBox& seen);

 private:
  void Run();
  void Scan();
  void Handle(HWND box);

  Handler handler_;
  DWORD processId_;
  std::set<HWND> handled_;  // boxes answered and still open; only the watcher thread uses it
  mutable std::mutex mutex_;
  mutable std::condition_variable changed_;
  std::vector<SeenBox> boxes_;
  bool stopping_ = false;
  std::thread thread_;  // last: starts after everything it uses
};
