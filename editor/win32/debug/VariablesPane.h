// The variables pane (View > Variables): the variables of the debug run as its last pause or
// its end showed them, in an owner-data list view (name, kind, value) under a filter box. The
// script's own variables come first, the preamble's in a group that is closed until its
// heading is clicked; values changed since the pause before are drawn in red; a long text
// shows on one line, and whole in the row's tooltip or, on a double click, in a box.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "common/win32/NkScopedWin.h"
#include "editor/VariableRows.h"

class TVariablesPane {
 public:
  static constexpr const char* kClassName = "TVariablesPane";
  // The longest value a row shows before "..."; the tooltip and the box show it whole.
  static constexpr size_t kShownValueLength = 260;

  // The pane of `owner`, made on first use; it hides rather than closes.
  static TVariablesPane* Create(HWND owner);
  TVariablesPane(HWND window, const CREATESTRUCTA& create);
  LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam);

  HWND Handle() const { return window_; }
  HWND List() const { return list_; }
  HWND Filter() const { return filter_; }
  void Show();
  bool Visible() const { return IsWindowVisible(window_) != FALSE; }

  // The host's command names, which belong to the preamble's group.
  void SetPreambleNames(const std::vector<std::string>& names) { rows_.SetPreambleNames(names); }
  // New values; the rows are made again under the filter as it stands.
  void SetVariables(const std::vector<DebugVariable>& variables);
  // Opens or closes the preamble's group.
  void SetGroupOpen(bool open);
  bool GroupOpen() const { return groupOpen_; }
  // The text of a cell as the list shows it (column 0 name, 1 kind, 2 value).
  std::string CellText(size_t row, int column) const;
  size_t RowCount() const { return rows_.Rows().size(); }

 private:
  void CreateControls();
  void Layout();
  void Refill();
  void OnNotify(const NMHDR& header, LRESULT& result);
  void Activate(int row);

  HWND window_;
  HWND filter_ = nullptr;
  HWND list_ = nullptr;
  GdiObject<HFONT> font_;
  std::vector<DebugVariable> variables_;
  VariableRows rows_;
  bool groupOpen_ = false;
  std::string cell_;  // the text handed to the list view last, which it reads after the call
};
