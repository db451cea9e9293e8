// What a window uncovers. Every window keeps its own pixels, so uncovering needs no repaint, except
// where a window's DCs never drew: under the children of a WS_CLIPCHILDREN parent, and under the
// siblings above a WS_CLIPSIBLINGS window (MDI children). There the uncovered area is invalidated,
// as Windows does, and an uncovered frame is drawn again.
#include "uncover.h"

#include <algorithm>

#include "update_region.h"

namespace win {

namespace {

bool Shows(const Window* w) { return w && (w->style & WS_VISIBLE); }

// Invalidates the part of area (in the parent's client coordinates) that lies in w's client area.
void InvalidateIn(Window* w, const RECT& area) {
  RECT piece;
  if (!IntersectRect(&piece, &area, &w->client)) return;
  OffsetRect(&piece, -w->client.left, -w->client.top);
  InvalidateRect(w->hwnd, &piece, TRUE);
}

// The uncovered part of area (in the parent's client coordinates) in w: its client part is invalidated,
// and a frame that lay under it is drawn again (WM_NCPAINT), since a frame is the non-client painting's
// and never an update region's. A window of another task hears it posted, never inside this call.
void UncoverIn(SessionImpl* s, Window* w, const std::vector<RECT>& area) {
  bool frame = false;
  for (const RECT& r : area) {
    InvalidateIn(w, r);
    RECT inWindow, inClient;
    if (IntersectRect(&inWindow, &r, &w->rect) &&
        !(IntersectRect(&inClient, &inWindow, &w->client) && EqualRect(&inClient, &inWindow)))
      frame = true;
  }
  if (!frame) return;
  if (w->task == s->current) SendMessage(w->hwnd, WM_NCPAINT, 1, 0);
  else PostMessage(w->hwnd, WM_NCPAINT, 1, 0);
}

size_t Place(const std::vector<HWND>& order, HWND h) {
  return static_cast<size_t>(std::find(order.begin(), order.end(), h) - order.begin());
}

}  // namespace

void InvalidateUncovered(SessionImpl* s, Window* child, const RECT& before, const RECT* after) {
  UpdateRegion left;
  left.Add(before);
  if (after) left.Subtract(*after);
  if (left.Empty()) return;
  std::vector<RECT> pieces = left.Rects();
  HWND h = child->hwnd;
  Window* parent = child->parent ? s->Win(child->parent) : nullptr;
  if (child->parent && (!parent || parent->destroying)) return;
  if (parent && (parent->style & WS_CLIPCHILDREN))
    for (const RECT& r : pieces) InvalidateRect(child->parent, &r, TRUE);
  // Siblings below (later in the z-order) that clip siblings never drew under this one.
  std::vector<HWND> below;
  const std::vector<HWND>& siblings = s->Siblings(child);
  for (size_t i = Place(siblings, h) + 1; i < siblings.size(); ++i) below.push_back(siblings[i]);
  for (HWND b : below) {
    Window* o = s->Win(b);
    if (!Shows(o) || !(o->style & WS_CLIPSIBLINGS)) continue;
    UncoverIn(s, o, pieces);
  }
}

void InvalidateRestacked(SessionImpl* s, Window* w, const std::vector<HWND>& before) {
  if (!Shows(w)) return;
  HWND h = w->hwnd;
  std::vector<HWND> now = s->Siblings(w);
  size_t wasAt = Place(before, h), isAt = Place(now, h);
  for (HWND other : now) {
    Window* o = s->Win(other);
    if (other == h || !Shows(o)) continue;
    bool wasAbove = Place(before, other) < wasAt, isAbove = Place(now, other) < isAt;
    RECT overlap;
    if (wasAbove == isAbove || !IntersectRect(&overlap, &w->rect, &o->rect)) continue;
    Window* uncovered = wasAbove ? w : o;  // the one that was under and now lies over
    if (uncovered->style & WS_CLIPSIBLINGS) UncoverIn(s, uncovered, {overlap});
    if (!s->Win(h)) return;  // the frame's painting may have destroyed it
  }
}

}  // namespace win
