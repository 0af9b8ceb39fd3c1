// The input box, the list chooser and the about box, on the templates of NkDialogs.rc.
#include "common/win32/NkDialogs.h"

#include <algorithm>
#include <cstdlib>

#include "common/NkBuildNote.h"
#include "common/win32/NkDialogIds.h"
#include "common/win32/NkFuncLib.h"
#include "common/win32/NkShell.h"
#include "common/win32/NkScopedWin.h"

HMODULE DialogModule = GetModuleHandleA(nullptr);

namespace {

constexpr int kInputTemplate = IDD_INPUT_BOX;
constexpr int kListTemplate = IDD_LIST_BOX;
constexpr int kAboutTemplate = IDD_ABOUT_BOX;
constexpr int kTextTemplate = IDD_TEXT_BOX;
constexpr int kPromptId = IDC_PROMPT;
constexpr int kFieldId = IDC_FIELD;
constexpr int kMaxInputLength = 2048;
constexpr char kDefaultCaption[] = "Please Type a Value";

std::string CaptionForBox(const std::string& caption) { return caption.empty() ? kDefaultCaption : caption; }

std::string WindowText(HWND window) {
  const int length = GetWindowTextLengthA(window);
  std::string text(static_cast<size_t>(length > 0 ? length : 0) + 1, '\0');
  const int copied = GetWindowTextA(window, text.data(), static_cast<int>(text.size()));
  text.resize(static_cast<size_t>(copied > 0 ? copied : 0));
  return text;
}

// The dialog's parameter block lives in the caller's frame; the dialog keeps a pointer to it.
template <typename Block>
Block* BlockOf(HWND dialog) {
  return reinterpret_cast<Block*>(GetWindowLongPtrA(dialog, DWLP_USER));
}

struct InputBlock {
  std::string caption, prompt, value;
  bool confirmed = false;
};

INT_PTR CALLBACK InputProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG: {
      SetWindowLongPtrA(dialog, DWLP_USER, lParam);
      auto* block = reinterpret_cast<InputBlock*>(lParam);
      SetWindowTextA(dialog, block->caption.c_str());
      SetDlgItemTextA(dialog, kPromptId, block->prompt.c_str());
      HWND edit = GetDlgItem(dialog, kFieldId);
      SendMessageA(edit, EM_LIMITTEXT, kMaxInputLength, 0);
      SetWindowTextA(edit, block->value.c_str());
      SendMessageA(edit, EM_SETSEL, 0, -1);
      SetFocus(edit);
      return FALSE;  // the focus is set: the dialog manager must not move it
    }
    case WM_COMMAND:
      // Only the control id counts: Enter and Escape arrive with notification code 0 too.
      if (LOWORD(wParam) == IDOK) {
        auto* block = BlockOf<InputBlock>(dialog);
        block->value = WindowText(GetDlgItem(dialog, kFieldId));
        block->confirmed = true;
        EndDialog(dialog, IDOK);
        return TRUE;
      }
      if (LOWORD(wParam) == IDCANCEL) {
        EndDialog(dialog, IDCANCEL);
        return TRUE;
      }
      return FALSE;
  }
  return FALSE;
}

struct ListBlock {
  std::string caption, prompt, items;
  int initialIndex;
  HANDLE stop;  // raised when the box should end as cancelled; may be null
  int chosen = -1;
  size_t next = 0;  // where the items not yet in the list start
  bool filled = false;
};

// A long list is filled in slices of this many milliseconds, with the box's messages (a
// click on Cancel, a stop request) handled in between; a short one fills at once.
constexpr DWORD kFillSliceMs = 30;
constexpr UINT_PTR kListTimer = 1;
constexpr UINT kFillIntervalMs = USER_TIMER_MINIMUM;  // the next slice as soon as the queue is idle
constexpr UINT kStopCheckMs = 100;                    // once filled, how often a stop is looked for

bool StopRaised(const ListBlock& block) {
  return block.stop && WaitForSingleObject(block.stop, 0) == WAIT_OBJECT_0;
}

