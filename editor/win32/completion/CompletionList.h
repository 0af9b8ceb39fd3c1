// The completion list: a small popup under the word being typed that lists the candidates,
// each with its kind and a short description. It never takes the focus: the code editor keeps
// the keyboard, and hands it only Enter, Tab, Up, Down, Page Up, Page Down and Escape.
#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "common/win32/NkScopedWin.h"
#include "editor/Completion.h"

class TCompletionList {
 public:
  static constexpr const char* kClassName = "TCompletionList";

  TCompletionList() = default;
  ~TCompletionList();
  TCompletionList(const TCompletionList&) = delete;
  TCompletionList& operator=(const TCompletionList&) = delete;

  // Shows the items with the list's top left corner at `screen` and the first one selected.
  void Show(HWND owner, POINT screen, const std::vector<const CompletionItem*>& items);
  void Hide();
  bool Visible() const { return window_ && IsWindowVisible(window_); }
  // Moves the selection by `rows` (negative: up), within the list.
  void MoveSelection(int rows);
  // The selected item, or null.
  const CompletionItem* Selected() const;
  // The names listed, in order (for tests).
  std::vector<std::string> Names() const;
  // A double click on an item chooses it.
  std::function<void()> onChoose;

 private:
  static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  bool CreateWindowFor(HWND owner);

  HWND window_ = nullptr, list_ = nullptr;
  GdiObject<HFONT> font_;
  std::vector<const CompletionItem*> items_;
};
