// The findings pane below the code: a list view with one row per finding of the last check
// (line, kind, message). Enter or a double click on a row activates it; the main window
// then selects the finding's line in the code.
#pragma once

#include <windows.h>

#include <functional>

#include "editor/CheckFindings.h"

class TFindingsPane {
 public:
  TFindingsPane() = default;
  TFindingsPane(const TFindingsPane&) = delete;
  TFindingsPane& operator=(const TFindingsPane&) = delete;

  // Creates the list view as a hidden child of `parent` with the control id `id`.
  bool Create(HWND parent, int id, HFONT font);
  HWND Handle() const { return list_; }

  // Shows the findings, replacing the rows of an earlier check; no row is selected.
  void Fill(const CheckFindingList& findings);
  // The selected row, or -1.
  int Selected() const;
  // Selects and focuses the row and scrolls it into view.
  void Select(int index);

  // Called with the row's index for Enter or a double click on a row.
  std::function<void(int index)> onActivate;
  // The parent forwards its WM_NOTIFY messages from the list view here.
  void OnNotify(const NMHDR& header);

 private:
  HWND list_ = nullptr;
};
