// Position, size, visibility and the minimised and maximised states of windows; coordinate mapping.
#include <algorithm>

#include "session_impl.h"
#include "uncover.h"
#include "window_geometry.h"

using win::TheSession;

namespace {

win::Window* W(HWND h) {
  auto* s = TheSession();
  return s ? s->Win(h) : nullptr;
}

// Invalidates the window itself whatever its style, then its visible children recursively; a
// hidden child is skipped with its whole subtree. The child list is copied so that changes to it
// cannot upset the loop.
void InvalidateTree(HWND h) {
  InvalidateRect(h, nullptr, TRUE);
  if (win::Window* w = W(h))
    for (HWND c : std::vector<HWND>(w->children))
      if (win::Window* cw = W(c); cw && (cw->style & WS_VISIBLE)) InvalidateTree(c);
}

// The frame of a window that is shown, sized, changed or raised is drawn at once (WM_NCPAINT, wParam 1
// for the whole frame); a window shown or raised draws the frames of its visible descendants too.
void PaintFrames(HWND h, bool descendants) {
  SendMessage(h, WM_NCPAINT, 1, 0);
  // The WM_NCPAINT handler may destroy the window, so the lookup comes after the message.
  win::Window* w = W(h);
  if (!w || !descendants) return;
  for (HWND c : std::vector<HWND>(w->children))
    if (win::Window* cw = W(c); cw && (cw->style & WS_VISIBLE)) PaintFrames(c, true);
}

// Answers whether the window rose above a sibling it was below.
bool MoveInZOrder(win::Window* w, HWND after) {
  auto& sib = TheSession()->Siblings(w);
  HWND h = w->hwnd;
  if (after == h) return false;
  const auto was = std::find(sib.begin(), sib.end(), h) - sib.begin();
  std::erase(sib, h);
  if (after == HWND_TOP) {
    sib.insert(sib.begin(), h);
  } else if (after == HWND_BOTTOM) {
    sib.push_back(h);
  } else {
    auto it = std::find(sib.begin(), sib.end(), after);
    sib.insert(it == sib.end() ? sib.begin() : it + 1, h);
  }
  return std::find(sib.begin(), sib.end(), h) - sib.begin() < was;
}

RECT ParentClient(win::Window* w) {
  auto* s = TheSession();
  if (w->parent) {
    RECT r;
    GetClientRect(w->parent, &r);
    return r;
  }
  return RECT{0, 0, s->options.screenWidth, s->options.screenHeight};
}

// Icons of minimised windows line up along the bottom of their parent in cells 64 pixels wide and
// an icon and its title high, as Arrange Icons places them, rows stacking upwards; a new icon takes
// the first cell no other icon covers.
RECT IconRect(win::Window* w) {
  auto* s = TheSession();
  std::vector<RECT> taken;
  for (HWND h : s->Siblings(w))
    if (win::Window* o = W(h); o && o != w && (o->style & WS_MINIMIZE)) taken.push_back(o->rect);
  const RECT p = ParentClient(w);
  const int cx = GetSystemMetrics(SM_CXICON), cy = GetSystemMetrics(SM_CYICON);
  const int cell = 64, row = cy + GetSystemMetrics(SM_CYCAPTION);
  const int perRow = std::max(1, static_cast<int>(p.right - p.left) / cell);
  for (size_t i = 0;; ++i) {
    const int x = p.left + cell * static_cast<int>(i % perRow), bottom = p.bottom - row * static_cast<int>(i / perRow);
    const RECT slot{x, bottom - row, x + cell, bottom};
    const bool free = std::none_of(taken.begin(), taken.end(), [&](const RECT& t) {
      RECT both;
      return IntersectRect(&both, &slot, &t) != 0;
    });
    // n icons cover at most 2n cells, so the search ends; the bound only guards against that failing.
    if (free || i > 2 * taken.size()) {
      const RECT at = free ? slot : RECT{p.left, p.bottom - row, p.left + cell, p.bottom};
      const int left = at.left + (cell - cx) / 2, top = static_cast<int>(at.top);
      return RECT{left, top, left + cx, top + cy};
    }
  }
}

}  // namespace

