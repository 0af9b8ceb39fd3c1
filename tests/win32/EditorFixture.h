// Runs the editor's main window in the test process: a scratch program folder with its own
// copy of vantor.dll (and so its own Kelvar.ini), a form created as Kelvar.exe creates it,
// and helpers to type, read titles and answer the boxes and file dialogs it shows.
#pragma once

#include <gtest/gtest.h>
#include <windows.h>
// After windows.h, which it needs.
#include <commctrl.h>

#include <deque>
#include <fstream>
#include <mutex>
#include <sstream>
#include <string>
#include <vector>

#include "common/win32/NkFuncLib.h"
#include "editor/win32/main/FormKelvar.h"
#include "tests/win32/BoxWatcher.h"

inline std::string WindowTextOf(HWND window) {
  char text[512] = {};
  GetWindowTextA(window, text, sizeof text);
  return text;
}

inline std::string ReadWholeFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

inline void WriteWholeFile(const std::string& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

// The bar drawn into a bitmap, as it would appear on the screen.
class BarPicture {
 public:
  explicit BarPicture(HWND bar) : bar_(bar) {
    GetClientRect(bar, &rect_);
    HDC screen = GetDC(nullptr);
    dc_ = CreateCompatibleDC(screen);
    bitmap_ = CreateCompatibleBitmap(screen, rect_.right, rect_.bottom);
    ReleaseDC(nullptr, screen);
    old_ = SelectObject(dc_, bitmap_);
    SendMessageA(bar, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc_), PRF_CLIENT);
  }
  ~BarPicture() {
    SelectObject(dc_, old_);
    DeleteObject(bitmap_);
    DeleteDC(dc_);
  }
  // A point of the panel's background, clear of its text.
  COLORREF PanelColour(int panel) const {
    RECT part{};
    SendMessageA(bar_, SB_GETRECT, static_cast<WPARAM>(panel), reinterpret_cast<LPARAM>(&part));
    return GetPixel(dc_, part.left + 2, part.bottom - 2);
  }

 private:
  HWND bar_;
  RECT rect_{};
  HDC dc_;
  HBITMAP bitmap_;
  HGDIOBJ old_;
};

// The answers a test gives, in order: message boxes get a button, file dialogs a file name
// (an empty name cancels them).
class Answers {
 public:
  void Button(int id) { Push({true, id, {}}); }
  void FileName(const std::string& name) { Push({false, 0, name}); }
  size_t Left() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return queue_.size();
  }
  BoxWatcher::Handler Handler() {
    return [this](HWND box, const SeenBox& seen) { return Answer(box, seen); };
  }

 private:
  struct Entry {
    bool button;
    int id;
    std::string name;
  };
  void Push(Entry entry) {
    std::lock_guard<std::mutex> lock(mutex_);
    queue_.push_back(std::move(entry));
  }
  int Answer(HWND box, const SeenBox& seen) {
    // The file name field of a common file dialog: a combo box or, in older layouts, an edit.
    HWND nameField = GetDlgItem(box, 0x47C);
    if (!nameField) nameField = GetDlgItem(box, 0x480);
    const bool fileDialog = nameField && seen.text.empty();
    Entry entry{!fileDialog, fileDialog ? IDCANCEL : BoxWatcher::DefaultAnswer(box, seen), {}};
    {
      std::lock_guard<std::mutex> lock(mutex_);
      if (!queue_.empty() && queue_.front().button != fileDialog) {
        entry = queue_.front();
        queue_.pop_front();
      }
    }
    if (!fileDialog) return entry.id;
    if (entry.name.empty()) return IDCANCEL;
    SendMessageA(nameField, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(entry.name.c_str()));
    return IDOK;
  }

  mutable std::mutex mutex_;
  std::deque<Entry> queue_;
};

class EditorFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    char temp[MAX_PATH];
    GetTempPathA(sizeof temp, temp);
    static int counter = 0;
    folder = std::string(temp) + "kelvar-editor-" + std::to_string(GetCurrentProcessId()) + "-" +
             std::to_string(++counter) + "-" + std::to_string(GetTickCount64()) + "\\";
    ASSERT_TRUE(CreateDirectoryA(folder.c_str(), nullptr)) << folder;
    ASSERT_TRUE(CopyFileA(KELVAR_VANTOR_DLL, (folder + "vantor.dll").c_str(), FALSE)) << KELVAR_VANTOR_DLL;
  }

  void TearDown() override {
    if (IsWindow(window)) DestroyWindow(window);
    PumpPending();
    WIN32_FIND_DATAA found;
    HANDLE search = FindFirstFileA((folder + "*").c_str(), &found);
    if (search != INVALID_HANDLE_VALUE) {
      do {
        const std::string path = folder + found.cFileName;
        SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL);
        DeleteFileA(path.c_str());
      } while (FindNextFileA(search, &found));
      FindClose(search);
    }
    RemoveDirectoryA(folder.c_str());
  }

  // Creates and shows the main window as Kelvar.exe does; null when the start ended it.
  TFormKelvar* Start(std::vector<std::string> arguments = {}) {
    FormOptions options{folder, std::move(arguments), false};
    TFormKelvar::StartResult result;
    form = TFormKelvar::Create(options, result);
    started = result;
    if (form) {
      window = form->Handle();
      form->Show();
      PumpPending();
    }
    return form;
  }

  HWND Edit() const { return form->Code_Syn->Handle(); }
  void Type(const std::string& keys) {
    for (char c : keys) SendMessageA(Edit(), WM_CHAR, static_cast<unsigned char>(c), 0);
  }
  std::string Title() const { return WindowTextOf(window); }
  std::string TaskBarTitle() const { return WindowTextOf(form->ApplicationWindow()); }
  std::string Ini(const char* section, const char* key) const {
    char value[256] = {};
    GetPrivateProfileStringA(section, key, "<none>", value, sizeof value, (folder + "Kelvar.ini").c_str());
    return value;
  }
  static void PumpPending() {
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&msg);
      DispatchMessageA(&msg);
    }
  }

  std::string folder;  // ends in a backslash
  TFormKelvar* form = nullptr;
  HWND window = nullptr;
  TFormKelvar::StartResult started = TFormKelvar::StartResult::Terminate;
};
