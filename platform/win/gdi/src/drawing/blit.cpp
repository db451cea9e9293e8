// PatBlt, BitBlt, StretchBlt and ScrollDC. A source is first read into a buffer in the destination's
// format (so overlapping copies within one surface work), converting by Windows' rules: monochrome
// to colour makes 0 bits the destination's text colour and 1 bits its background colour; colour to
// monochrome makes pixels of the source's background colour 1 and all others 0.
#include "blit.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace win::gdi {
namespace {

struct SourceBuffer {
  SourceBuffer(int w, int h)
      : width(w), height(h), px(static_cast<size_t>(w) * h, 0), valid(static_cast<size_t>(w) * h, 0) {}
  int width, height;
  std::vector<uint32_t> px;
  std::vector<uint8_t> valid;  // 0 where the sample fell outside the source surface
};

// One row loop per common operation, the truth-table evaluation for the rest.
template <typename Op>
void BlitRows(DcObj& dst, const RECT& r, const SourceBuffer& src, const Paint& pat, Op op) {
  Surface& s = *dst.surface;
  uint32_t mask = s.Mask();
  for (const RECT& c : dst.Clip().Rects()) {
    RECT q = Intersect(c, r);
    for (int y = q.top; y < q.bottom; ++y) {
      uint32_t* row = s.Row(y);
      size_t at = static_cast<size_t>(y - r.top) * src.width;
      const uint32_t* px = src.px.data() + at;
      const uint8_t* valid = src.valid.data() + at;
      for (int x = q.left; x < q.right; ++x) {
        if (!valid[x - r.left]) continue;
        row[x] = op(pat.At(x, y), px[x - r.left], row[x]) & mask;
      }
    }
  }
}

void Blit(DcObj& dst, const RECT& r, const SourceBuffer& src, const Paint& pat, uint8_t code) {
  switch (code) {
    case 0xCC: return BlitRows(dst, r, src, pat, [](uint32_t, uint32_t s, uint32_t) { return s; });
    case 0x66: return BlitRows(dst, r, src, pat, [](uint32_t, uint32_t s, uint32_t d) { return s ^ d; });
    case 0x88: return BlitRows(dst, r, src, pat, [](uint32_t, uint32_t s, uint32_t d) { return s & d; });
    case 0xEE: return BlitRows(dst, r, src, pat, [](uint32_t, uint32_t s, uint32_t d) { return s | d; });
    case 0x33: return BlitRows(dst, r, src, pat, [](uint32_t, uint32_t s, uint32_t) { return ~s; });
    default:
      return BlitRows(dst, r, src, pat, [code](uint32_t p, uint32_t s, uint32_t d) { return Rop3(code, p, s, d); });
  }
}

// A source pixel in the destination's format.
struct Converter {
  Converter(DcObj& src, DcObj& dst)
      : srcMono(src.surface->Mono()), dstMono(dst.surface->Mono()), srcBk(ResolveColor(src, src.st.bkColor)),
        dstText(PixelOf(dst, dst.st.textColor)), dstBk(PixelOf(dst, dst.st.bkColor)) {}
  uint32_t operator()(uint32_t v) const {
    if (srcMono == dstMono) return v;
    if (srcMono) return v ? dstBk : dstText;
    return v == srcBk ? 1u : 0u;
  }
  bool srcMono, dstMono;
  uint32_t srcBk, dstText, dstBk;
};

// Source samples for a w x h destination from the source rectangle (sx, sy, sw, sh) in surface
// coordinates, read backwards along a mirrored axis. Shrinking combines the dropped pixels by the
// stretch mode: AND keeps black (BLACKONWHITE), OR keeps white (WHITEONBLACK).
SourceBuffer ReadSource(DcObj& src, DcObj& dst, int sx, int sy, int sw, int sh, bool mirrorX, bool mirrorY, int w,
                        int h, int mode) {
  SourceBuffer b(w, h);
  const Surface& s = *src.surface;
  Converter convert(src, dst);
  // The source pixels feeding destination index i: [lo, hi) along one axis.
  auto range = [](int i, int srcLen, int dstLen, int& lo, int& hi) {
    lo = static_cast<int>(static_cast<int64_t>(i) * srcLen / dstLen);
    hi = static_cast<int>(static_cast<int64_t>(i + 1) * srcLen / dstLen);
    if (hi <= lo) hi = lo + 1;
  };
  bool combine = mode != COLORONCOLOR;
  for (int j = 0; j < h; ++j) {
    int y0, y1;
    range(j, sh, h, y0, y1);
    if (!combine) y1 = y0 + 1;
    for (int i = 0; i < w; ++i) {
      int x0, x1;
      range(i, sw, w, x0, x1);
      if (!combine) x1 = x0 + 1;
      bool any = false;
      uint32_t acc = 0;
      for (int yy = y0; yy < y1; ++yy)
        for (int xx = x0; xx < x1; ++xx) {
          int px = mirrorX ? sx + sw - 1 - xx : sx + xx;
          int py = mirrorY ? sy + sh - 1 - yy : sy + yy;
          if (!s.Contains(px, py)) continue;
          uint32_t v = convert(s.At(px, py));
          acc = !any ? v : mode == BLACKONWHITE ? (acc & v) : (acc | v);
          any = true;
        }
      size_t k = static_cast<size_t>(j) * w + i;
      b.px[k] = acc;
      b.valid[k] = any;
    }
  }
  return b;
}

// Same-size copy: the plain case of BitBlt.
SourceBuffer ReadSourceSameSize(DcObj& src, DcObj& dst, int sx, int sy, int w, int h) {
  SourceBuffer b(w, h);
  const Surface& s = *src.surface;
  Converter convert(src, dst);
  int x0 = std::max(0, -sx), x1 = std::min(w, s.Width() - sx);
  for (int j = 0; j < h; ++j) {
    int py = sy + j;
    if (py < 0 || py >= s.Height() || x0 >= x1) continue;
    const uint32_t* row = s.Row(py);
    size_t k = static_cast<size_t>(j) * w;
    for (int i = x0; i < x1; ++i) {
      b.px[k + i] = convert(row[sx + i]);
      b.valid[k + i] = 1;
    }
  }
  return b;
}

// SRCCOPY between surfaces of one format: rows are moved as they are. Within one surface, rows are
// taken in the order that reads each before it is overwritten.
void CopyRows(DcObj& src, DcObj& dst, int sx, int sy, const RECT& r) {
  const Surface& s = *src.surface;
  Surface& d = *dst.surface;
  // The part of r whose source pixels exist.
  RECT from{r.left + std::max(0, -sx), r.top + std::max(0, -sy), r.left + std::min<int>(r.right - r.left, s.Width() - sx),
            r.top + std::min<int>(r.bottom - r.top, s.Height() - sy)};
  int dx = sx - r.left, dy = sy - r.top;
  bool upward = &s == &d && dy < 0;  // moving down within one surface: bottom rows first
  for (const RECT& c : dst.Clip().Rects()) {
    RECT q = Intersect(Intersect(c, r), from);
    if (IsEmpty(q)) continue;
    size_t n = static_cast<size_t>(q.right - q.left);
    for (int i = 0; i < q.bottom - q.top; ++i) {
      int y = upward ? q.bottom - 1 - i : q.top + i;
      std::memmove(d.Row(y) + q.left, s.Row(y + dy) + q.left + dx, n * sizeof(uint32_t));
    }
  }
}

}  // namespace

