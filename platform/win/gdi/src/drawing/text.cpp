// TextOut, ExtTextOut, TabbedTextOut and the text measuring calls. Text is drawn with the text
// colour regardless of the ROP2, as Windows does.
#include "text.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "blit.h"

#include "printer.h"

namespace win::gdi {

// The cast to BYTE keeps codes from 0x80 up positive where char is signed: 0xE9 is looked up as
// 233, not -23. With n at 0 the text isn't read, so it may be null.
int RunWidth(RealFont& f, const char* s, int n) {
  int w = 0;
  for (int i = 0; i < n; ++i) w += f.Advance(static_cast<BYTE>(s[i]));
  return w;
}

namespace {

// Works in surface coordinates and writes the pixels directly, so the caller adds the DC origin to
// gx, gy and box. The glyph holds one byte per pixel, g.width bytes to a row.
void DrawGlyph(Surface& surf, const Region& clip, const RECT* box, const Glyph& g, int gx, int gy, uint32_t color) {
  RECT gr{gx, gy, gx + g.width, gy + g.height};
  if (box) gr = Intersect(gr, *box);
  if (IsEmpty(gr)) return;
  for (const RECT& c : clip.Rects()) {
    // Stopping here relies on the region's rectangles being ordered by their top edge.
    if (c.top >= gr.bottom) break;
    RECT q = Intersect(c, gr);
    for (int y = q.top; y < q.bottom; ++y) {
      const uint8_t* bits = g.bits.data() + static_cast<size_t>(y - gy) * g.width;
      uint32_t* row = surf.Row(y);
      for (int x = q.left; x < q.right; ++x)
        if (bits[x - gx]) row[x] = color;
    }
  }
}

}  // namespace

// Paints in the order background, glyphs, lines, so that each lies over the one before. PatFill is
// given coordinates without the DC origin, while the glyphs go straight to the surface and need it
// added; hence both clip and its shifted copy box.
void DrawRun(DcObj& dc, RealFont& f, int x, int y, const char* s, int n, const int* dx, const RECT* clip) {
  int width = 0;
  for (int i = 0; i < n; ++i) width += dx ? dx[i] : f.Advance(static_cast<BYTE>(s[i]));
  RECT cell{x, y, x + width, y + f.height};
  RECT box{};
  if (clip) box = OffsetBy(*clip, dc.origin.x, dc.origin.y);
  if (dc.st.bkMode == OPAQUE) {
    RECT c = clip ? Intersect(cell, *clip) : cell;
    PatFill(dc, c, SolidPaint(PixelOf(dc, dc.st.bkColor)), 0xF0);
  }
  Surface& surf = *dc.surface;
  const Region& region = dc.Clip();
  uint32_t color = PixelOf(dc, dc.st.textColor);
  // Glyphs hang from the baseline: with y at 100, no origin offset and an ascent of 12, base is
  // 112, and a glyph whose top is 9 starts at row 103.
  int penX = x + dc.origin.x, base = y + dc.origin.y + f.ascent;
  if (dc.kind == DcKind::Printer && dc.job && dc.job->inPage && n > 0)
    dc.job->texts.push_back({penX, base, f.height, std::string(s, static_cast<size_t>(n))});
  for (int i = 0; i < n; ++i) {
    const Glyph& g = f.Get(static_cast<BYTE>(s[i]));
    DrawGlyph(surf, region, clip ? &box : nullptr, g, penX + g.left, base - g.top, color);
    penX += dx ? dx[i] : g.advance;
  }
  Paint ink = SolidPaint(color);
  // The lines span the summed advances, so spacing given in dx is underlined as well.
  auto line = [&](int top, int thick) {
    RECT r{x, top, x + width, top + thick};
    PatFill(dc, clip ? Intersect(r, *clip) : r, ink, 0xF0);
  };
  if (f.underline) line(y + f.ascent + f.underlineOffset, f.underlineThickness);
  if (f.strikeOut) line(y + f.ascent - f.strikeOffset, f.strikeThickness);
}

// The comparison is strict, so a tab standing exactly on a stop goes to the next one. With origin
// 10 and stops 50 and 100, x = 60 gives rel 50 and the result 110.
int TabStops::Next(int x) const {
  int rel = x - origin;
  for (int i = 0; count > 1 && i < count; ++i)
    if (stops[i] > rel) return origin + stops[i];
  // A single stop is a repeating distance; past the last of several stops the default interval
  // takes over. With step 64 and rel 100 the result is origin + 128.
  int step = count == 1 && stops[0] > 0 ? stops[0] : interval;
  // Keeps the division below from a zero step; the tab then has no width.
  if (step <= 0) return x;
  return origin + (rel / step + 1) * step;
}

int TabbedRun(DcObj& dc, RealFont& f, int x, int y, const char* s, int n, const TabStops& tabs, bool draw,
              const RECT* clip) {
  int cx = x;
  int start = 0;
  // Running to i == n handles the text after the last tab in the same way as the pieces before it.
  for (int i = 0; i <= n; ++i) {
    if (i < n && s[i] != '\t') continue;
    int w = RunWidth(f, s + start, i - start);
    if (draw) DrawRun(dc, f, cx, y, s + start, i - start, nullptr, clip);
    cx += w;
    if (i < n) {
      // A tab never moves the pen to the left.
      int next = std::max(tabs.Next(cx), cx);
      // The gap a tab leaves takes the background too, like the text around it.
      if (draw && dc.st.bkMode == OPAQUE && next > cx) {
        RECT gap{cx, y, next, y + f.height};
        PatFill(dc, clip ? Intersect(gap, *clip) : gap, SolidPaint(PixelOf(dc, dc.st.bkColor)), 0xF0);
      }
      cx = next;
    }
    start = i + 1;
  }
  return cx - x;
}

}  // namespace win::gdi