// Adds items until the list is complete, the slice is used up or a stop is raised. Items end
// with a code 0; the list ends at the first empty item or the text's end.
void FillSlice(HWND dialog, ListBlock& block) {
  HWND list = GetDlgItem(dialog, kFieldId);
  const std::string& items = block.items;
  const DWORD started = GetTickCount();
  SendMessageA(list, WM_SETREDRAW, FALSE, 0);
  for (unsigned added = 0; !block.filled; ++added) {
    if (block.next >= items.size() || items[block.next] == '\0') {
      block.filled = true;
      break;
    }
    size_t end = items.find('\0', block.next);
    if (end == std::string::npos) end = items.size();
    const std::string item = items.substr(block.next, end - block.next);
    SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item.c_str()));
    block.next = end + 1;
    if (added % 256 == 255 && (GetTickCount() - started >= kFillSliceMs || StopRaised(block))) break;
  }
  const LRESULT count = SendMessageA(list, LB_GETCOUNT, 0, 0);
  // The first item is selected as soon as it is there; an index beyond the whole list selects
  // nothing (the list box answers LB_ERR and clears).
  const bool selectNow = block.initialIndex >= 0 && block.initialIndex < count;
  if (SendMessageA(list, LB_GETCURSEL, 0, 0) == LB_ERR && (selectNow || block.filled))
    SendMessageA(list, LB_SETCURSEL, static_cast<WPARAM>(block.initialIndex), 0);
  SendMessageA(list, WM_SETREDRAW, TRUE, 0);
  InvalidateRect(list, nullptr, TRUE);
}

// Between slices, and after the last one, a stop request ends the box as cancelled.
void OnListTimer(HWND dialog, ListBlock& block) {
  if (StopRaised(block)) {
    EndDialog(dialog, IDCANCEL);
    return;
  }
  if (block.filled) return;
  FillSlice(dialog, block);
  if (block.filled) {
    if (block.stop)
      SetTimer(dialog, kListTimer, kStopCheckMs, nullptr);
    else
      KillTimer(dialog, kListTimer);
  }
}

INT_PTR CALLBACK ListProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG: {
      SetWindowLongPtrA(dialog, DWLP_USER, lParam);
      auto* block = reinterpret_cast<ListBlock*>(lParam);
      SetWindowTextA(dialog, block->caption.c_str());
      SetDlgItemTextA(dialog, kPromptId, block->prompt.c_str());
      HWND list = GetDlgItem(dialog, kFieldId);
      SetFocus(list);
      FillSlice(dialog, *block);
      if (!block->filled || block->stop)
        SetTimer(dialog, kListTimer, block->filled ? kStopCheckMs : kFillIntervalMs, nullptr);
      if (StopRaised(*block)) EndDialog(dialog, IDCANCEL);
      return FALSE;
    }
    case WM_TIMER:
      if (wParam != kListTimer) return FALSE;
      OnListTimer(dialog, *BlockOf<ListBlock>(dialog));
      return TRUE;
    case WM_COMMAND:
      if (LOWORD(wParam) == IDOK) {
        const LRESULT selected = SendDlgItemMessageA(dialog, kFieldId, LB_GETCURSEL, 0, 0);
        BlockOf<ListBlock>(dialog)->chosen = selected == LB_ERR ? -1 : static_cast<int>(selected);
        EndDialog(dialog, IDOK);
        return TRUE;
      }
      if (LOWORD(wParam) == IDCANCEL) {
        EndDialog(dialog, IDCANCEL);
        return TRUE;
      }
      return FALSE;
  }
  return FALSE;
}

// The about box: its static texts, their colours and the links behind them.
constexpr int kMakerId = IDC_ABOUT_MAKER;
constexpr int kAddressId = IDC_ABOUT_ADDRESS;
constexpr int kMailId = IDC_ABOUT_MAIL;
constexpr int kHomePageId = IDC_ABOUT_HOME_PAGE;
constexpr int kBuildNoteId = IDC_ABOUT_BUILD_NOTE;
constexpr int kIconId = IDC_ABOUT_ICON;
constexpr char kMailLink[] = "mailto:help@example.org";
constexpr char kHomePage[] = "https://www.example.org";

#if defined(__clang__)
#define KELVAR_COMPILER "Clang " __clang_version__
#elif defined(__GNUC__)
#define KELVAR_COMPILER "GCC " __VERSION__
#else
#define KELVAR_COMPILER "an unknown compiler"
#endif

struct AboutBlock {
  std::string title;
  bool guideAsked = false;  // the icon was clicked, and a caller opens the guide
  bool callerOpensGuide = false;
  // Made when the box opens, deleted with the block after the box (and its controls) are gone.
  GdiObject<HBRUSH> background;  // button face, for every static text
  GdiObject<HFONT> makerFont;
};

COLORREF TextColourOf(int id, bool& coloured) {
  coloured = true;
  switch (id) {
    case kMakerId:
      return RGB(0, 64, 128);
    case kAddressId:
      return RGB(128, 0, 0);
    case kMailId:
    case kHomePageId:
      return RGB(0, 0, 255);
    case kBuildNoteId:
      return RGB(80, 80, 80);
  }
  coloured = false;
  return 0;
}

void OpenLink(const std::string& target) { ShellOpen(target, "", "", SW_SHOWNORMAL); }