void PatFill(DcObj& dc, const RECT& deviceRect, const Paint& p, uint8_t code) {
  RECT r = OffsetBy(deviceRect, dc.origin.x, dc.origin.y);
  if (IsEmpty(r)) return;
  Surface& s = *dc.surface;
  uint32_t mask = s.Mask();
  if (code == 0xF0) {
    FillBox(s, dc.Clip(), r, p, R2_COPYPEN);
    return;
  }
  if (Rop3UsesPattern(code) && p.none) return;
  for (const RECT& c : dc.Clip().Rects()) {
    RECT q = Intersect(c, r);
    for (int y = q.top; y < q.bottom; ++y) {
      uint32_t* row = s.Row(y);
      for (int x = q.left; x < q.right; ++x) row[x] = Rop3(code, p.At(x, y), 0, row[x]) & mask;
    }
  }
}

}  // namespace win::gdi

using namespace win::gdi;

BOOL PatBlt(HDC hdc, int x, int y, int width, int height, DWORD rop) {
  DcObj* dc = DcObject(hdc);
  uint8_t code = Rop3Code(rop);
  if (!dc || Rop3UsesSource(code)) return FALSE;
  PatFill(*dc, ToDeviceRect(dc->st, RECT{x, y, x + width, y + height}), BrushPaint(*dc, dc->st.brush), code);
  return TRUE;
}

