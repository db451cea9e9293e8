/*
 * Runs the modal loops behind moving, sizing and pressing a caption box. Each loop takes the
 * capture, pulls messages itself until the gesture ends, and then restores the capture.
 * TrackMoveSize asks the window for its limits, turns pointer or arrow input into a candidate
 * rectangle and shows it as an inverted outline; the window itself changes once, after the loop.
 * Feedback is drawn by inversion, so each drawing has to be matched by an identical one that
 * removes it.
 */
#include "window_tracking.h"

#include <algorithm>

#include "frame_layout.h"
#include "win_controls.h"
#include "win_gdi_windows.h"

namespace win::user {
namespace {

constexpr int kKeyStep = 8;  // pixels an arrow key moves the pointer
// Bits, so that a corner is the sum of two sides.
enum Edge { kLeft = 1, kRight = 2, kTop = 4, kBottom = 8 };

// Maps the side number in the low bits of SC_SIZE to edge bits: 7 gives kBottom | kLeft, which is
// 9. Zero and numbers outside the table give no edge.
int EdgesOfSide(int side) {
  static const int kEdges[] = {0, kLeft, kRight, kTop, kTop | kLeft, kTop | kRight, kBottom, kBottom | kLeft, kBottom | kRight};
  return side >= 0 && side <= 8 ? kEdges[side] : 0;
}

// Calling this twice with the same rectangle and thickness restores the screen. The vertical
// strips leave out the top and bottom ones, because a corner inverted twice would vanish from the
// outline.
void InvertOutline(const RECT& r, int thickness) {
  HDC hdc = GetDC(0);
  const int w = r.right - r.left, h = r.bottom - r.top;
  PatBlt(hdc, r.left, r.top, w, thickness, DSTINVERT);
  PatBlt(hdc, r.left, r.bottom - thickness, w, thickness, DSTINVERT);
  PatBlt(hdc, r.left, r.top + thickness, thickness, h - 2 * thickness, DSTINVERT);
  PatBlt(hdc, r.right - thickness, r.top + thickness, thickness, h - 2 * thickness, DSTINVERT);
  ReleaseDC(0, hdc);
}

RECT Sized(const RECT& start, int edges, POINT delta, const MINMAXINFO& mmi) {
  RECT r = start;
  if (edges & kLeft) r.left += delta.x;
  if (edges & kRight) r.right += delta.x;
  if (edges & kTop) r.top += delta.y;
  if (edges & kBottom) r.bottom += delta.y;
  // std::clamp needs its upper bound to be at least the lower one, and the window may answer with
  // a maximum below the minimum, so the minimum wins.
  const int w = std::clamp<int>(r.right - r.left, mmi.ptMinTrackSize.x, std::max(mmi.ptMinTrackSize.x, mmi.ptMaxTrackSize.x));
  const int h = std::clamp<int>(r.bottom - r.top, mmi.ptMinTrackSize.y, std::max(mmi.ptMinTrackSize.y, mmi.ptMaxTrackSize.y));
  // The edge that is not dragged stays where it was.
  if (edges & kLeft) r.left = r.right - w;
  else r.right = r.left + w;
  if (edges & kTop) r.top = r.bottom - h;
  else r.bottom = r.top + h;
  return r;
}

// The pointer goes to the middle of the edges being sized, or of the caption for a move.
POINT KeyboardAnchor(const RECT& r, int edges, bool sizing) {
  POINT p{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
  if (!sizing) p.y = r.top + GetSystemMetrics(SM_CYCAPTION) / 2 + GetSystemMetrics(SM_CYFRAME);
  if (edges & kLeft) p.x = r.left;
  // right and bottom lie just outside the rectangle, so the last pixel inside is one less.
  if (edges & kRight) p.x = r.right - 1;
  if (edges & kTop) p.y = r.top;
  if (edges & kBottom) p.y = r.bottom - 1;
  return p;
}

HCURSOR EdgeCursor(int edges) {
  const bool h = edges & (kLeft | kRight), v = edges & (kTop | kBottom);
  if (h && v) return LoadCursor(0, (edges == (kTop | kLeft) || edges == (kBottom | kRight)) ? IDC_SIZENWSE : IDC_SIZENESW);
  if (h) return LoadCursor(0, IDC_SIZEWE);
  if (v) return LoadCursor(0, IDC_SIZENS);
  return LoadCursor(0, IDC_SIZE);
}

bool IsMouse(UINT m) {
  return (m >= WM_MOUSEMOVE && m <= WM_MBUTTONDBLCLK) || (m >= WM_NCMOUSEMOVE && m <= WM_NCMBUTTONDBLCLK);
}

// Reduces client and nonclient mouse messages to one client message number and a screen point. The
// signed casts matter: under capture the pointer can be left of or above the client area, giving
// negative coordinates.
UINT ScreenMouse(const MSG& msg, POINT* pt) {
  *pt = POINT{static_cast<SHORT>(LOWORD(msg.lParam)), static_cast<SHORT>(HIWORD(msg.lParam))};
  // Nonclient messages already carry screen coordinates, and their numbers run parallel to the
  // client ones, so WM_NCLBUTTONUP becomes WM_LBUTTONUP.
  if (msg.message >= WM_NCMOUSEMOVE && msg.message <= WM_NCMBUTTONDBLCLK) return msg.message - WM_NCMOUSEMOVE + WM_MOUSEMOVE;
  ClientToScreen(msg.hwnd, pt);
  return msg.message;
}

}  // namespace

MINMAXINFO MinMaxInfoOf(HWND hwnd) {
  const FrameLayout l = LayoutOf(hwnd);
  RECT area{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
  if (GetWindowLong(hwnd, GWL_STYLE) & WS_CHILD) GetClientRect(GetParent(hwnd), &area);
  MINMAXINFO mmi{};
  // A maximised window hangs its frame outside the area: with a frame of 4 on a 640 by 480 screen
  // the size is 648 by 488, placed at -4, -4.
  mmi.ptMaxSize = POINT{area.right + 2 * l.frame, area.bottom + 2 * l.frame};
  mmi.ptMaxPosition = POINT{-l.frame, -l.frame};
  mmi.ptMinTrackSize = POINT{GetSystemMetrics(SM_CXMINTRACK), GetSystemMetrics(SM_CYMINTRACK)};
  mmi.ptMaxTrackSize = mmi.ptMaxSize;
  // The window may change any of the defaults, so they are all filled in first. Its handler can
  // also destroy the window, which is why TrackMoveSize checks the handle afterwards.
  SendMessage(hwnd, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&mmi));
  return mmi;
}

bool TrackMoveSize(HWND hwnd, WPARAM command, POINT from) {
  const bool sizing = (command & 0xFFF0) == SC_SIZE;
  const bool byMouse = (command & 0x000F) != 0;
  const DWORD style = static_cast<DWORD>(GetWindowLong(hwnd, GWL_STYLE));
  // A maximised window neither moves nor sizes, while a minimised one can still be moved. Refusing
  // here, before cursor, capture or screen are touched, leaves nothing to undo.
  if ((style & WS_MAXIMIZE) || (sizing && ((style & WS_MINIMIZE) || !(style & WS_THICKFRAME)))) return false;
  const MINMAXINFO mmi = MinMaxInfoOf(hwnd);
  if (!IsWindow(hwnd)) return false;
  RECT start;
  GetWindowRect(hwnd, &start);
  // start is replaced when an arrow key picks a side, so the untouched rectangle is kept for the
  // final comparison.
  const RECT original = start;
  int edges = sizing ? EdgesOfSide(static_cast<int>(command & 0x000F)) : 0;
  POINT anchor = from;
  if (!byMouse) {
    anchor = KeyboardAnchor(start, edges, sizing);
    SetCursorPos(anchor.x, anchor.y);
  }
  const HCURSOR before = GetCursor();
  if (style & WS_MINIMIZE) {
    // An icon is dragged as the picture the window gives for it.
    if (HCURSOR drag = static_cast<HCURSOR>(SendMessage(hwnd, WM_QUERYDRAGICON, 0, 0))) SetCursor(drag);
  } else if (sizing || !byMouse) {
    SetCursor(EdgeCursor(edges));
  }
  const int thickness = std::max(LayoutOf(hwnd).frame, 1);
  RECT now = start;
  // From here until the loop has ended, exactly one outline is on the screen, at now.
  InvertOutline(now, thickness);
  const HWND captureBefore = SetCapture(hwnd);
  POINT pointer = anchor;
  bool accepted = false, finished = false;
  // Works from the total distance to anchor rather than from the last step. When the pointer
  // overshoots a size limit and comes back, the edge therefore meets it again at the same place.
  auto follow = [&](POINT p) {
    pointer = p;
    const POINT delta{p.x - anchor.x, p.y - anchor.y};
    RECT next = start;
    if (sizing) next = Sized(start, edges, delta, mmi);
    else OffsetRect(&next, delta.x, delta.y);
    // An unchanged rectangle is not redrawn, which avoids flicker while the pointer moves beyond a
    // limit.
    if (EqualRect(&next, &now)) return;
    InvertOutline(now, thickness);
    now = next;
    InvertOutline(now, thickness);
  };
  MSG msg;
  while (!finished && IsWindow(hwnd)) {
    if (!GetMessage(&msg, 0, 0, 0)) {
      // The quit message is put back for the outer message loop; accepted stays false, so the
      // window keeps its place.
      PostQuitMessage(static_cast<int>(msg.wParam));
      break;
    }
    if (CallMsgFilter(&msg, sizing ? MSGF_SIZE : MSGF_MOVE)) continue;
    if (IsMouse(msg.message)) {
      POINT p;
      const UINT m = ScreenMouse(msg, &p);
      if (sizing && !edges) continue;  // the keyboard has not picked a side yet
      if (m == WM_MOUSEMOVE) follow(p);
      else if (m == WM_LBUTTONUP || (!byMouse && m == WM_LBUTTONDOWN)) {
        follow(p);
        accepted = finished = true;
      }
      continue;
    }
    if (msg.message == WM_KEYDOWN || msg.message == WM_SYSKEYDOWN) {
      const int vk = static_cast<int>(msg.wParam);
      if (vk == VK_RETURN) {
        accepted = finished = true;
      } else if (vk == VK_ESCAPE) {
        finished = true;
      } else if (vk == VK_LEFT || vk == VK_RIGHT || vk == VK_UP || vk == VK_DOWN) {
        const bool horizontal = vk == VK_LEFT || vk == VK_RIGHT;
        // Sizing by keys: the first arrow picks the side, a crossing arrow adds the other side of a corner.
        if (sizing && !(edges & (horizontal ? (kLeft | kRight) : (kTop | kBottom)))) {
          edges |= vk == VK_LEFT ? kLeft : vk == VK_RIGHT ? kRight : vk == VK_UP ? kTop : kBottom;
          const RECT base = now;
          // Tracking starts over from the present outline. Without a new start and anchor, the
          // pointer's jump to the new edge would count as a drag.
          start = base;
          anchor = KeyboardAnchor(base, edges, true);
          SetCursorPos(anchor.x, anchor.y);
          SetCursor(EdgeCursor(edges));
          pointer = anchor;
          // The arrow that picks a side does not resize; the next one does.
          continue;
        }
        POINT p = pointer;
        if (vk == VK_LEFT) p.x -= kKeyStep;
        if (vk == VK_RIGHT) p.x += kKeyStep;
        if (vk == VK_UP) p.y -= kKeyStep;
        if (vk == VK_DOWN) p.y += kKeyStep;
        SetCursorPos(p.x, p.y);
        follow(p);
      }
      continue;
    }
    if (msg.message == WM_KEYUP || msg.message == WM_SYSKEYUP || msg.message == WM_CHAR || msg.message == WM_SYSCHAR) continue;
    DispatchMessage(&msg);
  }
  // Removes the last outline before the window moves, since inverting over repainted pixels would
  // leave marks.
  InvertOutline(now, thickness);
  // The capture is handed back only if it is still held here; a dispatched message may have given
  // it to another window.
  if (GetCapture() == hwnd) {
    ReleaseCapture();
    if (captureBefore) SetCapture(captureBefore);
  }
  SetCursor(before);
  if (!accepted || !IsWindow(hwnd) || EqualRect(&now, &original)) return false;
  POINT topLeft{now.left, now.top};
  // SetWindowPos places a child relative to its parent's client area, whereas the outline was
  // tracked in screen coordinates.
  if (style & WS_CHILD) ScreenToClient(GetParent(hwnd), &topLeft);
  SetWindowPos(hwnd, 0, topLeft.x, topLeft.y, now.right - now.left, now.bottom - now.top, SWP_NOZORDER | SWP_NOACTIVATE);
  return true;
}

bool TrackCaptionButton(HWND hwnd, int hit) {
  const FrameLayout l = LayoutOf(hwnd);
  const RECT box = hit == HTMINBUTTON ? l.minBox : l.maxBox;
  if (IsRectEmpty(&box)) return false;
  RECT w;
  GetWindowRect(hwnd, &w);
  RECT onScreen = box;
  // box is relative to the window's corner, which suits the window DC; the hit test needs the same
  // box in screen coordinates.
  OffsetRect(&onScreen, w.left, w.top);
  auto invert = [&] {
    HDC hdc = GetWindowDC(hwnd);
    PatBlt(hdc, box.left + 1, box.top, box.right - box.left - 1, box.bottom - box.top, DSTINVERT);
    ReleaseDC(hwnd, hdc);
  };
  // pushed mirrors what is drawn: it is true exactly while the box is inverted, so invert runs
  // only when it changes.
  bool pushed = true, released = false;
  invert();
  const HWND captureBefore = SetCapture(hwnd);
  MSG msg;
  while (!released && IsWindow(hwnd)) {
    if (!GetMessage(&msg, 0, 0, 0)) {
      PostQuitMessage(static_cast<int>(msg.wParam));
      break;
    }
    if (!IsMouse(msg.message)) {
      // Escape leaves released false, so the answer is false even with the pointer on the box.
      if (msg.message == WM_KEYDOWN && msg.wParam == VK_ESCAPE) break;
      DispatchMessage(&msg);
      continue;
    }
    POINT p;
    const UINT m = ScreenMouse(msg, &p);
    const bool inside = PtInRect(&onScreen, p);
    if (inside != pushed) {
      invert();
      pushed = inside;
    }
    released = m == WM_LBUTTONUP;
  }
  // Takes the pushed look away if the loop ended with it showing.
  if (pushed && IsWindow(hwnd)) invert();
  if (GetCapture() == hwnd) {
    ReleaseCapture();
    if (captureBefore) SetCapture(captureBefore);
  }
  return released && pushed;
}

}  // namespace win::user
