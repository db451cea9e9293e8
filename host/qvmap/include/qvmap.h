// QVMAP: the host's map helpers that plug-ins call by name.
#pragma once

#include "qvexport.h"
#include "wintypes.h"

// Shows the window object that holds `objectId` (the first window that shows it as an icon),
// opening it when it is closed; `window` is the caller's MDI child, left as it is. 1 when a
// window was shown, 0 when no window holds the object.
QV_EXPORT BOOL SELECTPARENTWINDOW(HWND window, DWORD objectId);
