// Which file the document belongs to, and what Save does with it. A new document is called
// "Untitled" and has no file; a document that was opened or saved is named by its full path,
// so the name alone tells the two apart (a file that happens to be called "Untitled" in the
// current folder is never taken for the new document's).
#pragma once

#include <string_view>

constexpr char kUntitledName[] = "Untitled";

// True for a full path, as opened and saved documents are named.
bool NamesAFile(std::string_view documentName);

enum class SaveChoice { WriteToFile, AskForName };
// Save writes to the document's file when it has one that still exists; a new document, or
// one whose file has gone (moved or deleted on purpose, perhaps), is given a name first.
SaveChoice ChooseSave(std::string_view documentName, bool fileExists);
