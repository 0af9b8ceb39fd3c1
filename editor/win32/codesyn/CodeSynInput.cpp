// Keyboard, mouse and clipboard of Code_Syn: the usual keys of a code editor, selecting with
// the mouse, dragging a selection to move (or, with Ctrl, copy) it, and the wheel.
#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "editor/win32/codesyn/CodeSyn.h"

#include "common/win32/NkClipboard.h"

namespace {

// Period of the auto-scroll timer; at 50 ms a cursor held outside the window scrolls about twenty
// lines a second.
constexpr UINT kAutoScrollMs = 50;

// GetKeyState sets the high bit, which makes the SHORT negative, while the key is down as of the
// message being handled.
bool KeyDown(int key) { return GetKeyState(key) < 0; }

}  // namespace

// Returns whether the key was consumed. The first switch handles navigation and editing keys under
// any modifiers. Only Ctrl combinations without Alt reach the digit and letter shortcuts below.
bool TCodeSyn::OnKeyDown(WPARAM key) {
  const bool ctrl = KeyDown(VK_CONTROL), shift = KeyDown(VK_SHIFT), alt = KeyDown(VK_MENU);
  // Alt alone or with Shift is left for menus. Alt+Backspace stays as undo and redo, and Ctrl+Alt
  // (AltGr) goes on to the switch.
  if (alt && !ctrl && key != VK_BACK) return false;  // menus and system keys
  switch (key) {
    case VK_LEFT:
      model_.MoveCaret(ctrl ? CaretMove::WordLeft : CaretMove::Left, shift);
      return true;
    case VK_RIGHT:
      model_.MoveCaret(ctrl ? CaretMove::WordRight : CaretMove::Right, shift);
      return true;
    case VK_UP:
      // Ctrl+Up and Ctrl+Down scroll the view by one line and leave the caret where it is.
      if (ctrl)
        ScrollLines(-1);
      else
        model_.MoveCaret(CaretMove::Up, shift);
      return true;
    case VK_DOWN:
      if (ctrl)
        ScrollLines(1);
      else
        model_.MoveCaret(CaretMove::Down, shift);
      return true;
    case VK_HOME:
      model_.MoveCaret(ctrl ? CaretMove::DocStart : CaretMove::LineStart, shift);
      return true;
    case VK_END:
      model_.MoveCaret(ctrl ? CaretMove::DocEnd : CaretMove::LineEnd, shift);
      return true;
    case VK_PRIOR:
    case VK_NEXT:
      if (ctrl) {  // to the top or bottom line in view
        // The bottom line in view is clamped to the last line. For example, with topLine_ 10, 30
        // rows and 15 lines, min(39, 14) gives 14. The caret keeps its visual column, not its
        // character index.
        const int line = key == VK_PRIOR
                             ? topLine_
                             : std::min(topLine_ + VisibleRows() - 1, model_.Buffer().LineCount() - 1);
        model_.SetCaret(model_.PosAtColumn(line, model_.ColumnOf(model_.Caret())), shift);
      } else {
        MovePage(key == VK_NEXT, shift);
      }
      return true;
    // Ctrl+Insert copies and Shift+Insert pastes. Insert alone toggles overwrite, and then
    // refreshes the shown caret for the new mode.
    case VK_INSERT:
      if (ctrl)
        CopyToClipboard();
      else if (shift)
        PasteFromClipboard();
      else {
        model_.SetOverwrite(!model_.Overwrite());
        UpdateCaret();
      }
      return true;
    case VK_DELETE:
      if (shift)
        CutToClipboard();
      else if (ctrl)
        model_.DeleteToWordRight();
      else
        model_.DeleteForward();
      return true;
    case VK_BACK:
      if (alt) {
        if (shift)
          model_.Redo();
        else
          model_.Undo();
      } else if (ctrl) {
        model_.DeleteWordLeft();
      } else {
        model_.Backspace();
      }
      return true;
    case VK_RETURN:
      // Ctrl+Enter is consumed without inserting a line.
      if (!ctrl) model_.NewLine();
      return true;
    case VK_TAB:
      // Tab indents and Shift+Tab unindents. Ctrl+Tab is consumed and does nothing.
      if (!ctrl && !shift)
        model_.Tab();
      else if (!ctrl)
        model_.ShiftTab();
      return true;
    default:
      break;
  }
  // The AltGr combination returns false here, so the WM_CHAR that follows can type its character.
  if (!ctrl || alt) return false;
  // The virtual-key codes of the digit row equal the ASCII digits, so key - '0' gives bookmark
  // number 0 to 9.
  if (key >= '0' && key <= '9') {
    if (shift)
      ToggleBookmark(static_cast<int>(key - '0'));
    else
      GoToBookmark(static_cast<int>(key - '0'));
    return true;
  }
  switch (key) {
    case 'A':
      model_.SelectAll();
      return true;
    case 'C':
      CopyToClipboard();
      return true;
    case 'X':
      CutToClipboard();
      return true;
    case 'V':
      PasteFromClipboard();
      return true;
    case 'Z':
      if (shift)
        model_.Redo();
      else
        model_.Undo();
      return true;
    case 'Y':
      // Ctrl+Y deletes the whole line; with Shift it deletes from the caret to the line end.
      if (shift)
        model_.DeleteToLineEnd();
      else
        model_.DeleteLine();
      return true;
    case 'T':
      model_.DeleteWordRight();
      return true;
    case 'I':
      // I, U and B act only with Shift; without it the key is not consumed.
      if (!shift) return false;
      model_.IndentLines();
      return true;
    case 'U':
      if (!shift) return false;
      model_.UnindentLines();
      return true;
    case 'Q':
      model_.ToggleLineComments();
      return true;
    case 'B':
      if (!shift) return false;
      MatchBracket();
      return true;
    default:
      return false;
  }
}

