#include "window_geometry.h"

namespace win {

int Width(const RECT& r) { return r.right - r.left; }
int Height(const RECT& r) { return r.bottom - r.top; }

RECT FrameInsets(DWORD style) {
  if (style & WS_MINIMIZE) return RECT{0, 0, 0, 0};
  int frame = 0;
  if (style & WS_THICKFRAME)
    frame = GetSystemMetrics(SM_CXFRAME);
  else if ((style & WS_CAPTION) == WS_DLGFRAME)
    frame = GetSystemMetrics(SM_CXDLGFRAME);
  else if (style & WS_BORDER)
    frame = GetSystemMetrics(SM_CXBORDER);
  // WS_CAPTION includes the WS_BORDER bit, so both must be set. With WS_THICKFRAME the insets are
  // 4, 4 + 19 = 23, 4, 4.
  int caption = (style & WS_CAPTION) == WS_CAPTION ? GetSystemMetrics(SM_CYCAPTION) - 1 : 0;
  return RECT{frame, frame + caption, frame, frame};
}

HWND DesktopHandle() { return 1; }
bool IsDesktop(HWND hwnd) { return hwnd == DesktopHandle(); }

POINT ClientOrigin(HWND hwnd) {
  POINT p{0, 0};
  auto* s = TheSession();
  for (Window* w = s->Win(hwnd); w; w = w->parent ? s->Win(w->parent) : nullptr) {
    p.x += w->client.left;
    p.y += w->client.top;
  }
  return p;
}

HWND TopLevelOf(HWND hwnd) {
  auto* s = TheSession();
  Window* w = s->Win(hwnd);
  while (w && w->parent) {
    hwnd = w->parent;
    w = s->Win(hwnd);
  }
  return w ? hwnd : 0;
}

void SetWindowRects(Window* w, const RECT& rect) {
  HWND h = w->hwnd;
  RECT r = rect;
  SendMessage(h, WM_NCCALCSIZE, FALSE, reinterpret_cast<LPARAM>(&r));
  if (Window* again = TheSession()->Win(h)) {
    again->rect = rect;
    if (r.right < r.left) r.right = r.left;
    if (r.bottom < r.top) r.bottom = r.top;
    again->client = r;
  }
}

}  // namespace win
