// Invalidation and WM_PAINT. A window keeps an update region; the device context of BeginPaint comes
// from the paint hooks that GDI installs, clipped to that region.
#include "session_impl.h"
#include "window_geometry.h"

using win::TheSession;

namespace win {
namespace {
// A local static is built on first use, so hooks can be installed at any point of startup. Each
// member may be empty and is tested before it is called.
PaintHooks& Hooks() {
  static PaintHooks hooks;
  return hooks;
}

// Keeps the task's paintCount equal to its number of windows with an update region. The early
// return makes repeats harmless: two invalidations count 1, and one validation brings it back to
// 0.
void SetUpdate(Window* w, bool on) {
  if (w->hasUpdate == on) return;
  w->hasUpdate = on;
  if (w->task) {
    if (on)
      ++w->task->paintCount;
    else
      --w->task->paintCount;
  }
}
}  // namespace

void SetPaintHooks(PaintHooks hooks) { Hooks() = std::move(hooks); }

bool GetUpdateRects(HWND hwnd, std::vector<RECT>* rects, bool* erase) {
  auto* s = TheSession();
  Window* w = s ? s->Win(hwnd) : nullptr;
  if (!w) return false;
  if (rects) *rects = w->hasUpdate ? w->update.Rects() : std::vector<RECT>{};
  if (erase) *erase = w->hasUpdate && w->erase;
  return true;
}

// Cuts off what lies right of and below the client area. For a client of 100 by 50, x from 100 and
// y from 50 upwards go. If nothing is left, the pending paint is withdrawn.
void ClipUpdateToClient(Window* w) {
  if (!w->hasUpdate) return;
  constexpr int kFar = 0x7FFF;
  int cw = Width(w->client), ch = Height(w->client);
  w->update.Subtract(RECT{cw, -kFar, kFar, kFar});
  w->update.Subtract(RECT{-kFar, ch, kFar, kFar});
  if (!w->update.Empty()) return;
  w->erase = false;
  SetUpdate(w, false);
}

void NotifyWindowGone(HWND hwnd) {
  if (auto& gone = Hooks().destroyed) gone(hwnd);
}

}  // namespace win

void InvalidateRect(HWND hwnd, const RECT* rect, BOOL erase) {
  auto* s = TheSession();
  if (!s) return;
  if (!hwnd || win::IsDesktop(hwnd)) {
    // The whole screen: every window, children too, since each shows part of it.
    std::vector<HWND> all;
    s->windows.ForEach([&](uint16_t h, win::Window& w) {
      if (!w.reserved) all.push_back(h);
    });
    for (HWND h : all) InvalidateRect(h, nullptr, erase);
    return;
  }
  win::Window* w = s->Win(hwnd);
  if (!w) return;
  RECT client{0, 0, win::Width(w->client), win::Height(w->client)};
  RECT r = client;
  if (rect && !IntersectRect(&r, rect, &client)) return;
  if (IsRectEmpty(&r)) return;
  w->update.Add(r);
  if (erase) w->erase = true;
  win::SetUpdate(w, true);
}

void ValidateRect(HWND hwnd, const RECT* rect) {
  auto* s = TheSession();
  win::Window* w = s ? s->Win(hwnd) : nullptr;
  if (!w || !w->hasUpdate) return;
  if (rect) {
    w->update.Subtract(*rect);
    if (!w->update.Empty()) return;
  }
  w->update.Clear();
  w->erase = false;
  win::SetUpdate(w, false);
}

BOOL GetUpdateRect(HWND hwnd, LPRECT rect, BOOL erase) {
  auto* s = TheSession();
  win::Window* w = s ? s->Win(hwnd) : nullptr;
  if (!w || !w->hasUpdate) {
    if (rect) *rect = RECT{};
    return FALSE;
  }
  if (rect) *rect = w->update.Bounds();
  if (erase && w->erase) {
    w->erase = false;
    auto& hooks = win::Hooks();
    HDC dc = hooks.begin ? hooks.begin(hwnd, w->update.Rects()) : 0;
    SendMessage(hwnd, WM_ERASEBKGND, dc, 0);
    if (dc && hooks.end) hooks.end(hwnd, dc);
  }
  return TRUE;
}

void UpdateWindow(HWND hwnd) {
  auto* s = TheSession();
  win::Window* w = s ? s->Win(hwnd) : nullptr;
  if (!w) return;
  if (w->hasUpdate && IsWindowVisible(hwnd))
    SendMessage(hwnd, (w->style & WS_MINIMIZE) && w->cls->icon ? WM_PAINTICON : WM_PAINT, 0, 0);
  if (!(w = s->Win(hwnd))) return;
  for (HWND c : std::vector<HWND>(w->children)) UpdateWindow(c);
}

HDC BeginPaint(HWND hwnd, LPPAINTSTRUCT ps) {
  auto* s = TheSession();
  win::Window* w = s ? s->Win(hwnd) : nullptr;
  if (!w || !ps) return 0;
  *ps = PAINTSTRUCT{};
  ps->rcPaint = w->update.Bounds();
  std::vector<RECT> area = w->update.Rects();
  bool erase = w->erase;
  w->update.Clear();
  w->erase = false;
  win::SetUpdate(w, false);
  auto& hooks = win::Hooks();
  ps->hdc = hooks.begin ? hooks.begin(hwnd, area) : 0;
  // fErase tells the window that the background still has to be erased.
  // An icon drawn from its class icon erases what lies behind it (WM_ICONERASEBKGND).
  const UINT eraseMsg = (w->style & WS_MINIMIZE) && w->cls->icon ? WM_ICONERASEBKGND : WM_ERASEBKGND;
  ps->fErase = erase && !SendMessage(hwnd, eraseMsg, ps->hdc, 0);
  return ps->hdc;
}

void EndPaint(HWND hwnd, const PAINTSTRUCT* ps) {
  auto& hooks = win::Hooks();
  if (ps && ps->hdc && hooks.end) hooks.end(hwnd, ps->hdc);
}

namespace win {
bool EraseWithClassBrush(HWND hwnd, HDC hdc) {
  Window* w = TheSession()->Win(hwnd);
  auto& hooks = Hooks();
  if (!w || !hdc || !w->cls->background || !hooks.erase) return false;
  return hooks.erase(hwnd, hdc, w->cls->background);
}
}  // namespace win
