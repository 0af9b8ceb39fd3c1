#include "common/NkAnsiCase.h"

char AnsiUpperChar(char c) {
  const auto u = static_cast<unsigned char>(c);
  if (u >= 'a' && u <= 'z') return static_cast<char>(u - 32);
  // Code page 1252: š œ ž ÿ and the Latin-1 small letters except ß (0xDF) and ÷ (0xF7).
  switch (u) {
    case 0x9A:
      return static_cast<char>(0x8A);
    case 0x9C:
      return static_cast<char>(0x8C);
    case 0x9E:
      return static_cast<char>(0x8E);
    case 0xFF:
      return static_cast<char>(0x9F);
    default:
      break;
  }
  if (u >= 0xE0 && u != 0xF7) return static_cast<char>(u - 32);
  return c;
}

std::string AnsiUpperCase(std::string_view text) {
  std::string result(text);
  for (char& c : result) c = AnsiUpperChar(c);
  return result;
}
