// Code_Syn as a real window: keys (with Ctrl and Shift through the thread's key state),
// typing, the clipboard, mouse selection, double clicks, dragging a selection, scrolling,
// the notifications to the parent, and what its painting puts on the screen (colours,
// brackets, bookmarks).
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <utility>
#include <vector>

#include "editor/win32/codesyn/CodeSyn.h"

namespace {

// A parent that counts the control's notifications.
class Parent {
 public:
  Parent() {
    // A function-local static registers the class once per process; later fixtures reuse the
    // class, because registering the same name twice would fail.
    static const bool registered = [] {
      WNDCLASSA cls{};
      cls.lpfnWndProc = Proc;
      cls.hInstance = GetModuleHandleA(nullptr);
      cls.lpszClassName = "KelvarCodeSynTestParent";
      return RegisterClassA(&cls) != 0;
    }();
    EXPECT_TRUE(registered);
    // Passing this as the creation parameter lets Proc store it during WM_NCCREATE.
    window = CreateWindowExA(0, "KelvarCodeSynTestParent", "", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 760,
                             400, nullptr, nullptr, GetModuleHandleA(nullptr), this);
    // Id 7 must match the id that Proc checks in WM_COMMAND.
    edit = TCodeSyn::Create(window, 7);
    RECT client;
    GetClientRect(window, &client);
    // The control fills the parent's client area, which fixes how many rows and columns the paging
    // and painting tests see.
    MoveWindow(edit->Handle(), 0, 0, client.right, client.bottom, TRUE);
    SetFocus(edit->Handle());
  }
  ~Parent() { DestroyWindow(window); }

  HWND window;
  TCodeSyn* edit;
  // Counts kCodeSynChange notifications; statusChanges counts kCodeSynStatus ones.
  int changes = 0;
  int statusChanges = 0;

 private:
  // Messages that arrive before WM_NCCREATE find no user data yet, hence the null check on self.
  static LRESULT CALLBACK Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE)
      SetWindowLongPtrA(window, GWLP_USERDATA,
                        reinterpret_cast<LONG_PTR>(reinterpret_cast<CREATESTRUCTA*>(lParam)->lpCreateParams));
    auto* self = reinterpret_cast<Parent*>(GetWindowLongPtrA(window, GWLP_USERDATA));
    // A notification arrives as WM_COMMAND, with the control id in the low word and the code in
    // the high word.
    if (message == WM_COMMAND && self && LOWORD(wParam) == 7) {
      if (HIWORD(wParam) == kCodeSynChange) ++self->changes;
      if (HIWORD(wParam) == kCodeSynStatus) ++self->statusChanges;
    }
    return DefWindowProcA(window, message, wParam, lParam);
  }
};

class CodeSynTest : public ::testing::Test {
 protected:
  // Clearing the modifiers before and after each test keeps a held Ctrl or Shift from leaking into
  // the next test.
  void SetUp() override { Modifiers(false, false); }
  void TearDown() override { Modifiers(false, false); }

  // Writes the thread's key-state table, where the high bit 0x80 marks a key as down. Both the
  // generic and the left keys are set, and Alt is always released.
  static void Modifiers(bool ctrl, bool shift) {
    BYTE keys[256];
    GetKeyboardState(keys);
    keys[VK_CONTROL] = keys[VK_LCONTROL] = ctrl ? 0x80 : 0;
    keys[VK_SHIFT] = keys[VK_LSHIFT] = shift ? 0x80 : 0;
    keys[VK_MENU] = 0;
    SetKeyboardState(keys);
  }
  // The modifiers are held only for this one WM_KEYDOWN and are released right after it.
  void Press(UINT key, bool ctrl = false, bool shift = false) {
    Modifiers(ctrl, shift);
    SendMessageA(Edit(), WM_KEYDOWN, key, 0);
    Modifiers(false, false);
  }
  void Type(const std::string& text) {
    // The cast to unsigned char keeps bytes above 127 from sign-extending into a huge WPARAM.
    for (char c : text) SendMessageA(Edit(), WM_CHAR, static_cast<unsigned char>(c), 0);
  }
  void Mouse(UINT message, TextPos pos, WPARAM keys = MK_LBUTTON, int dx = 0) {
    POINT at = parent.edit->PointFromPos(pos);
    at.x += dx;
    // dx nudges the point sideways, and half a line height moves it to the middle of the row, so
    // the hit lands inside that line.
    at.y += parent.edit->LineHeight() / 2;
    SendMessageA(Edit(), message, keys, MAKELPARAM(at.x, at.y));
  }
  std::string Text() const {
    char buffer[4096] = {};
    SendMessageA(parent.edit->Handle(), WM_GETTEXT, sizeof buffer, reinterpret_cast<LPARAM>(buffer));
    return buffer;
  }
  HWND Edit() const { return parent.edit->Handle(); }
  EditorModel& Model() { return parent.edit->Model(); }