using namespace win::gdi;

namespace {

int Length(LPCSTR s, int n) {
  if (!s) return 0;
  return n < 0 ? static_cast<int>(std::strlen(s)) : n;
}

// The device cell origin of a run of width w drawn at device point p with the DC's alignment.
POINT Aligned(const DcObj& dc, const RealFont& f, POINT p, int w) {
  // The flags share bits: TA_CENTER (6) contains TA_RIGHT (2) and TA_BASELINE (24) contains
  // TA_BOTTOM (8). The larger value is therefore compared in full and first; a plain & test would
  // take right-aligned text for centred.
  UINT a = dc.st.textAlign;
  if ((a & TA_CENTER) == TA_CENTER)
    p.x -= w / 2;
  else if (a & TA_RIGHT)
    p.x -= w;
  if ((a & TA_BASELINE) == TA_BASELINE)
    p.y -= f.ascent;
  else if (a & TA_BOTTOM)
    p.y -= f.height;
  return p;
}

// The start point in device units; with TA_UPDATECP the current position, which then moves on.
POINT StartPoint(DcObj& dc, int x, int y, int w) {
  // Under TA_UPDATECP x and y are ignored and the call changes the DC, so call it once for each
  // run output.
  if (!(dc.st.textAlign & TA_UPDATECP)) return ToDevice(dc.st, POINT{x, y});
  POINT p = ToDevice(dc.st, dc.st.pos);
  UINT a = dc.st.textAlign;
  int lw = ToLogicalX(dc.st, w);
  // The position advances by the run's width, backwards for right-aligned text, and stays put for
  // centred text.
  if ((a & TA_CENTER) != TA_CENTER) dc.st.pos.x += (a & TA_RIGHT) ? -lw : lw;
  return p;
}

TabStops MakeTabs(DcObj& dc, RealFont& f, int count, const int* tabs, int origin) {
  TabStops t;
  t.count = tabs ? std::max(count, 0) : 0;
  t.stops = tabs;
  t.origin = origin;
  t.interval = 8 * f.aveWidth;
  return t;
}

// Tab stops given in logical units, converted to device units for one call.
struct DeviceTabs {
  // tabs.stops points into this vector. Moving the struct keeps the buffer and the pointer valid,
  // but a copy would still point at the original's buffer.
  std::vector<int> stops;
  TabStops tabs;
};

DeviceTabs ConvertTabs(DcObj& dc, RealFont& f, int count, const int* tabs, int originDevice) {
  DeviceTabs d;
  if (tabs && count > 0)
    for (int i = 0; i < count; ++i) d.stops.push_back(ToDeviceX(dc.st, tabs[i]));
  // Comes after the loop because push_back may move the buffer.
  d.tabs = MakeTabs(dc, f, static_cast<int>(d.stops.size()), d.stops.empty() ? nullptr : d.stops.data(), originDevice);
  return d;
}

DWORD Extent(const DcObj& dc, int w, int h) {
  // Width goes in the low word and height in the high word, each cut to 16 bits: a width of 70000
  // comes back as 4464.
  return static_cast<DWORD>(MAKELONG(static_cast<WORD>(ToLogicalX(dc.st, w)), static_cast<WORD>(ToLogicalY(dc.st, h))));
}

}  // namespace

