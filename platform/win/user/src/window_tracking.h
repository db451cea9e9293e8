// Moving and sizing a window by mouse or keyboard (SC_MOVE, SC_SIZE), as Windows 3.1 does it: an
// inverted outline follows the pointer or the arrow keys on the screen, WM_GETMINMAXINFO bounds the
// size, and the window takes the outline's place when the button is released or Enter is pressed
// (Escape, or a button release without movement, leaves it where it was).
#pragma once

#include "windows.h"

namespace win::user {

// command: SC_MOVE or SC_SIZE, its low four bits as WM_SYSCOMMAND has them: for SC_MOVE HTCAPTION
// (2) when the mouse drags the caption, for SC_SIZE the side or corner being dragged (1 left,
// 2 right, 3 top, 4 top left, 5 top right, 6 bottom, 7 bottom left, 8 bottom right); 0 for the
// keyboard, where the first arrow key picks the side to size. from is the screen point where the
// mouse was pressed. Answers whether the window moved or changed size.
bool TrackMoveSize(HWND hwnd, WPARAM command, POINT from);

// A press on the minimise or maximise box (hit HTMINBUTTON or HTMAXBUTTON): the box shows pushed while
// the pointer stays on it; answers whether the button was released there.
bool TrackCaptionButton(HWND hwnd, int hit);

// The size limits for hwnd: the defaults, then what the window answers to WM_GETMINMAXINFO.
MINMAXINFO MinMaxInfoOf(HWND hwnd);

}  // namespace win::user
