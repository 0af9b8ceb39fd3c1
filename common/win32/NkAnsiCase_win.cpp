// The system's own ANSI upper-casing, so names fold exactly as the user's code page says.
#include <windows.h>

#include "common/NkAnsiCase.h"

std::string AnsiUpperCase(std::string_view text) {
  std::string result(text);
  if (!result.empty()) CharUpperBuffA(result.data(), static_cast<DWORD>(result.size()));
  return result;
}

char AnsiUpperChar(char c) {
  char buffer[1] = {c};
  CharUpperBuffA(buffer, 1);
  return buffer[0];
}
