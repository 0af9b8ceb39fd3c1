/*
 * The first Show registers the class, creates the popup and its two fonts. Each Show stores the
 * pieces and the detail, measures them with Measure and DetailRect, then sizes, places and
 * repaints the window. WM_PAINT calls PaintContent, which draws the pieces side by side and wraps
 * the detail below them with the same DetailRect, so that the painting fits the size chosen. The
 * window procedure finds the object through GWLP_USERDATA, and WM_NCDESTROY clears both links.
 * Hide keeps the window for the next Show.
 */
#include "editor/win32/signature/SignatureTip.h"

#include <algorithm>
#include <exception>

#include "editor/win32/WindowClass.h"

namespace {

constexpr int kPadding = 3;  // between the border and the text

}  // namespace

TSignatureTip::~TSignatureTip() {
  if (window_) DestroyWindow(window_);
}

bool TSignatureTip::CreateWindowFor(HWND owner) {
  WindowClassInfo cls{kClassName};
  // CS_SAVEBITS lets the system restore the pixels under the popup when it hides, instead of
  // repainting the windows below.
  cls.style = CS_SAVEBITS;
  if (!RegisterClassOnce(cls, WindowProc)) return false;
  // A popup owned by the main window: it stays above it, and WS_EX_NOACTIVATE keeps the
  // keyboard with the code editor even when the tip is clicked.
  window_ =
      CreateWindowExA(WS_EX_TOOLWINDOW | WS_EX_TOPMOST | WS_EX_NOACTIVATE, kClassName, "",
                      WS_POPUP | WS_BORDER, 0, 0, 0, 0, owner, nullptr, GetModuleHandleA(nullptr), this);
  if (!window_) return false;
  CreateFonts();
  return true;
}

void TSignatureTip::CreateFonts() {
  LOGFONTA font{};
  // Both fonts come from one LOGFONT, so normal and bold pieces share face and height.
  GetObjectA(GetStockObject(DEFAULT_GUI_FONT), sizeof font, &font);
  font_.reset(CreateFontIndirectA(&font));
  font.lfWeight = FW_BOLD;
  boldFont_.reset(CreateFontIndirectA(&font));
}

LRESULT CALLBACK TSignatureTip::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    const auto* create = reinterpret_cast<const CREATESTRUCTA*>(lParam);
    // lpCreateParams is the `this` passed to CreateWindowExA. Messages that arrive before
    // WM_NCCREATE find no object, hence the null checks on self.
    SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
  }
  auto* self = reinterpret_cast<TSignatureTip*>(GetWindowLongPtrA(window, GWLP_USERDATA));
  switch (message) {
    case WM_PAINT: {
      PaintDC paint(window);
      try {
        if (self) self->PaintContent(paint.get());
      } catch (const std::exception& error) {
        ReportWindowError(window, error.what());
      }
      return 0;
    }
    case WM_MOUSEACTIVATE:
      return MA_NOACTIVATE;
    case WM_NCDESTROY:
      // The owner's end takes the tip with it.
      SetWindowLongPtrA(window, GWLP_USERDATA, 0);
      // With window_ cleared, the next Show creates a new window rather than using a destroyed
      // handle.
      if (self) self->window_ = nullptr;
      break;
    default:
      break;
  }
  return DefWindowProcA(window, message, wParam, lParam);
}

SIZE TSignatureTip::Measure(HDC dc) const {
  SIZE total{0, 0};
  for (const SignaturePiece& piece : pieces_) {
    // Each piece is measured in its own font; widths add up and the tallest sets the height, so
    // pieces 40 and 25 wide, 13 and 14 high, give 65 by 14.
    SelectedObject font(dc, piece.bold ? boldFont_.get() : font_.get());
    SIZE size{};
    GetTextExtentPoint32A(dc, piece.text.data(), static_cast<int>(piece.text.size()), &size);
    total.cx += size.cx;
    total.cy = std::max(total.cy, size.cy);
  }
  return total;
}

