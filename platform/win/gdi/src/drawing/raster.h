// Span filling on a surface through a clip, with a resolved pen or brush and a binary raster op.
#pragma once

#include <array>
#include <cstdint>

#include "dc.h"
#include "rop.h"

namespace win::gdi {

// A pen or brush resolved to pixel values of one surface.
struct Paint {
  bool none = false;      // null pen or brush: draws nothing
  bool solid = true;
  uint32_t color = 0;
  std::array<uint32_t, 64> pattern{};
  uint64_t drawn = ~0ull;  // per pattern cell: 0 leaves the pixel (transparent hatch gaps)
  int orgX = 0, orgY = 0;  // pattern origin in surface coordinates

  int Cell(int x, int y) const { return ((y - orgY) & 7) * 8 + ((x - orgX) & 7); }
  uint32_t At(int x, int y) const { return solid ? color : pattern[Cell(x, y)]; }
  bool Draws(int x, int y) const { return solid || (drawn >> Cell(x, y) & 1); }
};

Paint SolidPaint(uint32_t pixel);
Paint BrushPaint(DcObj& dc, HBRUSH brush);
Paint PenPaint(DcObj& dc);

// Calls f(x0, x1) for each piece of [x0, x1) on row y that the clip lets through.
template <typename F>
void ForClipped(const Region& clip, int y, int x0, int x1, F&& f) {
  for (const RECT& r : clip.Rects()) {
    if (r.top > y) break;
    if (r.bottom <= y) continue;
    int a = x0 > r.left ? x0 : r.left;
    int b = x1 < r.right ? x1 : r.right;
    if (a < b) f(a, b);
  }
}

// Fills [x0, x1) on row y (surface coordinates).
void FillSpan(Surface& s, const Region& clip, int y, int x0, int x1, const Paint& p, int rop2);
void FillBox(Surface& s, const Region& clip, const RECT& r, const Paint& p, int rop2);
// One pixel, when the clip holds it.
void PlotPixel(Surface& s, const Region& clip, int x, int y, uint32_t v, int rop2);

// Intersection and emptiness of rectangles (GDI keeps its own: the RECT helpers are USER's).
RECT Intersect(const RECT& a, const RECT& b);
inline bool IsEmpty(const RECT& r) { return r.left >= r.right || r.top >= r.bottom; }
RECT OffsetBy(const RECT& r, int dx, int dy);

}  // namespace win::gdi
