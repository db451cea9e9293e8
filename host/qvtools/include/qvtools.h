// QVTOOLS: the host's small window helpers for the plug-ins' dialogs.
#pragma once

#include "qvexport.h"
#include "win_gdi_windows.h"
#include "windows.h"

// Widens the list box's horizontal extent so that `text` (in the box's font) can be scrolled into
// view; the extent never shrinks here. FALSE for a window that is not a list box or a null text.
QV_EXPORT BOOL ADJUSTHORIZONTALEXTENT(HWND listBox, LPCSTR text);

// Shows `text` in a popup at (x, y) of `window`'s client area, at most `width` pixels wide (0: 300),
// word-wrapped, kept on the screen, until a mouse button is pressed or a key is struck, or the
// message `closeOn` arrives (513, WM_LBUTTONDOWN, for the trap dialog). Answers when it is gone;
// FALSE when it could not be shown.
QV_EXPORT BOOL POPUPTEXT(HWND window, LPCSTR text, int x, int y, int width, UINT closeOn);