  Parent parent;
};

// Nine keystrokes give 8 change notifications, because the blank typed after "abc" stands at the
// line's end at that moment; each keystroke still sends a status notification.
TEST_F(CodeSynTest, TypingTheUsualKeysAndTheNotifications) {
  parent.changes = parent.statusChanges = 0;
  Type("abc def");
  Press(VK_RETURN);
  Type("x");
  EXPECT_EQ(Text(), "abc def\r\nx\r\n");
  EXPECT_EQ(parent.changes, 8) << "a blank typed at a line's end changes no text";
  EXPECT_GE(parent.statusChanges, 9);
  // 12 counts "abc def" (7), CR LF (2), "x" (1) and the CR LF the control ends its text with (2).
  EXPECT_EQ(SendMessageA(Edit(), WM_GETTEXTLENGTH, 0, 0), 12);

  Press(VK_UP);
  Press(VK_END);
  // Ctrl+Left from the end of "abc def" lands before "def", and Shift+End then selects it.
  Press(VK_LEFT, true);  // word left
  Press(VK_END, false, true);
  EXPECT_EQ(Model().SelectedText(), "def");
  Type("Z");
  EXPECT_EQ(Text(), "abc Z\r\nx\r\n");
  Press(VK_HOME, true);
  Press(VK_DELETE);
  Press(VK_END, true);
  Press(VK_BACK);
  EXPECT_EQ(Text(), "bc Z\r\n\r\n");
  Press('Z', true);  // undo, the backspace first
  EXPECT_EQ(Text(), "bc Z\r\nx\r\n");
  Press('Z', true, true);  // redo
  EXPECT_EQ(Text(), "bc Z\r\n\r\n");
  Press(VK_BACK, false, false);
  Press(VK_INSERT);  // overwrite
  Press(VK_HOME, true);
  Type("XY");
  EXPECT_EQ(Text(), "XY Z\r\n");
  Press(VK_INSERT);
  Press('A', true);
  EXPECT_EQ(Model().SelectedText(), "XY Z");
  Press(VK_TAB);
  EXPECT_EQ(Text(), "  XY Z\r\n") << "Tab on whole lines indents them, never replaces them";
  EXPECT_EQ(Model().SelectedText(), "  XY Z");
  Press(VK_END);
  // The line "  XY Z" is 6 columns long, so Tab at its end moves the caret to the next stop,
  // column 8.
  Press(VK_TAB);
  EXPECT_EQ(Model().Caret().index, 8) << "tab stops every 8 columns";
}

TEST_F(CodeSynTest, ClipboardCutCopyAndPaste) {
  Type("one two");
  // Columns 4 to 7 hold "two".
  Model().SetSelection({0, 4}, {0, 7});
  Press('C', true);
  Press(VK_HOME);
  Press('V', true);
  EXPECT_EQ(Text(), "twoone two\r\n");
  Model().SetSelection({0, 0}, {0, 3});
  Press('X', true);
  EXPECT_EQ(Text(), "one two\r\n");
  Press(VK_END);
  Press(VK_INSERT, false, true);  // Shift+Insert pastes
  EXPECT_EQ(Text(), "one twotwo\r\n");
  // Line breaks go to the clipboard as CR LF and come back as lines.
  Press(VK_RETURN);
  Type("x");
  Model().SelectAll();
  // Ctrl+Insert copies the two lines. Pasting them on a new line afterwards shows that the line
  // break survives the clipboard.
  Press(VK_INSERT, true);
  Press(VK_END, true);
  Press(VK_RETURN);
  Press('V', true);
  EXPECT_EQ(Text(), "one twotwo\r\nx\r\none twotwo\r\nx\r\n");
}

