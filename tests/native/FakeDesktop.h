// A recording desktop for the unit tests: every call is written down, and answers come
// from what the test set up beforehand.
#pragma once

#include <cstdint>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "common/NkStrings.h"
#include "common/NkScriptError.h"
#include "engine/Desktop.h"

struct FakeBox {
  std::string text, caption;
  uint32_t flags;
};

struct FakeMessage {
  bool sent;  // SendMessage rather than PostMessage
  WindowHandle window;
  uint32_t message, wParam;
  int32_t lParam;
};

class FakeDesktop : public Desktop {
 public:
  // Set up by the test.
  std::deque<int> boxAnswers;  // answered in turn; 1 (OK) when empty
  std::set<std::string> files, folders;
  std::map<std::string, std::string> fileTexts;  // contents of files that LoadTextFile reads
  std::string programFolder = "C:\\Program\\";
  uint32_t timeOfDay = 12345678;
  uint32_t tickCount = 1000;
  int32_t sendAnswer = 0;
  char decimalSeparator = '.';
  std::function<void(const FakeBox&)> onBox;  // runs while the box is "open"
  std::function<void()> onSleep;              // runs while the thread "sleeps"
  std::function<void()> onLoadTextFile;       // runs while a file is "read"
  std::function<void()> onWaitForWindow;      // runs while a wait for a window "goes on"
  bool stopSignal = false;
  std::map<std::string, WindowHandle> windowsByClass;  // the windows that exist
  std::set<WindowHandle> visibleWindows;
  // Input boxes: the text confirmed with OK, or nullopt for Cancel; Cancel when empty.
  std::deque<std::optional<std::string>> inputAnswers;
  std::deque<int32_t> listAnswers;       // -1 when empty
  std::optional<std::string> clipboard;  // the clipboard's text, if it holds any
  uint32_t shellAnswer = 42;
  int32_t cursorX = 0, cursorY = 0;
  std::map<int32_t, int16_t> keyStates;
  std::string keyTable = std::string(256, '\0');
  std::map<int32_t, int32_t> metrics;

  // Every operation in order with its arguments ("Box:Caption", "Post:1075:7", "Move:1,2",
  // "Key:65:30:0", ...): the place to check that nothing happened before an error.
  std::vector<std::string> actions;

  // Recorded.
  std::vector<FakeBox> boxes;
  std::vector<FakeMessage> messages;
  std::vector<uint32_t> sleeps;
  // Everything in one list, as "Box:Caption", "Sleep:10", "Post:...", for order checks.
  std::vector<std::string> calls;

  // Forgets what was recorded (not what was set up), for the next run.
  void Clear() {
    actions.clear();
    boxes.clear();
    messages.clear();
    sleeps.clear();
    calls.clear();
  }

  int ShowBox(const std::string& text, const std::string& caption, uint32_t flags) override {
    boxes.push_back({text, caption, flags});
    calls.push_back("Box:" + caption);
    actions.push_back(calls.back());
    if (onBox) onBox(boxes.back());
    if (boxAnswers.empty()) return 1;
    int answer = boxAnswers.front();
    boxAnswers.pop_front();
    return answer;
  }
  bool FileExists(const std::string& name) override { return files.count(name) > 0; }
  bool DirectoryExists(const std::string& name) override { return folders.count(name) > 0; }
  // As the real reader, up to the first end-of-file mark (code 26).
  std::string LoadTextFile(const std::string& name) override {
    if (onLoadTextFile) onLoadTextFile();
    auto it = fileTexts.find(name);
    if (it == fileTexts.end()) throw Errors::InputOutput(2);
    return it->second.substr(0, LengthBeforeEndOfFileMark(it->second));
  }
  bool HasEndOfFileMark(const std::string& name) override {
    auto it = fileTexts.find(name);
    return it != fileTexts.end() && LengthBeforeEndOfFileMark(it->second) < it->second.size();
  }
  std::string ProgramFolder() override { return programFolder; }
  bool PostWindowMessage(WindowHandle window, uint32_t message, uint32_t wParam, int32_t lParam) override {
    messages.push_back({false, window, message, wParam, lParam});
    calls.push_back("Post:" + std::to_string(message) + ":" + std::to_string(wParam));
    actions.push_back(calls.back() + ":" + std::to_string(lParam) + "@" + std::to_string(window));
    return true;
  }
  int32_t SendWindowMessage(WindowHandle window, uint32_t message, uint32_t wParam, int32_t lParam) override {
    messages.push_back({true, window, message, wParam, lParam});
    calls.push_back("Send:" + std::to_string(message) + ":" + std::to_string(wParam));
    actions.push_back(calls.back() + ":" + std::to_string(lParam) + "@" + std::to_string(window));
    return window == 0 ? 0 : sendAnswer;  // the null handle answers nothing
  }
  void Sleep(uint32_t milliseconds) override {
    sleeps.push_back(milliseconds);
    calls.push_back("Sleep:" + std::to_string(milliseconds));
    actions.push_back(calls.back());
    if (onSleep) onSleep();
  }
  void SetStopSignal(bool raised) override { stopSignal = raised; }

