#include "icon_title.h"

#include <algorithm>
#include <string>

#include "control_draw.h"
#include "control_support.h"
#include "frame_paint.h"
#include "standard_classes.h"
#include "win_controls.h"

namespace win::user {
namespace {

constexpr char kTitleClass[] = "#32772";
constexpr char kTitleProp[] = "TolvexIconTitle";
constexpr int kIconSpacing = 64;  // as the session lines icons up along their parent's bottom

// Offset 0 of the extra bytes holds the icon's handle, written by SyncIconTitle right after
// creation.
HWND IconOf(HWND title) { return static_cast<HWND>(GetWindowLong(title, 0)); }

void Fill(HDC hdc, const RECT& r, COLORREF c) {
  HBRUSH b = CreateSolidBrush(c);
  FillRect(hdc, &r, b);
  DeleteObject(b);
}

LRESULT CALLBACK IconTitleProc(HWND h, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg != WM_PAINT) return DefWindowProc(h, msg, wParam, lParam);
  PAINTSTRUCT ps;
  HDC hdc = BeginPaint(h, &ps);
  RECT r;
  GetClientRect(h, &r);
  const HWND icon = IconOf(h);
  const bool active = FrameActive(icon);
  const bool child = GetWindowLong(h, GWL_STYLE) & WS_CHILD;
  Fill(hdc, r, GetSysColor(active ? COLOR_ACTIVECAPTION : child ? COLOR_APPWORKSPACE : COLOR_BACKGROUND));
  char text[256];
  GetWindowText(icon, text, sizeof text);
  SetBkMode(hdc, TRANSPARENT);
  SetTextColor(hdc, GetSysColor(active ? COLOR_CAPTIONTEXT : COLOR_WINDOWTEXT));
  HGDIOBJ old = SelectObject(hdc, GetStockObject(SYSTEM_FONT));
  // A title cut to its icon's cell shows its beginning; a whole one is centred.
  const UINT align = TextWidth(0, text) + 6 > r.right - r.left ? DT_LEFT : DT_CENTER;
  RECT inner{r.left + 3, r.top, r.right - 3, r.bottom};
  DrawText(hdc, text, -1, align == DT_LEFT ? &inner : &r, DT_SINGLELINE | align | DT_VCENTER | DT_NOPREFIX);
  SelectObject(hdc, old);
  EndPaint(h, &ps);
  return 0;
}

void RegisterTitleClass() {
  WNDCLASS wc{};
  wc.lpfnWndProc = IconTitleProc;
  wc.cbWndExtra = kControlExtra;
  wc.lpszClassName = kTitleClass;
  RegisterOwnClass(wc);
}

}  // namespace

HWND IconTitleOf(HWND icon) {
  const HWND title = GetProp(icon, kTitleProp);
  // The property may outlive the title window, so a handle that is no longer a window counts as
  // none.
  return IsWindow(title) ? title : 0;
}

void DestroyIconTitle(HWND icon) {
  if (HWND title = IconTitleOf(icon)) DestroyWindow(title);
  RemoveProp(icon, kTitleProp);
}

// Activation changes a title's width as well as its colours.
void RedrawIconTitle(HWND icon) {
  if (IconTitleOf(icon)) SyncIconTitle(icon);
}

void SyncIconTitle(HWND icon) {
  const DWORD style = static_cast<DWORD>(GetWindowLong(icon, GWL_STYLE));
  if (!(style & WS_MINIMIZE) || !(style & WS_VISIBLE)) {
    DestroyIconTitle(icon);
    return;
  }
  char text[256];
  GetWindowText(icon, text, sizeof text);
  RECT r;
  GetWindowRect(icon, &r);
  const bool child = style & WS_CHILD;
  const HWND parent = child ? GetParent(icon) : 0;
  POINT at{r.left, r.bottom};
  if (child) ScreenToClient(parent, &at);
  // Icons stand kIconSpacing pixels apart: an inactive icon's title is cut to that cell so that it
  // never covers its neighbours' titles; the active icon's title is shown whole, above them.
  const int iconWidth = r.right - r.left;
  const int whole = TextWidth(0, text) + 6;
  const int width = std::max(FrameActive(icon) ? whole : std::min(whole, kIconSpacing - 2), iconWidth);
  const int height = TextRowHeight(0) + 2;
  // Centred under the icon, but kept inside the parent (the screen for a top-level icon): a title
  // wider than the icon near an edge would otherwise run off it.
  RECT area{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
  if (child) GetClientRect(parent, &area);
  const int centred = at.x + (r.right - r.left - width) / 2;
  const int x = std::max(static_cast<int>(area.left), std::min(centred, static_cast<int>(area.right) - width));
  const int y = at.y + 2;
  HWND title = IconTitleOf(icon);
  if (!title) {
    RegisterTitleClass();
    title = CreateWindowEx(WS_EX_NOPARENTNOTIFY, kTitleClass, nullptr, (child ? WS_CHILD : WS_POPUP) | WS_DISABLED,
                           x, y, width, height, child ? parent : icon, 0, 0, nullptr);
    if (!title) return;
    SetWindowLong(title, 0, icon);
    SetProp(icon, kTitleProp, title);
  }
  SetWindowPos(title, HWND_TOP, x, y, width, height, SWP_NOACTIVATE | SWP_SHOWWINDOW);
  InvalidateRect(title, nullptr, TRUE);
}

}  // namespace win::user