TEST_F(CodeSynTest, MouseSelectsDoubleClicksAndDragsText) {
  parent.edit->SetText("alpha beta\r\ngamma\r\n");
  Mouse(WM_LBUTTONDOWN, {0, 2});
  Mouse(WM_MOUSEMOVE, {1, 3});
  Mouse(WM_LBUTTONUP, {1, 3}, 0);
  EXPECT_EQ(Model().SelectedText(), "pha beta\r\ngam");

  // Two pixels left of column 7 still falls inside "beta". Down, up, double click and up is the
  // order the system sends for a double click.
  Mouse(WM_LBUTTONDOWN, {0, 7}, MK_LBUTTON, -2);
  Mouse(WM_LBUTTONUP, {0, 7}, 0, -2);
  Mouse(WM_LBUTTONDBLCLK, {0, 7}, MK_LBUTTON, -2);
  Mouse(WM_LBUTTONUP, {0, 7}, 0, -2);
  EXPECT_EQ(Model().SelectedText(), "beta");

  // Drag "beta" to the end of the next line.
  Mouse(WM_LBUTTONDOWN, {0, 7}, MK_LBUTTON, 1);
  Mouse(WM_MOUSEMOVE, {1, 2});
  Mouse(WM_MOUSEMOVE, {1, 5});
  Mouse(WM_LBUTTONUP, {1, 5}, 0);
  EXPECT_EQ(Text(), "alpha\r\ngammabeta\r\n");
  EXPECT_EQ(Model().SelectedText(), "beta");
  // With Ctrl held at the drop it is copied; a click inside a selection only places the caret.
  Mouse(WM_LBUTTONDOWN, {1, 6}, MK_LBUTTON, 1);
  Mouse(WM_MOUSEMOVE, {0, 0});
  // MK_CONTROL in the keys of the button-up message is what makes the drop a copy.
  Mouse(WM_LBUTTONUP, {0, 0}, MK_CONTROL);
  EXPECT_EQ(Text(), "betaalpha\r\ngammabeta\r\n");
  Mouse(WM_LBUTTONDOWN, {0, 2}, MK_LBUTTON, 1);
  Mouse(WM_LBUTTONUP, {0, 2}, 0, 1);
  EXPECT_FALSE(Model().HasSelection());
  EXPECT_EQ(Model().Caret().index, 2);
  // Undo takes a drag back in one step.
  Press('Z', true);
  // Only the copy is undone; the earlier move stays.
  EXPECT_EQ(Text(), "alpha\r\ngammabeta\r\n");

  // A click far past the end of a line: typing there goes on the line's end.
  Mouse(WM_LBUTTONDOWN, {0, 25});
  Mouse(WM_LBUTTONUP, {0, 25}, 0);
  // The caret clamps to the line's end, column 5, so "!" follows "alpha".
  Type("!");
  EXPECT_EQ(Text(), "alpha!\r\ngammabeta\r\n");
}

TEST_F(CodeSynTest, TheCaretStaysInViewAndPagesKeepOneLine) {
  std::string text;
  for (int i = 1; i <= 200; ++i) text += "line " + std::to_string(i) + "\r\n";
  parent.edit->SetText(text);
  const int rows = parent.edit->VisibleRows();
  ASSERT_GT(rows, 3);
  Press(VK_NEXT);
  EXPECT_EQ(parent.edit->TopLine(), rows - 1);
  EXPECT_EQ(Model().Caret().line, rows - 1);
  Press(VK_END, true);
  EXPECT_EQ(parent.edit->TopLine(), 200 - rows);
  Press(VK_HOME, true);
  EXPECT_EQ(parent.edit->TopLine(), 0);
  // A negative wheel delta scrolls down; it is cast to WORD to fit the high word.
  SendMessageA(Edit(), WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-WHEEL_DELTA)), 0);
  EXPECT_GT(parent.edit->TopLine(), 0);
  EXPECT_EQ(Model().Caret().line, 0) << "the wheel scrolls without moving the caret";
  // Far past a line's end the view follows sideways.
  Model().SetCaret({0, 300}, false);
  EXPECT_GT(parent.edit->LeftColumn(), 0);
}

