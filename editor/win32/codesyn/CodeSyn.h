// Code_Syn, the editor's code-editing control: a window that shows an EditorModel with
// syntax colouring, a line-number gutter and a right-edge line, and turns keys and mouse
// into the model's editing commands. It tells its parent about changes with WM_COMMAND
// notifications.
#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <string_view>

#include "common/win32/NkScopedWin.h"
#include "editor/BracePairs.h"
#include "editor/EditorModel.h"
#include "editor/Highlighter.h"

// Notification codes (high word of WM_COMMAND's wParam).
constexpr WORD kCodeSynChange = 0x0701;  // the text changed
constexpr WORD kCodeSynStatus = 0x0702;  // the caret or the selection moved

class TCodeSyn {
 public:
  static constexpr const char* kClassName = "KelvarCodeEdit";
  static constexpr int kRightEdge = 64;
  static constexpr int kGutterOffset = 3;  // left and right of the line numbers
  static constexpr int kMarkLeft = 1;      // the bookmark column, left of the line numbers
  static constexpr int kTextMargin = 2;    // between the gutter and the text

  // Creates the control as a child of `parent`; the window owns the object.
  static TCodeSyn* Create(HWND parent, int id);
  static TCodeSyn* FromHandle(HWND window);

  HWND Handle() const { return window_; }
  EditorModel& Model() { return model_; }
  const EditorModel& Model() const { return model_; }
  // The colouring of the text, which readers of statements near the caret walk.
  LineStates& States() { return states_; }

  // The text as loaded: the view goes to the top, undo starts afresh.
  void SetText(std::string_view text);
  std::string Text() const { return model_.Text(); }
  // Inserts at the caret, replacing the selection, as one undoable step.
  void InsertAtCaret(std::string_view text);
  // Inserts a statement on a line of its own at or below the caret's line, as one undoable step.
  void InsertLine(std::string_view text) { model_.InsertLine(text); }
  void AddKeyword(std::string_view name);
  // The host's command names, against which "cm_" names are coloured.
  void SetHostNames(const std::vector<std::string>& names);

  // The Edit menu's commands; the query ones say whether an item can act.
  bool CanUndo() const { return model_.CanUndo(); }
  bool CanRedo() const { return model_.CanRedo(); }
  bool HasSelection() const { return model_.HasSelection(); }
  void Undo() { model_.Undo(); }
  void Redo() { model_.Redo(); }
  void CutToClipboard();
  void CopyToClipboard();
  void PasteFromClipboard();
  void DeleteSelection() { model_.DeleteSelection(); }
  void SelectAll() { model_.SelectAll(); }
  void IndentLines() { model_.IndentLines(); }
  void UnindentLines() { model_.UnindentLines(); }
  void ToggleLineComments() { model_.ToggleLineComments(); }
  // The caret goes to the start of a 1-based line, which is scrolled into view.
  void GoToLine(int line) { model_.GoToLine(line); }
  // Bookmarks (Ctrl+Shift+digit sets or clears, Ctrl+digit goes); the gutter shows them.
  void ToggleBookmark(int number);
  void GoToBookmark(int number) { model_.GoToBookmark(number); }
  // The caret goes to the partner of the bracket next to it (Ctrl+Shift+B).
  void MatchBracket();
  // The bracket next to the caret and its partner, as painted.
  const BraceMatch& Brace() const { return brace_; }
  const KeywordList& Keywords() const { return keywords_; }

  // The line a debug run is paused at (0-based), shown with a background of its own and
  // scrolled into view; -1 for none.
  void SetCurrentLine(int line);
  int CurrentLine() const { return currentLine_; }
  // A click in the gutter, with the line it was beside (the parent toggles a breakpoint).
  std::function<void(int line)> onGutterClick;

  // Hooks for the parent's helpers (the signature tip): a key before the control handles it
  // (true consumes it), a character after it was typed, and the loss of the keyboard focus.
  std::function<bool(WPARAM key)> onKeyDown;
  std::function<void(char c)> onCharTyped;
  std::function<void()> onFocusLost;

