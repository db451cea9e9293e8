// Menus attached to windows: the menu bar (SetMenu, GetMenu, DrawMenuBar) and the system menu.
#include "frame_layout.h"
#include "menu_table.h"
#include "win_controls.h"
#include "windows.h"

namespace {
// Both properties hold bare menu handles that can outlive their menus, so readers check them with
// IsMenu before use.
constexpr char kMenuProp[] = "TolvexMenu";
constexpr char kSystemMenuProp[] = "TolvexSysMenu";

HMENU MakeSystemMenu(HWND hwnd) {
  const DWORD style = static_cast<DWORD>(GetWindowLong(hwnd, GWL_STYLE));
  HMENU m = CreatePopupMenu();
  AppendMenu(m, MF_STRING, SC_RESTORE, "&Restore");
  AppendMenu(m, MF_STRING, SC_MOVE, "&Move");
  AppendMenu(m, MF_STRING, SC_SIZE, "&Size");
  AppendMenu(m, MF_STRING, SC_MINIMIZE, "Mi&nimize");
  AppendMenu(m, MF_STRING, SC_MAXIMIZE, "Ma&ximize");
  AppendMenu(m, MF_SEPARATOR, 0, nullptr);
  AppendMenu(m, MF_STRING, SC_CLOSE, (style & WS_CHILD) ? "&Close\tCtrl+F4" : "&Close\tAlt+F4");
  // Grayed by style at creation only; menu tracking works these states out again each time it
  // opens the system menu.
  if (!(style & WS_THICKFRAME)) EnableMenuItem(m, SC_SIZE, MF_GRAYED);
  if (!(style & WS_MINIMIZEBOX)) EnableMenuItem(m, SC_MINIMIZE, MF_GRAYED);
  if (!(style & WS_MAXIMIZEBOX)) EnableMenuItem(m, SC_MAXIMIZE, MF_GRAYED);
  EnableMenuItem(m, SC_RESTORE, (style & (WS_MINIMIZE | WS_MAXIMIZE)) ? MF_ENABLED : MF_GRAYED);
  return m;
}
}  // namespace

namespace win::user {
void AttachMenuBar(HWND hwnd, HMENU menu) {
  if (IsMenu(menu) && !(GetWindowLong(hwnd, GWL_STYLE) & WS_CHILD)) SetProp(hwnd, kMenuProp, menu);
}

void LoadClassMenuBar(HWND hwnd) {
  // A menu attached earlier wins over the class's, and child windows take none.
  if ((GetWindowLong(hwnd, GWL_STYLE) & WS_CHILD) || GetMenu(hwnd)) return;
  char name[256];
  WNDCLASS wc;
  if (!GetClassName(hwnd, name, sizeof name) || !GetClassInfo(GetClassWord(hwnd, GCW_HMODULE), name, &wc)) return;
  // A menu name can be a resource number in the pointer's place: 5 is only compared with null,
  // never dereferenced, while a real string is tested for being empty.
  const bool numbered = reinterpret_cast<uintptr_t>(wc.lpszMenuName) <= 0xFFFF;
  if (numbered ? !wc.lpszMenuName : !*wc.lpszMenuName) return;
  if (HMENU menu = LoadMenu(wc.hInstance, wc.lpszMenuName)) SetProp(hwnd, kMenuProp, menu);
}

void ForgetMenuBar(HWND hwnd) {
  // Read before the property goes, since GetMenu looks it up there; a menu already destroyed comes
  // back as 0 and isn't destroyed twice.
  const HMENU m = GetMenu(hwnd);
  RemoveProp(hwnd, kMenuProp);
  if (m) DestroyMenu(m);
}

void ForgetSystemMenu(HWND hwnd) {
  const HMENU m = GetProp(hwnd, kSystemMenuProp);
  RemoveProp(hwnd, kSystemMenuProp);
  if (!IsMenu(m)) return;
  // A maximised MDI child's system menu may still sit in its frame's bar, which then destroys it.
  HWND top = hwnd;
  while (GetWindowLong(top, GWL_STYLE) & WS_CHILD) top = GetParent(top);
  const HMENU bar = GetMenu(top);
  for (int i = 0; bar && i < GetMenuItemCount(bar); ++i)
    if (GetSubMenu(bar, i) == m) return;
  DestroyMenu(m);
}
}  // namespace win::user

HMENU GetMenu(HWND hwnd) {
  const HMENU m = GetProp(hwnd, kMenuProp);
  return IsMenu(m) ? m : 0;
}

// The previous menu is only detached, not destroyed, so it stays the caller's to free; null leaves
// the window without a bar.
BOOL SetMenu(HWND hwnd, HMENU menu) {
  if (!IsWindow(hwnd) || (GetWindowLong(hwnd, GWL_STYLE) & WS_CHILD)) return FALSE;
  if (menu && !IsMenu(menu)) return FALSE;
  if (menu) SetProp(hwnd, kMenuProp, menu);
  else RemoveProp(hwnd, kMenuProp);
  DrawMenuBar(hwnd);
  return TRUE;
}

void DrawMenuBar(HWND hwnd) {
  // Position, size and order stay put; SWP_FRAMECHANGED has the frame worked out afresh.
  if (IsWindow(hwnd))
    SetWindowPos(hwnd, 0, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
}

HMENU GetSystemMenu(HWND hwnd, BOOL revert) {
  if (!IsWindow(hwnd)) return 0;
  HMENU m = GetProp(hwnd, kSystemMenuProp);
  // Reverting only drops the current menu and answers 0; the next call without revert builds a new
  // one from the window's style at that time.
  if (revert) {
    if (IsMenu(m)) DestroyMenu(m);
    RemoveProp(hwnd, kSystemMenuProp);
    return 0;
  }
  if (!IsMenu(m)) {
    m = MakeSystemMenu(hwnd);
    SetProp(hwnd, kSystemMenuProp, m);
  }
  return m;
}
