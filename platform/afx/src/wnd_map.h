// The permanent window map of the module and the window layer's hooks into CWinApp.
#pragma once

#include "afx_wnd.h"

namespace afx_detail {
// The object of each window attached through Attach, SubclassWindow or creation.
CWnd* PermanentWnd(HWND hWnd);
// CWinApp's message loop, idle time and message filtering.
extern const AFX_WINDOW_LAYER windowLayer;
}  // namespace afx_detail
