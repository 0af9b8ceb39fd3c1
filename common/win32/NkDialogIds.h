// The numbers of the dialog templates and of their controls, read by NkDialogs.rc and by
// the code that shows the boxes. Plain defines: the resource compiler reads this file too.
#ifndef KELVAR_NK_DIALOG_IDS_H
#define KELVAR_NK_DIALOG_IDS_H

// Templates.
#define IDD_INPUT_BOX 1001
#define IDD_LIST_BOX 1002
#define IDD_ABOUT_BOX 2001
#define IDD_TEXT_BOX 1003

// The input box and the list chooser.
#define IDC_PROMPT 10
#define IDC_FIELD 11  // the edit of the input box, the list of the chooser

// The about box.
#define IDC_ABOUT_MAKER 10
#define IDC_ABOUT_ADDRESS 11
#define IDC_ABOUT_MAIL 12
#define IDC_ABOUT_HOME_PAGE 13
#define IDC_ABOUT_BUILD_NOTE 14
#define IDC_ABOUT_ICON 20

// The text box: the text has the id of a message box's text.
#define IDC_TEXT_VIEW 0xFFFF
#define IDC_TEXT_ICON 20

#endif
