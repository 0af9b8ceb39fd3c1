// Code_Syn's window: creation, layout, scrolling, the caret, and the notifications to the
// parent. Painting is in CodeSynPaint.cpp, keyboard and mouse in CodeSynInput.cpp.
#include "editor/win32/codesyn/CodeSyn.h"

#include "editor/win32/WindowClass.h"

#include <algorithm>
#include <cstdio>
#include <limits>

namespace {

// The small popup that shows the top line number while the vertical thumb is dragged.
constexpr char kScrollHintClass[] = "KelvarScrollHint";

// Counts decimal digits: 0 and 9 give 1, 10 gives 2, 1234 gives 4.
int Digits(int number) {
  int digits = 1;
  while (number >= 10) number /= 10, ++digits;
  return digits;
}

// Paints its own window text centred in tooltip colours; returning HTTRANSPARENT passes every
// mouse message to the window beneath it.
LRESULT CALLBACK ScrollHintProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_PAINT) {
    PaintDC paint(window);
    RECT rect;
    GetClientRect(window, &rect);
    FillRect(paint.get(), &rect, GetSysColorBrush(COLOR_INFOBK));
    char text[64];
    const int length = GetWindowTextA(window, text, sizeof text);
    SetBkMode(paint.get(), TRANSPARENT);
    SetTextColor(paint.get(), GetSysColor(COLOR_INFOTEXT));
    SelectedObject font(paint.get(), GetStockObject(DEFAULT_GUI_FONT));
    DrawTextA(paint.get(), text, length, &rect, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    return 0;
  }
  if (message == WM_NCHITTEST) return HTTRANSPARENT;
  return DefWindowProcA(window, message, wParam, lParam);
}

}  // namespace

// Registers both classes; a failed hint class is not fatal, since ShowScrollHint simply shows
// nothing when the popup cannot be created. The id passed as the menu handle is what GetDlgCtrlID
// gives back in Notify.
TCodeSyn* TCodeSyn::Create(HWND parent, int id) {
  HINSTANCE instance = GetModuleHandleA(nullptr);
  WindowClassInfo hint{kScrollHintClass};
  hint.style = CS_SAVEBITS;
  RegisterClassOnce(hint, ScrollHintProc);
  WindowClassInfo cls{kClassName};
  cls.style = CS_DBLCLKS;  // double clicks select words
  cls.cursor = IDC_IBEAM;
  if (!RegisterWindowClass<TCodeSyn>(cls)) return nullptr;
  HWND window =
      CreateWindowExA(WS_EX_CLIENTEDGE, kClassName, "",
                      WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_HSCROLL | WS_TABSTOP | WS_CLIPSIBLINGS, 0, 0,
                      100, 100, parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), instance, nullptr);
  return window ? FromHandle(window) : nullptr;
}

TCodeSyn* TCodeSyn::FromHandle(HWND window) { return BoundObject<TCodeSyn>(window); }

// states_ is built from model_'s buffer and keywords_, which the language initialises in
// declaration order. The model's callbacks capture this, so they must not outlive the object.
TCodeSyn::TCodeSyn(HWND window, const CREATESTRUCTA&) : window_(window), states_(model_.Buffer(), keywords_) {
  model_.onTextChange = [this] { OnTextChanged(); };
  model_.onCaretChange = [this] { OnCaretChanged(); };
  CreateFonts();
}

TCodeSyn::~TCodeSyn() = default;