void TSignatureTip::PaintContent(HDC dc) const {
  RECT rect;
  GetClientRect(window_, &rect);
  FillRect(dc, &rect, GetSysColorBrush(COLOR_INFOBK));
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, GetSysColor(COLOR_INFOTEXT));
  int x = kPadding;
  for (const SignaturePiece& piece : pieces_) {
    SelectedObject font(dc, piece.bold ? boldFont_.get() : font_.get());
    const int length = static_cast<int>(piece.text.size());
    TextOutA(dc, x, kPadding, piece.text.data(), length);
    SIZE size{};
    GetTextExtentPoint32A(dc, piece.text.data(), length, &size);
    x += size.cx;
  }
  if (detail_.empty()) return;
  SelectedObject font(dc, font_.get());
  RECT detail = DetailRect(dc, Measure(dc));
  DrawTextA(dc, detail_.data(), static_cast<int>(detail_.size()), &detail,
            DT_LEFT | DT_WORDBREAK | DT_NOPREFIX);
}

RECT TSignatureTip::DetailRect(HDC dc, SIZE lineSize) const {
  constexpr int kReadableWidth = 420;
  // The detail starts 2 pixels below the first line. For a 300 by 14 line: top 3+14+2 = 19, right
  // 3+420 = 423; bottom is set by DT_CALCRECT below.
  RECT rect = {kPadding, kPadding + lineSize.cy + 2, kPadding + std::max<int>(lineSize.cx, kReadableWidth),
               0};
  if (detail_.empty()) return rect;
  SelectedObject font(dc, font_.get());
  rect.bottom = rect.top + 1;
  DrawTextA(dc, detail_.data(), static_cast<int>(detail_.size()), &rect,
            DT_LEFT | DT_WORDBREAK | DT_NOPREFIX | DT_CALCRECT);
  return rect;
}

void TSignatureTip::Show(HWND owner, POINT screen, std::vector<SignaturePiece> pieces, std::string detail) {
  if (!window_ && !CreateWindowFor(owner)) return;
  pieces_ = std::move(pieces);
  detail_ = std::move(detail);
  SetWindowTextA(window_, Text().c_str());  // for screen readers and tests
  WindowDC dc(window_);
  SIZE size = Measure(dc.get());
  if (!detail_.empty()) {
    const RECT rect = DetailRect(dc.get(), size);
    // The detail widens the content to at least the readable width, and its bottom less the
    // padding is the height of the line, the gap and the detail together.
    size.cx = std::max<LONG>(size.cx, rect.right - kPadding);
    size.cy = rect.bottom - kPadding;
  }
  // The border adds a pixel on each side.
  const int width = size.cx + 2 * kPadding + 2, height = size.cy + 2 * kPadding + 2;
  // Near the screen's right edge the tip moves left so that it shows whole.
  MONITORINFO monitor{};
  monitor.cbSize = sizeof monitor;
  // For a work area ending at 1920, a 500-wide tip asked at x 1700 moves to 1420; the max keeps a
  // tip wider than the screen at its left edge.
  if (GetMonitorInfoA(MonitorFromPoint(screen, MONITOR_DEFAULTTONEAREST), &monitor))
    screen.x = std::max<LONG>(monitor.rcWork.left, std::min<LONG>(screen.x, monitor.rcWork.right - width));
  SetWindowPos(window_, HWND_TOPMOST, screen.x, screen.y, width, height, SWP_NOACTIVATE | SWP_SHOWWINDOW);
  InvalidateRect(window_, nullptr, TRUE);
}

void TSignatureTip::Hide() {
  if (window_) ShowWindow(window_, SW_HIDE);
}

std::string TSignatureTip::Text() const {
  std::string text;
  for (const SignaturePiece& piece : pieces_) text += piece.text;
  return text;
}

std::string TSignatureTip::BoldText() const {
  for (const SignaturePiece& piece : pieces_)
    if (piece.bold) return piece.text;
  return {};
}