  WindowHandle FindWindowByClass(const std::string& className) override {
    actions.push_back("Find:" + className);
    auto it = windowsByClass.find(className);
    return it == windowsByClass.end() ? 0 : it->second;
  }
  bool WindowExists(WindowHandle window) override {
    for (const auto& entry : windowsByClass)
      if (window != 0 && entry.second == window) return true;
    return false;
  }
  int32_t WindowVisible(WindowHandle window) override { return visibleWindows.count(window) ? 1 : 0; }
  void ShowWindowMode(WindowHandle window, int32_t showMode) override {
    actions.push_back("Show:" + std::to_string(window) + ":" + std::to_string(showMode));
    if (showMode == 0) visibleWindows.erase(window);
    if (showMode == 5 && WindowExists(window)) visibleWindows.insert(window);
  }
  void SetForeground(WindowHandle window) override {
    actions.push_back("Foreground:" + std::to_string(window));
  }
  void BringToTop(WindowHandle window) override { actions.push_back("BringToTop:" + std::to_string(window)); }
  void ActivateWindow(WindowHandle window) override {
    actions.push_back("Activate:" + std::to_string(window));
  }
  void FocusWindow(WindowHandle window) override { actions.push_back("Focus:" + std::to_string(window)); }
  void SetWindowTitle(WindowHandle window, const std::string& title) override {
    actions.push_back("Title:" + std::to_string(window) + ":" + title);
  }
  void PlaceWindow(WindowHandle window, int32_t x, int32_t y, int32_t width, int32_t height) override {
    actions.push_back("Place:" + std::to_string(window) + ":" + std::to_string(x) + "," + std::to_string(y) +
                      "," + std::to_string(width) + "," + std::to_string(height));
  }
  // One record per wait, however long: no time passes here. The window is there afterwards
  // when it was before or when onWaitForWindow made it; a stop asked for meanwhile ends the run.
  WindowHandle WaitForWindow(const std::string& className, uint32_t milliseconds,
                             const StopPoll& stop) override {
    calls.push_back("Wait:" + className + ":" + std::to_string(milliseconds));
    actions.push_back(calls.back());
    if (onWaitForWindow) onWaitForWindow();
    stop();
    auto it = windowsByClass.find(className);
    return it == windowsByClass.end() ? 0 : it->second;
  }