// Both fonts share one description and differ only in weight. The cell size is measured with the
// normal font. max(1, …) keeps every later division by charWidth_ or lineHeight_ safe.
void TCodeSyn::CreateFonts() {
  LOGFONTA font{};
  font.lfHeight = -13;  // a character height of 13 pixels
  font.lfCharSet = ANSI_CHARSET;
  font.lfPitchAndFamily = FIXED_PITCH | FF_MODERN;
  font.lfQuality = DEFAULT_QUALITY;
  lstrcpynA(font.lfFaceName, "Courier New", LF_FACESIZE);
  font.lfWeight = FW_NORMAL;
  font_.reset(CreateFontIndirectA(&font));
  font.lfWeight = FW_BOLD;
  boldFont_.reset(CreateFontIndirectA(&font));
  WindowDC dc(window_);
  SelectedObject selected(dc.get(), font_.get());
  TEXTMETRICA metrics{};
  GetTextMetricsA(dc.get(), &metrics);
  SIZE size{};
  GetTextExtentPoint32A(dc.get(), "W", 1, &size);
  charWidth_ = std::max<int>(1, size.cx);
  lineHeight_ = std::max<int>(1, metrics.tmHeight);
}

LRESULT TCodeSyn::Handle(UINT message, WPARAM wParam, LPARAM lParam) {
  // Signed shorts, so points left of or above the client area, which arrive while the mouse is
  // captured, come out negative; only mouse messages use it.
  const POINT point{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
  switch (message) {
    case WM_PAINT: {
      PaintDC paint(window_);
      PaintContent(paint.get(), paint.area());
      return 0;
    }
    // Paints the whole client area into the caller's device context instead of the window's own.
    case WM_PRINTCLIENT: {
      RECT rect;
      GetClientRect(window_, &rect);
      PaintContent(reinterpret_cast<HDC>(wParam), rect);
      return 0;
    }
    case WM_ERASEBKGND:
      return 1;  // PaintContent covers every pixel
    case WM_SIZE:
      OnSize();
      return 0;
    case WM_SETFOCUS:
      hasFocus_ = true;
      UpdateCaret();
      return 0;
    case WM_KILLFOCUS:
      hasFocus_ = false;
      // The system caret is per thread, so it is given up with the focus and created again at
      // WM_SETFOCUS.
      if (caretCreated_) DestroyCaret();
      caretCreated_ = false;
      if (onFocusLost) onFocusLost();
      return 0;
    case WM_GETDLGCODE:
      // Without these codes the dialog manager would take Tab, Enter and the arrows for itself.
      return DLGC_WANTALLKEYS | DLGC_WANTARROWS | DLGC_WANTCHARS | DLGC_WANTTAB;
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
      // The parent's hook sees each key first; answering true consumes it.
      if (onKeyDown && onKeyDown(wParam)) return 0;
      if (OnKeyDown(wParam)) return 0;
      break;
    case WM_CHAR:
      OnChar(static_cast<char>(wParam));
      return 0;
    case WM_SYSCHAR:
      if (wParam == VK_BACK) return 0;  // Alt+Backspace is undo, without the system's beep
      break;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
      OnMouseDown(point, (wParam & MK_SHIFT) != 0, message == WM_LBUTTONDBLCLK);
      return 0;
    case WM_MOUSEMOVE:
      OnMouseMove(point);
      return 0;
    case WM_LBUTTONUP:
      OnMouseUp(point, (wParam & MK_CONTROL) != 0);
      return 0;
    // Another window took the mouse: the selection or drag ends and the autoscroll timer stops.
    case WM_CAPTURECHANGED:
      if (mouse_ != MouseMode::None) {
        mouse_ = MouseMode::None;
        KillTimer(window_, kAutoScrollTimer);
        UpdateCaret();
      }
      return 0;
    case WM_TIMER:
      if (wParam == kAutoScrollTimer) OnAutoScroll();
      return 0;
    case WM_MOUSEWHEEL:
      OnWheel(static_cast<short>(HIWORD(wParam)));
      return 0;
    case WM_SETCURSOR:
      if (LOWORD(lParam) == HTCLIENT) {
        POINT cursor;
        GetCursorPos(&cursor);
        ScreenToClient(window_, &cursor);
        // The arrow cursor appears over the gutter, during a drag, and over the selection, where a
        // press starts a drag.
        const bool arrow = cursor.x < GutterWidth() || mouse_ == MouseMode::Dragging || OverSelection(cursor);
        SetCursor(LoadCursor(nullptr, arrow ? IDC_ARROW : IDC_IBEAM));
        return TRUE;
      }
      break;
    case WM_VSCROLL:
      OnScroll(SB_VERT, LOWORD(wParam));
      return 0;
    case WM_HSCROLL:
      OnScroll(SB_HORZ, LOWORD(wParam));
      return 0;
    case WM_GETTEXTLENGTH:
      return static_cast<LRESULT>(model_.Buffer().TextLength());
    // wParam is the buffer size including the terminating NUL: with wParam 5 and text "abcdefg"
    // the buffer gets "abcd" and 4 is returned.
    case WM_GETTEXT: {
      if (wParam == 0) return 0;
      const std::string text = model_.Text();
      const size_t count = std::min<size_t>(text.size(), wParam - 1);
      std::copy_n(text.data(), count, reinterpret_cast<char*>(lParam));
      reinterpret_cast<char*>(lParam)[count] = '\0';
      return static_cast<LRESULT>(count);
    }
    case WM_SETTEXT:
      // A null text clears the control, as an empty string would.
      SetText(lParam ? reinterpret_cast<const char*>(lParam) : "");
      return TRUE;
    case WM_COPY:
      CopyToClipboard();
      return 0;
    case WM_CUT:
      CutToClipboard();
      return 0;
    case WM_PASTE:
      PasteFromClipboard();
      return 0;
    case WM_UNDO:
      return model_.Undo();
    case WM_CLEAR:
      model_.DeleteSelection();
      return 0;
    case WM_DESTROY:
      // The hint is a separate popup window, so it is destroyed here with the control.
      if (scrollHint_) DestroyWindow(scrollHint_);
      scrollHint_ = nullptr;
      return 0;
    default:
      break;
  }
  return DefWindowProcA(window_, message, wParam, lParam);
}

// Never fewer than 2 digits, so the gutter keeps one width from 1 to 99 lines; 100 lines make it
// wider.
int TCodeSyn::NumberDigits() const { return std::max(2, Digits(model_.Buffer().LineCount())); }

int TCodeSyn::GutterWidth() const { return NumbersLeft() + NumberDigits() * charWidth_ + kGutterOffset; }

// Whole rows only, and at least 1: a height of 100 with 16-pixel lines gives 6.
int TCodeSyn::VisibleRows() const { return std::max(1, clientHeight_ / lineHeight_); }

int TCodeSyn::VisibleColumns() const { return std::max(1, (clientWidth_ - TextLeft()) / charWidth_); }

TextPos TCodeSyn::PosFromPoint(POINT point) const {
  // Rounds down for points above the window: with 16-pixel lines, y = -1 and y = -16 give row -1,
  // and y = -17 gives row -2.
  const int row = point.y >= 0 ? point.y / lineHeight_ : -1 - (-point.y - 1) / lineHeight_;
  const int line = std::clamp(topLine_ + row, 0, model_.Buffer().LineCount() - 1);
  // The nearer edge of the character cell under the point.
  const int x = point.x - TextLeft() + charWidth_ / 2;
  // Adding half a cell picks the nearer boundary: with 8-pixel cells, 11 pixels into the text
  // gives column 1. Points left of the text clamp to column 0.
  const int column = std::max(0, leftColumn_ + (x >= 0 ? x / charWidth_ : -1));
  return model_.PointedPos(line, column);
}

// Top-left corner of the position's cell; it lies outside the client area when the position is
// scrolled out of view.
POINT TCodeSyn::PointFromPos(TextPos pos) const {
  return {TextLeft() + (model_.ColumnOf(pos) - leftColumn_) * charWidth_,
          (pos.line - topLine_) * lineHeight_};
}

void TCodeSyn::SetText(std::string_view text) {
  // The scroll position is reset before the model changes, so the change callback already works
  // with the new text from the top.
  topLine_ = leftColumn_ = 0;
  model_.SetText(text);
  // Recorded here so OnTextChanged compares later changes against this width instead of repainting
  // everything.
  paintedGutter_ = GutterWidth();
  UpdateScrollBars();
  states_.TakeRepaint();  // all of it, here
  InvalidateRect(window_, nullptr, FALSE);
}

void TCodeSyn::InsertAtCaret(std::string_view text) { model_.InsertText(text); }

void TCodeSyn::SetHostNames(const std::vector<std::string>& names) {
  keywords_.SetHostNames(names);
  InvalidateRect(window_, nullptr, FALSE);
}

void TCodeSyn::AddKeyword(std::string_view name) {
  keywords_.Add(name);
  InvalidateRect(window_, nullptr, FALSE);
}

// ScrollTo re-clamps the top line for the new row count. The scroll bars are updated as well,
// because their page sizes change even when ScrollTo returns early.
void TCodeSyn::OnSize() {
  RECT rect;
  GetClientRect(window_, &rect);
  clientWidth_ = rect.right;
  clientHeight_ = rect.bottom;
  ScrollTo(topLine_, leftColumn_);
  UpdateScrollBars();
}

// Sent synchronously in the usual control form: the control id in the low word, the code in the
// high word and the window handle in lParam.
void TCodeSyn::Notify(WORD code) {
  SendMessageA(GetParent(window_), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(window_), code),
               reinterpret_cast<LPARAM>(window_));
}

