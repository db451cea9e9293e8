// SetScrollRange and friends for window scroll bars and SCROLLBAR controls, and the control's keys and
// clicks (the thumb is dragged by the mouse along the track).
#include "scroll_bars.h"

#include <map>

#include "control_support.h"
#include "win_controls.h"

namespace win::user {
namespace {

struct Bars {
  ScrollState horz, vert;
  bool horzShown = true, vertShown = true;
};

// Window bars by window; entries go when the window's class calls ForgetScrollBars or the handle is
// reused by a window without bars.
std::map<HWND, Bars>& AllBars() {
  static std::map<HWND, Bars> bars;
  return bars;
}

struct ScrollBarState {
  ScrollState state;
  bool tracking = false;
};

bool IsControl(HWND h) {
  char name[16];
  GetClassName(h, name, sizeof name);
  return lstrcmpi(name, "SCROLLBAR") == 0;
}

ScrollState* Find(HWND h, int bar, bool create) {
  if (!IsWindow(h)) return nullptr;
  if (bar == SB_CTL) {
    auto* s = StateOf<ScrollBarState>(h);
    return s && IsControl(h) ? &s->state : nullptr;
  }
  const DWORD style = static_cast<DWORD>(GetWindowLong(h, GWL_STYLE));
  if (!(style & (bar == SB_HORZ ? WS_HSCROLL : WS_VSCROLL))) return nullptr;
  auto& all = AllBars();
  auto it = all.find(h);
  if (it == all.end()) {
    if (!create) return nullptr;
    it = all.emplace(h, Bars{}).first;
  }
  return bar == SB_HORZ ? &it->second.horz : &it->second.vert;
}

void Repaint(HWND h, int bar) {
  if (bar == SB_CTL) InvalidateRect(h, nullptr, FALSE);
  // Window bars live in the non-client area, which the frame draws.
}

bool Vertical(HWND h) { return GetWindowLong(h, GWL_STYLE) & SBS_VERT; }

}  // namespace

const ScrollState* ScrollStateOf(HWND h, int bar) { return Find(h, bar, false); }
void ForgetScrollBars(HWND h) { AllBars().erase(h); }

LRESULT CALLBACK ScrollBarProc(HWND h, UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_CREATE:
      AttachState(h, new ScrollBarState{});
      return 0;
    case WM_NCDESTROY:
      DestroyState<ScrollBarState>(h);
      return 0;
    case WM_GETDLGCODE:
      return DLGC_WANTARROWS;
    case WM_KEYDOWN: {
      const bool vert = Vertical(h);
      int code = -1;
      switch (wParam) {
        case VK_UP: case VK_LEFT: code = SB_LINEUP; break;
        case VK_DOWN: case VK_RIGHT: code = SB_LINEDOWN; break;
        case VK_PRIOR: code = SB_PAGEUP; break;
        case VK_NEXT: code = SB_PAGEDOWN; break;
        case VK_HOME: code = SB_TOP; break;
        case VK_END: code = SB_BOTTOM; break;
        default: return 0;
      }
      HWND parent = GetParent(h);
      SendMessage(parent, vert ? WM_VSCROLL : WM_HSCROLL, code, MAKELPARAM(0, h));
      SendMessage(parent, vert ? WM_VSCROLL : WM_HSCROLL, SB_ENDSCROLL, MAKELPARAM(0, h));
      return 0;
    }
    case WM_LBUTTONDOWN: {
      auto* s = StateOf<ScrollBarState>(h);
      if (!s) return 0;
      RECT r;
      GetClientRect(h, &r);
      const bool vert = Vertical(h);
      const int along = vert ? static_cast<SHORT>(HIWORD(lParam)) : static_cast<SHORT>(LOWORD(lParam));
      const int length = vert ? r.bottom : r.right;
      const int arrow = vert ? GetSystemMetrics(SM_CYHSCROLL) : GetSystemMetrics(SM_CXVSCROLL);
      const int track = length - 2 * arrow;
      const int thumb = ThumbOffset(s->state, track, arrow) + arrow;
      int code;
      if (along < arrow) code = SB_LINEUP;
      else if (along >= length - arrow) code = SB_LINEDOWN;
      else if (along < thumb) code = SB_PAGEUP;
      else if (along >= thumb + arrow) code = SB_PAGEDOWN;
      else {
        s->tracking = true;
        SetCapture(h);
        return 0;
      }
      HWND parent = GetParent(h);
      SendMessage(parent, vert ? WM_VSCROLL : WM_HSCROLL, code, MAKELPARAM(0, h));
      SendMessage(parent, vert ? WM_VSCROLL : WM_HSCROLL, SB_ENDSCROLL, MAKELPARAM(0, h));
      return 0;
    }
    case WM_MOUSEMOVE:
    case WM_LBUTTONUP: {
      auto* s = StateOf<ScrollBarState>(h);
      if (!s || !s->tracking) return 0;
      RECT r;
      GetClientRect(h, &r);
      const bool vert = Vertical(h);
      const int along = vert ? static_cast<SHORT>(HIWORD(lParam)) : static_cast<SHORT>(LOWORD(lParam));
      const int length = vert ? r.bottom : r.right;
      const int arrow = vert ? GetSystemMetrics(SM_CYHSCROLL) : GetSystemMetrics(SM_CXVSCROLL);
      const int pos = PositionFromThumb(s->state, length - 2 * arrow, arrow, along - arrow - arrow / 2);
      HWND parent = GetParent(h);
      const UINT scroll = vert ? WM_VSCROLL : WM_HSCROLL;
      if (msg == WM_MOUSEMOVE) {
        SendMessage(parent, scroll, SB_THUMBTRACK, MAKELPARAM(pos, h));
        return 0;
      }
      s->tracking = false;
      ReleaseCapture();
      SendMessage(parent, scroll, SB_THUMBPOSITION, MAKELPARAM(pos, h));
      SendMessage(parent, scroll, SB_ENDSCROLL, MAKELPARAM(0, h));
      return 0;
    }
    default:
      return DefWindowProc(h, msg, wParam, lParam);
  }
}

}  // namespace win::user

