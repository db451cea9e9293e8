// Closed figures and rectangle fills. A figure is a list of row spans; its outline is what the pen
// width erodes away (inside the bounding rectangle), the rest is filled with the brush, both with
// the DC's ROP2. The bounding rectangle excludes its right and bottom edges; with the null pen the
// figure is one pixel smaller in width and height, as in Windows.
#include <algorithm>
#include <cmath>
#include <vector>

#include "blit.h"
#include "lines.h"

namespace win::gdi {
namespace {

struct Span {
  int x0, x1;  // [x0, x1); empty when x0 >= x1
};

struct Figure {
  int top = 0;
  std::vector<Span> rows;
};

bool NullPen(const DcObj& dc) {
  PenObj* p = GetPen(dc.st.pen);
  return !p || p->lp.lopnStyle == PS_NULL;
}

// Rows of the pixels whose centres lie in the ellipse inscribed in r; each row is measured at its
// edge nearer the centre, so the figure touches all four sides.
std::vector<Span> EllipseRows(const RECT& r) {
  std::vector<Span> rows;
  double cx = (r.left + r.right) / 2.0, cy = (r.top + r.bottom) / 2.0;
  double a = (r.right - r.left) / 2.0, b = (r.bottom - r.top) / 2.0;
  for (int y = r.top; y < r.bottom; ++y) {
    double dy = (y <= cy && cy < y + 1) ? 0.0 : std::min(std::abs(y - cy), std::abs(y + 1 - cy));
    double t = b > 0 ? dy / b : 1.0;
    double half = t >= 1.0 ? 0.0 : a * std::sqrt(1.0 - t * t);
    int x0 = static_cast<int>(std::ceil(cx - half - 0.5));
    int x1 = static_cast<int>(std::floor(cx + half - 0.5)) + 1;
    if (half <= 0) x0 = x1 = 0;
    rows.push_back(Span{std::max(x0, static_cast<int>(r.left)), std::min(x1, static_cast<int>(r.right))});
  }
  return rows;
}

void DrawFigure(DcObj& dc, const Figure& f, bool outline) {
  Surface& s = *dc.surface;
  const Region& clip = dc.Clip();
  int n = static_cast<int>(f.rows.size());
  int w = outline ? PenWidth(dc) : 0;
  Paint brush = BrushPaint(dc, dc.st.brush), pen = PenPaint(dc);
  int ox = dc.origin.x, oy = dc.origin.y;
  for (int i = 0; i < n; ++i) {
    const Span& row = f.rows[static_cast<size_t>(i)];
    if (row.x0 >= row.x1) continue;
    // The interior of this row: where every row within the pen width, shrunk by it, overlaps.
    int in0 = row.x0 + w, in1 = row.x1 - w;
    for (int k = i - w; k <= i + w && w; ++k) {
      if (k < 0 || k >= n) {
        in1 = in0;
        break;
      }
      in0 = std::max(in0, f.rows[static_cast<size_t>(k)].x0 + w);
      in1 = std::min(in1, f.rows[static_cast<size_t>(k)].x1 - w);
    }
    int y = f.top + i + oy;
    if (in0 < in1) {
      FillSpan(s, clip, y, in0 + ox, in1 + ox, brush, dc.st.rop2);
      FillSpan(s, clip, y, row.x0 + ox, in0 + ox, pen, dc.st.rop2);
      FillSpan(s, clip, y, in1 + ox, row.x1 + ox, pen, dc.st.rop2);
    } else {
      FillSpan(s, clip, y, row.x0 + ox, row.x1 + ox, outline ? pen : brush, dc.st.rop2);
    }
  }
}

RECT FigureBox(DcObj& dc, int l, int t, int r, int b) {
  RECT d = ToDeviceRect(dc.st, RECT{l, t, r, b});
  if (NullPen(dc)) {
    d.right -= 1;
    d.bottom -= 1;
  }
  return d;
}

Figure RectFigure(const RECT& d) {
  Figure f{d.top, {}};
  for (int y = d.top; y < d.bottom; ++y) f.rows.push_back(Span{d.left, d.right});
  return f;
}

// A frame w by h thick inside device rectangle d: the pattern applied with a ternary code.
void FrameDevice(DcObj& dc, const RECT& d, const Paint& p, int w, int h, uint8_t code) {
  if (IsEmpty(d)) return;
  w = std::min(w, (d.right - d.left + 1) / 2);
  h = std::min(h, (d.bottom - d.top + 1) / 2);
  PatFill(dc, RECT{d.left, d.top, d.right, d.top + h}, p, code);
  PatFill(dc, RECT{d.left, d.bottom - h, d.right, d.bottom}, p, code);
  PatFill(dc, RECT{d.left, d.top + h, d.left + w, d.bottom - h}, p, code);
  PatFill(dc, RECT{d.right - w, d.top + h, d.right, d.bottom - h}, p, code);
}

void InvertDevice(DcObj& dc, const RECT& d) { PatFill(dc, d, SolidPaint(0), 0x55); }

}  // namespace
}  // namespace win::gdi