INT_PTR CALLBACK AboutProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG: {
      SetWindowLongPtrA(dialog, DWLP_USER, lParam);
      auto* block = reinterpret_cast<AboutBlock*>(lParam);
      SetWindowTextA(dialog, block->title.c_str());
      SetDlgItemTextA(dialog, kBuildNoteId, BuildNote(KELVAR_COMPILER, __DATE__, __TIME__).c_str());
      block->background.reset(CreateSolidBrush(GetSysColor(COLOR_BTNFACE)));
      block->makerFont.reset(CreateFontA(-17, 0, 0, 0, FW_DONTCARE, FALSE, FALSE, FALSE, ANSI_CHARSET,
                                         OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                                         DEFAULT_PITCH, "Courier New"));
      HWND maker = GetDlgItem(dialog, kMakerId);
      if (block->makerFont.get())
        SendMessageA(maker, WM_SETFONT, reinterpret_cast<WPARAM>(block->makerFont.get()), TRUE);
      InvalidateRect(maker, nullptr, TRUE);
      return TRUE;
    }
    case WM_CTLCOLORSTATIC: {
      auto* block = BlockOf<AboutBlock>(dialog);
      if (!block || !block->background.get()) return FALSE;
      HDC dc = reinterpret_cast<HDC>(wParam);
      bool coloured = false;
      const COLORREF colour = TextColourOf(GetDlgCtrlID(reinterpret_cast<HWND>(lParam)), coloured);
      SetBkColor(dc, GetSysColor(COLOR_BTNFACE));
      if (coloured) SetTextColor(dc, colour);
      return reinterpret_cast<INT_PTR>(block->background.get());
    }
    case WM_COMMAND:
      if (HIWORD(wParam) != 0) return FALSE;  // clicks only (BN_CLICKED, STN_CLICKED)
      switch (LOWORD(wParam)) {
        case IDCANCEL:
          EndDialog(dialog, IDCANCEL);
          return TRUE;
        case kMailId:
          OpenLink(kMailLink);
          return TRUE;
        case kHomePageId:
          OpenLink(kHomePage);
          return TRUE;
        case kIconId: {
          auto* block = BlockOf<AboutBlock>(dialog);
          if (block && block->callerOpensGuide) {
            block->guideAsked = true;
            EndDialog(dialog, IDCANCEL);
          } else {
            OpenLink(ProgramFolder() + "Readme.txt");
          }
          return TRUE;
        }
      }
      return TRUE;  // Enter (IDOK) and everything else: nothing
  }
  return FALSE;
}

struct TextBlock {
  std::string caption, text;
};

// The work area of the screen the box appears on.
RECT WorkArea(HWND window) {
  MONITORINFO info{};
  info.cbSize = sizeof info;
  RECT area{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
  if (GetMonitorInfoA(MonitorFromWindow(window, MONITOR_DEFAULTTOPRIMARY), &info)) area = info.rcWork;
  return area;
}

// Lines end in CR LF in an edit control.
std::string WithCrLf(const std::string& text) {
  std::string result;
  result.reserve(text.size() + text.size() / 16);
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\r' || c == '\n') {
      result += "\r\n";
      if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    } else {
      result += c;
    }
  }
  return result;
}

size_t LineCount(const std::string& text) {
  size_t lines = 1;
  for (size_t i = 0; i < text.size(); ++i)
    if (text[i] == '\n' || (text[i] == '\r' && (i + 1 == text.size() || text[i + 1] != '\n'))) ++lines;
  return lines;
}

// Sizes the box to its text, no taller and no wider than the work area, and centres it there;
// the OK button stays at the bottom, on the screen.
void LayOutTextBox(HWND dialog, const std::string& text) {
  HWND edit = GetDlgItem(dialog, IDC_TEXT_VIEW);
  HWND ok = GetDlgItem(dialog, IDOK);
  RECT unit{0, 0, 7, 14};  // margins and the button's height, in dialog units
  MapDialogRect(dialog, &unit);
  const int margin = unit.right, buttonHeight = unit.bottom;
  RECT okRect{};
  GetWindowRect(ok, &okRect);
  const int buttonWidth = okRect.right - okRect.left;
  int lineHeight = 13;
  {
    WindowDC dc(edit);
    SelectedObject font(dc.get(), reinterpret_cast<HGDIOBJ>(SendMessageA(edit, WM_GETFONT, 0, 0)));
    TEXTMETRICA metrics{};
    if (GetTextMetricsA(dc.get(), &metrics)) lineHeight = metrics.tmHeight;
  }
  const RECT area = WorkArea(dialog);
  RECT frame{0, 0, 0, 0};
  AdjustWindowRectEx(&frame, static_cast<DWORD>(GetWindowLongPtrA(dialog, GWL_STYLE)), FALSE,
                     static_cast<DWORD>(GetWindowLongPtrA(dialog, GWL_EXSTYLE)));
  const int frameWidth = frame.right - frame.left, frameHeight = frame.bottom - frame.top;
  const int iconWidth = GetSystemMetrics(SM_CXICON);
  const int maxWidth = (area.right - area.left) * 3 / 4;
  const int clientWidth = std::min(maxWidth - frameWidth, 640);
  const int wantedText =
      static_cast<int>(std::min<size_t>(LineCount(text), 100000)) * lineHeight + lineHeight;
  const int maxClient = (area.bottom - area.top) - frameHeight;
  const int fixed = 3 * margin + buttonHeight;
  const int textHeight = std::max(lineHeight * 3, std::min(wantedText, maxClient - fixed));
  const int clientHeight = textHeight + fixed;
  const int width = clientWidth + frameWidth, height = clientHeight + frameHeight;
  const int left = area.left + ((area.right - area.left) - width) / 2;
  const int top = area.top + std::max(0, static_cast<int>((area.bottom - area.top) - height) / 2);
  MoveWindow(dialog, left, top, width, height, FALSE);
  const int textLeft = 2 * margin + iconWidth;
  MoveWindow(GetDlgItem(dialog, IDC_TEXT_ICON), margin, margin, iconWidth, iconWidth, FALSE);
  MoveWindow(edit, textLeft, margin, clientWidth - textLeft - margin, textHeight, FALSE);
  MoveWindow(ok, (clientWidth - buttonWidth) / 2, clientHeight - margin - buttonHeight, buttonWidth,
             buttonHeight, FALSE);
}

