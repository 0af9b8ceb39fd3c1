// The signature tip: a small popup under the caret that shows a command's parameter list
// with the parameter under the caret in bold, and below it what that parameter accepts. It never takes the
// focus; the code editor keeps the keyboard while it shows.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "editor/SignatureHelp.h"
#include "common/win32/NkScopedWin.h"

class TSignatureTip {
 public:
  static constexpr const char* kClassName = "KelvarSignatureTip";

  TSignatureTip() = default;
  ~TSignatureTip();
  TSignatureTip(const TSignatureTip&) = delete;
  TSignatureTip& operator=(const TSignatureTip&) = delete;

  // Shows the pieces, and the detail on the lines below them (none when empty), with their
  // top left corner at `screen`, or updates a tip already shown.
  void Show(HWND owner, POINT screen, std::vector<SignaturePiece> pieces, std::string detail = {});
  void Hide();
  bool Visible() const { return window_ && IsWindowVisible(window_); }
  HWND Handle() const { return window_; }
  // What is shown: the whole signature, and the bold piece ("" when none is bold).
  std::string Text() const;
  std::string BoldText() const;
  const std::string& Detail() const { return detail_; }

 private:
  static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  bool CreateWindowFor(HWND owner);
  void CreateFonts();
  SIZE Measure(HDC dc) const;
  // The detail's rectangle below a first line `lineSize` high, wrapped to the wider of the
  // first line and a readable width.
  RECT DetailRect(HDC dc, SIZE lineSize) const;
  void PaintContent(HDC dc) const;

  HWND window_ = nullptr;
  GdiObject<HFONT> font_, boldFont_;
  std::vector<SignaturePiece> pieces_;
  std::string detail_;
};
