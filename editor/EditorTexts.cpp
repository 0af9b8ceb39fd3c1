/*
 * Builds the editor's captions, titles, prompts and status bar texts from plain values. Each
 * function stands alone and keeps no state.
 */
#include "editor/EditorTexts.h"

#include <cstdio>

#include "common/NkNumbers.h"

std::string ExtractFileName(std::string_view path) {
  // The last backslash, slash or colon is the separator, so "C:notes.txt" gives "notes.txt". A
  // path with none comes back whole, and one ending in a separator gives an empty name.
  const size_t separator = path.find_last_of("\\/:");
  return std::string(separator == std::string_view::npos ? path : path.substr(separator + 1));
}

std::string DocumentCaption(std::string_view documentName, bool modified) {
  return "Kelvar Editor <" + ExtractFileName(documentName) + ">" + (modified ? " *" : "");
}

std::string ApplicationTitle(std::string_view caption) { return "Norvik " + std::string(caption); }

std::string SaveChangesQuestion(std::string_view documentName) {
  return "Save changes to " + ExtractFileName(documentName) + "?";
}

std::string SelectionStatusText(size_t selectedLength, char first, size_t textLength, int lineCount) {
  if (selectedLength == 0)
    return "\"" + std::to_string(textLength) + "\" characters on \"" + std::to_string(lineCount) + "\" lines";
  if (selectedLength == 1) {
    // The cast makes bytes from 128 up print as 128 to 255 rather than as negative codes: byte
    // 0xE9 gives "Dec: #233  Hex: $E9".
    const auto code = static_cast<unsigned char>(first);
    char hex[8];
    std::snprintf(hex, sizeof hex, "%X", code);
    return "1 character selected: \"" + std::string(1, first) + "\"  Dec: #" + std::to_string(code) +
           "  Hex: $" + hex + "  Bin: %" + IntToBin(8, code);
  }
  return "\"" + std::to_string(selectedLength) + "\" characters selected";
}

std::string HandlePanelText(int panel, uint32_t handle) {
  char digits[16];
  // Zero-padded to eight digits, so handle 0x1A2B gives "$00001A2B". Every panel other than 2 is
  // labelled as a message handle.
  std::snprintf(digits, sizeof digits, "%08X", static_cast<unsigned>(handle));
  return std::string(panel == 2 ? "Window" : "Message") + ": $" + digits;
}

std::string WithFullStop(std::string text) {
  // An empty text becomes a lone full stop. A text that already ends in one is left as it is.
  if (text.empty() || text.back() != '.') text += '.';
  return text;
}