BOOL SetWindowPos(HWND hwnd, HWND insertAfter, int x, int y, int cx, int cy, UINT flags) {
  auto* s = TheSession();
  win::Window* w = W(hwnd);
  if (!w) return FALSE;
  if (flags & SWP_NOMOVE) {
    x = w->rect.left;
    y = w->rect.top;
  }
  if (flags & SWP_NOSIZE) {
    cx = win::Width(w->rect);
    cy = win::Height(w->rect);
  }
  WINDOWPOS pos{hwnd, insertAfter, x, y, std::max(cx, 0), std::max(cy, 0), flags};
  SendMessage(hwnd, WM_WINDOWPOSCHANGING, 0, reinterpret_cast<LPARAM>(&pos));
  if (!(w = W(hwnd))) return FALSE;
  flags = pos.flags;
  RECT old = w->rect;
  RECT oldClient = w->client;
  bool wasVisible = (w->style & WS_VISIBLE) != 0;
  RECT now{pos.x, pos.y, pos.x + pos.cx, pos.y + pos.cy};
  bool moved = now.left != old.left || now.top != old.top;
  bool sized = win::Width(now) != win::Width(old) || win::Height(now) != win::Height(old);
  if (!moved) pos.flags |= SWP_NOMOVE;
  if (!sized) pos.flags |= SWP_NOSIZE;
  if (moved || sized || (flags & SWP_FRAMECHANGED)) {
    win::SetWindowRects(w, now);
    if (!(w = W(hwnd))) return FALSE;
    win::ClipUpdateToClient(w);
  }
  std::vector<HWND> stackedBefore;
  // A window that clips its siblings did not draw where they covered it: rising above them it draws
  // its frame again (InvalidateRestacked below gives its client area what was covered).
  bool rose = false;
  if (!(flags & SWP_NOZORDER)) {
    stackedBefore = s->Siblings(w);
    rose = MoveInZOrder(w, pos.hwndInsertAfter) && (w->style & WS_CLIPSIBLINGS);
  }
  bool shown = false;
  if ((flags & SWP_SHOWWINDOW) && !(w->style & WS_VISIBLE)) {
    w->style |= WS_VISIBLE;
    shown = true;
  }
  if ((flags & SWP_HIDEWINDOW) && (w->style & WS_VISIBLE)) {
    w->style &= ~WS_VISIBLE;
    if (s->focus && (s->focus == hwnd || IsChild(hwnd, s->focus))) SetFocus(w->parent);
  }
  // A new frame (SWP_FRAMECHANGED) or a menu bar may move the client area inside the window, over other
  // pixels: it is drawn afresh.
  bool clientMoved = win::Width(oldClient) != win::Width(w->client) || win::Height(oldClient) != win::Height(w->client) ||
                     oldClient.left - old.left != w->client.left - w->rect.left ||
                     oldClient.top - old.top != w->client.top - w->rect.top;
  if (!(flags & SWP_NOREDRAW) && (shown || sized || clientMoved)) InvalidateTree(hwnd);
  // Taking the focus away may have run code that destroyed the window.
  if (!(w = W(hwnd))) return TRUE;
  if (!(flags & SWP_NOREDRAW) && (shown || sized || rose || (flags & SWP_FRAMECHANGED)) && IsWindowVisible(hwnd)) {
    PaintFrames(hwnd, shown || rose);
    if (!(w = W(hwnd))) return FALSE;
  }
  if (wasVisible && !(flags & SWP_NOREDRAW)) {
    if (!(w->style & WS_VISIBLE))
      win::InvalidateUncovered(s, w, old, nullptr);
    else if (moved || sized)
      win::InvalidateUncovered(s, w, old, &w->rect);
  }
  if (!stackedBefore.empty() && !(flags & SWP_NOREDRAW)) win::InvalidateRestacked(s, w, stackedBefore);
  SendMessage(hwnd, WM_WINDOWPOSCHANGED, 0, reinterpret_cast<LPARAM>(&pos));
  if (!(w = W(hwnd))) return TRUE;
  if (!w->parent && (w->style & WS_VISIBLE) && !(flags & SWP_NOACTIVATE) && !(w->style & WS_DISABLED))
    SetActiveWindow(hwnd);
  return TRUE;
}

BOOL MoveWindow(HWND hwnd, int x, int y, int width, int height, BOOL repaint) {
  // The 0 given as insertAfter equals HWND_TOP but has no effect, because SWP_NOZORDER is set.
  return SetWindowPos(hwnd, 0, x, y, width, height,
                      SWP_NOZORDER | SWP_NOACTIVATE | (repaint ? 0 : SWP_NOREDRAW));
}

