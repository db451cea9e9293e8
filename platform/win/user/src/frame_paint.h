// The non-client area drawn in the Windows 3.1 look: borders, the dialog frame, the caption with the
// system-menu box and the minimise and maximise boxes, the menu bar and the window's scroll bars.
#pragma once

#include "windows.h"

namespace win::user {

// The whole non-client area: frame, caption and menu bar, the caption in the colours WM_NCACTIVATE
// last asked for (an MDI child's also needs its frame window active).
void PaintFrame(HWND hwnd);
void PaintMenuBar(HWND hwnd);
// The window's scroll bars, unless they would show what they were last painted as.
void PaintWindowScrollBars(HWND hwnd);
void ForgetPaintedScrollBars(HWND hwnd);
void SetFrameActive(HWND hwnd, bool active);
bool FrameActive(HWND hwnd);
// CTL3D's sunken frames around the edits, list boxes and combo boxes of a dialog, on the dialog.
void PaintControlFrames3d(HWND dialog, HDC hdc);

}  // namespace win::user