BOOL ExtTextOut(HDC hdc, int x, int y, UINT options, const RECT* r, LPCSTR text, UINT count, const int* dx) {
  DcObj* dc = DcObject(hdc);
  if (!dc) return FALSE;
  int n = text ? static_cast<int>(count) : 0;
  RealFont& f = DcFont(*dc);
  std::vector<int> ddx;
  int w = 0;
  if (dx) {
    // Converting each advance before summing makes w equal the steps DrawRun takes, rounding
    // included.
    for (int i = 0; i < n; ++i) ddx.push_back(ToDeviceX(dc->st, dx[i]));
    for (int v : ddx) w += v;
  } else {
    w = RunWidth(f, text, n);
  }
  RECT dr{};
  if (r) dr = ToDeviceRect(dc->st, *r);
  // This fill doesn't depend on the background mode, and happens even when the text is null or
  // empty.
  if (r && (options & ETO_OPAQUE)) PatFill(*dc, dr, SolidPaint(PixelOf(*dc, dc->st.bkColor)), 0xF0);
  POINT p = Aligned(*dc, f, StartPoint(*dc, x, y, w), w);
  DrawRun(*dc, f, p.x, p.y, text, n, dx ? ddx.data() : nullptr, r && (options & ETO_CLIPPED) ? &dr : nullptr);
  return TRUE;
}

BOOL TextOut(HDC hdc, int x, int y, LPCSTR text, int count) {
  // A negative count is refused before the cast would turn it into a huge one.
  return count >= 0 && ExtTextOut(hdc, x, y, 0, nullptr, text, static_cast<UINT>(count), nullptr);
}

LONG TabbedTextOut(HDC hdc, int x, int y, LPCSTR text, int count, int tabCount, const int* tabs, int tabOrigin) {
  DcObj* dc = DcObject(hdc);
  int n = Length(text, count);
  if (!dc || count < 0) return 0;
  RealFont& f = DcFont(*dc);
  DeviceTabs t = ConvertTabs(*dc, f, tabCount, tabs, ToDevice(dc->st, POINT{tabOrigin, 0}).x);
  // Tab stops are fixed positions, so the line is measured where it starts.
  POINT start = ToDevice(dc->st, (dc->st.textAlign & TA_UPDATECP) ? dc->st.pos : POINT{x, y});
  // The first pass only measures, so its y of 0 has no effect; alignment needs the width before
  // anything is drawn.
  int w = TabbedRun(*dc, f, start.x, 0, text, n, t.tabs, false, nullptr);
  POINT p = Aligned(*dc, f, StartPoint(*dc, x, y, w), w);
  TabbedRun(*dc, f, p.x, p.y, text, n, t.tabs, true, nullptr);
  return static_cast<LONG>(Extent(*dc, w, f.height));
}