BOOL BringWindowToTop(HWND hwnd) {
  // Without SWP_NOACTIVATE, a visible, enabled top-level window is activated as well as raised.
  return SetWindowPos(hwnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
}

BOOL ShowWindow(HWND hwnd, int cmdShow) {
  win::Window* w = W(hwnd);
  if (!w) return FALSE;
  bool wasVisible = (w->style & WS_VISIBLE) != 0;
  UINT flags = SWP_NOZORDER;
  bool show = true;
  RECT target = w->rect;
  bool sizeChange = false;
  switch (cmdShow) {
    case SW_HIDE:
      if (!wasVisible) return FALSE;
      show = false;
      flags |= SWP_NOACTIVATE;
      break;
    case SW_SHOWMINIMIZED:
    case SW_MINIMIZE:
    case SW_SHOWMINNOACTIVE:
      if (!(w->style & WS_MINIMIZE)) {
        if (!(w->style & WS_MAXIMIZE)) w->restore = w->rect;
        w->style = (w->style | WS_MINIMIZE) & ~WS_MAXIMIZE;
        target = IconRect(w);
        sizeChange = true;
      }
      if (cmdShow != SW_SHOWMINIMIZED) flags |= SWP_NOACTIVATE;
      break;
    case SW_SHOWMAXIMIZED:
      if (!(w->style & WS_MAXIMIZE)) {
        if (w->style & WS_MINIMIZE) {
          if (!SendMessage(hwnd, WM_QUERYOPEN, 0, 0) || !(w = W(hwnd))) return wasVisible;
        } else {
          w->restore = w->rect;
        }
        MINMAXINFO mmi{};
        RECT p = ParentClient(w);
        RECT in = win::FrameInsets(w->style & ~WS_MINIMIZE);
        if (!w->parent) in.top = in.left;  // a top-level window keeps its caption on the screen
        mmi.ptMaxSize = POINT{win::Width(p) + in.left + in.right, win::Height(p) + in.top + in.bottom};
        mmi.ptMaxPosition = POINT{p.left - in.left, p.top - in.top};
        mmi.ptMaxTrackSize = mmi.ptMaxSize;
        SendMessage(hwnd, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&mmi));
        if (!(w = W(hwnd))) return wasVisible;
        w->style = (w->style | WS_MAXIMIZE) & ~WS_MINIMIZE;
        target = RECT{mmi.ptMaxPosition.x, mmi.ptMaxPosition.y, mmi.ptMaxPosition.x + mmi.ptMaxSize.x,
                      mmi.ptMaxPosition.y + mmi.ptMaxSize.y};
        sizeChange = true;
      }
      break;
    case SW_SHOWNORMAL:
    case SW_RESTORE:
      if (w->style & (WS_MINIMIZE | WS_MAXIMIZE)) {
        // An icon may refuse to open.
        if ((w->style & WS_MINIMIZE) && (!SendMessage(hwnd, WM_QUERYOPEN, 0, 0) || !(w = W(hwnd))))
          return wasVisible;
        w->style &= ~(WS_MINIMIZE | WS_MAXIMIZE);
        target = w->restore;
        sizeChange = true;
      }
      break;
    case SW_SHOWNOACTIVATE:
    case SW_SHOWNA:
      flags |= SWP_NOACTIVATE;
      break;
    case SW_SHOW:
    default:
      break;
  }
  if (show != wasVisible) {
    SendMessage(hwnd, WM_SHOWWINDOW, show, 0);
    if (!(w = W(hwnd))) return wasVisible;
  }
  flags |= show ? SWP_SHOWWINDOW : SWP_HIDEWINDOW;
  if (!sizeChange) flags |= SWP_NOMOVE | SWP_NOSIZE;
  SetWindowPos(hwnd, 0, target.left, target.top, win::Width(target), win::Height(target),
               flags | (sizeChange ? SWP_FRAMECHANGED : 0));
  if (!show && TheSession()->active == hwnd) {
    for (HWND h : TheSession()->topLevel)
      if (win::Window* o = W(h); o && h != hwnd && (o->style & WS_VISIBLE)) {
        SetActiveWindow(h);
        break;
      }
  }
  return wasVisible;
}

BOOL IsWindowVisible(HWND hwnd) {
  for (win::Window* w = W(hwnd); w; w = w->parent ? W(w->parent) : nullptr)
    if (!(w->style & WS_VISIBLE)) return FALSE;
  // An unknown handle skips the loop altogether, so this lookup is what makes it answer FALSE.
  return W(hwnd) != nullptr;
}

BOOL IsIconic(HWND hwnd) {
  win::Window* w = W(hwnd);
  return w && (w->style & WS_MINIMIZE);
}

BOOL IsZoomed(HWND hwnd) {
  win::Window* w = W(hwnd);
  return w && (w->style & WS_MAXIMIZE);
}