TEST_F(CodeSynTest, BlockKeysEachMakeOneUndoStep) {
  parent.edit->SetText("a;\r\n  b;\r\nc;\r\n");
  // The selection from (0,0) to (2,1) covers all three lines, so each block key acts on all of
  // them.
  Model().SetSelection({0, 0}, {2, 1});
  struct Key {
    UINT key;
    bool shift;
    const char* after;
  };
  const Key keys[] = {
      {'I', true, "  a;\r\n    b;\r\n  c;\r\n"},   // Ctrl+Shift+I
      {'U', true, "a;\r\nb;\r\nc;\r\n"},           // Ctrl+Shift+U
      {'Q', false, "//a;\r\n//  b;\r\n//c;\r\n"},  // Ctrl+Q
  };
  // Each key is followed by Ctrl+Z, so every change must undo to the original in one step.
  for (const auto& k : keys) {
    Press(k.key, true, k.shift);
    EXPECT_EQ(Text(), k.after) << static_cast<char>(k.key);
    Press('Z', true);
    EXPECT_EQ(Text(), "a;\r\n  b;\r\nc;\r\n") << static_cast<char>(k.key);
  }
  // The selection is still in place after the undos; one indent level is two spaces, as "  b;"
  // becoming "b;" shows.
  Press(VK_TAB, false, true);  // Shift+Tab over lines unindents
  EXPECT_EQ(Text(), "a;\r\nb;\r\nc;\r\n");

  parent.edit->SetText("one two three\r\nnext\r\nlast\r\n");
  // Column 4 is the start of "two", so Ctrl+T removes "two ".
  Model().SetCaret({0, 4}, false);
  Press('T', true);  // delete word
  EXPECT_EQ(Text(), "one three\r\nnext\r\nlast\r\n");
  Press('Y', true, true);  // delete to the line's end
  EXPECT_EQ(Text(), "one\r\nnext\r\nlast\r\n");
  Press('Y', true);  // delete the line
  EXPECT_EQ(Text(), "next\r\nlast\r\n");
}

TEST_F(CodeSynTest, BookmarksAndMatchBracketKeys) {
  parent.edit->SetText("IntSet(a, 1);\r\n{\r\n  b;\r\n}\r\n");
  Model().SetCaret({2, 1}, false);
  // Ctrl+Shift+digit toggles the bookmark on the caret's line. Ctrl+digit returns to the line and
  // the column where the bookmark was set, here (2,1).
  Press('3', true, true);  // Ctrl+Shift+3 sets bookmark 3
  EXPECT_EQ(Model().BookmarkLine(3), 2);
  Model().SetCaret({0, 0}, false);
  Press('3', true);  // Ctrl+3 goes there
  EXPECT_EQ(Model().Caret(), (TextPos{2, 1}));
  Press('3', true, true);  // on its line again: cleared
  EXPECT_EQ(Model().BookmarkLine(3), -1);

  Model().SetCaret({1, 0}, false);  // before "{"
  EXPECT_EQ(parent.edit->Brace().kind, BraceMatch::Kind::Pair);
  Press('B', true, true);  // Ctrl+Shift+B
  EXPECT_EQ(Model().Caret(), (TextPos{3, 0}));
  Press('B', true, true);
  EXPECT_EQ(Model().Caret(), (TextPos{1, 0}));
  Model().SetCaret({0, 6}, false);  // before "(" of IntSet
  // In "IntSet(a, 1);", "(" is at column 6 and ")" at column 11.
  EXPECT_EQ(parent.edit->Brace().partner, (TextPos{0, 11}));
}