void TCodeSyn::InvalidateLines(int first, int last) {
  const long long rows = VisibleRows() + 1;  // a part row shows at the bottom
  const int from = std::max(first, topLine_) - topLine_;
  const int to = static_cast<int>(std::min<long long>(last, topLine_ + rows) - topLine_);
  if (to < from) return;
  RECT area{0, from * lineHeight_, clientWidth_, std::min(clientHeight_, (to + 1) * lineHeight_)};
  InvalidateRect(window_, &area, FALSE);
}

void TCodeSyn::OnTextChanged() {
  UpdateScrollBars();
  // Only the rows whose text or colours changed are painted again.
  const LineStates::Repaint repaint = states_.TakeRepaint();
  if (GutterWidth() != paintedGutter_) {
    // One more digit in the line numbers moves all the text.
    paintedGutter_ = GutterWidth();
    InvalidateRect(window_, nullptr, FALSE);
  } else if (repaint.first >= 0) {
    InvalidateLines(repaint.first, repaint.last);
  }
  Notify(kCodeSynChange);
}

// Scrolls before placing the caret, so the caret lands at the new scroll position. It then
// repaints the rows covered by the old painted selection and the new one, and records the new one
// as painted.
void TCodeSyn::OnCaretChanged() {
  EnsureCaretVisible();
  UpdateCaret();
  // The rows of the selection as it was painted and as it is now.
  const bool hadSelection = shownCaret_ != shownAnchor_;
  if (hadSelection || model_.HasSelection()) {
    const int first =
        std::min({shownCaret_.line, shownAnchor_.line, model_.Caret().line, model_.Anchor().line});
    const int last =
        std::max({shownCaret_.line, shownAnchor_.line, model_.Caret().line, model_.Anchor().line});
    InvalidateLines(hadSelection ? first : std::min(model_.Caret().line, model_.Anchor().line),
                    hadSelection ? last : std::max(model_.Caret().line, model_.Anchor().line));
  }
  shownCaret_ = model_.Caret();
  shownAnchor_ = model_.Anchor();
  UpdateBraceMatch();
  Notify(kCodeSynStatus);
}

