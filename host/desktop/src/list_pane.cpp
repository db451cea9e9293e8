/*
 * Creates, resizes and focuses a window's list box, which is found again by its fixed child id;
 * resizing and focusing do nothing when the window has no list.
 */
#include "list_pane.h"

#include "host_desktop.h"

namespace hostdesktop {

HWND CreateListPane(HWND window, DWORD styles) {
  // A zero size is enough here, as SizeListPane later gives the list its extent.
  HWND list = CreateWindow("LISTBOX", nullptr, WS_CHILD | WS_VISIBLE | WS_VSCROLL | LBS_NOINTEGRALHEIGHT | styles, 0, 0,
                           0, 0, window, static_cast<HMENU>(kListPaneId), 0, nullptr);
  if (!list) return 0;
  if (Desktop* desktop = TheDesktop(); desktop && desktop->Font()) SendMessage(list, WM_SETFONT, desktop->Font(), 0);
  return list;
}

void SizeListPane(HWND window, LPARAM lParam) {
  HWND list = ListPaneOf(window);
  if (!list) return;
  MoveWindow(list, 0, 0, LOWORD(lParam), HIWORD(lParam), TRUE);
}

void FocusListPane(HWND window) {
  if (HWND list = ListPaneOf(window)) SetFocus(list);
}

}  // namespace hostdesktop
