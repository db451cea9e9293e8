// TranslateAccelerator: a key that matches the table becomes WM_COMMAND (or WM_SYSCOMMAND for a
// system-menu command) to the window, with WM_INITMENU first when the window has a menu, and a
// command on a disabled menu item is not sent.
#include "accelerator_table.h"
#include "menu_table.h"
#include "win_controls.h"
#include "windows.h"

int TranslateAccelerator(HWND hwnd, HACCEL accel, LPMSG msg) {
  const auto* table = win::user::AcceleratorTable(accel);
  if (!table || !msg || !IsWindow(hwnd)) return 0;
  const UINT m = msg->message;
  if (m != WM_KEYDOWN && m != WM_SYSKEYDOWN && m != WM_CHAR && m != WM_SYSCHAR) return 0;
  const win::user::AccelKey key{m == WM_KEYDOWN || m == WM_SYSKEYDOWN, m == WM_SYSKEYDOWN || m == WM_SYSCHAR,
                                static_cast<UINT>(msg->wParam), GetKeyState(VK_SHIFT) < 0,
                                GetKeyState(VK_CONTROL) < 0};
  const int cmd = win::user::MatchAccelerator(*table, key);
  if (cmd < 0) return 0;
  if (HMENU menu = GetMenu(hwnd)) {
    SendMessage(hwnd, WM_INITMENU, menu, 0);
    if (!IsWindow(hwnd)) return 1;
    const UINT state = GetMenuState(menu, static_cast<UINT>(cmd), MF_BYCOMMAND);
    if (state != static_cast<UINT>(-1) && (state & (MF_GRAYED | MF_DISABLED))) return 1;
  }
  SendMessage(hwnd, (cmd & 0xF000) == 0xF000 ? WM_SYSCOMMAND : WM_COMMAND, cmd, MAKELPARAM(0, 1));
  return 1;
}
