// CreateWindow and DestroyWindow with Windows' message order: WM_GETMINMAXINFO, WM_NCCREATE,
// WM_NCCALCSIZE, WM_CREATE, WM_SIZE, WM_MOVE, WM_SHOWWINDOW; WM_DESTROY parent before children and
// WM_NCDESTROY children before parent.
#include <algorithm>

#include "session_impl.h"
#include "uncover.h"
#include "window_class.h"
#include "window_geometry.h"

namespace win {

namespace {

constexpr int kDefault16 = -32768;  // the Win16 spelling of CW_USEDEFAULT
bool IsDefault(int v) { return v == CW_USEDEFAULT || v == kDefault16; }

// Numbers that mean something else as a window (HWND_BOTTOM, HWND_BROADCAST, -2) are never handed out.
HWND AddWindow(SessionImpl* s, std::unique_ptr<Window> w) {
  Window* raw = w.get();
  HWND h = s->windows.Add(std::move(w));
  // The entry that got a special number stays in the table marked reserved, so the number remains
  // taken, and a copy is added in the hope of an ordinary one. The loop repeats until the number
  // is usable or 0.
  while (h == 1 || h == 0xFFFF || h == 0xFFFE) {
    raw->reserved = true;
    auto again = std::make_unique<Window>(*raw);
    again->reserved = false;
    raw = again.get();
    h = s->windows.Add(std::move(again));
  }
  if (h) raw->hwnd = h;
  return h;
}

// Sends WM_PARENTNOTIFY up the chain of child windows. The first ancestor that is no child, or has
// the no-notify style, still gets the message and ends the walk. Handle and id are copied first
// because a handler may destroy w.
void NotifyParents(SessionImpl* s, Window* w, UINT event) {
  if (!(w->style & WS_CHILD) || (w->exStyle & WS_EX_NOPARENTNOTIFY)) return;
  HWND child = w->hwnd;
  WORD id = w->id;
  for (HWND p = w->parent; p;) {
    Window* pw = s->Win(p);
    if (!pw) break;
    SendMessage(p, WM_PARENTNOTIFY, event, MAKELPARAM(child, id));
    pw = s->Win(p);
    if (!pw || !(pw->style & WS_CHILD) || (pw->exStyle & WS_EX_NOPARENTNOTIFY)) break;
    p = pw->parent;
  }
}

// Removes what refers to the window, then the window itself. Removal from the table comes after
// the last use of w, and h is a copy so that the paint hooks can still be told.
void FreeWindow(SessionImpl* s, Window* w) {
  HWND h = w->hwnd;
  s->DropPendingFor(w);
  if (w->parent) {
    if (Window* p = s->Win(w->parent)) std::erase(p->children, h);
  } else {
    std::erase(s->topLevel, h);
  }
  if (w->hasUpdate && w->task) --w->task->paintCount;
  if (s->focus == h) s->focus = 0;
  if (s->capture == h) s->capture = 0;
  if (s->active == h) s->active = 0;
  w->cls->windows--;
  s->windows.Remove(h);
  NotifyWindowGone(h);
}

void SendDestroy(SessionImpl* s, HWND h) {
  SendMessage(h, WM_DESTROY, 0, 0);
  Window* w = s->Win(h);
  if (!w) return;
  // Handlers may change the child list, so the walk uses a copy and looks each handle up again.
  std::vector<HWND> kids = w->children;
  for (HWND c : kids) {
    Window* cw = s->Win(c);
    if (!cw || cw->destroying) continue;
    // Marked before its message, so that a DestroyWindow from a handler returns FALSE and does not
    // start a second teardown.
    cw->destroying = true;
    SendDestroy(s, c);
  }
}

// Frees the tree from the leaves up. Each window is looked up again after its message, since the
// handler may have removed it.
void SendNcDestroy(SessionImpl* s, HWND h) {
  Window* w = s->Win(h);
  if (!w) return;
  std::vector<HWND> kids = w->children;
  for (HWND c : kids) SendNcDestroy(s, c);
  SendMessage(h, WM_NCDESTROY, 0, 0);
  if ((w = s->Win(h))) FreeWindow(s, w);
}

// Activates the topmost other window that is visible, enabled and not being destroyed. If there is
// none, the leaving window is told that it is inactive and no window stays active.
void ActivateOther(SessionImpl* s, HWND leaving) {
  for (HWND h : s->topLevel) {
    Window* w = s->Win(h);
    if (h != leaving && w && (w->style & WS_VISIBLE) && !(w->style & WS_DISABLED) && !w->destroying) {
      SetActiveWindow(h);
      return;
    }
  }
  if (s->active == leaving) {
    SendMessage(leaving, WM_NCACTIVATE, FALSE, 0);
    SendMessage(leaving, WM_ACTIVATE, WA_INACTIVE, 0);
    s->active = 0;
  }
}

}  // namespace

void SessionImpl::DropPendingFor(Window* w) {
  HWND h = w->hwnd;
  if (Task* t = w->task) {
    std::erase_if(t->queue, [h](const MSG& m) { return m.hwnd == h; });
    auto& in = t->inbox;
    for (auto it = in.begin(); it != in.end();) {
      // A send still in the inbox is answered with 0 and marked done, as its window can no longer
      // reply. The record is shared, so erasing it here leaves the sender's reference intact.
      if ((*it)->hwnd == h) {
        (*it)->result = 0;
        (*it)->done = true;
        it = in.erase(it);
      } else {
        ++it;
      }
    }
  }
  for (Task* t : tasks) std::erase_if(t->timers, [h](const Timer& tm) { return tm.hwnd == h; });
}

// Destroys only the roots, windows without a parent in the same task; their children go with them.
// They are collected first because DestroyWindow changes the table being walked.
void SessionImpl::DestroyTaskWindows(Task* t) {
  std::vector<HWND> mine;
  windows.ForEach([&](uint16_t h, Window& w) {
    if (w.reserved || w.task != t) return;
    Window* p = w.parent ? Win(w.parent) : nullptr;
    if (!p || p->task != t) mine.push_back(h);
  });
  for (HWND h : mine) DestroyWindow(h);
}

}  // namespace win