// Repaints the rows of the previous highlight and of the new one; a pair covers two rows. Nothing
// is done when the match is unchanged.
void TCodeSyn::UpdateBraceMatch() {
  const BraceMatch match = MatchBraceAt(model_.Buffer(), states_, model_.Caret());
  if (match == brace_) return;
  for (const BraceMatch* shown : {static_cast<const BraceMatch*>(&brace_), &match}) {
    if (shown->kind == BraceMatch::Kind::None) continue;
    InvalidateLines(shown->bracket.line, shown->bracket.line);
    if (shown->kind == BraceMatch::Kind::Pair) InvalidateLines(shown->partner.line, shown->partner.line);
  }
  brace_ = match;
}

// Only the gutter strip is repainted, since the text does not change.
void TCodeSyn::ToggleBookmark(int number) {
  model_.ToggleBookmark(number);
  RECT gutter{0, 0, GutterWidth(), clientHeight_};
  InvalidateRect(window_, &gutter, FALSE);
}

void TCodeSyn::MatchBracket() {
  // Acts only when the caret is at a bracket that has a partner.
  if (brace_.kind == BraceMatch::Kind::Pair) model_.SetCaret(BraceJumpTarget(brace_, model_.Caret()), false);
}

// The last line can reach the bottom row but no further: 100 lines and 20 rows allow a top line of
// at most 80. Columns have no upper bound here. An unchanged position returns before any repaint.
void TCodeSyn::ScrollTo(int topLine, int leftColumn) {
  const int lastTop = std::max(0, model_.Buffer().LineCount() - VisibleRows());
  topLine = std::clamp(topLine, 0, lastTop);
  leftColumn = std::max(0, leftColumn);
  if (topLine == topLine_ && leftColumn == leftColumn_) return;
  topLine_ = topLine;
  leftColumn_ = leftColumn;
  UpdateScrollBars();
  UpdateCaret();
  InvalidateRect(window_, nullptr, FALSE);
}

