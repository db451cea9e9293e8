/*
 * Draws straight lines with the DC's pen, from single calls or point lists. The API calls map
 * logical points to device units; DrawLine then adds the DC origin and picks a wide stroke, a
 * plain line or a dashed one, all stepped by the same Bresenham walk. Dashed lines share a step
 * counter in the DC state, which carries the pattern from one LineTo to the next until MoveToEx
 * resets it.
 */
#include "lines.h"

#include <algorithm>
#include <vector>

#include "raster.h"

namespace win::gdi {
namespace {

// On and off run lengths of the styled pens, in pixels.
struct Dashes {
  int n;
  int len[6];
};
// Indexed by pen style, so the rows must stay in the order of the PS_ values. The solid row has
// period 0 and must not reach DashOn, which divides by the period.
const Dashes kStyles[] = {
    {0, {}},                    // PS_SOLID
    {2, {18, 6}},               // PS_DASH
    {2, {3, 3}},                // PS_DOT
    {4, {9, 6, 3, 6}},          // PS_DASHDOT
    {6, {9, 3, 3, 3, 3, 3}},    // PS_DASHDOTDOT
};

int Period(const Dashes& d) {
  int p = 0;
  for (int i = 0; i < d.n; ++i) p += d.len[i];
  return p;
}

// Even runs are ink, odd runs are gaps. For PS_DASH, step 44 wraps to 20, passes the run of 18 and
// lands 2 into the gap: off.
bool DashOn(const Dashes& d, int step) {
  step %= Period(d);
  for (int i = 0; i < d.n; ++i) {
    if (step < d.len[i]) return i % 2 == 0;
    step -= d.len[i];
  }
  return true;
}

template <typename F>
void Bresenham(POINT a, POINT b, F&& plot) {
  int dx = std::abs(b.x - a.x), dy = std::abs(b.y - a.y);
  int sx = a.x < b.x ? 1 : -1, sy = a.y < b.y ? 1 : -1;
  int err = dx - dy;
  int x = a.x, y = a.y;
  // One plot per step of the longer axis: (0,0) to (4,2) plots (0,0), (1,0), (2,1), (3,1). Equal
  // points plot nothing.
  for (int n = std::max(dx, dy); n > 0; --n) {
    plot(x, y);
    // Taken once, because the first branch changes err before the second test.
    int e2 = 2 * err;
    if (e2 > -dy) {
      err -= dy;
      x += sx;
    }
    if (e2 < dx) {
      err += dx;
      y += sy;
    }
  }
}

void WideLine(DcObj& dc, POINT a, POINT b, int w, const Paint& p) {
  // The pen is a w x w square around each point: width 3 covers x-1 to x+1. The box has exclusive
  // right and bottom edges.
  int lo = w / 2;
  RECT box{std::min(a.x, b.x) - lo, std::min(a.y, b.y) - lo, std::max(a.x, b.x) - lo + w,
           std::max(a.y, b.y) - lo + w};
  int bw = box.right - box.left, bh = box.bottom - box.top;
  // Each pixel once, so XOR and the other ROP2 codes see the stroke as one shape.
  std::vector<uint8_t> mask(static_cast<size_t>(bw) * bh, 0);
  Bresenham(a, b, [&](int x, int y) {
    for (int j = 0; j < w; ++j)
      std::fill_n(&mask[static_cast<size_t>(y - lo + j - box.top) * bw + (x - lo - box.left)], w, 1);
  });
  Surface& s = *dc.surface;
  const Region& clip = dc.Clip();
  for (int y = 0; y < bh; ++y) {
    for (int x = 0; x < bw;) {
      if (!mask[static_cast<size_t>(y) * bw + x]) {
        ++x;
        continue;
      }
      int x0 = x;
      while (x < bw && mask[static_cast<size_t>(y) * bw + x]) ++x;
      FillSpan(s, clip, box.top + y, box.left + x0, box.left + x, p, dc.st.rop2);
    }
  }
}

}  // namespace

int PenWidth(const DcObj& dc) {
  PenObj* pen = GetPen(dc.st.pen);
  return pen ? std::max(1, ToDeviceX(dc.st, pen->lp.lopnWidth.x)) : 1;
}

void DrawLine(DcObj& dc, POINT a, POINT b) {
  PenObj* pen = GetPen(dc.st.pen);
  Paint p = PenPaint(dc);
  if (!pen || p.none) return;
  a = POINT{a.x + dc.origin.x, a.y + dc.origin.y};
  b = POINT{b.x + dc.origin.x, b.y + dc.origin.y};
  int w = PenWidth(dc);
  if (w > 1) {  // wide pens are always solid
    WideLine(dc, a, b, w, p);
    return;
  }
  Surface& s = *dc.surface;
  const Region& clip = dc.Clip();
  UINT style = pen->lp.lopnStyle;
  if (style == PS_SOLID || style == PS_INSIDEFRAME) {
    Bresenham(a, b, [&](int x, int y) { PlotPixel(s, clip, x, y, p.color, dc.st.rop2); });
    return;
  }
  const Dashes& d = kStyles[style];
  bool opaque = dc.st.bkMode == OPAQUE;
  uint32_t bg = PixelOf(dc, dc.st.bkColor);
  Bresenham(a, b, [&](int x, int y) {
    // The step advances for clipped pixels and unpainted gaps too, so clipping does not shift the
    // pattern.
    if (DashOn(d, dc.st.styleStep++))
      PlotPixel(s, clip, x, y, p.color, dc.st.rop2);
    else if (opaque)
      PlotPixel(s, clip, x, y, bg, dc.st.rop2);
  });
}

void DrawPolyline(DcObj& dc, const POINT* pts, int count, bool closed) {
  int saved = dc.st.styleStep;
  dc.st.styleStep = 0;
  // Each segment omits its end point, which the next one plots as its start, so a joint of thin
  // lines is not drawn twice under XOR.
  for (int i = 0; i + 1 < count; ++i) DrawLine(dc, pts[i], pts[i + 1]);
  if (closed && count > 1) DrawLine(dc, pts[count - 1], pts[0]);
  dc.st.styleStep = saved;
}

std::vector<POINT> DevicePoints(const DcState& s, const POINT* pts, int count) {
  std::vector<POINT> d(pts, pts + count);
  for (POINT& p : d) p = ToDevice(s, p);
  return d;
}

}  // namespace win::gdi