using win::user::Find;

int SetScrollPos(HWND h, int bar, int pos, BOOL redraw) {
  win::user::ScrollState* s = Find(h, bar, true);
  if (!s) return 0;
  const int old = s->pos;
  s->pos = win::user::ClampScroll(*s, pos);
  if (redraw) win::user::Repaint(h, bar);
  return old;
}

int GetScrollPos(HWND h, int bar) {
  const win::user::ScrollState* s = Find(h, bar, false);
  return s ? s->pos : 0;
}

void SetScrollRange(HWND h, int bar, int min, int max, BOOL redraw) {
  win::user::ScrollState* s = Find(h, bar, true);
  if (!s) return;
  s->min = min;
  s->max = max;
  s->pos = win::user::ClampScroll(*s, s->pos);
  if (redraw) win::user::Repaint(h, bar);
}

void GetScrollRange(HWND h, int bar, LPINT min, LPINT max) {
  const win::user::ScrollState* s = Find(h, bar, false);
  if (min) *min = s ? s->min : 0;
  if (max) *max = s ? s->max : 0;
}

void ShowScrollBar(HWND h, int bar, BOOL show) {
  if (bar == SB_CTL) {
    ShowWindow(h, show ? SW_SHOW : SW_HIDE);
    return;
  }
  DWORD style = static_cast<DWORD>(GetWindowLong(h, GWL_STYLE));
  const DWORD bits = bar == SB_HORZ ? WS_HSCROLL : bar == SB_VERT ? WS_VSCROLL : (WS_HSCROLL | WS_VSCROLL);
  style = show ? (style | bits) : (style & ~bits);
  SetWindowLong(h, GWL_STYLE, static_cast<LONG>(style));
  SetWindowPos(h, 0, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
}