DWORD GetTabbedTextExtent(HDC hdc, LPCSTR text, int count, int tabCount, const int* tabs) {
  DcObj* dc = DcObject(hdc);
  if (!dc || count < 0) return 0;
  RealFont& f = DcFont(*dc);
  // Stops count from the start of the line here, as there is no tab origin to pass.
  DeviceTabs t = ConvertTabs(*dc, f, tabCount, tabs, 0);
  return Extent(*dc, TabbedRun(*dc, f, 0, 0, text, Length(text, count), t.tabs, false, nullptr), f.height);
}

BOOL GetTextExtentPoint(HDC hdc, LPCSTR text, int count, LPSIZE size) {
  DcObj* dc = DcObject(hdc);
  if (!dc || !size || count < 0) return FALSE;
  RealFont& f = DcFont(*dc);
  size->cx = ToLogicalX(dc->st, RunWidth(f, text, Length(text, count)));
  size->cy = ToLogicalY(dc->st, f.height);
  return TRUE;
}

DWORD GetTextExtent(HDC hdc, LPCSTR text, int count) {
  SIZE s{0, 0};
  if (!GetTextExtentPoint(hdc, text, count, &s)) return 0;
  return static_cast<DWORD>(MAKELONG(static_cast<WORD>(s.cx), static_cast<WORD>(s.cy)));
}

BOOL GetTextMetrics(HDC hdc, LPTEXTMETRIC tm) {
  DcObj* dc = DcObject(hdc);
  if (!dc || !tm) return FALSE;
  RealFont& f = DcFont(*dc);
  const DcState& s = dc->st;
  *tm = TEXTMETRIC{};
  tm->tmHeight = ToLogicalY(s, f.height);
  tm->tmAscent = ToLogicalY(s, f.ascent);
  tm->tmDescent = ToLogicalY(s, f.descent);
  tm->tmInternalLeading = ToLogicalY(s, f.internalLeading);
  tm->tmExternalLeading = ToLogicalY(s, f.externalLeading);
  tm->tmAveCharWidth = ToLogicalX(s, f.aveWidth);
  tm->tmMaxCharWidth = ToLogicalX(s, f.maxWidth);
  tm->tmWeight = f.weight;
  tm->tmItalic = f.italic;
  tm->tmUnderlined = f.underline;
  tm->tmStruckOut = f.strikeOut;
  tm->tmFirstChar = 0x1E;
  tm->tmLastChar = 0xFF;
  tm->tmDefaultChar = 0x1F;
  tm->tmBreakChar = 0x20;
  // TMPF_FIXED_PITCH works backwards in Windows: the bit is set for a font of variable pitch.
  tm->tmPitchAndFamily = static_cast<BYTE>(f.family | TMPF_TRUETYPE | TMPF_VECTOR | (f.fixedPitch ? 0 : TMPF_FIXED_PITCH));
  tm->tmCharSet = ANSI_CHARSET;
  tm->tmDigitizedAspectX = tm->tmDigitizedAspectY = dc->LogPixels();
  return TRUE;
}

int GetTextFace(HDC hdc, int count, LPSTR face) {
  DcObj* dc = DcObject(hdc);
  if (!dc) return 0;
  const std::string& name = DcFont(*dc).face;
  // Without a buffer the result counts the terminator, with one it doesn't: "Arial" gives 6, then
  // 5. A count of 4 stores "Ari" and returns 3.
  if (!face) return static_cast<int>(name.size()) + 1;
  if (count <= 0) return 0;
  size_t n = std::min(name.size(), static_cast<size_t>(count - 1));
  std::memcpy(face, name.data(), n);
  face[n] = 0;
  return static_cast<int>(n);
}

// widths must have room for last - first + 1 entries; the entry for first is at index 0.
BOOL GetCharWidth(HDC hdc, UINT first, UINT last, LPINT widths) {
  DcObj* dc = DcObject(hdc);
  if (!dc || !widths || first > last || last > 0xFF) return FALSE;
  RealFont& f = DcFont(*dc);
  for (UINT c = first; c <= last; ++c) widths[c - first] = ToLogicalX(dc->st, f.Advance(static_cast<BYTE>(c)));
  return TRUE;
}