using namespace win::gdi;

BOOL MoveToEx(HDC hdc, int x, int y, LPPOINT old) {
  DcObj* dc = DcObject(hdc);
  if (!dc) return FALSE;
  if (old) *old = dc->st.pos;
  dc->st.pos = {x, y};
  dc->st.styleStep = 0;
  return TRUE;
}

DWORD MoveTo(HDC hdc, int x, int y) {
  POINT old{0, 0};
  if (!MoveToEx(hdc, x, y, &old)) return 0;
  // The old x goes in the low word and y in the high word: (10, 20) gives 0x0014000A. A result of
  // 0 can mean failure or the position (0, 0).
  return static_cast<DWORD>(MAKELONG(static_cast<WORD>(old.x), static_cast<WORD>(old.y)));
}

BOOL LineTo(HDC hdc, int x, int y) {
  DcObj* dc = DcObject(hdc);
  if (!dc) return FALSE;
  // The current position is kept in logical units and mapped here, so a mapping change since the
  // last call moves the starting point.
  DrawLine(*dc, ToDevice(dc->st, dc->st.pos), ToDevice(dc->st, POINT{x, y}));
  dc->st.pos = {x, y};
  return TRUE;
}

BOOL Polyline(HDC hdc, const POINT* pts, int count) {
  DcObj* dc = DcObject(hdc);
  if (!dc || !pts || count < 2) return FALSE;
  DrawPolyline(*dc, DevicePoints(dc->st, pts, count).data(), count, false);
  return TRUE;
}
