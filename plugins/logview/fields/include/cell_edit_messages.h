// Messages of the typed edit controls and the cell editors.
#pragma once

#include "windows.h"

// Sets the editor's value from lParam (see each editor); answers 1 (the IPX editor: whether it did).
constexpr UINT CEM_SETVALUE = 0x500;
// Answers the editor's value (see each editor).
constexpr UINT CEM_GETVALUE = 0x501;
// WM_COMMAND notification code (high word of lParam) of a refused key or text; a parent that
// answers -1 silences the beep.
constexpr WORD TEN_REJECT = 0x8000;
// The style every cell editor of the browser carries: WS_CHILD | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL.
constexpr DWORD kCellStyle = 0x40810080;
