/*
 * Scans a script once, left to right, skipping line comments, block comments and double-quoted
 * texts. It reports whether any word outside them matches one of kHostWords, letter case ignored.
 * Words are runs of letters, digits, '_' and '#', so "#include" is read as one word.
 */
#include "editor/HostUse.h"

#include "common/NkStrings.h"

namespace {

bool IsWordChar(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '#';
}

constexpr const char* kHostWords[] = {"PostCmd", "SendCmd", "HostCmd", "WndHandle", "MsgHandle", "#include"};

}  // namespace

bool ScriptNeedsHost(std::string_view script) {
  size_t i = 0;
  while (i < script.size()) {
    const char c = script[i];
    if (c == '/' && i + 1 < script.size() && script[i + 1] == '/') {
      while (i < script.size() && script[i] != '\n') ++i;
    } else if (c == '/' && i + 1 < script.size() && script[i + 1] == '*') {
      const size_t end = script.find("*/", i + 2);
      // An unclosed block comment runs to the end of the script, so nothing after it is looked at.
      i = end == std::string_view::npos ? script.size() : end + 2;
    } else if (c == '"') {
      const size_t end = script.find('"', i + 1);
      // Quotes have no escape here: a text ends at the next '"', and an unclosed one hides the
      // rest of the script.
      i = end == std::string_view::npos ? script.size() : end + 1;
    } else if (IsWordChar(c)) {
      const size_t start = i;
      while (i < script.size() && IsWordChar(script[i])) ++i;
      // Whole words are compared, so "MyHostCmd" or "PostCmdX" does not match.
      const std::string_view word = script.substr(start, i - start);
      for (const char* host : kHostWords)
        if (EqualsNoCaseAscii(word, host)) return true;
    } else {
      ++i;
    }
  }
  return false;
}