using win::TheSession;

HWND CreateWindowEx(DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style, int x, int y, int width,
                    int height, HWND parent, HMENU menu, HINSTANCE hInstance, void* param) {
  auto* s = TheSession();
  if (!s) return 0;
  win::WindowClass* cls = win::FindClass(className, hInstance);
  if (!cls) return 0;
  if (win::IsDesktop(parent)) parent = 0;
  HWND owner = 0;
  if (style & WS_CHILD) {
    if (!s->Win(parent)) return 0;
  } else if (parent) {
    if (!s->Win(parent)) return 0;
    owner = win::TopLevelOf(parent);
    parent = 0;
  }
  if (!(style & WS_CHILD)) {
    // Overlapped windows at default places step down the screen, as Windows cascades them.
    if (win::IsDefault(x)) {
      int step = 20 * (s->cascade++ % 10);
      x = step;
      if (win::IsDefault(y) || y == 0) y = step;
    }
    if (win::IsDefault(width)) {
      width = s->options.screenWidth * 3 / 4;
      if (win::IsDefault(height) || height == 0) height = s->options.screenHeight * 3 / 4;
    }
  }
  if (win::IsDefault(x)) x = 0;
  if (win::IsDefault(y)) y = 0;
  if (win::IsDefault(width)) width = 0;
  if (win::IsDefault(height)) height = 0;

  auto wp = std::make_unique<win::Window>();
  win::Window* w = wp.get();
  w->serial = s->nextSerial++;
  w->cls = cls;
  w->proc = cls->proc;
  // Created in its normal state: the ShowWindow below makes it iconic or zoomed, so that the given
  // rectangle becomes the one it restores to and an icon gets its slot.
  w->style = style & ~(WS_VISIBLE | WS_MINIMIZE | WS_MAXIMIZE);
  w->exStyle = exStyle;
  w->parent = parent;
  w->owner = owner;
  w->task = s->current;
  w->hInstance = hInstance;
  w->id = (style & WS_CHILD) ? static_cast<WORD>(menu) : 0;
  w->extra.assign(static_cast<size_t>(cls->wndExtra), 0);
  w->rect = RECT{x, y, x + width, y + height};
  w->client = w->rect;
  HWND h = win::AddWindow(s, std::move(wp));
  if (!h) return 0;
  w = s->Win(h);
  cls->windows++;
  if (parent)
    s->Win(parent)->children.push_back(h);
  else
    s->topLevel.insert(s->topLevel.begin(), h);

  if (!(style & WS_CHILD) || (style & WS_THICKFRAME)) {
    MINMAXINFO mmi{};
    mmi.ptMaxSize = POINT{s->options.screenWidth, s->options.screenHeight};
    mmi.ptMaxTrackSize = mmi.ptMaxSize;
    mmi.ptMinTrackSize = POINT{GetSystemMetrics(SM_CXMINTRACK), GetSystemMetrics(SM_CYMINTRACK)};
    SendMessage(h, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&mmi));
    if (!(w = s->Win(h))) return 0;
    if (style & WS_THICKFRAME) {
      width = std::clamp(width, mmi.ptMinTrackSize.x, std::max(mmi.ptMinTrackSize.x, mmi.ptMaxTrackSize.x));
      height = std::clamp(height, mmi.ptMinTrackSize.y, std::max(mmi.ptMinTrackSize.y, mmi.ptMaxTrackSize.y));
      w->rect = RECT{x, y, x + width, y + height};
    }
  }

  CREATESTRUCT cs{param, hInstance, menu, parent ? parent : owner, height, width, y, x,
                  static_cast<LONG>(style), windowName, cls->name.c_str(), exStyle};
  if (!SendMessage(h, WM_NCCREATE, 0, reinterpret_cast<LPARAM>(&cs))) {
    if (s->Win(h)) {
      s->Win(h)->destroying = true;
      win::SendNcDestroy(s, h);
    }
    return 0;
  }
  if (!(w = s->Win(h))) return 0;
  win::SetWindowRects(w, w->rect);
  if (SendMessage(h, WM_CREATE, 0, reinterpret_cast<LPARAM>(&cs)) == -1) {
    DestroyWindow(h);
    return 0;
  }
  if (!(w = s->Win(h))) return 0;
  SendMessage(h, WM_SIZE, SIZE_RESTORED,
              MAKELPARAM(win::Width(w->client), win::Height(w->client)));
  if (!(w = s->Win(h))) return 0;
  SendMessage(h, WM_MOVE, 0, MAKELPARAM(w->client.left, w->client.top));
  if (!(w = s->Win(h))) return 0;
  win::NotifyParents(s, w, WM_CREATE);
  if (!(w = s->Win(h))) return 0;
  if (style & WS_MINIMIZE) {
    // Made as an icon: minimised from the frame it was made with, so that it keeps that frame to open to
    // and takes an icon's place and size.
    w->style &= ~WS_MINIMIZE;
    ShowWindow(h, (style & WS_VISIBLE) ? SW_SHOWMINIMIZED : SW_MINIMIZE);
  }
  else if (style & WS_MAXIMIZE) ShowWindow(h, SW_SHOWMAXIMIZED);
  else if (style & WS_VISIBLE) ShowWindow(h, SW_SHOW);
  return s->Win(h) ? h : 0;
}