using namespace win::gdi;

BOOL Rectangle(HDC hdc, int l, int t, int r, int b) {
  DcObj* dc = DcObject(hdc);
  if (!dc) return FALSE;
  RECT d = FigureBox(*dc, l, t, r, b);
  if (IsEmpty(d)) return TRUE;
  PenObj* pen = GetPen(dc->st.pen);
  bool styled = pen && pen->lp.lopnStyle >= PS_DASH && pen->lp.lopnStyle <= PS_DASHDOTDOT && PenWidth(*dc) == 1;
  if (!styled) {
    DrawFigure(*dc, RectFigure(d), !NullPen(*dc));
    return TRUE;
  }
  // A styled border: the interior first, then the dashes round the edge.
  DrawFigure(*dc, RectFigure(RECT{d.left + 1, d.top + 1, d.right - 1, d.bottom - 1}), false);
  POINT pts[4] = {{d.left, d.top}, {d.right - 1, d.top}, {d.right - 1, d.bottom - 1}, {d.left, d.bottom - 1}};
  DrawPolyline(*dc, pts, 4, true);
  return TRUE;
}

BOOL Ellipse(HDC hdc, int l, int t, int r, int b) {
  DcObj* dc = DcObject(hdc);
  if (!dc) return FALSE;
  RECT d = FigureBox(*dc, l, t, r, b);
  if (IsEmpty(d)) return TRUE;
  DrawFigure(*dc, Figure{d.top, EllipseRows(d)}, !NullPen(*dc));
  return TRUE;
}

BOOL RoundRect(HDC hdc, int l, int t, int r, int b, int ew, int eh) {
  DcObj* dc = DcObject(hdc);
  if (!dc) return FALSE;
  RECT d = FigureBox(*dc, l, t, r, b);
  if (IsEmpty(d)) return TRUE;
  ew = std::clamp(ToDeviceX(dc->st, ew), 0, static_cast<int>(d.right - d.left));
  eh = std::clamp(ToDeviceY(dc->st, eh), 0, static_cast<int>(d.bottom - d.top));
  Figure f = RectFigure(d);
  if (ew > 0 && eh > 0) {
    // The corners are the quarters of an ew x eh ellipse.
    std::vector<Span> corner = EllipseRows(RECT{0, 0, ew, eh});
    int half = eh / 2;
    for (int j = 0; j < half; ++j) {
      const Span& c = corner[static_cast<size_t>(j)];
      const Span& cb = corner[static_cast<size_t>(eh - 1 - j)];
      f.rows[static_cast<size_t>(j)] = Span{d.left + c.x0, d.right - ew + c.x1};
      f.rows[f.rows.size() - 1 - static_cast<size_t>(j)] = Span{d.left + cb.x0, d.right - ew + cb.x1};
    }
  }
  DrawFigure(*dc, f, !NullPen(*dc));
  return TRUE;
}

// Pixels whose centres lie inside the polygon (alternate or winding rule) are filled; then the
// closed outline is drawn with the pen.
BOOL Polygon(HDC hdc, const POINT* pts, int count) {
  DcObj* dc = DcObject(hdc);
  if (!dc || !pts || count < 2) return FALSE;
  std::vector<POINT> d = DevicePoints(dc->st, pts, count);
  int top = d[0].y, bottom = d[0].y;
  for (const POINT& p : d) {
    top = std::min(top, static_cast<int>(p.y));
    bottom = std::max(bottom, static_cast<int>(p.y));
  }
  Paint brush = BrushPaint(*dc, dc->st.brush);
  Surface& s = *dc->surface;
  const Region& clip = dc->Clip();
  std::vector<std::pair<double, int>> xs;
  for (int y = top; y < bottom && !brush.none; ++y) {
    double yc = y + 0.5;
    xs.clear();
    for (int i = 0; i < count; ++i) {
      POINT a = d[static_cast<size_t>(i)], b = d[static_cast<size_t>((i + 1) % count)];
      if (a.y == b.y) continue;
      int dir = a.y < b.y ? 1 : -1;
      if (dir < 0) std::swap(a, b);
      if (yc < a.y || yc >= b.y) continue;
      xs.emplace_back(a.x + (yc - a.y) * (b.x - a.x) / (b.y - a.y), dir);
    }
    std::sort(xs.begin(), xs.end());
    int wind = 0;
    for (size_t k = 0; k + 1 < xs.size(); ++k) {
      wind += xs[k].second;
      bool inside = dc->st.polyFillMode == ALTERNATE ? (k % 2 == 0) : wind != 0;
      if (!inside) continue;
      int x0 = static_cast<int>(std::ceil(xs[k].first - 0.5)), x1 = static_cast<int>(std::ceil(xs[k + 1].first - 0.5));
      FillSpan(s, clip, y + dc->origin.y, x0 + dc->origin.x, x1 + dc->origin.x, brush, dc->st.rop2);
    }
  }
  DrawPolyline(*dc, d.data(), count, true);
  return TRUE;
}

