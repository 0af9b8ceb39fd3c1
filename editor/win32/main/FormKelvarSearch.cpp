// The Edit menu's search commands; the search box does the work.
#include "editor/win32/main/FormKelvar.h"

void TFormKelvar::Find_Cmd() { search_.Show(false); }

void TFormKelvar::Replace_Cmd() { search_.Show(true); }

void TFormKelvar::FindNext_Cmd() { search_.FindNext(true); }

void TFormKelvar::FindPrevious_Cmd() { search_.FindNext(false); }