BOOL OpenIcon(HWND hwnd) { return IsIconic(hwnd) ? (ShowWindow(hwnd, SW_SHOWNORMAL), TRUE) : FALSE; }
BOOL CloseWindow(HWND hwnd) { return W(hwnd) ? (ShowWindow(hwnd, SW_MINIMIZE), TRUE) : FALSE; }

void GetWindowRect(HWND hwnd, LPRECT rect) {
  if (!rect) return;
  auto* s = TheSession();
  win::Window* w = W(hwnd);
  if (!w) {
    *rect = win::IsDesktop(hwnd) ? RECT{0, 0, s->options.screenWidth, s->options.screenHeight} : RECT{};
    return;
  }
  POINT o = win::ClientOrigin(w->parent);
  *rect = w->rect;
  OffsetRect(rect, o.x, o.y);
}

void GetClientRect(HWND hwnd, LPRECT rect) {
  if (!rect) return;
  auto* s = TheSession();
  win::Window* w = W(hwnd);
  if (!w) {
    *rect = win::IsDesktop(hwnd) ? RECT{0, 0, s->options.screenWidth, s->options.screenHeight} : RECT{};
    return;
  }
  *rect = RECT{0, 0, win::Width(w->client), win::Height(w->client)};
}

void ClientToScreen(HWND hwnd, LPPOINT pt) {
  if (!pt) return;
  POINT o = win::ClientOrigin(hwnd);
  pt->x += o.x;
  pt->y += o.y;
}

void ScreenToClient(HWND hwnd, LPPOINT pt) {
  if (!pt) return;
  POINT o = win::ClientOrigin(hwnd);
  pt->x -= o.x;
  pt->y -= o.y;
}

void MapWindowPoints(HWND from, HWND to, LPPOINT points, UINT count) {
  if (!points) return;
  // Goes by way of the screen, and 0 on either side stands for the screen itself. With origins
  // (100, 50) and (30, 20), the point (5, 5) becomes (75, 35).
  POINT a = win::ClientOrigin(from), b = win::ClientOrigin(to);
  for (UINT i = 0; i < count; ++i) {
    points[i].x += a.x - b.x;
    points[i].y += a.y - b.y;
  }
}

UINT GetDoubleClickTime() { return 500; }

int GetSystemMetrics(int index) {
  auto* s = TheSession();
  int cx = s ? s->options.screenWidth : 1024, cy = s ? s->options.screenHeight : 768;
  switch (index) {
    case SM_CXSCREEN: return cx;
    case SM_CYSCREEN: return cy;
    case SM_CXVSCROLL: case SM_CYHSCROLL: return 17;
    case SM_CYCAPTION: return 20;
    case SM_CXBORDER: case SM_CYBORDER: return 1;
    case SM_CXDLGFRAME: case SM_CYDLGFRAME: return 4;
    case SM_CXICON: case SM_CYICON: case SM_CXCURSOR: case SM_CYCURSOR: return 32;
    case SM_CYMENU: return 18;
    case SM_CXFULLSCREEN: return cx;
    case SM_CYFULLSCREEN: return cy - 20;
    case SM_CXMIN: return 100;
    case SM_CYMIN: return 27;
    case SM_CXSIZE: case SM_CYSIZE: return 18;
    case SM_CXFRAME: case SM_CYFRAME: return 4;
    case SM_CXMINTRACK: return 100;
    case SM_CYMINTRACK: return 27;
    case SM_CXDOUBLECLK: case SM_CYDOUBLECLK: return 4;
    default: return 0;
  }
}

BOOL EnableWindow(HWND hwnd, BOOL enable) {
  auto* s = TheSession();
  win::Window* w = W(hwnd);
  if (!w) return FALSE;
  BOOL wasDisabled = (w->style & WS_DISABLED) != 0;
  if (enable && wasDisabled) {
    w->style &= ~WS_DISABLED;
    SendMessage(hwnd, WM_ENABLE, TRUE, 0);
  } else if (!enable && !wasDisabled) {
    w->style |= WS_DISABLED;
    if (s->focus && (s->focus == hwnd || IsChild(hwnd, s->focus))) SetFocus(0);
    if (s->capture == hwnd) s->capture = 0;
    SendMessage(hwnd, WM_ENABLE, FALSE, 0);
  }
  return wasDisabled;
}

BOOL IsWindowEnabled(HWND hwnd) {
  win::Window* w = W(hwnd);
  return w && !(w->style & WS_DISABLED);
}