HWND CreateWindow(LPCSTR className, LPCSTR windowName, DWORD style, int x, int y, int width, int height,
                  HWND parent, HMENU menu, HINSTANCE hInstance, void* param) {
  return CreateWindowEx(0, className, windowName, style, x, y, width, height, parent, menu, hInstance, param);
}

BOOL DestroyWindow(HWND hwnd) {
  auto* s = TheSession();
  win::Window* w = s ? s->Win(hwnd) : nullptr;
  if (!w) {
    // A window destroyed before: the handle report lists it as freed twice.
    if (s && hwnd && !s->windows.Valid(hwnd)) s->windows.Remove(hwnd);
    return FALSE;
  }
  if (w->destroying) return FALSE;
  w->destroying = true;
  if (!w->parent) {
    std::vector<HWND> owned;
    for (HWND h : s->topLevel)
      if (win::Window* o = s->Win(h); o && o->owner == hwnd) owned.push_back(h);
    for (HWND h : owned) DestroyWindow(h);
  }
  if (!(w = s->Win(hwnd))) return TRUE;
  if (w->style & WS_VISIBLE) win::InvalidateUncovered(s, w, w->rect, nullptr);
  w->style &= ~WS_VISIBLE;
  win::NotifyParents(s, w, WM_DESTROY);
  if (s->active == hwnd) win::ActivateOther(s, hwnd);
  if (s->focus && (s->focus == hwnd || IsChild(hwnd, s->focus))) {
    HWND old = s->focus;
    s->focus = 0;
    SendMessage(old, WM_KILLFOCUS, 0, 0);
  }
  if (s->capture && (s->capture == hwnd || IsChild(hwnd, s->capture))) s->capture = 0;
  win::SendDestroy(s, hwnd);
  win::SendNcDestroy(s, hwnd);
  return TRUE;
}
