// Single pixels and flood fills.
#include <vector>

#include "raster.h"

using namespace win::gdi;

namespace {

bool DevicePixel(DcObj& dc, int x, int y, POINT& out) {
  POINT d = ToDevice(dc.st, POINT{x, y});
  out = POINT{d.x + dc.origin.x, d.y + dc.origin.y};
  return dc.Clip().Contains(out.x, out.y);
}

}  // namespace

// Answers the colour actually set: the nearest one the surface holds.
COLORREF SetPixel(HDC hdc, int x, int y, COLORREF c) {
  DcObj* dc = DcObject(hdc);
  POINT p;
  if (!dc || !DevicePixel(*dc, x, y, p)) return CLR_INVALID;
  dc->surface->Set(p.x, p.y, PixelOf(*dc, c));
  return dc->surface->ColorAt(p.x, p.y);
}

COLORREF GetPixel(HDC hdc, int x, int y) {
  DcObj* dc = DcObject(hdc);
  POINT p;
  if (!dc || !DevicePixel(*dc, x, y, p)) return CLR_INVALID;
  return dc->surface->ColorAt(p.x, p.y);
}

// FLOODFILLSURFACE fills the 4-connected area of colour c around the point; FLOODFILLBORDER fills
// the area bounded by colour c. Both fill with the current brush, inside the clip, each pixel once.
BOOL ExtFloodFill(HDC hdc, int x, int y, COLORREF c, UINT type) {
  DcObj* dc = DcObject(hdc);
  POINT start;
  if (!dc || type > FLOODFILLSURFACE || !DevicePixel(*dc, x, y, start)) return FALSE;
  Surface& s = *dc->surface;
  const Region& clip = dc->Clip();
  uint32_t key = PixelOf(*dc, c);
  bool surface = type == FLOODFILLSURFACE;
  auto fillable = [&](int px, int py) { return (s.At(px, py) == key) == surface; };
  if (!fillable(start.x, start.y)) return FALSE;
  Paint brush = BrushPaint(*dc, dc->st.brush);
  if (brush.none) return FALSE;
  int w = s.Width();
  std::vector<uint8_t> seen(static_cast<size_t>(w) * s.Height(), 0);
  auto open = [&](int px, int py) {
    return s.Contains(px, py) && !seen[static_cast<size_t>(py) * w + px] && clip.Contains(px, py) && fillable(px, py);
  };
  // Scanline fill: each run is found, marked, then its neighbours above and below are queued.
  std::vector<POINT> todo{start};
  std::vector<std::pair<int, std::pair<int, int>>> runs;
  while (!todo.empty()) {
    POINT p = todo.back();
    todo.pop_back();
    if (!open(p.x, p.y)) continue;
    int x0 = p.x, x1 = p.x + 1;
    while (open(x0 - 1, p.y)) --x0;
    while (open(x1, p.y)) ++x1;
    for (int i = x0; i < x1; ++i) seen[static_cast<size_t>(p.y) * w + i] = 1;
    runs.push_back({p.y, {x0, x1}});
    for (int ny : {p.y - 1, p.y + 1})
      for (int i = x0; i < x1; ++i)
        if (open(i, ny) && (i == x0 || !open(i - 1, ny))) todo.push_back(POINT{i, ny});
  }
  // Painting after the search, so a brush that contains the key colour cannot leak the fill.
  for (auto& [ry, span] : runs) FillSpan(s, clip, ry, span.first, span.second, brush, R2_COPYPEN);
  return TRUE;
}

BOOL FloodFill(HDC hdc, int x, int y, COLORREF border) { return ExtFloodFill(hdc, x, y, border, FLOODFILLBORDER); }