  bool InputBox(const std::string& caption, const std::string& prompt, std::string& value) override {
    actions.push_back("Input:" + caption + "|" + prompt + "|" + value);
    std::optional<std::string> answer;
    if (!inputAnswers.empty()) {
      answer = inputAnswers.front();
      inputAnswers.pop_front();
    }
    if (answer) value = *answer;
    return answer.has_value();
  }
  int32_t ChooseFromList(const std::string& caption, const std::string& prompt, const std::string& items,
                         int32_t initialIndex) override {
    std::string shown = items;
    for (char& c : shown)
      if (c == '\0') c = '/';
    actions.push_back("List:" + caption + "|" + prompt + "|" + shown + "|" + std::to_string(initialIndex));
    if (listAnswers.empty()) return -1;
    const int32_t answer = listAnswers.front();
    listAnswers.pop_front();
    return answer;
  }
  std::string ReadClipboardText() override {
    actions.push_back("ClipRead");
    return clipboard ? *clipboard : std::string(1, '\0');
  }
  void WriteClipboardText(const std::string& text) override {
    actions.push_back("ClipWrite:" + text);
    clipboard = text;
  }
  void ClearClipboard() override {
    actions.push_back("ClipClear");
    clipboard.reset();
  }
  uint32_t ShellOpen(const std::string& file, const std::string& parameters, const std::string& folder,
                     int32_t showMode) override {
    actions.push_back("Shell:" + file + "|" + parameters + "|" + folder + "|" + std::to_string(showMode));
    return shellAnswer;
  }

  void CursorPos(int32_t& x, int32_t& y) override {
    x = cursorX;
    y = cursorY;
  }
  void MoveCursor(int32_t x, int32_t y) override {
    actions.push_back("Move:" + std::to_string(x) + "," + std::to_string(y));
    cursorX = x;
    cursorY = y;
  }
  void MouseButtons(uint32_t flags) override { actions.push_back("Mouse:" + std::to_string(flags)); }
  // Scan codes of the fake keyboard: the key code plus 1000, easy to tell apart.
  uint32_t ScanCode(uint32_t virtualKey) override { return virtualKey + 1000; }
  void KeyEvent(uint32_t virtualKey, uint32_t scanCode, uint32_t flags) override {
    actions.push_back("Key:" + std::to_string(virtualKey) + ":" + std::to_string(scanCode) + ":" +
                      std::to_string(flags));
  }
  int16_t KeyState(int32_t virtualKey) override {
    auto it = keyStates.find(virtualKey);
    return it == keyStates.end() ? 0 : it->second;
  }
  std::string ReadKeyTable() override { return keyTable; }
  void WriteKeyTable(const std::string& table) override {
    actions.push_back("KeyTable");
    keyTable = table;
  }

  void SpeakerTone(uint16_t frequency, int32_t milliseconds, bool switchOff) override {
    actions.push_back("Tone:" + std::to_string(frequency) + ":" + std::to_string(milliseconds) + ":" +
                      std::to_string(switchOff));
  }
  void SpeakerSwitch(bool on) override { actions.push_back(on ? "Speaker:on" : "Speaker:off"); }
  void PlaySoundFile(const std::string& name) override { actions.push_back("Play:" + name); }
  void DrawScreenText(int32_t x, int32_t y, const std::string& fontName, int32_t fontHeight, uint32_t colour,
                      const std::string& text) override {
    actions.push_back("Draw:" + std::to_string(x) + "," + std::to_string(y) + ":" + fontName + ":" +
                      std::to_string(fontHeight) + ":" + std::to_string(colour) + ":" + text);
  }
  void RepaintScreen() override { actions.push_back("Repaint"); }
  int32_t SystemMetric(int32_t index) override {
    auto it = metrics.find(index);
    return it == metrics.end() ? 0 : it->second;
  }
  uint32_t MillisecondsSinceMidnight() override { return timeOfDay; }
  uint32_t TickCount() override { return tickCount; }
  char DecimalSeparator() override { return decimalSeparator; }

  // Adds a file that exists and can be read.
  void AddFile(const std::string& name, const std::string& text) {
    files.insert(name);
    fileTexts[name] = text;
  }  // Every file of `folder` whose name ends in `extension`, as a file of the program folder.
  void AddProgramFilesFrom(const std::string& folder, const std::string& extension) {
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
      if (entry.path().extension() != extension) continue;
      std::ifstream in(entry.path(), std::ios::binary);
      std::stringstream text;
      text << in.rdbuf();
      AddFile(programFolder + entry.path().filename().string(), text.str());
    }
  }
};