// The control painted into a bitmap, and the colour of a character cell in it.
class Painted {
 public:
  // Paints the client area into a memory bitmap through WM_PRINTCLIENT, so pixels can be read
  // without the window being on screen.
  explicit Painted(TCodeSyn& edit) : edit_(edit) {
    GetClientRect(edit.Handle(), &client);
    HDC screen = GetDC(nullptr);
    dc = CreateCompatibleDC(screen);
    bitmap_ = CreateCompatibleBitmap(screen, client.right, client.bottom);
    ReleaseDC(nullptr, screen);
    old_ = SelectObject(dc, bitmap_);
    SendMessageA(edit.Handle(), WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc), PRF_CLIENT);
  }
  ~Painted() {
    // The old object is put back first, because GDI cannot delete a bitmap that is still selected
    // into a DC.
    SelectObject(dc, old_);
    DeleteObject(bitmap_);
    DeleteDC(dc);
  }
  // The bottom left corner of the cell, where no glyph reaches.
  COLORREF Cell(int row, int column) const {
    // For row 0 and column 3, this reads x = TextLeft + 3 × CharWidth and y = LineHeight - 1, the
    // last pixel row of the line.
    return GetPixel(dc, edit_.TextLeft() + column * edit_.CharWidth(), (row + 1) * edit_.LineHeight() - 1);
  }

  RECT client;
  HDC dc;

 private:
  TCodeSyn& edit_;
  HBITMAP bitmap_;
  HGDIOBJ old_;
};

TEST_F(CodeSynTest, PaintsBracketPairsUnpairedBracketsAndBookmarks) {
  parent.edit->SetText("{ a(1); { b; }\r\nc;\r\n");
  // In "{ a(1); { b; }", "(" is column 3, "1" column 4 and ")" column 5.
  Model().SetCaret({0, 3}, false);  // before "(": paired with ")"
  {
    Painted painted(*parent.edit);
    EXPECT_EQ(painted.Cell(0, 3), kBracePairBackground);
    EXPECT_EQ(painted.Cell(0, 5), kBracePairBackground);
    EXPECT_EQ(painted.Cell(0, 4), RGB(255, 255, 255));
  }
  // The first "{" at column 0 stays white, because the second one gets no partner.
  Model().SetCaret({0, 8}, false);  // before the second "{": blocks do not nest
  {
    Painted painted(*parent.edit);
    EXPECT_EQ(painted.Cell(0, 8), kBraceErrorBackground);
    EXPECT_EQ(painted.Cell(0, 0), RGB(255, 255, 255)) << "no partner shown";
  }
  Model().SetCaret({1, 0}, false);
  Press('7', true, true);
  Painted painted(*parent.edit);
  // 2 × LineHeight - 2 lies near the bottom of row 1, the bookmarked line; the same offset in row
  // 0 is expected to show the plain gutter.
  const int y = 2 * parent.edit->LineHeight() - 2;
  EXPECT_EQ(GetPixel(painted.dc, 1, y), RGB(0, 0, 128)) << "bookmark in the gutter";
  EXPECT_EQ(GetPixel(painted.dc, 1, parent.edit->LineHeight() - 2), GetSysColor(COLOR_BTNFACE));
}

// A bookmark has a column of its own: line 07 with bookmark 1 still reads 07, pixel for pixel.
TEST_F(CodeSynTest, ABookmarkLeavesTheLineNumberWhole) {
  parent.edit->SetText("1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7\r\n8\r\n");
  TCodeSyn& edit = *parent.edit;
  // Row 6 holds the line numbered 7, which is shown with two digits; the lambda captures that
  // row's number strip and one pixel in the mark column.
  const int row = 6, top = row * edit.LineHeight();
  auto gutterRow = [&] {
    Painted painted(edit);
    std::vector<COLORREF> pixels;
    for (int y = top; y < top + edit.LineHeight(); ++y)
      for (int x = edit.NumbersLeft() - 1; x < edit.GutterWidth(); ++x)
        pixels.push_back(GetPixel(painted.dc, x, y));
    return std::make_pair(pixels, GetPixel(painted.dc, TCodeSyn::kMarkLeft + 1, top + edit.LineHeight() - 2));
  };
  const auto [number, markBefore] = gutterRow();
  EXPECT_EQ(markBefore, GetSysColor(COLOR_BTNFACE));
  Model().SetCaret({row, 0}, false);
  Press('1', true, true);
  ASSERT_EQ(Model().BookmarkLine(1), row);
  const auto [numberMarked, mark] = gutterRow();
  EXPECT_EQ(mark, RGB(0, 0, 128)) << "the bookmark's mark";
  EXPECT_TRUE(numberMarked == number) << "the mark covers part of the line number";
  // The mark column ends at or before the point where the numbers begin, so the two never overlap.
  EXPECT_LE(TCodeSyn::kMarkLeft + edit.MarkWidth(), edit.NumbersLeft());
}

