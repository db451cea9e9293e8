// STATIC: text in three alignments, icons, and black, grey and white frames and rectangles.
#include "control_draw.h"
#include "control_support.h"
#include "standard_classes.h"
#include "win_controls.h"

namespace win::user {
namespace {
// One of these hangs on each STATIC window, from WM_CREATE until WM_NCDESTROY. A zero handle means
// that no icon or font was set.
struct StaticState {
  HICON icon = 0;
  HFONT font = 0;
};
StaticState* StaticStateOf(HWND h) { return StateOf<StaticState>(h); }
}  // namespace

LRESULT CALLBACK StaticProc(HWND h, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_CREATE) {
    auto* s = new StaticState{};
    const auto* cs = reinterpret_cast<const CREATESTRUCT*>(lParam);
    // An icon control names its icon in the window text.
    if ((cs->style & SS_TYPEMASK) == SS_ICON && cs->lpszName)
      s->icon = LoadControlIcon(cs->hInstance, cs->lpszName);
    AttachState(h, s);
    return 0;
  }
  StaticState* s = StaticStateOf(h);
  // Messages that arrive before WM_CREATE has attached the state, such as WM_NCCREATE, find none
  // and get default handling, so the code below can use s freely.
  if (!s) return DefWindowProc(h, msg, wParam, lParam);
  const DWORD style = static_cast<DWORD>(GetWindowLong(h, GWL_STYLE));
  // Whatever the shared handler answers never reaches the switch below.
  if (LRESULT r = 0; CommonControlMessage(h, s->font, msg, wParam, lParam, true, &r)) return r;
  switch (msg) {
    case WM_NCDESTROY:
      // WM_NCDESTROY is the last message a window receives, so nothing later needs the state.
      DestroyState<StaticState>(h);
      return 0;
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC hdc = BeginPaint(h, &ps);
      RECT r;
      GetClientRect(h, &r);
      // Longer window text is cut to 511 characters plus the terminator when painted.
      char text[512];
      GetWindowText(h, text, sizeof text);
      DrawStaticFace(h, hdc, r, style & SS_TYPEMASK, text, s->icon, style & SS_NOPREFIX, IsWindowEnabled(h), s->font);
      EndPaint(h, &ps);
      return 0;
    }
    case WM_GETDLGCODE:
      return DLGC_STATIC;
    case STM_SETICON: {
      // The previous icon goes back to the sender and is not destroyed here.
      const HICON old = s->icon;
      s->icon = static_cast<HICON>(wParam);
      InvalidateRect(h, nullptr, TRUE);
      return old;
    }
    case STM_GETICON:
      return s->icon;
    default:
      return DefWindowProc(h, msg, wParam, lParam);
  }
}

}  // namespace win::user