void TCodeSyn::OnChar(char c) {
  const auto code = static_cast<unsigned char>(c);
  // Control characters come from keys handled in OnKeyDown (Enter, Tab, Backspace, Ctrl+...);
  // Ctrl with Alt is AltGr, which types characters.
  if (code < 32 || code == 127) return;
  if (KeyDown(VK_CONTROL) && !KeyDown(VK_MENU)) return;
  // The hook runs after the model has taken the character, so it sees the text with the character
  // in it.
  model_.TypeChar(c);
  if (onCharTyped) onCharTyped(c);
}

void TCodeSyn::MovePage(bool down, bool extend) {
  // The view and the caret move by the same step, so the caret keeps its row on screen. For
  // example, 20 whole rows give a step of 19.
  const int step = PageStep();
  ScrollTo(topLine_ + (down ? step : -step), leftColumn_);
  model_.MoveCaret(down ? CaretMove::Down : CaretMove::Up, extend, step);
}

// The test uses the cell under the point, not the caret gap between two characters. The selection
// end is exclusive, so a point on the last selected character is inside and one just after it is
// outside.
bool TCodeSyn::OverSelection(POINT point) const {
  if (!model_.HasSelection() || point.x < TextLeft()) return false;
  const TextPos cell = CellFromPoint(point);
  const TextPos start = model_.SelectionStart(), end = model_.SelectionEnd();
  return start <= cell && cell < end;
}

void TCodeSyn::OnMouseDown(POINT point, bool shift, bool doubleClick) {
  SetFocus(window_);
  // A gutter click goes to the parent and never starts a selection. Rows below the last line are
  // ignored.
  if (point.x < GutterWidth() && onGutterClick) {
    const int line = topLine_ + point.y / lineHeight_;
    if (line < model_.Buffer().LineCount()) onGutterClick(line);
    return;
  }
  if (doubleClick) {
    model_.SelectWordAt(CellFromPoint(point));
    return;
  }
  // Capture keeps mouse moves arriving while the pointer is outside the window. A double-click has
  // no capture, because it selects at once.
  SetCapture(window_);
  downPoint_ = point;
  // A Shift-click always extends the selection, even when it lands on the selection.
  if (!shift && OverSelection(point)) {
    mouse_ = MouseMode::DragPending;  // a drag moves the selection, a click only places the caret
    return;
  }
  mouse_ = MouseMode::Selecting;
  model_.SetCaret(PosFromPoint(point), shift);
  SetTimer(window_, kAutoScrollTimer, kAutoScrollMs, nullptr);
}

