// The help window "Kelvar Help": one window, made at its first use and reused, never modal.
// A search field over every topic at the top, the list of topics on the left (the contents
// when the search is empty) and the chosen topic's page on the right.
#pragma once

#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "common/win32/NkScopedWin.h"
#include "editor/HelpTopics.h"

class THelpWindow {
 public:
  static constexpr const char* kClassName = "THelpWindow";

  THelpWindow(HWND window, const CREATESTRUCTA& create);
  LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam);

  // Shows the window over `owner` with `topics` (which must outlive it) and the topic of
  // that index, or the first of the list when it is -1; `guideOnly` lists the guide's
  // sections as the contents. Makes the window the first time. Null when it cannot be made.
  static THelpWindow* Open(HWND owner, const HelpTopics& topics, int topic, bool guideOnly);
  // The window, when it is open (for tests and the main window's close).
  static THelpWindow* Find();

  HWND Handle() const { return window_; }
  std::string TopicTitle() const;  // the topic shown, "" for none
  std::string PageText() const;

 private:
  void Create();
  void Layout(int width, int height);
  void FillList(const std::vector<size_t>& shown, int select);
  void ShowTopic(int topic);
  void Search();

  HWND window_ = nullptr, search_ = nullptr, list_ = nullptr, page_ = nullptr, label_ = nullptr;
  const HelpTopics* topics_ = nullptr;
  bool guideOnly_ = false;
  std::vector<size_t> shown_;  // the topics of the list's rows
  int topic_ = -1;
  GdiObject<HFONT> font_, pageFont_;
};
