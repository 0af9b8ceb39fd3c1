// Painting of Code_Syn: only the lines in view, and of each only the columns in view, coloured
// from kept states, drawn into a memory bitmap first so that a repaint does not flicker.
#include <algorithm>
#include <vector>

#include "common/NkNumbers.h"
#include "editor/win32/codesyn/CodeSyn.h"

namespace {

constexpr COLORREF kRightEdgeColour = RGB(192, 192, 192);
constexpr COLORREF kBookmarkBack = RGB(0, 0, 128);
constexpr COLORREF kBookmarkText = RGB(255, 255, 255);
// A debug run's current line, and the lines with a breakpoint.
constexpr COLORREF kCurrentLineBack = RGB(255, 236, 139);
constexpr COLORREF kBreakpointBack = RGB(255, 214, 214);
constexpr COLORREF kBreakpointMark = RGB(200, 0, 0);

// How a cell relates to the bracket match: not a bracket in it, one of a matched pair, or a
// bracket without a partner.
enum class BraceMark : unsigned char { None, Pair, Unpaired };

// One grid column of the line as painted. A tab becomes as many space cells as columns it spans.
struct Cell {
  char c;
  TokenKind kind;
  bool selected;
  BraceMark brace;
};

// The character is left out of the comparison, so neighbouring cells that differ only in text join
// into one drawing run.
bool SameLook(const Cell& a, const Cell& b) {
  return a.kind == b.kind && a.selected == b.selected && a.brace == b.brace;
}

}  // namespace

