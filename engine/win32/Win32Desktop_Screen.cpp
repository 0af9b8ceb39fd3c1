// The desktop's sound and screen: the software speaker, sound files, text painted onto the
// desktop window and the repaint that wipes it, and the system metrics.
// clang-format off: mmsystem.h needs the types of windows.h, which Win32Desktop.h brings.
#include "engine/win32/Win32Desktop.h"
#include <mmsystem.h>
// clang-format on

#include "common/win32/NkSpeaker_win.h"
#include "common/win32/NkScopedWin.h"

namespace {

// The paint message to the desktop window goes to another process; a desktop that does not
// answer must not hold the script forever.
constexpr UINT kPaintTimeoutMs = 5000;

}  // namespace

// The tone starts at once and the duration is waited here, where a stop request can cut it.
void Win32Desktop::SpeakerTone(uint16_t frequency, int32_t milliseconds, bool switchOff) {
  ::SpeakerTone(frequency, 0, false);
  Sleep(static_cast<uint32_t>(milliseconds > 0 ? milliseconds : 0));
  if (switchOff) ::SpeakerSwitch(false);
}

void Win32Desktop::SpeakerSwitch(bool on) { ::SpeakerSwitch(on); }

// Asynchronous, and without SND_NODEFAULT: a file that cannot be played gives the default sound.
void Win32Desktop::PlaySoundFile(const std::string& name) {
  PlaySoundA(name.c_str(), nullptr, SND_FILENAME | SND_ASYNC);
}

void Win32Desktop::DrawScreenText(int32_t x, int32_t y, const std::string& fontName, int32_t fontHeight,
                                  uint32_t colour, const std::string& text) {
  WindowDC dc(GetDesktopWindow(), true);
  if (!dc.get()) return;
  SetBkMode(dc.get(), TRANSPARENT);
  SetTextColor(dc.get(), colour);
  GdiObject<HFONT> font(CreateFontA(fontHeight, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                                    OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH,
                                    fontName.c_str()));
  SelectedObject selected(dc.get(), font.get());
  // Every character, a code 0 inside included: the length counts, not a terminator.
  const int length = text.size() > 0x7FFFFFFF ? 0x7FFFFFFF : static_cast<int>(text.size());
  TextOutA(dc.get(), x, y, text.data(), length);
}

void Win32Desktop::RepaintScreen() {
  HWND desktop = GetDesktopWindow();
  InvalidateRect(desktop, nullptr, TRUE);
  RedrawWindow(desktop, nullptr, nullptr, RDW_INVALIDATE | RDW_VALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW);
  WindowDC dc(desktop, true);
  if (!dc.get()) return;
  DWORD_PTR ignored = 0;
  SendMessageTimeoutA(dc.window(), WM_PAINT, reinterpret_cast<WPARAM>(dc.get()), 0, SMTO_ABORTIFHUNG,
                      kPaintTimeoutMs, &ignored);
  // The flags above validate as well as invalidate, and the desktop window belongs to another
  // process, which an immediate update cannot paint for: the text may survive them (it does
  // under Wine). Invalidating everything once more lets the desktop and every window on it
  // repaint in their own time, which wipes it for certain.
  RedrawWindow(desktop, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

int32_t Win32Desktop::SystemMetric(int32_t index) { return GetSystemMetrics(index); }
