// CTL3D, called by ordinal as the plug-ins always called it. The module ("CTL3D.DLL", found on the
// session's module path) is loaded on first use; without it every call does nothing and dialogs
// keep the plain look.
#pragma once

#include "wintypes.h"

namespace qv::ctl3d {
BOOL Register(HINSTANCE module);      // 12
BOOL AutoSubclass(HINSTANCE module);  // 16
BOOL Unregister(HINSTANCE module);    // 13
BOOL SubclassDialog(HWND dialog);     // 2, for all control kinds
BOOL SubclassControl(HWND control);   // 3: one control made outside a dialog template
// 18 with WM_CTLCOLOR: CTL3D's brush for the control, or `fallback` when it has none.
HBRUSH CtlColor(HBRUSH fallback, HDC dc, HWND control, UINT kind);
// Lets go of the module (the application object's end).
void Release();
}  // namespace qv::ctl3d
