// The main window's recovery keeper: unsaved text survives a crash, a kill or a power cut. A
// little after the last change the text is copied in small steps on timer ticks (timer
// messages come after keys, and a tick stops as soon as a key or click waits, so typing never
// waits for more than one step) and written beside the program by RecoveryWriter's thread.
// A recovery file whose editor no longer runs is offered back at the next start.
#pragma once

#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "common/win32/NkScopedWin.h"
#include "editor/Recovery.h"
#include "editor/TextBuffer.h"
#include "editor/win32/main/RecoveryWriter.h"

class RecoveryKeeper {
 public:
  RecoveryKeeper() = default;
  RecoveryKeeper(const RecoveryKeeper&) = delete;
  RecoveryKeeper& operator=(const RecoveryKeeper&) = delete;

  // From now on the text of `buffer` is kept in this editor's own file in `programFolder`;
  // the timers go to `window`.
  void Start(HWND window, const std::string& programFolder, TextBuffer& buffer);
  // The file that keeps this editor's unsaved text; empty before Start.
  std::string Path() const { return writer_ ? writer_->Path() : std::string(); }

  // Asks about each file left by an editor that no longer runs, newest first. On Yes answers
  // true with its document's name and text; the file is this editor's own from then on.
  bool Offer(std::string& documentName, std::string& text);

  // The text changed: a copy is due a little later.
  void TextChanged();
  // WM_TIMER; other timers' ids are left alone.
  void OnTimer(UINT_PTR id, bool modified, const std::string& documentName);
  // The text was saved, or replaced by the user's choice: the file goes.
  void Discard();
  // The session ends and the process with it: the text is written now when `keep`, the file
  // removed otherwise.
  void KeepNow(bool keep, const std::string& documentName, const std::string& text);
  // The editor ends normally: its unsaved text was asked about.
  void Stop();

 private:
  HWND window_ = nullptr;
  std::vector<std::string> orphans_;  // found at the start, before the mutex was taken
  std::unique_ptr<RecoverySnapshot> snapshot_;
  std::unique_ptr<RecoveryWriter> writer_;
  ScopedHandle ownerMutex_;  // tells other editors that this one's recovery file is alive
};
