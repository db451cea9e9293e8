// Keyboard focus, the active window and the mouse capture, one of each for the whole session.
#include "session_impl.h"
#include "window_geometry.h"

using win::TheSession;

namespace {

// The handles are gathered before the first send, because a window procedure may create, destroy
// or reorder top-level windows while it runs. Each handle is looked up again just before its
// message. A null or ended task gets nothing.
void NotifyActivateApp(win::SessionImpl* s, win::Task* task, BOOL active, win::Task* other) {
  if (!task || task->ended) return;
  std::vector<HWND> list;
  for (HWND h : s->topLevel)
    if (win::Window* w = s->Win(h); w && w->task == task) list.push_back(h);
  for (HWND h : list)
    if (s->Win(h)) SendMessage(h, WM_ACTIVATEAPP, active, other ? other->handle : 0);
}

}  // namespace

HWND SetActiveWindow(HWND hwnd) {
  auto* s = TheSession();
  if (!s) return 0;
  hwnd = win::TopLevelOf(hwnd);
  win::Window* w = s->Win(hwnd);
  HWND old = s->active;
  if (!w || hwnd == old) return old;
  win::Window* ow = s->Win(old);
  win::Task* oldTask = ow ? ow->task : nullptr;
  if (ow) {
    SendMessage(old, WM_NCACTIVATE, FALSE, 0);
    SendMessage(old, WM_ACTIVATE, WA_INACTIVE, MAKELPARAM(hwnd, IsIconic(old)));
  }
  if (!(w = s->Win(hwnd))) return old;
  if (oldTask != w->task) {
    NotifyActivateApp(s, oldTask, FALSE, w->task);
    if (!(w = s->Win(hwnd))) return old;
    NotifyActivateApp(s, w->task, TRUE, oldTask);
    if (!(w = s->Win(hwnd))) return old;
  }
  s->active = hwnd;
  std::erase(s->topLevel, hwnd);
  s->topLevel.insert(s->topLevel.begin(), hwnd);
  SendMessage(hwnd, WM_NCACTIVATE, TRUE, 0);
  SendMessage(hwnd, WM_ACTIVATE, WA_ACTIVE, MAKELPARAM(s->Win(old) ? old : 0, IsIconic(hwnd)));
  return old;
}

HWND GetActiveWindow() {
  auto* s = TheSession();
  return s ? s->active : 0;
}

HWND SetFocus(HWND hwnd) {
  auto* s = TheSession();
  if (!s) return 0;
  HWND old = s->focus;
  if (hwnd == old) return old;
  if (hwnd) {
    win::Window* w = s->Win(hwnd);
    if (!w) return 0;
    HWND top = win::TopLevelOf(hwnd);
    if (top != s->active) {
      SetActiveWindow(top);
      if (!s->Win(hwnd)) return 0;
      if (s->focus == hwnd) return old;
    }
  }
  HWND before = s->focus;
  s->focus = hwnd;
  if (before && s->Win(before)) SendMessage(before, WM_KILLFOCUS, hwnd, 0);
  if (hwnd && s->focus == hwnd && s->Win(hwnd)) SendMessage(hwnd, WM_SETFOCUS, before, 0);
  return old;
}

HWND GetFocus() {
  auto* s = TheSession();
  return s ? s->focus : 0;
}

HWND SetCapture(HWND hwnd) {
  auto* s = TheSession();
  if (!s) return 0;
  HWND old = s->capture;
  s->capture = s->Win(hwnd) ? hwnd : 0;
  return old;
}

void ReleaseCapture() {
  if (auto* s = TheSession()) s->capture = 0;
}

HWND GetCapture() {
  auto* s = TheSession();
  return s ? s->capture : 0;
}
