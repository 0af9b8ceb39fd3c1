/*
 * Tells a document with a file from a new one by its name, and picks what Save does from that.
 */
#include "editor/DocumentFile.h"

bool NamesAFile(std::string_view documentName) {
  return documentName.find_first_of("\\/:") != std::string_view::npos;
}

SaveChoice ChooseSave(std::string_view documentName, bool fileExists) {
  return NamesAFile(documentName) && fileExists ? SaveChoice::WriteToFile : SaveChoice::AskForName;
}
