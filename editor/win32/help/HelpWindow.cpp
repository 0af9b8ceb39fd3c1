/*
 * Runs the program's one help window. Open makes it the first time, records its handle in
 * helpWindow, and on every call rebinds it to the given topics, refills the list and shows a page.
 * Search fills the list from the query, FillList keeps shown_ so that list row i stands for topic
 * shown_[i], and ShowTopic puts a topic's text on the page and marks its row. Typing in the search
 * field and choosing a row reach these through Handle; WM_DESTROY clears helpWindow so the next
 * Open makes a new window.
 */
#include "editor/win32/help/HelpWindow.h"

#include <algorithm>

#include "editor/win32/WindowClass.h"

namespace {

constexpr int kIdSearch = 100, kIdList = 101, kIdPage = 102, kIdLabel = 103;
constexpr int kListWidth = 230, kSearchHeight = 22, kMargin = 6;
// Null whenever no help window exists; Find relies on this to tell whether Open must make one.
HWND helpWindow = nullptr;  // the one help window of the program, while it exists

}  // namespace

THelpWindow::THelpWindow(HWND window, const CREATESTRUCTA&) : window_(window) {}

THelpWindow* THelpWindow::Find() { return helpWindow ? BoundObject<THelpWindow>(helpWindow) : nullptr; }

THelpWindow* THelpWindow::Open(HWND owner, const HelpTopics& topics, int topic, bool guideOnly) {
  THelpWindow* help = Find();
  if (!help) {
    WindowClassInfo cls{kClassName};
    // COLOR_BTNFACE + 1 is the system-colour convention for a class background brush, so the
    // background follows the system's button-face colour.
    cls.background = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    if (!RegisterWindowClass<THelpWindow>(cls)) return nullptr;
    // Owned by the editor, so it stays above it, but not modal: both take input.
    HWND window =
        CreateWindowExA(0, kClassName, "Kelvar Help", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, CW_USEDEFAULT,
                        CW_USEDEFAULT, 820, 560, owner, nullptr, GetModuleHandleA(nullptr), nullptr);
    if (!window) return nullptr;
    helpWindow = window;
    help = BoundObject<THelpWindow>(window);
    if (!help) return nullptr;
  }
  // An Open on an already open window also replaces the topics and the guide mode, so the list
  // below is built from the caller's current topics.
  help->topics_ = &topics;
  help->guideOnly_ = guideOnly;
  SetWindowTextA(help->search_, "");  // refills the list with the contents
  // Called directly so the list is built from the newly set topics_ and guideOnly_.
  help->Search();
  // With -1 the first topic of the list is shown; when the list is empty as well, the page keeps
  // whatever text it had.
  if (topic >= 0) {
    help->ShowTopic(topic);
  } else if (!help->shown_.empty()) {
    help->ShowTopic(static_cast<int>(help->shown_.front()));
  }
  // SW_SHOW would leave a minimized window minimized, so a minimized one is restored instead.
  ShowWindow(help->window_, IsIconic(help->window_) ? SW_RESTORE : SW_SHOW);
  SetForegroundWindow(help->window_);
  SetFocus(help->search_);
  return help;
}

void THelpWindow::Create() {
  HINSTANCE instance = GetModuleHandleA(nullptr);
  // The negative height asks for a character height of 11 units rather than a cell height.
  font_.reset(CreateFontA(-11, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, ANSI_CHARSET, OUT_DEFAULT_PRECIS,
                          CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, "Tahoma"));
  // The guide is laid out in columns of a fixed-width font.
  pageFont_.reset(CreateFontA(-13, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, ANSI_CHARSET, OUT_DEFAULT_PRECIS,
                              CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, FIXED_PITCH, "Courier New"));
  label_ = CreateWindowExA(0, "STATIC", "Search:", WS_CHILD | WS_VISIBLE, 0, 0, 10, 10, window_,
                           reinterpret_cast<HMENU>(kIdLabel), instance, nullptr);
  search_ = CreateWindowExA(WS_EX_CLIENTEDGE, "EDIT", "", WS_CHILD | WS_VISIBLE | WS_TABSTOP | ES_AUTOHSCROLL,
                            0, 0, 10, 10, window_, reinterpret_cast<HMENU>(kIdSearch), instance, nullptr);
  list_ = CreateWindowExA(WS_EX_CLIENTEDGE, "LISTBOX", "",
                          WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT,
                          0, 0, 10, 10, window_, reinterpret_cast<HMENU>(kIdList), instance, nullptr);
  page_ = CreateWindowExA(WS_EX_CLIENTEDGE, "EDIT", "",
                          WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | WS_HSCROLL | ES_MULTILINE |
                              ES_READONLY | ES_AUTOVSCROLL | ES_AUTOHSCROLL,
                          0, 0, 10, 10, window_, reinterpret_cast<HMENU>(kIdPage), instance, nullptr);
  for (HWND control : {label_, search_, list_})
    SendMessageA(control, WM_SETFONT, reinterpret_cast<WPARAM>(font_.get()), FALSE);
  SendMessageA(page_, WM_SETFONT, reinterpret_cast<WPARAM>(pageFont_.get()), FALSE);
  // A limit of 0 raises the edit control's text limit to its maximum instead of the small default.
  SendMessageA(page_, EM_SETLIMITTEXT, 0, 0);  // the whole guide's chapter fits
}

