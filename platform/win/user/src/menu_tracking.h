// Menu tracking: the menu bar of a window (SC_MOUSEMENU, SC_KEYMENU), its system menu and
// TrackPopupMenu share one modal loop in which popups cascade. popup_menu.cpp holds the popup windows.
#pragma once

#include "windows.h"

namespace win::user {

// One open popup: its menu, its window and the highlighted item.
struct PopupLevel {
  HMENU menu = 0;
  HWND window = 0;
  int selected = -1;
};

// popup_menu.cpp: a popup window for level at x, y (screen), kept on the screen and shown.
HWND OpenPopupWindow(PopupLevel* level, HWND owner, int x, int y);
SIZE PopupSize(HMENU menu);
RECT PopupItemRect(HWND popup, int index);  // screen coordinates
int PopupItemAt(HWND popup, POINT screen);  // -1 when no item is there

// SC_MOUSEMENU (lParam the screen point of the click) and SC_KEYMENU (lParam the mnemonic typed
// with Alt, ' ' for the system menu, 0 for Alt or F10 alone) on hwnd.
void TrackMenuBar(HWND hwnd, UINT command, LPARAM lParam);
// The system menu of an icon opened by a click that pressed at `press` (screen) at message time
// `pressTime`: a second press on the icon within the double-click time and box restores it, whatever the
// capture window's class makes of that press.
void TrackIconMenu(HWND hwnd, LONG pressTime, POINT press);

}  // namespace win::user