void TCodeSyn::EnsureCaretVisible() {
  const TextPos caret = model_.Caret();
  const int column = model_.ColumnOf(caret);
  int top = topLine_, left = leftColumn_;
  if (caret.line < top) top = caret.line;
  if (caret.line >= top + VisibleRows()) top = caret.line - VisibleRows() + 1;
  if (column < left) left = column;
  if (column >= left + VisibleColumns()) left = column - VisibleColumns() + 1;
  ScrollTo(top, left);
}

void TCodeSyn::UpdateScrollBars() {
  // Setting a scroll bar redraws it, which is slow enough to feel in typing: only changes go out.
  const ScrollState wanted[2] = {
      {model_.Buffer().LineCount() - 1, VisibleRows(), topLine_},
      // The caret may go past the end of a line, so the text is as wide as the widest line or
      // the limit of that, whichever is more.
      {std::max(model_.Buffer().WidestLine(), 1024) + 1, VisibleColumns(), leftColumn_},
  };
  for (int bar : {SB_VERT, SB_HORZ}) {
    const ScrollState& state = wanted[bar == SB_VERT ? 0 : 1];
    ScrollState& shown = shownScroll_[bar == SB_VERT ? 0 : 1];
    if (state.max == shown.max && state.page == shown.page && state.pos == shown.pos) continue;
    shown = state;
    SCROLLINFO info{};
    info.cbSize = sizeof info;
    // SIF_DISABLENOSCROLL leaves a bar visible but disabled when everything fits, so the layout
    // does not jump.
    info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS | SIF_DISABLENOSCROLL;
    info.nMax = state.max;
    info.nPage = static_cast<UINT>(state.page);
    info.nPos = state.pos;
    SetScrollInfo(window_, bar, &info, TRUE);
  }
}

// The caret is recreated on each call because its width follows overwrite mode: one cell in
// overwrite mode, 2 pixels otherwise. Outside the text area it is parked at -100, -100, so it
// exists but cannot be seen.
void TCodeSyn::UpdateCaret() {
  if (!hasFocus_) return;
  const int width = model_.Overwrite() ? charWidth_ : 2;
  if (caretCreated_) DestroyCaret();
  caretCreated_ = CreateCaret(window_, nullptr, width, lineHeight_) != 0;
  // While dragging text the caret shows where it would land.
  const TextPos pos = mouse_ == MouseMode::Dragging ? dropPos_ : model_.Caret();
  const POINT at = PointFromPos(pos);
  const bool inside = at.x >= TextLeft() && at.y >= 0 && at.y < clientHeight_;
  SetCaretPos(inside ? at.x : -100, inside ? at.y : -100);
  if (caretCreated_) ShowCaret(window_);
}

