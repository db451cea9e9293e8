// The status line along the bottom of the frame: the host's status text (107/108), else the
// progress text of a busy period (91 to 93), in a sunken field.
#include "desktop_windows.h"
#include "host_desktop.h"

namespace hostdesktop {

namespace {
void PaintStatus(HWND window) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(window, &ps);
  RECT r;
  GetClientRect(window, &r);
  HBRUSH face = CreateSolidBrush(GetSysColor(COLOR_BTNFACE));
  FillRect(dc, &r, face);
  DeleteObject(face);
  // The top line separates the status line from the MDI client; the field is sunken.
  HPEN shadow = CreatePen(PS_SOLID, 1, GetSysColor(COLOR_BTNSHADOW));
  HPEN light = CreatePen(PS_SOLID, 1, GetSysColor(COLOR_BTNHIGHLIGHT));
  HGDIOBJ old = SelectObject(dc, GetStockObject(BLACK_PEN));
  MoveTo(dc, 0, 0);
  LineTo(dc, r.right, 0);
  const RECT field{4, 3, r.right - 4, r.bottom - 2};
  SelectObject(dc, shadow);
  MoveTo(dc, field.left, field.bottom - 1);
  LineTo(dc, field.left, field.top);
  LineTo(dc, field.right, field.top);
  SelectObject(dc, light);
  MoveTo(dc, field.right - 1, field.top + 1);
  LineTo(dc, field.right - 1, field.bottom - 1);
  LineTo(dc, field.left, field.bottom - 1);
  SelectObject(dc, old);
  DeleteObject(shadow);
  DeleteObject(light);
  const std::string text = hostobjects::Host().StatusLine();
  Desktop* desktop = TheDesktop();
  HGDIOBJ oldFont = desktop && desktop->Font() ? SelectObject(dc, desktop->Font()) : 0;
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
  RECT textRect{field.left + 4, field.top + 1, field.right - 4, field.bottom - 1};
  DrawText(dc, text.c_str(), -1, &textRect, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
  if (oldFont) SelectObject(dc, oldFont);
  EndPaint(window, &ps);
}

LRESULT CALLBACK StatusProc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_PAINT) {
    PaintStatus(window);
    return 0;
  }
  if (msg == WM_ERASEBKGND) return 1;
  return DefWindowProc(window, msg, wParam, lParam);
}
}  // namespace

bool RegisterStatusClass(HINSTANCE instance) {
  WNDCLASS wc{};
  wc.lpfnWndProc = StatusProc;
  wc.hInstance = instance;
  wc.hCursor = LoadCursor(0, IDC_ARROW);
  wc.lpszClassName = kStatusClass;
  return RegisterClass(&wc) != 0;
}

void Desktop::StatusChanged() {
  if (status_) {
    InvalidateRect(status_, nullptr, TRUE);
    UpdateWindow(status_);
  }
}

}  // namespace hostdesktop
