// Texts of the module's language library by number, each loaded once and kept as a FARPOOL copy
// until the library is freed; the framework's own texts counted from the library text base.
#pragma once

#include "wintypes.h"

// The text with that string-table number in the resource module; 0 when it is missing, empty
// or memory runs out. The same number gives the same pointer until FreeLanguageTexts.
LPCSTR GetLanguageText(WORD number);
void FreeLanguageTexts();
// Once: the first word of RCDATA "HUBXLIB_MESSAGE_RESOURCE" as the base. 1 when it is known.
BOOL LoadLibTextBase();
LPCSTR GetLibText(WORD n);
// The first 16-bit word of an RCDATA resource of the resource module, -1 when it is missing.
LONG LoadRcDataWord(LPCSTR resourceName);
