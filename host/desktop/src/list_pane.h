// The list that fills a sheet's or the trap window's MDI child: made with the desktop's font, sized with
// its window (an icon's children hide with it), and given the focus the window gets.
#pragma once

#include "windows.h"

namespace hostdesktop {

inline constexpr int kListPaneId = 1;

// The list of window, 0 when it has none.
inline HWND ListPaneOf(HWND window) { return GetDlgItem(window, kListPaneId); }
// A new list child of window with the list-box styles given besides WS_CHILD | WS_VISIBLE | WS_VSCROLL |
// LBS_NOINTEGRALHEIGHT; 0 when it could not be made.
HWND CreateListPane(HWND window, DWORD styles);
// The window's WM_SIZE: the list fills it.
void SizeListPane(HWND window, LPARAM lParam);
// The window's WM_SETFOCUS: the list takes the focus.
void FocusListPane(HWND window);

}  // namespace hostdesktop