  // Layout, for the window's own use and for tests.
  int LineHeight() const { return lineHeight_; }
  int CharWidth() const { return charWidth_; }
  int GutterWidth() const;
  // The gutter holds a column for bookmarks and, right of it, the line numbers in full.
  int MarkWidth() const { return charWidth_ + 2; }
  int NumbersLeft() const { return kMarkLeft + MarkWidth() + kGutterOffset; }
  int NumberDigits() const;
  int TextLeft() const { return GutterWidth() + kTextMargin; }
  int TopLine() const { return topLine_; }
  int LeftColumn() const { return leftColumn_; }
  int VisibleRows() const;     // whole rows in the window
  int VisibleColumns() const;  // whole columns right of the gutter
  // The position whose caret line is nearest the point (between two characters); past the end
  // of a line, its end.
  TextPos PosFromPoint(POINT point) const;
  // The position of the character cell under the point.
  TextPos CellFromPoint(POINT point) const { return PosFromPoint({point.x - charWidth_ / 2, point.y}); }
  POINT PointFromPos(TextPos pos) const;
  // The page keys move by one line less than a page, so a line of context stays in view.
  int PageStep() const { return VisibleRows() > 1 ? VisibleRows() - 1 : 1; }

 private:
  template <typename T>
  friend LRESULT CALLBACK BoundWindowProc(HWND, UINT, WPARAM, LPARAM);
  TCodeSyn(HWND window, const CREATESTRUCTA& create);
  ~TCodeSyn();
  TCodeSyn(const TCodeSyn&) = delete;
  TCodeSyn& operator=(const TCodeSyn&) = delete;
  LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam);

  // CodeSyn.cpp: layout, scrolling, notifications.
  void CreateFonts();
  void OnSize();
  void OnTextChanged();
  void OnCaretChanged();
  void UpdateBraceMatch();
  void InvalidateLines(int first, int last);
  void Notify(WORD code);
  void ScrollTo(int topLine, int leftColumn);
  void ScrollLines(int delta) { ScrollTo(topLine_ + delta, leftColumn_); }
  void EnsureCaretVisible();
  void UpdateScrollBars();
  void UpdateCaret();
  void OnScroll(int bar, WORD request);
  void ShowScrollHint(bool show);

  // CodeSynPaint.cpp
  void PaintContent(HDC dc, const RECT& area);
  void PaintLine(HDC dc, int line, int y, int right);
  void PaintGutter(HDC dc, int firstRow, int lastRow);

  // CodeSynInput.cpp: keyboard, mouse, clipboard.
  bool OnKeyDown(WPARAM key);
  void OnChar(char c);
  void OnMouseDown(POINT point, bool shift, bool doubleClick);
  void OnMouseMove(POINT point);
  void OnMouseUp(POINT point, bool ctrl);
  void OnWheel(int delta);
  void OnAutoScroll();
  bool OverSelection(POINT point) const;
  void CopySelection(bool cut);
  void MovePage(bool down, bool extend);

  HWND window_;
  EditorModel model_;
  KeywordList keywords_;
  LineStates states_;
  GdiObject<HFONT> font_, boldFont_;
  int charWidth_ = 8, lineHeight_ = 16;
  int topLine_ = 0, leftColumn_ = 0;
  int clientWidth_ = 0, clientHeight_ = 0;
  int wheelRemainder_ = 0;
  TextPos shownCaret_, shownAnchor_;  // the selection as last painted
  BraceMatch brace_;                  // the brackets as last painted
  int paintedGutter_ = 0;
  struct ScrollState {
    int max = -1, page = -1, pos = -1;
  };
  ScrollState shownScroll_[2];  // vertical, horizontal
  bool hasFocus_ = false;
  int currentLine_ = -1;
  bool caretCreated_ = false;

  // While the mouse selects or drags beyond the window's edge, this timer scrolls.
  static constexpr UINT_PTR kAutoScrollTimer = 1;
  enum class MouseMode { None, Selecting, DragPending, Dragging };
  MouseMode mouse_ = MouseMode::None;
  POINT downPoint_{};
  TextPos dropPos_;
  HWND scrollHint_ = nullptr;
};
