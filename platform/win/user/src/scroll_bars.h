// Scroll bars: the state of a window's own bars (WS_HSCROLL, WS_VSCROLL) and of SCROLLBAR controls.
#pragma once

#include "scroll_math.h"
#include "windows.h"

namespace win::user {

LRESULT CALLBACK ScrollBarProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

// The bar's state, or null when the window has no such bar.
const ScrollState* ScrollStateOf(HWND hwnd, int bar);
void ForgetScrollBars(HWND hwnd);

}  // namespace win::user