void TCodeSyn::OnScroll(int bar, WORD request) {
  SCROLLINFO info{};
  info.cbSize = sizeof info;
  info.fMask = SIF_ALL;
  GetScrollInfo(window_, bar, &info);
  // A vertical page step comes from PageStep; a horizontal one is one column less than a screen,
  // so one column stays in view.
  const int page = bar == SB_VERT ? PageStep() : std::max(1, VisibleColumns() - 1);
  int pos = bar == SB_VERT ? topLine_ : leftColumn_;
  switch (request) {
    case SB_LINEUP:
      --pos;
      break;
    case SB_LINEDOWN:
      ++pos;
      break;
    case SB_PAGEUP:
      pos -= page;
      break;
    case SB_PAGEDOWN:
      pos += page;
      break;
    case SB_TOP:
      pos = 0;
      break;
    case SB_BOTTOM:
      // ScrollTo clamps this range maximum to the last top line that fills the window.
      pos = info.nMax;
      break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION:
      // nTrackPos is the full 32-bit thumb position, not the 16 bits carried in wParam.
      pos = info.nTrackPos;
      break;
    case SB_ENDSCROLL:
      if (bar == SB_VERT) ShowScrollHint(false);
      return;
    default:
      return;
  }
  if (bar == SB_VERT)
    ScrollTo(pos, leftColumn_);
  else
    ScrollTo(topLine_, pos);
  // The hint shows only while the vertical thumb is being dragged; SB_ENDSCROLL hides it again.
  if (bar == SB_VERT && request == SB_THUMBTRACK) ShowScrollHint(true);
}

void TCodeSyn::ShowScrollHint(bool show) {
  if (!show) {
    if (scrollHint_) ShowWindow(scrollHint_, SW_HIDE);
    return;
  }
  // Created on first use, owned by the control, and reused after that.
  if (!scrollHint_) {
    scrollHint_ = CreateWindowExA(WS_EX_TOOLWINDOW | WS_EX_TOPMOST | WS_EX_NOACTIVATE, kScrollHintClass, "",
                                  WS_POPUP | WS_BORDER, 0, 0, 10, 10, window_, nullptr,
                                  GetModuleHandleA(nullptr), nullptr);
    if (!scrollHint_) return;
  }
  char text[40];
  std::snprintf(text, sizeof text, "Top Line: %d", topLine_ + 1);
  SetWindowTextA(scrollHint_, text);
  // Beside the scroll bar, level with the mouse.
  POINT cursor;
  GetCursorPos(&cursor);
  RECT client;
  GetClientRect(window_, &client);
  // The client area's right edge is where the vertical scroll bar begins, so the hint sits just
  // left of it.
  POINT corner{client.right, 0};
  ClientToScreen(window_, &corner);
  const int width = 12 * 8, height = 20;
  SetWindowPos(scrollHint_, HWND_TOPMOST, corner.x - width - 4, cursor.y - height / 2, width, height,
               SWP_NOACTIVATE | SWP_SHOWWINDOW);
  InvalidateRect(scrollHint_, nullptr, TRUE);
}

void TCodeSyn::SetCurrentLine(int line) {
  if (line >= model_.Buffer().LineCount()) line = -1;
  if (line == currentLine_) return;
  currentLine_ = line;
  if (line >= 0 && (line < topLine_ || line >= topLine_ + VisibleRows()))
    ScrollTo(std::max(0, line - VisibleRows() / 2), leftColumn_);
  InvalidateRect(window_, nullptr, FALSE);
}