INT_PTR CALLBACK TextProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG: {
      auto* block = reinterpret_cast<TextBlock*>(lParam);
      SetWindowTextA(dialog, block->caption.c_str());
      SendDlgItemMessageA(dialog, IDC_TEXT_ICON, STM_SETICON,
                          reinterpret_cast<WPARAM>(LoadIconA(nullptr, MAKEINTRESOURCEA(32516))), 0);
      HWND edit = GetDlgItem(dialog, IDC_TEXT_VIEW);
      SendMessageA(edit, EM_LIMITTEXT, 0, 0);  // as long as the system allows
      SetWindowTextA(edit, block->text.c_str());
      LayOutTextBox(dialog, block->text);
      SetForegroundWindow(dialog);
      SetFocus(GetDlgItem(dialog, IDOK));
      return FALSE;
    }
    case WM_COMMAND:
      if (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL) {
        EndDialog(dialog, IDOK);
        return TRUE;
      }
      break;
    case WM_CLOSE:
      EndDialog(dialog, IDOK);
      return TRUE;
  }
  return FALSE;
}

}  // namespace

bool TallerThanScreen(const std::string& text) {
  NONCLIENTMETRICSA metrics{};
  metrics.cbSize = sizeof metrics;
  int lineHeight = 16;
  if (SystemParametersInfoA(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0))
    lineHeight = std::abs(static_cast<int>(metrics.lfMessageFont.lfHeight)) + 3;
  const RECT area = WorkArea(nullptr);
  // The box's caption, its button row and its margins take about this much besides the text.
  constexpr int kBoxChrome = 120;
  return static_cast<long long>(LineCount(text)) * lineHeight + kBoxChrome > area.bottom - area.top;
}

void TextBox(const std::string& caption, const std::string& text) {
  TextBlock block{caption, WithCrLf(text)};
  DialogBoxParamA(DialogModule, MAKEINTRESOURCEA(kTextTemplate), OwnerWindow, TextProc,
                  reinterpret_cast<LPARAM>(&block));
}

bool InputBox(const std::string& caption, const std::string& prompt, std::string& value) {
  InputBlock block{CaptionForBox(caption), prompt, value};
  const INT_PTR ended = DialogBoxParamA(DialogModule, MAKEINTRESOURCEA(kInputTemplate), OwnerWindow,
                                        InputProc, reinterpret_cast<LPARAM>(&block));
  if (ended != IDOK || !block.confirmed) return false;
  value = block.value;
  return true;
}

int ChooseFromList(const std::string& caption, const std::string& prompt, const std::string& items,
                   int initialIndex, HANDLE stop) {
  ListBlock block{CaptionForBox(caption), prompt, items, initialIndex, stop};
  const INT_PTR ended = DialogBoxParamA(DialogModule, MAKEINTRESOURCEA(kListTemplate), OwnerWindow, ListProc,
                                        reinterpret_cast<LPARAM>(&block));
  return ended == IDOK ? block.chosen : -1;
}

void AboutBox(const std::string& title, const std::function<void()>& openGuide) {
  AboutBlock block;
  block.title = title;
  block.callerOpensGuide = static_cast<bool>(openGuide);
  DialogBoxParamA(DialogModule, MAKEINTRESOURCEA(kAboutTemplate), OwnerWindow, AboutProc,
                  reinterpret_cast<LPARAM>(&block));
  if (block.guideAsked) openGuide();
}
