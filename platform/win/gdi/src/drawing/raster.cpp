/*
 * Turns the DC's pens and brushes into pixel values and writes them to a surface row by row.
 * BrushPaint and PenPaint resolve a GDI object once into a Paint, which FillSpan then applies to
 * each piece of a row that the clip lets through. FillBox repeats that for a rectangle, and
 * PlotPixel does the same for one ready pixel value. Coordinates here are surface coordinates, so
 * callers add the DC origin first. Rows are indexed without a bounds check, which means the clip
 * must lie within the surface.
 */
#include "raster.h"

#include <algorithm>

namespace win::gdi {
namespace {

// Hatch cells drawn in the brush colour; the rest is background (or left alone when transparent).
bool HatchBit(int style, int x, int y) {
  switch (style) {
    case HS_HORIZONTAL: return y == 3;
    case HS_VERTICAL: return x == 3;
    case HS_FDIAGONAL: return x == y;
    case HS_BDIAGONAL: return x + y == 7;
    case HS_CROSS: return x == 3 || y == 3;
    case HS_DIAGCROSS: return x == y || x + y == 7;
    default: return false;
  }
}

}  // namespace

Paint SolidPaint(uint32_t pixel) {
  Paint p;
  p.color = pixel;
  return p;
}

Paint BrushPaint(DcObj& dc, HBRUSH brush) {
  Paint p;
  BrushObj* b = GetBrush(brush);
  // A handle that is not a brush is treated like the null brush and paints nothing.
  if (!b || b->lb.lbStyle == BS_NULL) {
    p.none = true;
    return p;
  }
  if (b->lb.lbStyle == BS_SOLID) return SolidPaint(PixelOf(dc, b->lb.lbColor));
  p.solid = false;
  // The DC origin is added so that the pattern moves with the DC rather than staying fixed to the
  // surface.
  p.orgX = dc.origin.x + dc.st.brushOrg.x;
  p.orgY = dc.origin.y + dc.st.brushOrg.y;
  bool mono = dc.surface->Mono();
  if (b->lb.lbStyle == BS_HATCHED) {
    uint32_t fg = PixelOf(dc, b->lb.lbColor), bg = PixelOf(dc, dc.st.bkColor);
    // Paint starts with every cell drawn, so the mask is cleared before the hatch loop sets the
    // cells that paint. In transparent mode the gaps stay 0 and keep the pixels beneath.
    p.drawn = 0;
    for (int i = 0; i < 64; ++i) {
      bool on = HatchBit(b->lb.lbHatch, i % 8, i / 8);
      p.pattern[i] = on ? fg : bg;
      if (on || dc.st.bkMode == OPAQUE) p.drawn |= 1ull << i;
    }
    return p;
  }
  // Monochrome patterns: 0 bits take the text colour, 1 bits the background colour.
  uint32_t fg = PixelOf(dc, dc.st.textColor), bg = PixelOf(dc, dc.st.bkColor);
  for (int i = 0; i < 64; ++i) {
    uint32_t v = b->pattern[i];
    p.pattern[i] = b->monoPattern ? (v ? bg : fg) : mono ? MonoOf(v) : v;
  }
  return p;
}

Paint PenPaint(DcObj& dc) {
  PenObj* pen = GetPen(dc.st.pen);
  if (!pen || pen->lp.lopnStyle == PS_NULL) {
    Paint p;
    p.none = true;
    return p;
  }
  return SolidPaint(PixelOf(dc, pen->lp.lopnColor));
}

void FillSpan(Surface& s, const Region& clip, int y, int x0, int x1, const Paint& p, int rop2) {
  if (p.none || x0 >= x1) return;
  uint32_t mask = s.Mask();
  ForClipped(clip, y, x0, x1, [&](int a, int b) {
    uint32_t* row = s.Row(y);
    // Only a plain copy of one colour can ignore the old pixels, so it takes the fast path.
    if (p.solid && rop2 == R2_COPYPEN) {
      std::fill(row + a, row + b, p.color);
      return;
    }
    for (int x = a; x < b; ++x)
      if (p.Draws(x, y)) row[x] = Rop2(rop2, p.At(x, y), row[x]) & mask;
  });
}

void FillBox(Surface& s, const Region& clip, const RECT& r, const Paint& p, int rop2) {
  for (int y = r.top; y < r.bottom; ++y) FillSpan(s, clip, y, r.left, r.right, p, rop2);
}

void PlotPixel(Surface& s, const Region& clip, int x, int y, uint32_t v, int rop2) {
  if (!clip.Contains(x, y)) return;
  uint32_t& d = s.Row(y)[x];
  // Operations such as R2_NOT work on all 32 bits, and the mask trims the result to the bits the
  // surface uses.
  d = Rop2(rop2, v, d) & s.Mask();
}

RECT Intersect(const RECT& a, const RECT& b) {
  RECT r{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right), std::min(a.bottom, b.bottom)};
  // Disjoint inputs give crossed edges, which become one standard empty rectangle: x ranges 0-10
  // and 20-30 would otherwise yield left 20, right 10.
  if (IsEmpty(r)) r = RECT{0, 0, 0, 0};
  return r;
}

RECT OffsetBy(const RECT& r, int dx, int dy) { return RECT{r.left + dx, r.top + dy, r.right + dx, r.bottom + dy}; }

}  // namespace win::gdi
