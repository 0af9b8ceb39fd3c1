// The finder window's class, shared by its files: FormFinder.cpp builds the window and
// handles its buttons and list, FormFinderDrag.cpp the crosshair drag.
#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <vector>

#include "editor/WindowList.h"
#include "editor/WindowStatements.h"
#include "common/win32/NkScopedWin.h"
#include "editor/win32/finder/FormFinder.h"
#include "editor/win32/finder/XorFrame.h"

struct FinderCreateParams {
  InsertText insert;
};

class TFormFinder {
 public:
  static constexpr char kClassName[] = "TFormFinder";

  TFormFinder(HWND window, const CREATESTRUCTA& create);
  LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam);

 private:
  // FormFinder.cpp
  void FormCreate();
  HWND AddControl(DWORD exStyle, const char* cls, const char* text, DWORD style, int id);
  // Each button and box as wide as its longest label in the finder's font.
  void MeasureControls();
  int LabelWidth(HWND control, const char* label) const;
  int MinimumClientWidth() const;
  void Layout(int width, int height);
  void OnCommand(int id, int code);
  LRESULT OnNotify(NMHDR* header);
  void Refresh();
  void FillList();
  void ChooseFromList();
  // Shows a window's details (none: the empty finder) and enables the buttons that apply.
  void ShowPick(const std::optional<PickedWindow>& pick);
  void Insert(const std::string& text, InsertPlace place);
  std::string ChosenVerb() const;

  // FormFinderDrag.cpp
  bool OnTarget(POINT client) const;
  void BeginDrag();
  void DragTo(POINT screen);
  void EndDrag(bool keep);

  HWND window_;
  InsertText insert_;
  GdiObject<HFONT> font_;
  HCURSOR crosshair_ = nullptr;
  HWND Target = nullptr, Hint = nullptr, Details = nullptr, ClassButton = nullptr, VerbBox = nullptr,
       WndClassButton = nullptr, PostMsgButton = nullptr, CopyButton = nullptr, FilterLabel = nullptr,
       FilterEdit = nullptr, RefreshButton = nullptr, CountPanel = nullptr, WindowList = nullptr;

  struct Widths {
    int classButton = 110, wndClassButton = 104, postMsgButton = 96, copyButton = 80, refreshButton = 70;
    int filterLabel = 34, verbBox = 96;
  } widths_;

  std::optional<PickedWindow> picked_;  // what the buttons act on
  WindowListRows all_;
  std::vector<const TopWindowRow*> rows_;  // the rows the filter lets through
  std::string cellText_;                   // keeps a cell's text alive while the list view reads it

  bool dragging_ = false;
  XorFrame frame_{window_};
  std::optional<PickedWindow> hovered_;  // the window under the crosshair, while dragging
};
