// StatusBar1: the status and selection texts in panel 0, and three owner-drawn panels with
// the count of internal commands and the two host window handles, green while a handle
// names a window and red when it does not.
#include <windows.h>
// After windows.h, which it needs.
#include <commctrl.h>

#include <algorithm>

#include "editor/EditorTexts.h"
#include "editor/win32/main/FormKelvar.h"
#include "common/win32/NkScopedWin.h"

namespace {

constexpr COLORREF kCommandsColour = RGB(0, 64, 192);
constexpr COLORREF kValidColour = RGB(0, 128, 0);
constexpr COLORREF kInvalidColour = RGB(192, 32, 32);
constexpr int kPanelWidths[] = {0, 95, 130, 130};  // panel 0 takes what is left
constexpr int kTextTop = 3;                        // from the top of the bar

// Typed wrappers around the status bar's messages.
void SetParts(HWND bar, const int* rightEdges, int count) {
  SendMessageA(bar, SB_SETPARTS, static_cast<WPARAM>(count), reinterpret_cast<LPARAM>(rightEdges));
}
void SetPlainText(HWND bar, int part, const std::string& text) {
  SendMessageA(bar, SB_SETTEXTA, static_cast<WPARAM>(part), reinterpret_cast<LPARAM>(text.c_str()));
}
// The bar keeps only the panel number of an owner-drawn panel; the text stays with us.
void SetOwnerDrawn(HWND bar, int part) {
  SendMessageA(bar, SB_SETTEXTA, static_cast<WPARAM>(part | SBT_OWNERDRAW), static_cast<LPARAM>(part));
}

}  // namespace

void TFormKelvar::CreateStatusBar() {
  INITCOMMONCONTROLSEX controls{sizeof controls, ICC_BAR_CLASSES};
  InitCommonControlsEx(&controls);
  // CCS_NORESIZE: the bar keeps the height it is given instead of one taken from its font;
  // no SBARS_SIZEGRIP.
  StatusBar1 = CreateWindowExA(0, STATUSCLASSNAMEA, "",
                               WS_CHILD | WS_VISIBLE | CCS_NORESIZE | CCS_NOPARENTALIGN | CCS_NODIVIDER, 0, 0,
                               0, kStatusBarHeight, window_, nullptr, GetModuleHandleA(nullptr), nullptr);
  if (!StatusBar1) return;
  SendMessageA(StatusBar1, WM_SETFONT, reinterpret_cast<WPARAM>(font_.get()), FALSE);
  panelTexts_[1] = "** IntCmds";
  panelTexts_[2] = "** WndHandle";
  panelTexts_[3] = "** MsgHandle";
  StatusBar_Resize();
  for (int part = 1; part <= 3; ++part) SetOwnerDrawn(StatusBar1, part);
}

void TFormKelvar::StatusBar_Resize() {
  RECT rect;
  GetClientRect(StatusBar1, &rect);
  const int first = std::max<int>(0, rect.right - kFixedPanelsWidth);
  const int edges[4] = {first, first + kPanelWidths[1], first + kPanelWidths[1] + kPanelWidths[2], -1};
  SetParts(StatusBar1, edges, 4);
}

void TFormKelvar::SetStatusText(int panel, const std::string& text) {
  if (panel < 0 || panel > 3 || !StatusBar1) return;
  panelTexts_[panel] = text;
  if (panel == 0)
    SetPlainText(StatusBar1, 0, text);
  else
    SetOwnerDrawn(StatusBar1, panel);
  // At once, so the text shows even while the window thread is busy.
  InvalidateRect(StatusBar1, nullptr, TRUE);
  UpdateWindow(StatusBar1);
}

void TFormKelvar::StatusBar_DrawPanel(const DRAWITEMSTRUCT& item) {
  const int panel = static_cast<int>(item.itemID);
  if (panel < 1 || panel > 3) return;
  COLORREF background = kCommandsColour;
  if (panel >= 2) {
    const HWND handle = panel == 2 ? run_.WndHandle : run_.MsgHandle;
    background = IsWindow(handle) ? kValidColour : kInvalidColour;
    // Only our own copy changes: no new repaint is asked for.
    panelTexts_[panel] = HandlePanelText(panel, static_cast<uint32_t>(reinterpret_cast<uintptr_t>(handle)));
  }
  const HDC dc = item.hDC;
  GdiObject<HBRUSH> brush(CreateSolidBrush(background));
  FillRect(dc, &item.rcItem, brush.get());
  SelectedObject font(dc, font_.get());
  SetTextColor(dc, RGB(255, 255, 255));
  SetBkMode(dc, TRANSPARENT);
  SetTextAlign(dc, TA_CENTER | TA_TOP);
  const std::string& text = panelTexts_[panel];
  const int centre = (item.rcItem.left + item.rcItem.right) / 2;
  ExtTextOutA(dc, centre, kTextTop, ETO_CLIPPED, &item.rcItem, text.data(), static_cast<UINT>(text.size()),
              nullptr);
  SetTextAlign(dc, TA_LEFT | TA_TOP);
}

void TFormKelvar::Code_SynStatus_Change() {
  const EditorModel& model = Code_Syn->Model();
  const size_t length = model.SelectedLength();
  // The one selected character, when there is just one: its codes are shown.
  const char first = length == 1 ? model.SelectedText()[0] : '\0';
  SetStatusText(
      0, SelectionStatusText(length, first, model.Buffer().TextLength(), model.Buffer().TextLineCount()));
}