BOOL StretchBlt(HDC hdest, int x, int y, int width, int height, HDC hsrc, int xs, int ys, int sw, int sh, DWORD rop) {
  DcObj* dst = DcObject(hdest);
  uint8_t code = Rop3Code(rop);
  if (!dst) return FALSE;
  if (!Rop3UsesSource(code)) return PatBlt(hdest, x, y, width, height, rop);
  DcObj* src = DcObject(hsrc);
  if (!src) return FALSE;
  POINT d0 = ToDevice(dst->st, POINT{x, y}), d1 = ToDevice(dst->st, POINT{x + width, y + height});
  POINT s0 = ToDevice(src->st, POINT{xs, ys}), s1 = ToDevice(src->st, POINT{xs + sw, ys + sh});
  int dw = d1.x - d0.x, dh = d1.y - d0.y, sdw = s1.x - s0.x, sdh = s1.y - s0.y;
  if (!dw || !dh || !sdw || !sdh) return TRUE;
  // A negative extent runs from the given point backwards, that point included, and mirrors.
  bool mirrorX = false, mirrorY = false;
  auto normalise = [](int& start, int& len, bool& mirror) {
    if (len >= 0) return;
    start += len + 1;
    len = -len;
    mirror = !mirror;
  };
  normalise(d0.x, dw, mirrorX);
  normalise(d0.y, dh, mirrorY);
  normalise(s0.x, sdw, mirrorX);
  normalise(s0.y, sdh, mirrorY);
  RECT r{d0.x + dst->origin.x, d0.y + dst->origin.y, d0.x + dst->origin.x + dw, d0.y + dst->origin.y + dh};
  int sx = s0.x + src->origin.x, sy = s0.y + src->origin.y;
  bool sameSize = sdw == dw && sdh == dh && !mirrorX && !mirrorY;
  // The plain copy moves rows directly; within one surface only through a single clip rectangle,
  // where the row order alone keeps every source pixel until it has been read.
  bool direct = src->surface != dst->surface || dst->Clip().Rects().size() == 1;
  if (sameSize && code == 0xCC && src->surface->Mono() == dst->surface->Mono() && direct) {
    CopyRows(*src, *dst, sx, sy, r);
    return TRUE;
  }
  SourceBuffer b = sameSize
                       ? ReadSourceSameSize(*src, *dst, sx, sy, dw, dh)
                       : ReadSource(*src, *dst, sx, sy, sdw, sdh, mirrorX, mirrorY, dw, dh, dst->st.stretchMode);
  Paint pat = Rop3UsesPattern(code) ? BrushPaint(*dst, dst->st.brush) : SolidPaint(0);
  if (pat.none) pat = SolidPaint(0);
  Blit(*dst, r, b, pat, code);
  return TRUE;
}

BOOL BitBlt(HDC dest, int x, int y, int width, int height, HDC src, int xSrc, int ySrc, DWORD rop) {
  return StretchBlt(dest, x, y, width, height, src, xSrc, ySrc, width, height, rop);
}

BOOL ScrollDC(HDC hdc, int dx, int dy, const RECT* scroll, const RECT* clip, HRGN update, LPRECT updateRect) {
  DcObj* dc = DcObject(hdc);
  if (!dc) return FALSE;
  RECT all{0, 0, dc->DeviceWidth(), dc->DeviceHeight()};
  RECT sr = scroll ? ToDeviceRect(dc->st, *scroll) : all;
  RECT cr = clip ? ToDeviceRect(dc->st, *clip) : sr;
  POINT d = ToDevice(dc->st, POINT{dx, dy}), o = ToDevice(dc->st, POINT{0, 0});
  int ddx = d.x - o.x, ddy = d.y - o.y;
  RECT from = Intersect(sr, cr);
  RECT to = Intersect(OffsetBy(from, ddx, ddy), cr);
  if (!IsEmpty(to)) {
    SaveDC(hdc);
    dc->st.clip = dc->st.clip ? Region::Combine(*dc->st.clip, Region(cr), Region::Op::And) : Region(cr);
    dc->ClipChanged();
    RECT r = OffsetBy(to, dc->origin.x, dc->origin.y);
    SourceBuffer b = ReadSourceSameSize(*dc, *dc, r.left - ddx, r.top - ddy, to.right - to.left, to.bottom - to.top);
    Blit(*dc, r, b, SolidPaint(0), 0xCC);
    RestoreDC(hdc, -1);
  }
  // What the move uncovered inside the clip rectangle needs repainting.
  Region uncovered = Region::Combine(Region(from), Region(to), Region::Op::Diff);
  if (RegionObj* u = GetRegion(update)) u->rgn = uncovered;
  if (updateRect) *updateRect = uncovered.Box();
  return TRUE;
}