void THelpWindow::Layout(int width, int height) {
  // The label is 44 pixels wide and the search field starts 48 pixels in, so label and field
  // together span the list's width.
  MoveWindow(label_, kMargin, kMargin + 4, 44, 16, TRUE);
  MoveWindow(search_, kMargin + 48, kMargin, kListWidth - 48, kSearchHeight, TRUE);
  // With a 6-pixel margin and a 22-pixel search field the list starts at y 34.
  const int top = kMargin * 2 + kSearchHeight;
  MoveWindow(list_, kMargin, top, kListWidth, std::max(10, height - top - kMargin), TRUE);
  // The page starts at x 242 and gets what is left of the width; each std::max keeps sizes at
  // least 10 when the window is made very small.
  MoveWindow(page_, kListWidth + 2 * kMargin, kMargin, std::max(10, width - kListWidth - 3 * kMargin),
             std::max(10, height - 2 * kMargin), TRUE);
}

// shown_ is replaced before the rows are added, so row i and shown_[i] always agree, which Handle
// relies on when a row is chosen.
void THelpWindow::FillList(const std::vector<size_t>& shown, int select) {
  shown_ = shown;
  SendMessageA(list_, WM_SETREDRAW, FALSE, 0);
  SendMessageA(list_, LB_RESETCONTENT, 0, 0);
  for (size_t index : shown_)
    SendMessageA(list_, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(topics_->Topics()[index].title.c_str()));
  SendMessageA(list_, WM_SETREDRAW, TRUE, 0);
  // When the topic to select is not in the list, -1 is sent, which leaves no row selected.
  const auto row = std::find(shown_.begin(), shown_.end(), static_cast<size_t>(select));
  SendMessageA(list_, LB_SETCURSEL, row == shown_.end() ? static_cast<WPARAM>(-1) : row - shown_.begin(), 0);
}

void THelpWindow::Search() {
  if (!topics_) return;
  char query[256] = {};
  GetWindowTextA(search_, query, sizeof query);
  // A non-empty query always searches; an empty one lists the guide's contents in guide mode and
  // otherwise is searched as it is.
  std::vector<size_t> shown = query[0] || !guideOnly_ ? topics_->Search(query) : topics_->GuideContents();
  // The topic on the page stays selected when the new list still holds it.
  FillList(shown, topic_);
}

void THelpWindow::ShowTopic(int topic) {
  // Indices outside the topics are ignored, leaving the page and the list unchanged.
  if (!topics_ || topic < 0 || static_cast<size_t>(topic) >= topics_->Topics().size()) return;
  topic_ = topic;
  // A topic outside the list (an internal command, say) joins it, so the list shows where the page is.
  if (std::find(shown_.begin(), shown_.end(), static_cast<size_t>(topic)) == shown_.end()) {
    // The topic goes to the front: with list [4, 9] and topic 2 the list becomes [2, 4, 9] with
    // row 0 selected.
    std::vector<size_t> shown = shown_;
    shown.insert(shown.begin(), static_cast<size_t>(topic));
    FillList(shown, topic);
  } else {
    FillList(shown_, topic);
  }
  SetWindowTextA(page_, topics_->Topics()[static_cast<size_t>(topic)].text.c_str());
}

std::string THelpWindow::TopicTitle() const {
  // "" when no topics are bound or no topic has been shown yet.
  if (!topics_ || topic_ < 0) return "";
  return topics_->Topics()[static_cast<size_t>(topic_)].title;
}

std::string THelpWindow::PageText() const {
  // One more character than the text is reserved for the terminating null GetWindowTextA writes;
  // resize then drops it.
  const int length = GetWindowTextLengthA(page_);
  std::string text(static_cast<size_t>(length) + 1, '\0');
  GetWindowTextA(page_, text.data(), length + 1);
  text.resize(static_cast<size_t>(length));
  return text;
}

LRESULT THelpWindow::Handle(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE:
      Create();
      return 0;
    case WM_SIZE:
      // Skipped until Create has made the page control.
      if (page_) Layout(LOWORD(lParam), HIWORD(lParam));
      return 0;
    case WM_COMMAND:
      if (LOWORD(wParam) == kIdSearch && HIWORD(wParam) == EN_CHANGE) {
        Search();
      } else if (LOWORD(wParam) == kIdList && HIWORD(wParam) == LBN_SELCHANGE) {
        // LB_GETCURSEL answers -1 when nothing is selected; the range check keeps the lookup
        // inside shown_.
        const LRESULT row = SendMessageA(list_, LB_GETCURSEL, 0, 0);
        if (row >= 0 && static_cast<size_t>(row) < shown_.size())
          ShowTopic(static_cast<int>(shown_[static_cast<size_t>(row)]));
      }
      return 0;
    case WM_DESTROY:
      // Cleared only when the recorded window is this one.
      if (helpWindow == window_) helpWindow = nullptr;
      return 0;
    default:
      return DefWindowProcA(window_, message, wParam, lParam);
  }
}
