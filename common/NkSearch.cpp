/*
 * Searches texts by 1-based positions, answering 0 for not found and -1 for refused arguments.
 * FindTextFrom upper-cases both texts before a plain find, while the set searches test raw bytes.
 */
#include "common/NkSearch.h"

#include <string>

#include "common/NkAnsiCase.h"

int FindTextFrom(std::string_view text, std::string_view sought, int start) {
  if (sought.empty() || start < 1) return -1;
  if (static_cast<size_t>(start) > text.size()) return 0;
  const std::string upperText = AnsiUpperCase(text);
  const std::string upperSought = AnsiUpperCase(sought);
  // Start 3 searches from index 2; a hit at index 4 answers 5.
  const size_t hit = upperText.find(upperSought, static_cast<size_t>(start) - 1);
  return hit == std::string::npos ? 0 : static_cast<int>(hit) + 1;
}

int FindCharInSet(std::string_view text, const CharSet& set, int start) {
  if (set.none() || start < 1) return -1;
  for (size_t i = static_cast<size_t>(start) - 1; i < text.size(); ++i)
    if (InSet(set, text[i])) return static_cast<int>(i) + 1;
  return 0;
}

int CountCharsInSet(std::string_view text, const CharSet& set) {
  int count = 0;
  for (char c : text)
    if (InSet(set, c)) ++count;
  return count;
}
