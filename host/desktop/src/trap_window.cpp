// The trap window: an MDI child listing the last trap lines (OM_HOST_TRAP_LINE), newest at the
// bottom and kept in view. Closing it loses nothing: the host object keeps the lines.
#include <algorithm>

#include "desktop_windows.h"
#include "host_desktop.h"
#include "list_pane.h"

namespace hostdesktop {

namespace {
void ShowLast(HWND list) {
  const auto count = SendMessage(list, LB_GETCOUNT, 0, 0);
  if (count > 0) SendMessage(list, LB_SETTOPINDEX, static_cast<WPARAM>(count - 1), 0);
}

LRESULT CALLBACK TrapProc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_CREATE: {
      HWND list = CreateListPane(window, 0);
      if (!list) return -1;
      for (const std::string& line : hostobjects::Host().trapLines)
        SendMessage(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(line.c_str()));
      ShowLast(list);
      break;
    }
    case WM_SIZE:
      SizeListPane(window, lParam);
      break;
    case WM_SETFOCUS:
      FocusListPane(window);
      return 0;
    case WM_DESTROY:
      if (Desktop* desktop = TheDesktop()) desktop->WindowGone(window);
      break;
    default:
      break;
  }
  return DefMDIChildProc(window, msg, wParam, lParam);
}
}  // namespace

bool RegisterTrapClass(HINSTANCE instance) {
  WNDCLASS wc{};
  wc.lpfnWndProc = TrapProc;
  wc.hInstance = instance;
  wc.hIcon = LoadIcon(instance, "TrapIcon");
  wc.hCursor = LoadCursor(0, IDC_ARROW);
  wc.hbrBackground = static_cast<HBRUSH>(COLOR_WINDOW + 1);
  wc.lpszClassName = kTrapClass;
  return RegisterClass(&wc) != 0;
}

// The trap window opens along the bottom of the MDI client, the full width, a quarter high, above
// the row where the minimised windows' icons lie.
void Desktop::OpenTrapWindow() {
  if (trapWindow_) {
    if (IsIconic(trapWindow_)) SendMessage(client_, WM_MDIRESTORE, trapWindow_, 0);
    SendMessage(client_, WM_MDIACTIVATE, trapWindow_, 0);
    return;
  }
  RECT area;
  GetClientRect(client_, &area);
  const int height = std::max(120, static_cast<int>(area.bottom) / 4);
  const int iconRow = GetSystemMetrics(SM_CYICON) * 2;
  MDICREATESTRUCT mcs{kTrapClass, "Traps", instance_, 0, std::max(0, static_cast<int>(area.bottom) - height - iconRow),
                      area.right, height,  0,         0};
  trapWindow_ = static_cast<HWND>(SendMessage(client_, WM_MDICREATE, 0, reinterpret_cast<LPARAM>(&mcs)));
}

void Desktop::TrapLineAdded(const std::string& line) {
  HWND list = trapWindow_ ? ListPaneOf(trapWindow_) : 0;
  if (!list) return;
  SendMessage(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(line.c_str()));
  while (SendMessage(list, LB_GETCOUNT, 0, 0) > static_cast<LRESULT>(hostobjects::kTrapLineLimit))
    SendMessage(list, LB_DELETESTRING, 0, 0);
  ShowLast(list);
}

}  // namespace hostdesktop
