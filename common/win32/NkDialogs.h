// The three small modal dialog boxes, built on dialog templates 1001, 1002 and 2001 that
// both deliverables carry as resources, so the script library can show them without any
// window framework. Every box is owned by OwnerWindow.
#pragma once

#include <windows.h>

#include <functional>
#include <string>

// The module whose resources hold the templates: the program at start; the script
// library's Init sets its own handle.
extern HMODULE DialogModule;
// caption: the title of the input box and the list chooser; "Please Type a Value" when empty.

// True when confirmed with OK; value then holds the edited text (else it is unchanged).
bool InputBox(const std::string& caption, const std::string& prompt, std::string& value);

// items: texts each ended by a code 0; the list ends at the first empty item or the end.
// Answers the 0-based index chosen with OK, or -1. A long list fills while the box is open;
// when `stop` (an event) is raised, before or while the box is open, it ends as cancelled.
int ChooseFromList(const std::string& caption, const std::string& prompt, const std::string& items,
                   int initialIndex, HANDLE stop = nullptr);

// A text that may be taller than the screen, with the information icon and an OK button, in
// a box that fits the screen's work area and scrolls the text; caption as given.
void TextBox(const std::string& caption, const std::string& text);
// Whether a message box of this text would be taller than the screen's work area.
bool TallerThanScreen(const std::string& text);

// A click on the icon opens the guide: with `openGuide`, the box closes and it is called;
// without, Readme.txt beside the program opens in its own program.
void AboutBox(const std::string& title, const std::function<void()>& openGuide = {});
