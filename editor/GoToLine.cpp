/*
 * Formats the Go to Line dialog's prompt and refusal from the line count, and turns the typed
 * entry into a line number within range.
 */
#include "editor/GoToLine.h"

std::string GoToLinePrompt(int lineCount) { return "&Line number (1 - " + std::to_string(lineCount) + "):"; }

std::string GoToLineRefusal(int lineCount) {
  return "Enter a line number from 1 to " + std::to_string(lineCount) + ".";
}

bool ParseLineNumber(std::string_view text, int lineCount, int& line) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  // Only plain spaces are trimmed. Ten digits at most keep the long long well clear of overflow:
  // "9999999999" still parses, then fails the range check.
  if (text.empty() || text.size() > 10) return false;
  long long value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
    value = value * 10 + (c - '0');
  }
  if (value < 1 || value > lineCount) return false;
  line = static_cast<int>(value);
  return true;
}
