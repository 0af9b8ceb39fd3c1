/*
 * A popup list of completion items that sits beside the code editor without taking the keyboard
 * focus. The window is made on the first Show: a borderless topmost tool window holding a listbox
 * with one tab-separated row per item. Show replaces items_ and refills the listbox in the same
 * order, so a listbox row index is also an index into items_, which MoveSelection and Selected
 * rely on. A double-click on a row calls onChoose. The window procedure finds the object through
 * GWLP_USERDATA, which is cleared on WM_NCDESTROY so that the object never keeps a dead handle.
 */
#include "editor/win32/completion/CompletionList.h"

#include <algorithm>
#include <exception>

#include "editor/win32/WindowClass.h"

namespace {

constexpr int kListId = 1;
constexpr int kVisibleRows = 10, kWidth = 460;

}  // namespace

TCompletionList::~TCompletionList() {
  // Destroying the window sends WM_NCDESTROY, which also clears the handles stored in this object.
  if (window_) DestroyWindow(window_);
}

// Fails when the class cannot be registered or the popup cannot be made.
bool TCompletionList::CreateWindowFor(HWND owner) {
  WindowClassInfo cls{kClassName};
  if (!RegisterClassOnce(cls, WindowProc)) return false;
  // Not activated by a click, so the code editor keeps the focus.
  window_ = CreateWindowExA(WS_EX_TOOLWINDOW | WS_EX_TOPMOST | WS_EX_NOACTIVATE, kClassName, "",
                            WS_POPUP | WS_BORDER, 0, 0, kWidth, 100, owner, nullptr,
                            GetModuleHandleA(nullptr), nullptr);
  if (!window_) return false;
  // The pointer is stored only after creation, so messages sent during CreateWindowExA find a null
  // self, which the window procedure checks.
  SetWindowLongPtrA(window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  list_ = CreateWindowExA(
      0, "LISTBOX", "",
      WS_CHILD | WS_VISIBLE | WS_VSCROLL | LBS_NOTIFY | LBS_USETABSTOPS | LBS_NOINTEGRALHEIGHT, 0, 0, kWidth,
      100, window_, reinterpret_cast<HMENU>(kListId), GetModuleHandleA(nullptr), nullptr);
  // A negative height asks for a character height of 12 logical units rather than a cell height.
  font_.reset(CreateFontA(-12, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, ANSI_CHARSET, OUT_DEFAULT_PRECIS,
                          CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, "Tahoma"));
  SendMessageA(list_, WM_SETFONT, reinterpret_cast<WPARAM>(font_.get()), FALSE);
  // Name, kind and description in three columns (dialog units).
  INT stops[] = {80, 130};
  // Two tab stops split each row into the three columns.
  SendMessageA(list_, LB_SETTABSTOPS, 2, reinterpret_cast<LPARAM>(stops));
  return true;
}

LRESULT CALLBACK TCompletionList::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* self = reinterpret_cast<TCompletionList*>(GetWindowLongPtrA(window, GWLP_USERDATA));
  switch (message) {
    case WM_MOUSEACTIVATE:
      // Clicks do not activate the popup, so the focus stays in the editor.
      return MA_NOACTIVATE;
    case WM_COMMAND:
      if (self && LOWORD(wParam) == kListId && HIWORD(wParam) == LBN_DBLCLK && self->onChoose) {
        // Exceptions from onChoose are reported here and do not pass out of the window procedure.
        try {
          self->onChoose();
        } catch (const std::exception& error) {
          ReportWindowError(window, error.what());
        }
      }
      return 0;
    case WM_NCDESTROY:
      SetWindowLongPtrA(window, GWLP_USERDATA, 0);
      if (self) self->window_ = self->list_ = nullptr;
      break;
    default:
      break;
  }
  return DefWindowProcA(window, message, wParam, lParam);
}

void TCompletionList::Show(HWND owner, POINT screen, const std::vector<const CompletionItem*>& items) {
  if (!window_ && !CreateWindowFor(owner)) return;
  items_ = items;
  // Redraw is off while the listbox is refilled, so it does not repaint once per row.
  SendMessageA(list_, WM_SETREDRAW, FALSE, 0);
  SendMessageA(list_, LB_RESETCONTENT, 0, 0);
  for (const CompletionItem* item : items_) {
    const std::string row = item->name + "\t" + CompletionKindText(item->kind) + "\t" + item->description;
    SendMessageA(list_, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(row.c_str()));
  }
  SendMessageA(list_, WM_SETREDRAW, TRUE, 0);
  SendMessageA(list_, LB_SETCURSEL, 0, 0);
  const int rowHeight = static_cast<int>(SendMessageA(list_, LB_GETITEMHEIGHT, 0, 0));
  // Height is up to ten rows plus 4 pixels for the border. For example, rows of 16 with 25 items
  // give 164, and no items give 4.
  const int height = rowHeight * std::min<int>(kVisibleRows, static_cast<int>(items_.size())) + 4;
  MoveWindow(list_, 0, 0, kWidth - 2, height - 2, TRUE);
  MONITORINFO monitor{};
  monitor.cbSize = sizeof monitor;
  if (GetMonitorInfoA(MonitorFromPoint(screen, MONITOR_DEFAULTTONEAREST), &monitor))
    screen.x = std::max<LONG>(monitor.rcWork.left, std::min<LONG>(screen.x, monitor.rcWork.right - kWidth));
  SetWindowPos(window_, HWND_TOPMOST, screen.x, screen.y, kWidth, height, SWP_NOACTIVATE | SWP_SHOWWINDOW);
  InvalidateRect(list_, nullptr, TRUE);
}

void TCompletionList::Hide() {
  if (window_) ShowWindow(window_, SW_HIDE);
}

void TCompletionList::MoveSelection(int rows) {
  const int count = static_cast<int>(items_.size());
  if (!list_ || count == 0) return;
  const int current = static_cast<int>(SendMessageA(list_, LB_GETCURSEL, 0, 0));
  // With no current row (-1), the move counts from row 0. The result is clamped to the list. For
  // example, with 5 items, row 3 moved by +10 gives 4.
  const int next = std::max(0, std::min(count - 1, std::max(current, 0) + rows));
  SendMessageA(list_, LB_SETCURSEL, static_cast<WPARAM>(next), 0);
}

const CompletionItem* TCompletionList::Selected() const {
  if (!list_) return nullptr;
  const LRESULT row = SendMessageA(list_, LB_GETCURSEL, 0, 0);
  // Null when nothing is selected or the row lies outside items_.
  return row >= 0 && static_cast<size_t>(row) < items_.size() ? items_[static_cast<size_t>(row)] : nullptr;
}

std::vector<std::string> TCompletionList::Names() const {
  std::vector<std::string> names;
  for (const CompletionItem* item : items_) names.push_back(item->name);
  return names;
}