TEST_F(CodeSynTest, TheEndOfAVeryLongLinePaintsAsColouredWhole) {
  std::string line;
  while (line.size() < 3000000) line += "IntSet(x, 1); /* c */ ";
  line += "\"text";
  parent.edit->SetText(line);
  Model().MoveCaret(CaretMove::LineEnd, false);
  Type("\"");
  // ColumnOf gives the caret's display column. Subtracting LeftColumn makes it relative to the
  // view, which has followed the caret sideways.
  const int column = Model().ColumnOf(Model().Caret()) - parent.edit->LeftColumn();
  Painted painted(*parent.edit);
  EXPECT_EQ(painted.Cell(0, column - 3), RGB(255, 255, 255)) << "string: green text on white";
  EXPECT_EQ(painted.Cell(0, column - 8), RGB(0, 128, 0)) << "comment background, far right in the line";
  // Typing one quote makes a single undo group, and its recorded memory stays far below the size
  // of the line.
  EXPECT_EQ(Model().History().UndoGroups(), 1u);
  EXPECT_LT(Model().History().MemoryUsed(), 1000u);
}

TEST_F(CodeSynTest, PaintsColoursTheGutterAndTheRightEdge) {
  parent.edit->AddKeyword("MsgBox");
  parent.edit->SetText("// note\r\nMsgBox(1);\r\n");
  Model().SetSelection({1, 0}, {1, 2});
  RECT client;
  GetClientRect(Edit(), &client);
  HDC screen = GetDC(nullptr);
  HDC dc = CreateCompatibleDC(screen);
  HBITMAP bitmap = CreateCompatibleBitmap(screen, client.right, client.bottom);
  ReleaseDC(nullptr, screen);
  HGDIOBJ old = SelectObject(dc, bitmap);
  SendMessageA(Edit(), WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc), PRF_CLIENT);
  TCodeSyn& edit = *parent.edit;
  auto cellColour = [&](int line, int column) {
    // The bottom left corner of the cell, where no glyph reaches.
    return GetPixel(dc, edit.TextLeft() + column * edit.CharWidth(), (line + 1) * edit.LineHeight() - 1);
  };
  EXPECT_EQ(cellColour(0, 2), RGB(0, 128, 0)) << "comment background";
  EXPECT_EQ(cellColour(1, 0), GetSysColor(COLOR_HIGHLIGHT)) << "selection";
  EXPECT_EQ(cellColour(1, 3), RGB(255, 255, 255));
  EXPECT_EQ(GetPixel(dc, 1, 1), GetSysColor(COLOR_BTNFACE)) << "gutter";
  // The gutter is NumbersLeft plus room for at least two digits plus 3 pixels.
  EXPECT_EQ(edit.GutterWidth(), edit.NumbersLeft() + 2 * edit.CharWidth() + 3) << "two digits at least";
  // The right edge lies kRightEdge character widths from the start of the text; the assert keeps
  // the pixel read inside the bitmap.
  const int edge = edit.TextLeft() + TCodeSyn::kRightEdge * edit.CharWidth();
  ASSERT_LT(edge, client.right);
  EXPECT_EQ(GetPixel(dc, edge, client.bottom - 2), RGB(192, 192, 192)) << "right edge at column 64";
  SelectObject(dc, old);
  DeleteObject(bitmap);
  DeleteDC(dc);
}

}  // namespace
