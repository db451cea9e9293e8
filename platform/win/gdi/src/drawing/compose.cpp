/*
 * Paints trees of window pictures onto a surface and works out which part of a window can be seen.
 * Sibling lists run from bottom to top, so a later entry covers an earlier one both when painting
 * and when regions are subtracted. A window's client rectangle is relative to its own top-left
 * corner and its children's rectangles to the client's corner, and each recursion adds these
 * offsets. Painting narrows a clip region on the way down, and everything is copied through that
 * clip, which must lie inside the target surface.
 */
#include "win_gdi_compose.h"

#include <algorithm>
#include <cstring>

#include "dc.h"

namespace win::gdi {
namespace {

RECT Offset(const RECT& r, int dx, int dy) { return RECT{r.left + dx, r.top + dy, r.right + dx, r.bottom + dy}; }

// Copies the store (placed with its top-left at (x, y) on out) through the clip.
void Put(Surface& out, const Surface& store, int x, int y, const Region& clip) {
  RECT box{x, y, x + store.Width(), y + store.Height()};
  for (const RECT& c : clip.Rects()) {
    RECT q{std::max(c.left, box.left), std::max(c.top, box.top), std::min(c.right, box.right), std::min(c.bottom, box.bottom)};
    // An empty width has to be skipped, because a negative one would turn into a huge size_t in
    // the memcpy; an empty height simply ends the row loop.
    if (q.left >= q.right) continue;
    for (int yy = q.top; yy < q.bottom; ++yy) {
      // Source columns count from the store's own left edge: with x = 10 and q.left = 15, copying
      // starts at column 5.
      const uint32_t* src = store.Row(yy - y) + (q.left - x);
      uint32_t* dst = out.Row(yy) + q.left;
      if (store.Mono() == out.Mono()) {
        std::memcpy(dst, src, sizeof(uint32_t) * static_cast<size_t>(q.right - q.left));
      } else {
        // The surfaces differ in depth: a set mono pixel becomes white, and a colour is reduced by
        // brightness.
        for (int i = 0; i < q.right - q.left; ++i)
          dst[i] = store.Mono() ? (src[i] ? 0xFFFFFFu : 0u) : MonoOf(src[i]);
      }
    }
  }
}

// Where w (its rect offset by (ox, oy)) shows and hides what lies beneath: its rectangle, or its shape.
Region Footprint(const WindowPicture& w, int ox, int oy) {
  const RECT r = Offset(w.rect, ox, oy);
  if (!w.shape) return Region(r);
  Region shape = *w.shape;
  // The shape is relative to the window's corner, so a copy is moved before it is cut to the
  // rectangle.
  shape.Offset(r.left, r.top);
  return Region::Combine(shape, Region(r), Region::Op::And);
}

// Draws w whose rect is offset by (ox, oy) on out, inside clip (out's coordinates).
void Draw(Surface& out, const WindowPicture& w, int ox, int oy, const Region& clip) {
  // Returning here also leaves out all the descendants of a hidden window.
  if (!w.visible) return;
  RECT r = Offset(w.rect, ox, oy);
  Region inside = Region::Combine(clip, Region(r), Region::Op::And);
  if (inside.Empty()) return;
  if (w.store) Put(out, *w.store, r.left, r.top, w.shape ? Region::Combine(inside, Footprint(w, ox, oy), Region::Op::And) : inside);
  Region client = Region::Combine(inside, Region(Offset(w.client, r.left, r.top)), Region::Op::And);
  for (const WindowPicture& c : w.children) Draw(out, c, r.left + w.client.left, r.top + w.client.top, client);
}

}  // namespace

void ComposeDesktop(Surface& desktop, COLORREF background, const std::vector<WindowPicture>& topLevels,
                    const Region* damage) {
  Region all(RECT{0, 0, desktop.Width(), desktop.Height()});
  Region clip = damage ? Region::Combine(all, *damage, Region::Op::And) : all;
  uint32_t bg = desktop.Mono() ? MonoOf(background) : background & 0xFFFFFF;
  for (const RECT& r : clip.Rects())
    for (int y = r.top; y < r.bottom; ++y) std::fill(desktop.Row(y) + r.left, desktop.Row(y) + r.right, bg);
  for (const WindowPicture& w : topLevels) Draw(desktop, w, 0, 0, clip);
}

void ComposeWindow(const WindowPicture& window, Surface& out) {
  WindowPicture at = window;
  // Works on a copy moved to (0, 0) and made visible, so a hidden window can be composed too
  // without changing the caller's picture.
  at.visible = true;
  at.rect = RECT{0, 0, window.rect.right - window.rect.left, window.rect.bottom - window.rect.top};
  Draw(out, at, 0, 0, Region(RECT{0, 0, out.Width(), out.Height()}));
}

// The result is relative to the window's top-left corner; an index out of range gives an empty
// region.
Region WindowDCRegion(const std::vector<WindowPicture>& siblings, size_t index, bool wholeWindow) {
  if (index >= siblings.size()) return Region();
  const WindowPicture& w = siblings[index];
  int width = w.rect.right - w.rect.left, height = w.rect.bottom - w.rect.top;
  Region r(wholeWindow ? RECT{0, 0, width, height} : w.client);
  if (w.style & kClipChildren)
    for (const WindowPicture& c : w.children)
      if (c.visible) r = Region::Combine(r, Footprint(c, w.client.left, w.client.top), Region::Op::Diff);
  if (w.style & kClipSiblings)
    for (size_t i = index + 1; i < siblings.size(); ++i)
      if (siblings[i].visible) r = Region::Combine(r, Footprint(siblings[i], -w.rect.left, -w.rect.top), Region::Op::Diff);
  return r;
}

// The path holds one index per level, starting at the top-level list. A hidden window or a bad
// index anywhere on it gives an empty region.
Region ScreenRegion(const std::vector<WindowPicture>& topLevels, const std::vector<size_t>& path) {
  const std::vector<WindowPicture>* level = &topLevels;
  Region seen(RECT{-0x8000, -0x8000, 0x7FFF, 0x7FFF});
  int ox = 0, oy = 0;
  for (size_t depth = 0; depth < path.size(); ++depth) {
    size_t i = path[depth];
    if (i >= level->size() || !(*level)[i].visible) return Region();
    const WindowPicture& w = (*level)[i];
    RECT r = Offset(w.rect, ox, oy);
    seen = Region::Combine(seen, Footprint(w, ox, oy), Region::Op::And);
    // Everything above it at this level, and everything above its ancestors, hides it.
    for (size_t k = i + 1; k < level->size(); ++k)
      if ((*level)[k].visible) seen = Region::Combine(seen, Footprint((*level)[k], ox, oy), Region::Op::Diff);
    if (depth + 1 < path.size()) {
      seen = Region::Combine(seen, Region(Offset(w.client, r.left, r.top)), Region::Op::And);
      ox = r.left + w.client.left;
      oy = r.top + w.client.top;
      level = &w.children;
    } else {
      // The last window of the path loses its visible children whatever its style says, unlike in
      // WindowDCRegion.
      for (const WindowPicture& c : w.children)
        if (c.visible) seen = Region::Combine(seen, Footprint(c, r.left + w.client.left, r.top + w.client.top), Region::Op::Diff);
    }
  }
  return seen;
}

}  // namespace win::gdi
