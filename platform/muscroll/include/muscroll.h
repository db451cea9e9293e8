// MUSCROLL.DLL, the spin control of the thresholds' dialogs, loaded by name while a dialog runs. Its
// window class "MuScroll" (global while the module is loaded) draws an up and a down arrow; bound to
// an edit with kMuScrollBind, a press on the upper half sends the edit WM_VSCROLL SB_LINEUP, on the
// lower half SB_LINEDOWN (lParam: the spin's window in the high word), again every 100 ms while held
// after the first 400 ms.
#pragma once

#include "windows.h"

inline constexpr char kMuScrollClass[] = "MuScroll";
inline constexpr UINT kMuScrollBind = WM_USER + 1;  // wParam: the edit window (0 unbinds)
