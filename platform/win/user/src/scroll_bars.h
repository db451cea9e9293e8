// Scroll bars: the state of a window's own bars (WS_HSCROLL, WS_VSCROLL) and of SCROLLBAR controls.
#pragma once

#include "scroll_math.h"
#include "windows.h"

namespace win::user {

LRESULT CALLBACK ScrollBarProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

// The bar's state, or null when the window has no such bar.
const ScrollState* ScrollStateOf(HWND hwnd, int bar);
void ForgetScrollBars(HWND hwnd);

// A press at screen point on the window's own bar (SB_HORZ or SB_VERT; SC_HSCROLL, SC_VSCROLL): an
// arrow scrolls a line, the track a page, again after 400 ms and every 50 ms while held there; the
// thumb follows the pointer (SB_THUMBTRACK, then SB_THUMBPOSITION); SB_ENDSCROLL when the button is
// released.
void TrackWindowScrollBar(HWND hwnd, int bar, POINT screen);

}  // namespace win::user