int FillRect(HDC hdc, const RECT* r, HBRUSH brush) {
  DcObj* dc = DcObject(hdc);
  if (!dc || !r || !GetBrush(brush)) return 0;
  PatFill(*dc, ToDeviceRect(dc->st, *r), BrushPaint(*dc, brush), 0xF0);
  return 1;
}

int FrameRect(HDC hdc, const RECT* r, HBRUSH brush) {
  DcObj* dc = DcObject(hdc);
  if (!dc || !r || !GetBrush(brush)) return 0;
  FrameDevice(*dc, ToDeviceRect(dc->st, *r), BrushPaint(*dc, brush), 1, 1, 0xF0);
  return 1;
}

void InvertRect(HDC hdc, const RECT* r) {
  DcObj* dc = DcObject(hdc);
  if (dc && r) InvertDevice(*dc, ToDeviceRect(dc->st, *r));
}

// A frame of alternate pixels inverted by XOR, so drawing it twice removes it.
void DrawFocusRect(HDC hdc, const RECT* r) {
  DcObj* dc = DcObject(hdc);
  if (!dc || !r) return;
  Paint dots;
  dots.solid = false;
  for (int i = 0; i < 64; ++i) dots.pattern[i] = ((i / 8 + i % 8) % 2 == 0) ? 0xFFFFFFu : 0u;
  FrameDevice(*dc, ToDeviceRect(dc->st, *r), dots, 1, 1, 0x5A);
}

// ---- Regions drawn -------------------------------------------------------------------------------

namespace {

Region DeviceRegion(DcObj& dc, const Region& rgn) {
  if (dc.st.mapMode == MM_TEXT) {
    Region r = rgn;
    r.Offset(dc.st.viewportOrg.x - dc.st.windowOrg.x, dc.st.viewportOrg.y - dc.st.windowOrg.y);
    return r;
  }
  Region out;
  for (const RECT& r : rgn.Rects()) out = Region::Combine(out, Region(ToDeviceRect(dc.st, r)), Region::Op::Or);
  return out;
}

void FillDeviceRegion(DcObj& dc, const Region& r, const Paint& p, uint8_t code) {
  for (const RECT& q : r.Rects()) PatFill(dc, q, p, code);
}

}  // namespace

BOOL FillRgn(HDC hdc, HRGN rgn, HBRUSH brush) {
  DcObj* dc = DcObject(hdc);
  RegionObj* r = GetRegion(rgn);
  if (!dc || !r || !GetBrush(brush)) return FALSE;
  FillDeviceRegion(*dc, DeviceRegion(*dc, r->rgn), BrushPaint(*dc, brush), 0xF0);
  return TRUE;
}

BOOL PaintRgn(HDC hdc, HRGN rgn) {
  DcObj* dc = DcObject(hdc);
  return dc && FillRgn(hdc, rgn, dc->st.brush);
}

BOOL InvertRgn(HDC hdc, HRGN rgn) {
  DcObj* dc = DcObject(hdc);
  RegionObj* r = GetRegion(rgn);
  if (!dc || !r) return FALSE;
  FillDeviceRegion(*dc, DeviceRegion(*dc, r->rgn), SolidPaint(0), 0x55);
  return TRUE;
}

// The frame is the region less the region shrunk by w and h: what its copies moved by up to w
// sideways and h up and down do not all cover.
BOOL FrameRgn(HDC hdc, HRGN rgn, HBRUSH brush, int w, int h) {
  DcObj* dc = DcObject(hdc);
  RegionObj* r = GetRegion(rgn);
  if (!dc || !r || !GetBrush(brush) || w < 0 || h < 0) return FALSE;
  Region d = DeviceRegion(*dc, r->rgn);
  Region inner = d;
  for (auto [dx, dy] : {std::pair{-w, 0}, {w, 0}, {0, -h}, {0, h}}) {
    Region m = d;
    m.Offset(dx, dy);
    inner = Region::Combine(inner, m, Region::Op::And);
  }
  FillDeviceRegion(*dc, Region::Combine(d, inner, Region::Op::Diff), BrushPaint(*dc, brush), 0xF0);
  return TRUE;
}
