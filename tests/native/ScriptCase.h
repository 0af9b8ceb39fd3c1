// Golden script cases: a small script under tests/scripts/ with what it must do written in
// comments at its top, one "//! " line per event, in order:
//   //! box CAPTION | TEXT        a message box (\r \n \t \\ escapes in TEXT)
//   //! sleep N                   the pause after a statement (native runs only)
//   //! post MSG WPARAM           a posted message (native runs only)
//   //! answer N                  not an event: the next box is closed with button N
// The same cases run natively against the recording desktop and under Wine against the
// real library, where only the boxes can be watched.
#pragma once

#include <algorithm>
#include <deque>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

struct ScriptCase {
  std::string name;
  std::string text;
  std::vector<std::string> events;  // "box CAPTION | TEXT", "sleep N", "post MSG WPARAM"
  std::deque<int> answers;
};

// The names of the cases in a folder (the .kvs files without their extension), sorted.
inline std::vector<std::string> ScriptCaseNames(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    if (entry.path().extension() == ".kvs") names.push_back(entry.path().stem().string());
  std::sort(names.begin(), names.end());
  return names;
}

inline std::string UnescapeExpected(const std::string& text) {
  std::string result;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\\' || i + 1 == text.size()) {
      result.push_back(text[i]);
      continue;
    }
    switch (text[++i]) {
      case 'r':
        result.push_back('\r');
        break;
      case 'n':
        result.push_back('\n');
        break;
      case 't':
        result.push_back('\t');
        break;
      case '0':
        result.push_back('\0');
        break;
      default:
        result.push_back(text[i]);
        break;
    }
  }
  return result;
}

inline ScriptCase LoadScriptCase(const std::string& path, const std::string& name) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream buffer;
  buffer << in.rdbuf();
  ScriptCase sc{name, buffer.str(), {}, {}};
  std::istringstream lines(sc.text);
  std::string line;
  while (std::getline(lines, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.rfind("//! ", 0) != 0) continue;
    std::string event = line.substr(4);
    if (event.rfind("answer ", 0) == 0)
      sc.answers.push_back(std::stoi(event.substr(7)));
    else
      sc.events.push_back(UnescapeExpected(event));
  }
  return sc;
}
