// Region objects and the DC's clip region (kept in device coordinates, as SelectClipRgn takes it).
#include <algorithm>

#include "raster.h"

using namespace win::gdi;

namespace {

// Stands for "no clip region": larger than any device.
const RECT kEverything{-0x8000, -0x8000, 0x7FFF, 0x7FFF};

// The default stands for RGN_DIFF: CombineRgn rejects modes out of range and handles RGN_COPY
// itself before it asks here.
Region::Op OpOf(int mode) {
  switch (mode) {
    case RGN_AND: return Region::Op::And;
    case RGN_OR: return Region::Op::Or;
    case RGN_XOR: return Region::Op::Xor;
    default: return Region::Op::Diff;
  }
}

// The rectangle comes in logical units and is converted to the device coordinates the clip is kept
// in. A DC without a clip region starts from kEverything, so that excluding a rectangle has an
// area to cut from; afterwards the DC holds an explicit region.
int ChangeClip(HDC hdc, const RECT& logical, Region::Op op) {
  DcObj* dc = DcObject(hdc);
  if (!dc) return ERROR;
  Region base = dc->st.clip ? *dc->st.clip : Region(kEverything);
  dc->st.clip = Region::Combine(base, Region(ToDeviceRect(dc->st, logical)), op);
  dc->ClipChanged();
  return dc->Clip().Kind();
}

}  // namespace

// Corners may come in either order: (10, 5, 2, 8) is stored as (2, 5, 10, 8).
HRGN CreateRectRgn(int l, int t, int r, int b) {
  auto o = std::make_unique<RegionObj>();
  o->rgn = Region(RECT{std::min(l, r), std::min(t, b), std::max(l, r), std::max(t, b)});
  return Objects().Add(std::move(o));
}

namespace win::gdi {

bool GetRegionShape(HRGN rgn, Region* out) {
  RegionObj* o = GetRegion(rgn);
  if (!o || !out) return false;
  *out = o->rgn;
  return true;
}

bool SetRegionShape(HRGN rgn, const Region& shape) {
  RegionObj* o = GetRegion(rgn);
  if (!o) return false;
  o->rgn = shape;
  return true;
}

}  // namespace win::gdi

HRGN CreateRectRgnIndirect(const RECT* r) { return r ? CreateRectRgn(r->left, r->top, r->right, r->bottom) : 0; }

void SetRectRgn(HRGN rgn, int l, int t, int r, int b) {
  if (RegionObj* o = GetRegion(rgn))
    o->rgn = Region(RECT{std::min(l, r), std::min(t, b), std::max(l, r), std::max(t, b)});
}

// The destination must already be a region object, and it may also be one of the sources. src2 is
// looked at only when two regions are combined, so RGN_COPY accepts 0 there.
int CombineRgn(HRGN dest, HRGN src1, HRGN src2, int mode) {
  RegionObj *d = GetRegion(dest), *a = GetRegion(src1), *b = GetRegion(src2);
  if (!d || !a || mode < RGN_AND || mode > RGN_COPY) return ERROR;
  if (mode == RGN_COPY) {
    d->rgn = a->rgn;
  } else {
    if (!b) return ERROR;
    d->rgn = Region::Combine(a->rgn, b->rgn, OpOf(mode));
  }
  return d->rgn.Kind();
}

int OffsetRgn(HRGN rgn, int dx, int dy) {
  RegionObj* o = GetRegion(rgn);
  if (!o) return ERROR;
  o->rgn.Offset(dx, dy);
  return o->rgn.Kind();
}

int GetRgnBox(HRGN rgn, LPRECT box) {
  RegionObj* o = GetRegion(rgn);
  if (!o || !box) return ERROR;
  *box = o->rgn.Box();
  return o->rgn.Kind();
}

BOOL PtInRegion(HRGN rgn, int x, int y) {
  RegionObj* o = GetRegion(rgn);
  return o && o->rgn.Contains(x, y);
}

BOOL RectInRegion(HRGN rgn, const RECT* r) {
  RegionObj* o = GetRegion(rgn);
  return o && r && o->rgn.Intersects(*r);
}

BOOL EqualRgn(HRGN a, HRGN b) {
  RegionObj *x = GetRegion(a), *y = GetRegion(b);
  return x && y && x->rgn == y->rgn;
}

// The DC takes a copy, so later changes to rgn don't move its clip. Handle 0 removes the clip
// region, while a bad handle returns ERROR and leaves the old one in place.
int SelectClipRgn(HDC hdc, HRGN rgn) {
  DcObj* dc = DcObject(hdc);
  if (!dc) return ERROR;
  if (!rgn) {
    dc->st.clip.reset();
  } else {
    RegionObj* o = GetRegion(rgn);
    if (!o) return ERROR;
    dc->st.clip = o->rgn;
  }
  dc->ClipChanged();
  return dc->Clip().Kind();
}

int IntersectClipRect(HDC hdc, int l, int t, int r, int b) { return ChangeClip(hdc, RECT{l, t, r, b}, Region::Op::And); }
int ExcludeClipRect(HDC hdc, int l, int t, int r, int b) { return ChangeClip(hdc, RECT{l, t, r, b}, Region::Op::Diff); }

int OffsetClipRgn(HDC hdc, int dx, int dy) {
  DcObj* dc = DcObject(hdc);
  if (!dc) return ERROR;
  if (dc->st.clip) {
    // Converting both the offset and (0, 0) and subtracting cancels the mapping's origin, leaving
    // a pure distance: at two device units per logical unit and an origin of 100, dx = 5 gives 110
    // - 100 = 10.
    POINT d = ToDevice(dc->st, POINT{dx, dy}), o = ToDevice(dc->st, POINT{0, 0});
    dc->st.clip->Offset(d.x - o.x, d.y - o.y);
    dc->ClipChanged();
  }
  return dc->Clip().Kind();
}

int GetClipBox(HDC hdc, LPRECT r) {
  DcObj* dc = DcObject(hdc);
  if (!dc || !r) return ERROR;
  // Clip() is in surface coordinates, so the DC's origin comes off before the mapping to logical
  // units: with origin.x 30, a left edge of 50 is device 20.
  RECT b = OffsetBy(dc->Clip().Box(), -dc->origin.x, -dc->origin.y);
  POINT a = ToLogical(dc->st, POINT{b.left, b.top}), c = ToLogical(dc->st, POINT{b.right, b.bottom});
  *r = RECT{std::min(a.x, c.x), std::min(a.y, c.y), std::max(a.x, c.x), std::max(a.y, c.y)};
  return dc->Clip().Kind();
}

BOOL PtVisible(HDC hdc, int x, int y) {
  DcObj* dc = DcObject(hdc);
  if (!dc) return FALSE;
  POINT d = ToDevice(dc->st, POINT{x, y});
  return dc->Clip().Contains(d.x + dc->origin.x, d.y + dc->origin.y);
}

// One visible part of the rectangle is enough for TRUE.
BOOL RectVisible(HDC hdc, const RECT* r) {
  DcObj* dc = DcObject(hdc);
  if (!dc || !r) return FALSE;
  return dc->Clip().Intersects(OffsetBy(ToDeviceRect(dc->st, *r), dc->origin.x, dc->origin.y));
}
