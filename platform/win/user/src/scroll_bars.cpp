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

// Where a mouse message falls along the control, and the sizes of its track and arrows.
struct Along {
  bool vert;
  int at;      // the pointer's distance from the top or left end
  int length;  // the control's length
  int arrow;   // an arrow's length, which is also the thumb's
};

Along Measure(HWND h, LPARAM lParam) {
  RECT r;
  GetClientRect(h, &r);
  const bool vert = Vertical(h);
  return Along{vert, vert ? static_cast<SHORT>(HIWORD(lParam)) : static_cast<SHORT>(LOWORD(lParam)),
               vert ? r.bottom : r.right, vert ? GetSystemMetrics(SM_CYHSCROLL) : GetSystemMetrics(SM_CXVSCROLL)};
}

void Tell(HWND h, bool vert, int code, int pos) {
  SendMessage(GetParent(h), vert ? WM_VSCROLL : WM_HSCROLL, code, MAKELPARAM(pos, h));
}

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
      Tell(h, vert, code, 0);
      Tell(h, vert, SB_ENDSCROLL, 0);
      return 0;
    }
    case WM_LBUTTONDOWN: {
      auto* s = StateOf<ScrollBarState>(h);
      if (!s) return 0;
      const Along a = Measure(h, lParam);
      const int thumb = ThumbOffset(s->state, a.length - 2 * a.arrow, a.arrow) + a.arrow;
      int code;
      if (a.at < a.arrow) code = SB_LINEUP;
      else if (a.at >= a.length - a.arrow) code = SB_LINEDOWN;
      else if (a.at < thumb) code = SB_PAGEUP;
      else if (a.at >= thumb + a.arrow) code = SB_PAGEDOWN;
      else {
        s->tracking = true;
        SetCapture(h);
        return 0;
      }
      Tell(h, a.vert, code, 0);
      Tell(h, a.vert, SB_ENDSCROLL, 0);
      return 0;
    }
    case WM_MOUSEMOVE:
    case WM_LBUTTONUP: {
      auto* s = StateOf<ScrollBarState>(h);
      if (!s || !s->tracking) return 0;
      const Along a = Measure(h, lParam);
      const int pos = PositionFromThumb(s->state, a.length - 2 * a.arrow, a.arrow, a.at - a.arrow - a.arrow / 2);
      if (msg == WM_MOUSEMOVE) {
        Tell(h, a.vert, SB_THUMBTRACK, pos);
        return 0;
      }
      s->tracking = false;
      ReleaseCapture();
      Tell(h, a.vert, SB_THUMBPOSITION, pos);
      Tell(h, a.vert, SB_ENDSCROLL, 0);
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