void TCodeSyn::OnMouseMove(POINT point) {
  switch (mouse_) {
    case MouseMode::Selecting:
      model_.SetCaret(PosFromPoint(point), true);
      break;
    case MouseMode::DragPending:
      // A drag starts only once the pointer leaves the system drag rectangle around downPoint_.
      // Smaller moves keep it a click.
      if (std::abs(point.x - downPoint_.x) < GetSystemMetrics(SM_CXDRAG) &&
          std::abs(point.y - downPoint_.y) < GetSystemMetrics(SM_CYDRAG))
        return;
      mouse_ = MouseMode::Dragging;
      SetCursor(LoadCursor(nullptr, IDC_ARROW));
      SetTimer(window_, kAutoScrollTimer, kAutoScrollMs, nullptr);
      [[fallthrough]];
    case MouseMode::Dragging:
      // dropPos_ follows the pointer, and the caret is refreshed after each change of it.
      dropPos_ = PosFromPoint(point);
      UpdateCaret();
      break;
    case MouseMode::None:
      break;
  }
}

void TCodeSyn::OnMouseUp(POINT point, bool ctrl) {
  const MouseMode mode = mouse_;
  // This existing comment covers the order. Note that the timer is killed whatever the mode was.
  mouse_ = MouseMode::None;  // before ReleaseCapture, whose WM_CAPTURECHANGED would cancel it
  KillTimer(window_, kAutoScrollTimer);
  if (GetCapture() == window_) ReleaseCapture();
  // A press on the selection that never became a drag places the caret there and clears the
  // selection.
  if (mode == MouseMode::DragPending) model_.SetCaret(PosFromPoint(point), false);
  // When MoveSelectionTo reports false, the caret is refreshed so the drop mark goes away.
  if (mode == MouseMode::Dragging && !model_.MoveSelectionTo(PosFromPoint(point), ctrl)) UpdateCaret();
}

// Runs on each timer tick. Above the top, or below the last whole row, the view scrolls one line.
// Left of the text, or past the right edge, it scrolls one column. The move is then replayed with
// the cursor, so the selection or drop position follows the text that came into view.
void TCodeSyn::OnAutoScroll() {
  if (mouse_ != MouseMode::Selecting && mouse_ != MouseMode::Dragging) return;
  POINT cursor;
  GetCursorPos(&cursor);
  ScreenToClient(window_, &cursor);
  int lines = 0;
  if (cursor.y < 0)
    lines = -1;
  else if (cursor.y >= VisibleRows() * lineHeight_)
    lines = 1;
  // The cursor is inside the text area on both axes, so there is nothing to scroll.
  if (lines == 0 && cursor.x >= TextLeft() && cursor.x < clientWidth_) return;
  if (lines != 0) ScrollLines(lines);
  if (cursor.x < TextLeft() && leftColumn_ > 0)
    ScrollTo(topLine_, leftColumn_ - 1);
  else if (cursor.x >= clientWidth_)
    ScrollTo(topLine_, leftColumn_ + 1);
  OnMouseMove(cursor);
}

void TCodeSyn::OnWheel(int delta) {
  UINT perNotch = 3;
  SystemParametersInfoA(SPI_GETWHEELSCROLLLINES, 0, &perNotch, 0);
  // The page-per-notch setting becomes one PageStep per notch.
  if (perNotch == WHEEL_PAGESCROLL) perNotch = static_cast<UINT>(PageStep());
  // Deltas add up so that high-resolution wheels act once a whole notch has come. For example, 40
  // + 40 + 60 gives 140: one notch, remainder 20, and with 3 lines per notch a scroll of -3. A
  // positive delta scrolls up.
  wheelRemainder_ += delta;
  const int notches = wheelRemainder_ / WHEEL_DELTA;
  wheelRemainder_ -= notches * WHEEL_DELTA;
  ScrollLines(-notches * static_cast<int>(perNotch));
}

void TCodeSyn::CopyToClipboard() { CopySelection(false); }

void TCodeSyn::CutToClipboard() { CopySelection(true); }

void TCodeSyn::CopySelection(bool cut) {
  // Nothing happens without a selection. A cut deletes only after the clipboard write succeeded,
  // so a failed write loses no text.
  if (!model_.HasSelection()) return;
  if (!WriteClipboard(window_, model_.SelectedText())) return;
  if (cut) model_.DeleteSelection();
}

void TCodeSyn::PasteFromClipboard() {
  std::string text;
  if (!ReadClipboard(window_, text)) return;
  // When the clipboard yields empty text, no insertion is made.
  if (!text.empty()) model_.InsertText(text);
}