// Paints the rows touching `area` into a memory bitmap: the lines, then the gutter over them, then
// the right-edge line. Only that band is copied to the window.
void TCodeSyn::PaintContent(HDC target, const RECT& area) {
  if (clientWidth_ <= 0 || clientHeight_ <= 0) return;
  // The bitmap covers only the rows being painted; the origin shift lets the drawing below
  // use window coordinates.
  const int areaTop = std::max(0, static_cast<int>(area.top));
  // The band is clipped to the client area. A rectangle wholly below it paints nothing.
  const int areaHeight = std::min(clientHeight_, static_cast<int>(area.bottom)) - areaTop;
  if (areaHeight <= 0) return;
  MemoryDC memory(target);
  GdiObject<HBITMAP> bitmap(CreateCompatibleBitmap(target, clientWidth_, areaHeight));
  if (!memory.get() || !bitmap.get()) return;
  SelectedObject selectedBitmap(memory.get(), bitmap.get());
  const HDC dc = memory.get();
  // Shifts the drawing origin up by areaTop. For example, with area.top 48, window y 48 lands on
  // bitmap row 0.
  SetViewportOrgEx(dc, 0, -areaTop, nullptr);

  // The white strip between the gutter and the text is cleared here, because PaintLine starts at
  // TextLeft().
  RECT margin{GutterWidth(), areaTop, TextLeft(), areaTop + areaHeight};
  FillRect(dc, &margin, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  // Rows are inclusive and lastRow may be a partial row. For example, with lineHeight_ 16 and area
  // 40..100, the rows are 2 to 6.
  const int firstRow = std::max(0, static_cast<int>(area.top) / lineHeight_);
  const int lastRow = std::min(clientHeight_, static_cast<int>(area.bottom)) / lineHeight_;
  for (int row = firstRow; row <= lastRow; ++row) {
    const int line = topLine_ + row;
    // Past the last line, the rest of the text area is filled white once and the loop stops. The
    // gutter for those rows comes from PaintGutter's fill.
    if (line < model_.Buffer().LineCount()) {
      PaintLine(dc, line, row * lineHeight_, clientWidth_);
    } else {
      RECT rest{TextLeft(), row * lineHeight_, clientWidth_, clientHeight_};
      FillRect(dc, &rest, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
      break;
    }
  }
  PaintGutter(dc, firstRow, lastRow);

  // The edge sits at column 64 of the text, moved by horizontal scrolling. For example, with
  // TextLeft() 50, leftColumn_ 10 and charWidth_ 8, it sits at 50 + 54 * 8 = 482. It is skipped
  // once it is scrolled left of the text or falls past the window.
  const int edge = TextLeft() + (kRightEdge - leftColumn_) * charWidth_;
  if (edge >= TextLeft() && edge < clientWidth_) {
    GdiObject<HPEN> pen(CreatePen(PS_SOLID, 1, kRightEdgeColour));
    SelectedObject selectedPen(dc, pen.get());
    MoveToEx(dc, edge, 0, nullptr);
    LineTo(dc, edge, clientHeight_);
  }
  BitBlt(target, 0, areaTop, clientWidth_, areaHeight, dc, 0, areaTop, SRCCOPY);
}

// Builds one Cell per visible column, from leftColumn_ up to endColumn, then draws runs of alike
// cells at fixed widths. `right` is the pixel edge to fill up to.
void TCodeSyn::PaintLine(HDC dc, int line, int y, int right) {
  const std::string& text = model_.Buffer().Line(line);
  const int length = static_cast<int>(text.size());
  const int firstColumn = leftColumn_;
  // The +1 adds the partial column cut by the right edge.
  const int endColumn = leftColumn_ + (right - TextLeft()) / charWidth_ + 1;
  // The characters in view: from the one covering the first column (a tab may start before
  // it), each taking at least one column.
  int from = std::min(model_.PosAtColumn(line, firstColumn).index, length);
  while (from > 0 && model_.ColumnOf({line, from}) > firstColumn) --from;
  // Each character takes at least one column, so no more than the visible column count plus one
  // characters can show. The sum is done in long long before it is clamped to the length.
  const int to = static_cast<int>(
      std::min<long long>(length, static_cast<long long>(from) + (endColumn - firstColumn) + 1));
  std::vector<Token> tokens;
  if (from < to) states_.TokensIn(line, from, to, tokens);

  // The selected columns of this line; a selected line break shows as one more column.
  int selFrom = -1, selTo = -1;
  if (model_.HasSelection()) {
    const TextPos start = model_.SelectionStart(), end = model_.SelectionEnd();
    if (line >= start.line && line <= end.line) {
      selFrom = line == start.line ? model_.ColumnOf(start) : 0;
      // For a line wholly inside the selection, such as "ab", selTo is 2 + 1 = 3, so column 2 is
      // highlighted as the selected line break.
      selTo = line == end.line ? model_.ColumnOf(end) : model_.ColumnOf({line, length}) + 1;
    }
  }
  // An unpaired bracket marks only itself. The partner is marked only when the match is a Pair.
  auto braceAt = [&](int index) {
    if (brace_.kind == BraceMatch::Kind::None) return BraceMark::None;
    const bool pair = brace_.kind == BraceMatch::Kind::Pair;
    if (brace_.bracket == TextPos{line, index} || (pair && brace_.partner == TextPos{line, index}))
      return pair ? BraceMark::Pair : BraceMark::Unpaired;
    return BraceMark::None;
  };
  std::vector<Cell> cells;
  cells.reserve(static_cast<size_t>(endColumn - firstColumn));
  int column = model_.ColumnOf({line, from});
  // A cell is stored only for columns in view, but the column always advances, so characters left
  // of the view still count.
  auto put = [&](char c, TokenKind kind, BraceMark brace) {
    if (column >= firstColumn && column < endColumn)
      cells.push_back({c, kind, column >= selFrom && column < selTo, brace});
    ++column;
  };
  const int tabWidth = model_.Options().tabWidth;
  for (const Token& token : tokens) {
    const int tokenEnd = std::min(to, token.start + token.length);
    for (int i = std::max(from, token.start); i < tokenEnd && column < endColumn; ++i) {
      const char c = text[static_cast<size_t>(i)];
      if (c == '\t') {
        // Expands to the next tab stop. For example, at column 5 with tabWidth 4 the stop is 8,
        // which gives three space cells. A tab cell never carries a brace mark.
        const int stop = (column / tabWidth + 1) * tabWidth;
        while (column < stop) put(' ', token.kind, BraceMark::None);
      } else {
        put(c, token.kind, braceAt(i));
      }
    }
  }
  // The line is padded to endColumn with Space cells, so the selected line break and the
  // current-line or breakpoint background reach the right edge.
  if (column < firstColumn) column = firstColumn;
  while (column < endColumn) put(' ', TokenKind::Space, BraceMark::None);

  // Runs of cells that look alike go out in one call; the widths keep every character on
  // the grid whatever the glyph.
  const COLORREF lineBack = line == currentLine_         ? kCurrentLineBack
                            : model_.HasBreakpoint(line) ? kBreakpointBack
                                                         : CLR_INVALID;
  // Every character is given the same advance, charWidth_, so bold or wide glyphs stay on the
  // column grid.
  std::vector<INT> widths(cells.size(), charWidth_);
  std::string run;
  for (size_t i = 0; i < cells.size();) {
    size_t end = i + 1;
    while (end < cells.size() && SameLook(cells[end], cells[i])) ++end;
    run.clear();
    for (size_t k = i; k < end; ++k) run += cells[k].c;
    const Cell& look = cells[i];
    TokenStyle style = StyleOf(look.kind);
    // Brace marks are bold and keep their own background even on the current line or a breakpoint
    // line. Selection colours override every style.
    if (look.brace == BraceMark::Pair) style = {style.text, kBracePairBackground, true};
    if (look.brace == BraceMark::Unpaired) style = {kBraceErrorText, kBraceErrorBackground, true};
    if (lineBack != CLR_INVALID && look.brace == BraceMark::None) style.background = lineBack;
    SelectedObject font(dc, style.bold ? boldFont_.get() : font_.get());
    SetTextColor(dc, look.selected ? GetSysColor(COLOR_HIGHLIGHTTEXT) : style.text);
    SetBkColor(dc, look.selected ? GetSysColor(COLOR_HIGHLIGHT) : style.background);
    // Cell i is column leftColumn_ + i, so its x comes from its index alone.
    const int x = TextLeft() + static_cast<int>(i) * charWidth_;
    RECT box{x, y, x + static_cast<int>(end - i) * charWidth_, y + lineHeight_};
    // ETO_OPAQUE fills the whole box with the background, so runs of spaces paint the line's
    // background too.
    ExtTextOutA(dc, x, y, ETO_OPAQUE | ETO_CLIPPED, &box, run.data(), static_cast<UINT>(run.size()),
                &widths[i]);
    i = end;
  }
}

void TCodeSyn::PaintGutter(HDC dc, int firstRow, int lastRow) {
  // Only the band being painted is filled, stopping at the client bottom.
  RECT gutter{0, firstRow * lineHeight_, GutterWidth(), std::min(clientHeight_, (lastRow + 1) * lineHeight_)};
  FillRect(dc, &gutter, GetSysColorBrush(COLOR_BTNFACE));
  const int count = model_.Buffer().LineCount();
  const int digits = NumberDigits();
  SelectedObject font(dc, font_.get());
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
  for (int row = firstRow; row <= lastRow && topLine_ + row < count; ++row) {
    // Line numbers are 1-based and padded with '0' to NumberDigits() characters.
    const std::string number = IntToStrPad(digits, '0', topLine_ + row + 1);
    ExtTextOutA(dc, NumbersLeft(), row * lineHeight_, ETO_CLIPPED, &gutter, number.data(),
                static_cast<UINT>(number.size()), nullptr);
  }
  // A breakpoint shows as a red dot in the mark column; a bookmark on its line covers it.
  {
    // Breakpoint dots are drawn before the bookmarks, so a bookmark box on the same line covers
    // its dot.
    const GdiObject<HBRUSH> dotBrush(CreateSolidBrush(kBreakpointMark));
    SelectedObject brush(dc, dotBrush.get());
    SelectedObject pen(dc, GetStockObject(NULL_PEN));
    for (int line : model_.Breakpoints()) {
      const int row = line - topLine_;
      if (row < firstRow || row > lastRow) continue;
      // The dot fits the smaller of the mark column and the row, centred in the row. For example,
      // with charWidth_ 8 (MarkWidth 10) and lineHeight_ 16, size is 8 and its top is 4 below the
      // row top.
      const int size = std::min(MarkWidth(), lineHeight_) - 2;
      const int top = row * lineHeight_ + (lineHeight_ - size) / 2;
      Ellipse(dc, kMarkLeft + 1, top, kMarkLeft + 1 + size, top + size);
    }
  }
  // A bookmark shows as its digit, white on dark blue, in the column of its own.
  SetTextColor(dc, kBookmarkText);
  const GdiObject<HBRUSH> markBrush(CreateSolidBrush(kBookmarkBack));
  for (int number = 0; number < EditorModel::kBookmarks; ++number) {
    const int row = model_.BookmarkLine(number) - topLine_;
    // A negative line means the bookmark is unset.
    if (model_.BookmarkLine(number) < 0 || row < firstRow || row > lastRow) continue;
    RECT box{kMarkLeft, row * lineHeight_, kMarkLeft + MarkWidth(), (row + 1) * lineHeight_};
    FillRect(dc, &box, markBrush.get());
    const char digit = static_cast<char>('0' + number);
    ExtTextOutA(dc, kMarkLeft + 1, row * lineHeight_, ETO_CLIPPED, &box, &digit, 1, nullptr);
  }
  // Restores the opaque background mode that was changed for the line numbers.
  SetBkMode(dc, OPAQUE);
}
