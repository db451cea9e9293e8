// SetScrollRange and friends for window scroll bars and SCROLLBAR controls, and the control's keys and
// clicks (the thumb is dragged by the mouse along the track).
#include "scroll_bars.h"

#include <map>

#include "control_support.h"
#include "frame_layout.h"
#include "frame_paint.h"
#include "win_controls.h"

namespace win::user {
namespace {

struct Bars {
  ScrollState horz, vert;
  // False only after ShowWindowBar hid that bar. Find needs this to tell a hidden bar, whose state
  // stays reachable, from one the window never had.
  bool horzShown = true, vertShown = true;
};

// Window bars by window; entries go with the window (DefWindowProc's WM_NCDESTROY). A bar that is
// hidden (an empty range, ShowScrollBar) keeps its state without its style bit.
std::map<HWND, Bars>& AllBars() {
  static std::map<HWND, Bars> bars;
  return bars;
}

// State of a SCROLLBAR control, attached at WM_CREATE and destroyed at WM_NCDESTROY; tracking is
// true from a press on the thumb until the button is released.
struct ScrollBarState {
  ScrollState state;
  bool tracking = false;
};

// The buffer cuts longer class names to 15 characters, which still cannot equal the 9 of
// SCROLLBAR.
bool IsControl(HWND h) {
  char name[16];
  GetClassName(h, name, sizeof name);
  return lstrcmpi(name, "SCROLLBAR") == 0;
}

// Null when h has no such bar. With create, a window bar that has its style bit gets an entry on
// first use; a control's state is never made here. The pointer lasts until the entry or control
// goes, so look it up again after sending messages.
ScrollState* Find(HWND h, int bar, bool create) {
  if (!IsWindow(h)) return nullptr;
  if (bar == SB_CTL) {
    auto* s = StateOf<ScrollBarState>(h);
    return s && IsControl(h) ? &s->state : nullptr;
  }
  const DWORD style = static_cast<DWORD>(GetWindowLong(h, GWL_STYLE));
  const bool styled = style & (bar == SB_HORZ ? WS_HSCROLL : WS_VSCROLL);
  auto& all = AllBars();
  auto it = all.find(h);
  // Without the style bit, the entry counts only if this bar was hidden on purpose. A window with
  // just WS_VSCROLL has one entry for both bars, yet SB_HORZ still finds nothing there.
  if (it != all.end() && (styled || !(bar == SB_HORZ ? it->second.horzShown : it->second.vertShown)))
    return bar == SB_HORZ ? &it->second.horz : &it->second.vert;
  if (!styled || !create) return nullptr;
  it = all.emplace(h, Bars{}).first;
  return bar == SB_HORZ ? &it->second.horz : &it->second.vert;
}

// Shows or hides a window bar: its style bit and the frame follow.
void ShowWindowBar(HWND h, int bar, bool show) {
  auto it = AllBars().find(h);
  // Recorded before the early return below, so the flag is right even when the style bit already
  // matches.
  if (it != AllBars().end()) (bar == SB_HORZ ? it->second.horzShown : it->second.vertShown) = show;
  DWORD style = static_cast<DWORD>(GetWindowLong(h, GWL_STYLE));
  const DWORD bit = bar == SB_HORZ ? WS_HSCROLL : WS_VSCROLL;
  if (((style & bit) != 0) == show) return;
  style = show ? (style | bit) : (style & ~bit);
  SetWindowLong(h, GWL_STYLE, static_cast<LONG>(style));
  // SWP_FRAMECHANGED has the client area worked out anew, since the bar takes its room from it.
  SetWindowPos(h, 0, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
}

void Repaint(HWND h, int bar) {
  if (bar == SB_CTL) InvalidateRect(h, nullptr, FALSE);
  else PaintWindowScrollBars(h);  // window bars live in the non-client area
}

bool Vertical(HWND h) { return GetWindowLong(h, GWL_STYLE) & SBS_VERT; }

// Where a mouse message falls along the control, and the sizes of its track and arrows.
struct Along {
  bool vert;
  int at;      // the pointer's distance from the top or left end
  int length;  // the control's length
  int arrow;   // an arrow's length, which is also the thumb's
};

// The coordinates are signed because during a captured drag the pointer can be above or left of
// the control, giving a negative distance.
Along Measure(HWND h, LPARAM lParam) {
  RECT r;
  GetClientRect(h, &r);
  const bool vert = Vertical(h);
  return Along{vert, vert ? static_cast<SHORT>(HIWORD(lParam)) : static_cast<SHORT>(LOWORD(lParam)),
               vert ? r.bottom : r.right, vert ? GetSystemMetrics(SM_CYHSCROLL) : GetSystemMetrics(SM_CXVSCROLL)};
}

// The parent gets the position in the low word and the control's handle in the high word; window
// bars send 0 there.
void Tell(HWND h, bool vert, int code, int pos) {
  SendMessage(GetParent(h), vert ? WM_VSCROLL : WM_HSCROLL, code, MAKELPARAM(pos, h));
}

}  // namespace

const ScrollState* ScrollStateOf(HWND h, int bar) { return Find(h, bar, false); }

constexpr UINT kRepeatDelayMs = 400, kRepeatEveryMs = 50;

// Runs a modal loop from the press until the button is released, the window dies or WM_QUIT
// arrives. It only reports to the window: the stored position changes when the window answers with
// SetScrollPos.
void TrackWindowScrollBar(HWND h, int bar, POINT screen) {
  const bool vert = bar == SB_VERT;
  const FrameLayout l = LayoutOf(h);
  RECT r = vert ? l.vScroll : l.hScroll;
  if (IsRectEmpty(&r)) return;
  RECT w;
  GetWindowRect(h, &w);
  OffsetRect(&r, w.left, w.top);
  const int arrow = vert ? r.right - r.left : r.bottom - r.top;
  const int start = vert ? r.top : r.left, length = vert ? r.bottom - r.top : r.right - r.left;
  auto along = [&](POINT p) { return (vert ? p.y : p.x) - start; };
  const UINT msg = vert ? WM_VSCROLL : WM_HSCROLL;
  const ScrollState* state = Find(h, bar, true);
  const int track = length - 2 * arrow;
  // With arrows of 16 in a bar 200 long, the track is 168; a thumb offset of 50 puts the thumb at
  // 66 to 81, so 60 pages up and 82 pages down. -1 means there is no range and so no thumb.
  const int thumb = state && state->max > state->min ? ThumbOffset(*state, track, arrow) + arrow : -1;
  const int at = along(screen);
  // Stays -1 for a thumb drag; SB_LINEUP is 0, hence the tests for code >= 0 below.
  int code = -1;
  if (at < arrow) code = SB_LINEUP;
  else if (at >= length - arrow) code = SB_LINEDOWN;
  else if (thumb < 0) return;
  else if (at < thumb) code = SB_PAGEUP;
  else if (at >= thumb + arrow) code = SB_PAGEDOWN;
  if (code >= 0) SendMessage(h, msg, code, 0);
  // An arrow or the track held down repeats, first after a pause, while the pointer stays on that part.
  constexpr UINT kRepeat = 0xFFF0;
  if (code >= 0) SetTimer(h, kRepeat, kRepeatDelayMs, nullptr);
  // Works out the thumb afresh, as each step may have moved it: paging stops once the thumb
  // reaches the pointer. Gives -1 on the thumb and outside the bar.
  auto partAt = [&](POINT p) {
    const ScrollState* now = Find(h, bar, false);
    const int a = along(p), t = now && now->max > now->min ? ThumbOffset(*now, track, arrow) + arrow : -1;
    if ((vert ? p.x < r.left || p.x >= r.right : p.y < r.top || p.y >= r.bottom) || a < 0 || a >= length) return -1;
    if (a < arrow) return static_cast<int>(SB_LINEUP);
    if (a >= length - arrow) return static_cast<int>(SB_LINEDOWN);
    if (t < 0) return -1;
    return a < t ? static_cast<int>(SB_PAGEUP) : a >= t + arrow ? static_cast<int>(SB_PAGEDOWN) : -1;
  };
  POINT pointer = screen;
  const HWND before = SetCapture(h);
  MSG m;
  bool released = false;
  while (!released && IsWindow(h)) {
    if (!GetMessage(&m, 0, 0, 0)) {
      // The quit message is posted again so that the caller's message loop ends too.
      PostQuitMessage(static_cast<int>(m.wParam));
      break;
    }
    if (CallMsgFilter(&m, MSGF_SCROLLBAR)) continue;
    if (m.message == WM_TIMER && m.hwnd == h && m.wParam == kRepeat) {
      // The same timer id is set again with the shorter period. It keeps running while the pointer
      // is off the part, so repeating resumes when the pointer returns.
      SetTimer(h, kRepeat, kRepeatEveryMs, nullptr);
      if (partAt(pointer) == code) SendMessage(h, msg, code, 0);
      continue;
    }
    const bool nc = m.message >= WM_NCMOUSEMOVE && m.message <= WM_NCMBUTTONDBLCLK;
    if (!nc && (m.message < WM_MOUSEMOVE || m.message > WM_MBUTTONDBLCLK)) {
      DispatchMessage(&m);
      continue;
    }
    POINT p{static_cast<SHORT>(LOWORD(m.lParam)), static_cast<SHORT>(HIWORD(m.lParam))};
    // Non-client messages carry screen coordinates already; client ones are converted to match.
    if (!nc) ClientToScreen(m.hwnd, &p);
    pointer = p;
    // Maps a non-client message to its client twin, WM_NCLBUTTONUP to WM_LBUTTONUP for one, so a
    // release counts in either area.
    const UINT kind = nc ? m.message - WM_NCMOUSEMOVE + WM_MOUSEMOVE : m.message;
    released = kind == WM_LBUTTONUP;
    // Arrows and track need only the release. The state is looked up again because a handler may
    // have changed or removed it.
    if (code >= 0 || (kind != WM_MOUSEMOVE && !released) || !(state = Find(h, bar, false))) continue;
    // The pointer is taken as the middle of the thumb: at 74 with arrows of 16, 74 - 16 - 8 gives
    // offset 50.
    const int pos = PositionFromThumb(*state, track, arrow, along(p) - arrow - arrow / 2);
    SendMessage(h, msg, released ? SB_THUMBPOSITION : SB_THUMBTRACK, MAKELPARAM(pos, 0));
  }
  if (code >= 0 && IsWindow(h)) KillTimer(h, kRepeat);
  // Capture is handed back only if the window still holds it, so one taken by a handler is left
  // alone.
  if (GetCapture() == h) {
    ReleaseCapture();
    if (before) SetCapture(before);
  }
  if (IsWindow(h)) SendMessage(h, msg, SB_ENDSCROLL, 0);
}
// Must run when the window is destroyed, or a later window given the same handle would inherit its
// ranges.
void ForgetScrollBars(HWND h) {
  AllBars().erase(h);
  ForgetPaintedScrollBars(h);
}

// Keys and clicks only notify the parent; the thumb's position changes when the parent calls
// SetScrollPos.
LRESULT CALLBACK ScrollBarProc(HWND h, UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_CREATE:
      AttachState(h, new ScrollBarState{});
      return 0;
    case WM_NCDESTROY:
      DestroyState<ScrollBarState>(h);
      return 0;
    case WM_GETDLGCODE:
      // Keeps the dialog manager from using the arrow keys to move the focus.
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
        // A press on the thumb sends nothing yet; the moves and the release that follow report the
        // drag.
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
      // The drag ends before the parent is told, and the state is not touched afterwards, as the
      // parent may destroy the control in reply.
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

// Returns the position before the change, or 0 when there is no such bar.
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
  // Fitted only after both new limits are stored, so a position outside the new range is pulled
  // into it.
  s->pos = win::user::ClampScroll(*s, s->pos);
  // A window bar with nothing to scroll is hidden, as in Windows, and comes back with a range.
  if (bar != SB_CTL) win::user::ShowWindowBar(h, bar, max > min);
  if (redraw) win::user::Repaint(h, bar);
}

// Either pointer may be null; a missing bar reads as 0 to 0.
void GetScrollRange(HWND h, int bar, LPINT min, LPINT max) {
  const win::user::ScrollState* s = Find(h, bar, false);
  if (min) *min = s ? s->min : 0;
  if (max) *max = s ? s->max : 0;
}

void ShowScrollBar(HWND h, int bar, BOOL show) {
  if (bar == SB_CTL) {
    // For SB_CTL, h is the control itself, so the whole window is shown or hidden.
    ShowWindow(h, show ? SW_SHOW : SW_HIDE);
    return;
  }
  for (int b : {SB_HORZ, SB_VERT})
    if (bar == b || bar == SB_BOTH) win::user::ShowWindowBar(h, b, show);
}
