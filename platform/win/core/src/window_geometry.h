// Geometry shared by creation, positioning and painting: frame sizes of styles and screen origins.
#pragma once

#include "session_impl.h"

namespace win {

// Insets of the non-client area that DefWindowProc's WM_NCCALCSIZE takes off the window rectangle.
RECT FrameInsets(DWORD style);
// Screen position of the client origin of w (of the desktop for 0).
POINT ClientOrigin(HWND hwnd);
HWND TopLevelOf(HWND hwnd);
bool IsDesktop(HWND hwnd);
HWND DesktopHandle();
// Sends WM_NCCALCSIZE for rect and stores rect and the client rectangle it gives.
void SetWindowRects(Window* w, const RECT& rect);
int Width(const RECT& r);
int Height(const RECT& r);

}  // namespace win
