#include "frame_paint.h"

#include "win_controls.h"
#include "win_gdi_windows.h"

namespace win::user {
namespace {

void FillColor(HDC hdc, const RECT& r, int color) {
  HBRUSH b = CreateSolidBrush(GetSysColor(color));
  FillRect(hdc, &r, b);
  DeleteObject(b);
}

void Frame(HDC hdc, const RECT& r, int color) {
  HBRUSH b = CreateSolidBrush(GetSysColor(color));
  FrameRect(hdc, &r, b);
  DeleteObject(b);
}

void Box(HDC hdc, const RECT& r, const char* glyph) {
  FillColor(hdc, r, COLOR_BTNFACE);
  Frame(hdc, r, COLOR_WINDOWFRAME);
  RECT t = r;
  SetBkMode(hdc, TRANSPARENT);
  SetTextColor(hdc, GetSysColor(COLOR_BTNTEXT));
  DrawText(hdc, glyph, -1, &t, DT_SINGLELINE | DT_CENTER | DT_VCENTER | DT_NOPREFIX);
}

}  // namespace

void PaintFrame(HWND hwnd) {
  const DWORD style = static_cast<DWORD>(GetWindowLong(hwnd, GWL_STYLE));
  const DWORD exStyle = static_cast<DWORD>(GetWindowLong(hwnd, GWL_EXSTYLE));
  if (style & WS_MINIMIZE) return;
  RECT window;
  GetWindowRect(hwnd, &window);
  RECT r{0, 0, window.right - window.left, window.bottom - window.top};
  HDC hdc = GetWindowDC(hwnd);
  HWND top = hwnd;
  while (GetWindowLong(top, GWL_STYLE) & WS_CHILD) top = GetParent(top);
  bool active = top == GetActiveWindow();
  char parentClass[16] = "";
  if (style & WS_CHILD) GetClassName(GetParent(hwnd), parentClass, sizeof parentClass);
  // An MDI child's caption shows whether it is the client's active child.
  if (lstrcmpi(parentClass, "MDICLIENT") == 0)
    active = active && LOWORD(SendMessage(GetParent(hwnd), WM_MDIGETACTIVE, 0, 0)) == hwnd;
  const bool dialogFrame = (style & WS_DLGFRAME) || (exStyle & WS_EX_DLGMODALFRAME);
  int frame = 0;
  if (style & WS_THICKFRAME) {
    frame = GetSystemMetrics(SM_CXFRAME);
    FillColor(hdc, r, active ? COLOR_ACTIVEBORDER : COLOR_INACTIVEBORDER);
    Frame(hdc, r, COLOR_WINDOWFRAME);
    RECT in{frame - 1, frame - 1, r.right - frame + 1, r.bottom - frame + 1};
    Frame(hdc, in, COLOR_WINDOWFRAME);
  } else if (dialogFrame && (style & WS_CAPTION) != WS_CAPTION) {
    frame = GetSystemMetrics(SM_CXDLGFRAME);
    FillColor(hdc, r, active ? COLOR_ACTIVECAPTION : COLOR_INACTIVECAPTION);
    Frame(hdc, r, COLOR_WINDOWFRAME);
  } else if (style & WS_BORDER) {
    frame = GetSystemMetrics(SM_CXBORDER);
    Frame(hdc, r, COLOR_WINDOWFRAME);
  }
  if ((style & WS_CAPTION) == WS_CAPTION) {
    const int height = GetSystemMetrics(SM_CYCAPTION);
    RECT cap{frame, frame, r.right - frame, frame + height - 1};
    FillColor(hdc, cap, active ? COLOR_ACTIVECAPTION : COLOR_INACTIVECAPTION);
    RECT bottom{cap.left, cap.bottom - 1, cap.right, cap.bottom};
    FillColor(hdc, bottom, COLOR_WINDOWFRAME);
    RECT text = cap;
    const int box = height - 1;
    if (style & WS_SYSMENU) {
      Box(hdc, RECT{cap.left, cap.top, cap.left + box, cap.bottom - 1}, "-");
      text.left += box;
    }
    if (style & WS_MAXIMIZEBOX) {
      Box(hdc, RECT{text.right - box, cap.top, text.right, cap.bottom - 1}, (style & WS_MAXIMIZE) ? "\x95" : "^");
      text.right -= box;
    }
    if (style & WS_MINIMIZEBOX) {
      Box(hdc, RECT{text.right - box, cap.top, text.right, cap.bottom - 1}, "v");
      text.right -= box;
    }
    char title[256];
    GetWindowText(hwnd, title, sizeof title);
    SetBkMode(hdc, TRANSPARENT);
    SetTextColor(hdc, GetSysColor(active ? COLOR_CAPTIONTEXT : COLOR_INACTIVECAPTIONTEXT));
    HGDIOBJ old = SelectObject(hdc, GetStockObject(SYSTEM_FONT));
    DrawText(hdc, title, -1, &text, DT_SINGLELINE | DT_CENTER | DT_VCENTER | DT_NOPREFIX);
    SelectObject(hdc, old);
  }
  ReleaseDC(hwnd, hdc);
}

void PaintControlFrames3d(HWND dialog, HDC hdc) {
  for (HWND c = GetWindow(dialog, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
    if (!IsWindowVisible(c)) continue;
    char name[16];
    GetClassName(c, name, sizeof name);
    const bool framed = lstrcmpi(name, "EDIT") == 0 || lstrcmpi(name, "LISTBOX") == 0 || lstrcmpi(name, "COMBOBOX") == 0;
    if (!framed) continue;
    RECT r;
    GetWindowRect(c, &r);
    POINT tl{r.left, r.top}, br{r.right, r.bottom};
    ScreenToClient(dialog, &tl);
    ScreenToClient(dialog, &br);
    // A sunken edge just outside the control: shadow above and left, highlight below and right.
    HPEN shadow = CreatePen(PS_SOLID, 1, GetSysColor(COLOR_BTNSHADOW));
    HPEN light = CreatePen(PS_SOLID, 1, GetSysColor(COLOR_BTNHIGHLIGHT));
    HGDIOBJ old = SelectObject(hdc, shadow);
    MoveTo(hdc, tl.x - 1, br.y);
    LineTo(hdc, tl.x - 1, tl.y - 1);
    LineTo(hdc, br.x + 1, tl.y - 1);
    SelectObject(hdc, light);
    MoveTo(hdc, br.x, tl.y);
    LineTo(hdc, br.x, br.y);
    LineTo(hdc, tl.x - 1, br.y);
    SelectObject(hdc, old);
    DeleteObject(shadow);
    DeleteObject(light);
  }
}

}  // namespace win::user
