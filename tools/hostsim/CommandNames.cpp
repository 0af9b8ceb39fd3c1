/*
 * Splits a command list into lines, trims spaces, tabs and carriage returns from each, and maps
 * each command number to its name, dropping blank, section, comment and unreadable lines.
 */
#include "CommandNames.h"

#include <cerrno>
#include <cstdlib>

namespace {

std::string Trim(const std::string& text) {
  const size_t first = text.find_first_not_of(" \t\r");
  if (first == std::string::npos) return std::string();
  return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

}  // namespace

std::map<int32_t, std::string> ParseCommandNames(const std::string& text) {
  std::map<int32_t, std::string> names;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    const std::string line = Trim(text.substr(start, end - start));
    start = end + 1;
    if (line.empty() || line[0] == '[' || line[0] == ';') continue;
    const size_t equals = line.find('=');
    if (equals == std::string::npos || equals == 0) continue;
    // The number lies between '=' and the next ';', or runs to the line's end when there is none:
    // "cm_SrcShort=301;Brief" gives "301".
    const std::string number = Trim(line.substr(equals + 1, line.find(';', equals) - equals - 1));
    if (number.empty()) continue;
    char* stop = nullptr;
    errno = 0;
    const long value = std::strtol(number.c_str(), &stop, 10);
    // The whole field must read as a base-10 number that fits in 32 bits.
    if (*stop != '\0' || errno == ERANGE || value < INT32_MIN || value > INT32_MAX) continue;
    // emplace keeps an existing entry, so the first name of a number wins.
    names.emplace(static_cast<int32_t>(value), Trim(line.substr(0, equals)));
  }
  return names;
}
