// A recording desktop for the unit tests: every call is written down, and answers come
// from what the test set up beforehand.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "common/ScriptError.h"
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

  // Recorded.
  std::vector<FakeBox> boxes;
  std::vector<FakeMessage> messages;
  std::vector<uint32_t> sleeps;
  // Everything in one list, as "Box:Caption", "Sleep:10", "Post:...", for order checks.
  std::vector<std::string> calls;

  int ShowBox(const std::string& text, const std::string& caption, uint32_t flags) override {
    boxes.push_back({text, caption, flags});
    calls.push_back("Box:" + caption);
    if (onBox) onBox(boxes.back());
    if (boxAnswers.empty()) return 1;
    int answer = boxAnswers.front();
    boxAnswers.pop_front();
    return answer;
  }
  bool FileExists(const std::string& name) override { return files.count(name) > 0; }
  bool DirectoryExists(const std::string& name) override { return folders.count(name) > 0; }
  std::string LoadTextFile(const std::string& name) override {
    auto it = fileTexts.find(name);
    if (it == fileTexts.end()) throw Errors::InputOutput(2);
    return it->second;
  }
  std::string ProgramFolder() override { return programFolder; }
  bool PostWindowMessage(WindowHandle window, uint32_t message, uint32_t wParam, int32_t lParam) override {
    messages.push_back({false, window, message, wParam, lParam});
    calls.push_back("Post:" + std::to_string(message) + ":" + std::to_string(wParam));
    return true;
  }
  int32_t SendWindowMessage(WindowHandle window, uint32_t message, uint32_t wParam, int32_t lParam) override {
    messages.push_back({true, window, message, wParam, lParam});
    calls.push_back("Send:" + std::to_string(message) + ":" + std::to_string(wParam));
    return sendAnswer;
  }
  void Sleep(uint32_t milliseconds) override {
    sleeps.push_back(milliseconds);
    calls.push_back("Sleep:" + std::to_string(milliseconds));
  }
  uint32_t MillisecondsSinceMidnight() override { return timeOfDay; }
  uint32_t TickCount() override { return tickCount; }
  char DecimalSeparator() override { return decimalSeparator; }

  // Adds a file that exists and can be read.
  void AddFile(const std::string& name, const std::string& text) {
    files.insert(name);
    fileTexts[name] = text;
  }
};
