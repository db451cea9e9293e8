// Device contexts: creation, the save stack, attributes, the logical-to-device mapping, device caps.
#include "dc.h"

#include <algorithm>
#include <cstring>
#include <strings.h>

#include "printer.h"
#include "raster.h"

namespace win::gdi {
namespace {

int MulDiv(int a, int b, int c) {
  if (c == 0) return 0;
  // The product is formed in 64 bits because two large ints would overflow. With a positive
  // divisor halves round away from zero: 5 * 1 / 2 becomes (5 + 1) / 2 = 3, and -5 * 1 / 2 becomes
  // -3.
  int64_t p = static_cast<int64_t>(a) * b;
  int64_t half = (c < 0 ? -static_cast<int64_t>(c) : c) / 2;
  int64_t q = ((p < 0) != (c < 0)) ? (p - half) / c : (p + half) / c;
  return static_cast<int>(q);
}

// Keeps the low 16 bits of each value, x in the low word and y in the high word, so -1 is stored
// as 0xFFFF.
DWORD Pack(int x, int y) { return static_cast<DWORD>(MAKELONG(static_cast<WORD>(x), static_cast<WORD>(y))); }

// Isotropic mapping keeps one unit the same size on both axes: the viewport extent with the
// larger scale is reduced, keeping its sign.
void FixIsotropic(DcState& s) {
  // A zero window extent would be a division by zero in the scales below.
  if (s.mapMode != MM_ISOTROPIC || !s.windowExt.cx || !s.windowExt.cy) return;
  double sx = std::abs(static_cast<double>(s.viewportExt.cx) / s.windowExt.cx);
  double sy = std::abs(static_cast<double>(s.viewportExt.cy) / s.windowExt.cy);
  // With a window extent of 100 x 100 and a viewport of 200 x -100 the scales are 2 and 1, so cx
  // drops to 100 * 1 = 100 and cy stays -100.
  if (sx > sy) {
    int v = static_cast<int>(std::abs(static_cast<int64_t>(s.windowExt.cx)) * sy + 0.5);
    s.viewportExt.cx = s.viewportExt.cx < 0 ? -v : v;
  } else if (sy > sx) {
    int v = static_cast<int>(std::abs(static_cast<int64_t>(s.windowExt.cy)) * sx + 0.5);
    s.viewportExt.cy = s.viewportExt.cy < 0 ? -v : v;
  }
}

std::unique_ptr<DcObj> NewMemoryDc(bool colorDevice) {
  auto dc = std::make_unique<DcObj>();
  dc->kind = DcKind::Memory;
  dc->colorDevice = colorDevice;
  dc->st.bitmap = DefaultBitmap();
  // The DC shares the surface of its selected bitmap, so drawing on the DC changes the bitmap
  // itself.
  dc->surface = GetBitmap(dc->st.bitmap)->surface;
  return dc;
}

}  // namespace

DcObj* DcObject(HDC h) { return Get<DcObj>(h, ObjType::Dc); }

// Replaces pen, brush, font and palette with stock objects; the bitmap is left as the caller set
// it, so a memory DC must select one beforehand.
HDC NewDc(std::unique_ptr<DcObj> dc) {
  dc->st.pen = GetStockObject(BLACK_PEN);
  dc->st.brush = GetStockObject(WHITE_BRUSH);
  dc->st.font = GetStockObject(SYSTEM_FONT);
  dc->st.palette = GetStockObject(DEFAULT_PALETTE);
  // Counts the selected objects once for this state; DeleteDC or RestoreDC gives the count back
  // through ReleaseState.
  RetainState(dc->st);
  return Objects().Add(std::move(dc));
}

int DcObj::DeviceWidth() const {
  if (kind == DcKind::Printer) return kPageWidth;
  if (kind == DcKind::Memory) return surface->Width();
  // Surface and information DCs report the size of the screen, not that of the surface they draw
  // on.
  return ScreenWidth();
}

int DcObj::DeviceHeight() const {
  if (kind == DcKind::Printer) return kPageHeight;
  if (kind == DcKind::Memory) return surface->Height();
  return ScreenHeight();
}

int DcObj::LogPixels() const { return kind == DcKind::Printer ? kPrinterDpi : kScreenDpi; }

const Region& DcObj::Clip() {
  if (clipValid_) return clipCache_;
  // Without a surface the region is empty, so nothing passes the clip.
  Region r(RECT{0, 0, surface ? surface->Width() : 0, surface ? surface->Height() : 0});
  if (visible) r = Region::Combine(r, *visible, Region::Op::And);
  if (st.clip) {
    Region c = *st.clip;
    // The selected clip is in device coordinates and is shifted into surface coordinates on a
    // copy: with origin.x = 10 a left edge of 5 becomes 15. The visible region needs no shift.
    c.Offset(origin.x, origin.y);
    r = Region::Combine(r, c, Region::Op::And);
  }
  clipCache_ = std::move(r);
  clipValid_ = true;
  return clipCache_;
}

POINT ToDevice(const DcState& s, POINT p) {
  if (s.mapMode == MM_TEXT) return POINT{p.x - s.windowOrg.x + s.viewportOrg.x, p.y - s.windowOrg.y + s.viewportOrg.y};
  // The window origin is subtracted before scaling and the viewport origin added after it. In
  // MM_LOMETRIC at 96 dpi the extents are 254 and 96, so x = 127 with zero origins gives 127 * 96
  // / 254 = 48 pixels.
  return POINT{MulDiv(p.x - s.windowOrg.x, s.viewportExt.cx, s.windowExt.cx) + s.viewportOrg.x,
               MulDiv(p.y - s.windowOrg.y, s.viewportExt.cy, s.windowExt.cy) + s.viewportOrg.y};
}

POINT ToLogical(const DcState& s, POINT p) {
  if (s.mapMode == MM_TEXT) return POINT{p.x - s.viewportOrg.x + s.windowOrg.x, p.y - s.viewportOrg.y + s.windowOrg.y};
  return POINT{MulDiv(p.x - s.viewportOrg.x, s.windowExt.cx, s.viewportExt.cx) + s.windowOrg.x,
               MulDiv(p.y - s.viewportOrg.y, s.windowExt.cy, s.viewportExt.cy) + s.windowOrg.y};
}

// These four convert lengths, so the origins play no part and the sign is dropped; a y axis that
// points up still gives a positive height.
int ToDeviceX(const DcState& s, int d) { return s.mapMode == MM_TEXT ? d : std::abs(MulDiv(d, s.viewportExt.cx, s.windowExt.cx)); }
int ToDeviceY(const DcState& s, int d) { return s.mapMode == MM_TEXT ? d : std::abs(MulDiv(d, s.viewportExt.cy, s.windowExt.cy)); }
int ToLogicalX(const DcState& s, int d) { return s.mapMode == MM_TEXT ? d : std::abs(MulDiv(d, s.windowExt.cx, s.viewportExt.cx)); }
int ToLogicalY(const DcState& s, int d) { return s.mapMode == MM_TEXT ? d : std::abs(MulDiv(d, s.windowExt.cy, s.viewportExt.cy)); }

RECT ToDeviceRect(const DcState& s, const RECT& r) {
  POINT a = ToDevice(s, POINT{r.left, r.top}), b = ToDevice(s, POINT{r.right, r.bottom});
  // Sorting the corners is needed because a negative extent swaps them, as the fixed metric and
  // English modes do with top and bottom.
  return RECT{std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}

COLORREF ResolveColor(const DcObj& dc, COLORREF c) {
  // A high byte of 1 marks a palette index, held in the low 16 bits. A missing palette or an index
  // past its end gives black.
  if ((c >> 24) == 1) {
    PaletteObj* p = GetPalette(dc.st.palette);
    size_t i = c & 0xFFFF;
    if (!p || i >= p->entries.size()) return RGB(0, 0, 0);
    const PALETTEENTRY& e = p->entries[i];
    return RGB(e.peRed, e.peGreen, e.peBlue);
  }
  // For any other high byte only the RGB part is kept, so the result can be stored directly as a
  // colour pixel.
  return c & 0xFFFFFF;
}

uint32_t MonoOf(COLORREF c) {
  // Compares the plain average of the channels with 128, using the sum to avoid a division: (255,
  // 129, 0) adds up to 384 and gives 1, (255, 128, 0) adds up to 383 and gives 0.
  return (GetRValue(c) + GetGValue(c) + GetBValue(c)) >= 3 * 128 ? 1u : 0u;
}

uint32_t PixelOf(const DcObj& dc, COLORREF c) {
  c = ResolveColor(dc, c);
  return dc.surface && dc.surface->Mono() ? MonoOf(c) : c;
}

HDC CreateSurfaceDC(std::shared_ptr<Surface> surface, POINT origin, const Region& visible) {
  if (!surface) return 0;
  auto dc = std::make_unique<DcObj>();
  dc->kind = DcKind::Surface;
  dc->surface = std::move(surface);
  dc->origin = origin;
  dc->visible = visible;
  return NewDc(std::move(dc));
}

// Moves an existing surface DC to another origin and visible region while its handle, surface and
// drawing state stay as they are. DCs of other kinds are refused.
bool SetSurfaceDCVisible(HDC hdc, POINT origin, const Region& visible) {
  DcObj* dc = DcObject(hdc);
  if (!dc || dc->kind != DcKind::Surface) return false;
  dc->origin = origin;
  dc->visible = visible;
  dc->ClipChanged();
  return true;
}

// Returned by reference so that SetDesktopSurface can replace the pointer. DCs made earlier hold
// their own shared pointer and go on drawing on the former surface.
std::shared_ptr<Surface>& DesktopSurface() {
  static std::shared_ptr<Surface> desktop;
  return desktop;
}

void SetDesktopSurface(std::shared_ptr<Surface> desktop) { DesktopSurface() = std::move(desktop); }

size_t GdiObjectCount() {
  size_t n = 0;
  Objects().ForEach([&](uint16_t, const GdiObject& o) { n += !o.stock; });
  return n;
}

std::string GdiHandleReport() {
  // Indexed by the numeric value of ObjType, so the order here must follow that enum.
  static const char* const kinds[] = {"pen", "brush", "font", "bitmap", "palette", "region", "DC", "icon", "reserved"};
  HandleReport r = Objects().Report();
  std::string leaked, twice;
  for (uint16_t h : r.leaked)
    if (const GdiObject* o = Objects().Get(h); o && !o->stock)
      leaked += " " + std::to_string(h) + " (" + kinds[static_cast<int>(o->type)] + ")";
  for (uint16_t h : r.doubleFreed) twice += " " + std::to_string(h);
  // With nothing to report the answer is an empty string, without even the heading.
  if (leaked.empty() && twice.empty()) return "";
  std::string line = "GDI objects:";
  if (!leaked.empty()) line += " leaked" + leaked;
  if (!leaked.empty() && !twice.empty()) line += ";";
  if (!twice.empty()) line += " deleted twice" + twice;
  return line + "\n";
}

void ForgetGdiDoubleDeletes() { Objects().ForgetDoubleFrees(); }

// The free share of a 64 KB heap like Windows 3.1's GDI heap, each live object other than the stock
// ones taking 32 bytes.
UINT GdiFreeResourcesPercent() {
  constexpr size_t kHeap = 0x10000, kObject = 32;
  // The cap keeps the unsigned subtraction below from wrapping once 2048 objects or more exist.
  // With 100 objects 3200 bytes are used, and 62336 * 100 / 65536 gives 95 percent.
  const size_t used = std::min(kHeap, GdiObjectCount() * kObject);
  return static_cast<UINT>((kHeap - used) * 100 / kHeap);
}

std::shared_ptr<Surface> DCSurface(HDC hdc) {
  DcObj* dc = DcObject(hdc);
  return dc ? dc->surface : nullptr;
}

}  // namespace win::gdi

using namespace win::gdi;

// A null handle asks for a colour memory DC, while a handle that is not a DC fails with 0.
HDC CreateCompatibleDC(HDC hdc) {
  bool color = true;
  if (hdc) {
    DcObj* src = DcObject(hdc);
    if (!src) return 0;
    color = src->colorDevice;
  }
  return NewDc(NewMemoryDc(color));
}

HDC CreateDC(LPCSTR driver, LPCSTR device, LPCSTR output, const void*) {
  // The comparison ignores case. Every other driver name, and a null one, leads to a printer DC.
  if (driver && strcasecmp(driver, "DISPLAY") == 0) {
    std::shared_ptr<Surface> desktop = DesktopSurface();
    // CreateIC does not call back here for "DISPLAY", so the two functions cannot recurse without
    // end.
    if (!desktop) return CreateIC(driver, device, output, nullptr);
    return CreateSurfaceDC(desktop, POINT{0, 0}, Region(RECT{0, 0, desktop->Width(), desktop->Height()}));
  }
  auto dc = std::make_unique<DcObj>();
  dc->kind = DcKind::Printer;
  dc->job = std::make_unique<PrintJob>();
  if (output) dc->job->output = output;
  dc->surface = std::make_shared<Surface>(kPageWidth, kPageHeight, false);
  return NewDc(std::move(dc));
}

// An information context answers device caps and text metrics of the display; drawing on it
// changes nothing visible.
HDC CreateIC(LPCSTR driver, LPCSTR, LPCSTR output, const void*) {
  // A null driver means the display here, unlike in CreateDC. For a printer the caller gets a full
  // printer DC.
  if (driver && strcasecmp(driver, "DISPLAY") != 0) return CreateDC(driver, nullptr, output, nullptr);
  auto dc = std::make_unique<DcObj>();
  dc->kind = DcKind::Info;
  // The tiny surface gives code that reads dc->surface without a check, such as GetNearestColor,
  // something to read.
  dc->surface = std::make_shared<Surface>(1, 1, false);
  return NewDc(std::move(dc));
}

BOOL DeleteDC(HDC hdc) {
  DcObj* dc = DcObject(hdc);
  NoteDeletedAgain(hdc);
  if (!dc) return FALSE;
  // Must come before the removal, because AbortDoc finds the DC through its handle.
  if (dc->job && dc->job->active) AbortDoc(hdc);
  ReleaseState(dc->st);
  // Each saved state holds its own counts from SaveDC, so they are given back one state at a time;
  // otherwise those objects would stay counted as selected.
  for (const DcState& s : dc->saved) ReleaseState(s);
  Objects().Remove(hdc);
  return TRUE;
}

int SaveDC(HDC hdc) {
  DcObj* dc = DcObject(hdc);
  if (!dc) return 0;
  // The copy on the stack needs counts of its own, since the current state may drop these objects
  // while the save still names them.
  RetainState(dc->st);
  dc->saved.push_back(dc->st);
  // The new depth serves as the level for RestoreDC: the first save answers 1, and 0 means
  // failure.
  return static_cast<int>(dc->saved.size());
}

// A positive level restores that save and drops the later ones; -n restores the n-th most recent.
BOOL RestoreDC(HDC hdc, int level) {
  DcObj* dc = DcObject(hdc);
  if (!dc) return FALSE;
  int n = static_cast<int>(dc->saved.size());
  // With three saves -1 becomes level 3 and -3 becomes level 1; -4 becomes 0 and is refused below,
  // as is a level of 0.
  if (level < 0) level = n + 1 + level;
  if (level < 1 || level > n) return FALSE;
  ReleaseState(dc->st);
  // The counts taken by SaveDC pass to the current state along with the copy, so RetainState must
  // not be called again.
  dc->st = dc->saved[static_cast<size_t>(level - 1)];
  for (int i = level; i < n; ++i) ReleaseState(dc->saved[static_cast<size_t>(i)]);
  // The restored save leaves the stack too, so the same level cannot be restored twice.
  dc->saved.resize(static_cast<size_t>(level - 1));
  // The restored state may name another bitmap, and a memory DC's surface has to follow it.
  if (dc->kind == DcKind::Memory) dc->surface = GetBitmap(dc->st.bitmap)->surface;
  dc->ClipChanged();
  return TRUE;
}

int GetDeviceCaps(HDC hdc, int index) {
  DcObj* dc = DcObject(hdc);
  if (!dc) return 0;
  bool printer = dc->kind == DcKind::Printer;
  int w = printer ? kPageWidth : ScreenWidth(), h = printer ? kPageHeight : ScreenHeight();
  int dpi = dc->LogPixels();
  switch (index) {
    case DRIVERVERSION: return 0x030A;
    case TECHNOLOGY: return printer ? DT_RASPRINTER : DT_RASDISPLAY;
    // Computes tenths of a millimetre and then rounds: 640 pixels at 96 dpi give 1693, and (1693 +
    // 5) / 10 = 169 mm.
    case HORZSIZE: return (w * 254 / dpi + 5) / 10;
    case VERTSIZE: return (h * 254 / dpi + 5) / 10;
    case HORZRES: return w;
    case VERTRES: return h;
    case BITSPIXEL: return dc->kind == DcKind::Memory && dc->surface->Mono() ? 1 : 24;
    case PLANES: return 1;
    case NUMBRUSHES:
    case NUMPENS:
    case NUMCOLORS: return -1;
    case NUMMARKERS:
    case NUMFONTS: return 0;
    case PDEVICESIZE: return static_cast<int>(sizeof(DcObj));
    case CURVECAPS:
    case LINECAPS:
    case POLYGONALCAPS:
    case TEXTCAPS: return 0;
    case CLIPCAPS: return 1;
    case RASTERCAPS:
      return RC_BITBLT | RC_BITMAP64 | RC_GDI20_OUTPUT | RC_BIGFONT | RC_STRETCHBLT | RC_FLOODFILL |
             (printer ? RC_BANDING : 0);
    case ASPECTX:
    case ASPECTY: return 36;
    // The diagonal of the two aspect values: the square root of 36² + 36² is about 50.9.
    case ASPECTXY: return 51;
    case LOGPIXELSX:
    case LOGPIXELSY: return dpi;
    case SIZEPALETTE: return 0;
    case NUMRESERVED: return 20;
    case COLORRES: return 24;
    default: return 0;
  }
}

int SetMapMode(HDC hdc, int mode) {
  DcObj* dc = DcObject(hdc);
  // The modes start at 1, so 0 can stand for a failure. A rejected mode leaves the state
  // untouched.
  if (!dc || mode < MM_TEXT || mode > MM_ANISOTROPIC) return 0;
  DcState& s = dc->st;
  int old = s.mapMode;
  s.mapMode = mode;
  int dpi = dc->LogPixels();
  int units = 0;  // logical units per inch of the fixed modes
  switch (mode) {
    case MM_TEXT: s.windowExt = {1, 1}; s.viewportExt = {1, 1}; break;
    case MM_LOMETRIC: units = 254; break;
    case MM_HIMETRIC: units = 2540; break;
    case MM_LOENGLISH: units = 100; break;
    case MM_HIENGLISH: units = 1000; break;
    case MM_TWIPS: units = 1440; break;
    // Both scalable modes start from the extents of the previous mode; only the isotropic one
    // evens them out at once.
    case MM_ISOTROPIC: FixIsotropic(s); break;
    default: break;
  }
  if (units) {
    s.windowExt = {units, units};
    // One inch of logical units maps to one inch of pixels, so 100 units of MM_LOENGLISH become 96
    // pixels on the screen. The minus sign makes y grow upwards.
    s.viewportExt = {dpi, -dpi};
  }
  return old;
}

int GetMapMode(HDC hdc) {
  DcObj* dc = DcObject(hdc);
  return dc ? dc->st.mapMode : 0;
}

namespace {

template <typename F>
BOOL WithState(HDC hdc, F&& f) {
  DcObj* dc = DcObject(hdc);
  if (!dc) return FALSE;
  f(dc->st);
  return TRUE;
}

bool Scalable(const DcState& s) { return s.mapMode == MM_ISOTROPIC || s.mapMode == MM_ANISOTROPIC; }

}  // namespace

namespace {

DWORD PackOf(POINT p) { return Pack(p.x, p.y); }
DWORD PackOf(SIZE s) { return Pack(s.cx, s.cy); }

template <typename T>
DWORD Packed(HDC hdc, T DcState::*field) {
  DcObj* dc = DcObject(hdc);
  // An unknown DC answers 0, which looks the same as a stored (0, 0).
  return dc ? PackOf(dc->st.*field) : 0;
}

BOOL SetOrigin(HDC hdc, POINT DcState::*field, int x, int y, LPPOINT old) {
  return WithState(hdc, [&](DcState& s) {
    // The old value is stored before the new one is written; callers may pass null when they don't
    // need it.
    if (old) *old = s.*field;
    s.*field = {x, y};
  });
}

// Extents change only in the scalable modes; a zero extent is refused.
BOOL SetExtent(HDC hdc, SIZE DcState::*field, int x, int y, LPSIZE old) {
  // Outside the scalable modes, or with a zero extent, the call still succeeds and reports the
  // current extent, but changes nothing.
  return WithState(hdc, [&](DcState& s) {
    if (old) *old = s.*field;
    if (Scalable(s) && x && y) {
      s.*field = {x, y};
      // In MM_ISOTROPIC this can shrink the viewport extent even when the window extent was set,
      // and the former size is not remembered. Callers should therefore set the window extent
      // first and the viewport extent second.
      FixIsotropic(s);
    }
  });
}

// The Windows 3.1 forms answer the previous value packed into a DWORD.
template <typename T, typename F>
DWORD OldPacked(F set, HDC hdc, int x, int y) {
  T old{};
  return set(hdc, x, y, &old) ? PackOf(old) : 0;
}

}  // namespace

BOOL SetWindowOrgEx(HDC hdc, int x, int y, LPPOINT old) { return SetOrigin(hdc, &DcState::windowOrg, x, y, old); }
BOOL SetViewportOrgEx(HDC hdc, int x, int y, LPPOINT old) { return SetOrigin(hdc, &DcState::viewportOrg, x, y, old); }
BOOL SetWindowExtEx(HDC hdc, int x, int y, LPSIZE old) { return SetExtent(hdc, &DcState::windowExt, x, y, old); }
BOOL SetViewportExtEx(HDC hdc, int x, int y, LPSIZE old) { return SetExtent(hdc, &DcState::viewportExt, x, y, old); }
DWORD SetWindowOrg(HDC hdc, int x, int y) { return OldPacked<POINT>(SetWindowOrgEx, hdc, x, y); }
DWORD SetViewportOrg(HDC hdc, int x, int y) { return OldPacked<POINT>(SetViewportOrgEx, hdc, x, y); }
DWORD SetWindowExt(HDC hdc, int x, int y) { return OldPacked<SIZE>(SetWindowExtEx, hdc, x, y); }
DWORD SetViewportExt(HDC hdc, int x, int y) { return OldPacked<SIZE>(SetViewportExtEx, hdc, x, y); }
DWORD GetWindowOrg(HDC hdc) { return Packed(hdc, &DcState::windowOrg); }
DWORD GetViewportOrg(HDC hdc) { return Packed(hdc, &DcState::viewportOrg); }
DWORD GetWindowExt(HDC hdc) { return Packed(hdc, &DcState::windowExt); }
DWORD GetViewportExt(HDC hdc) { return Packed(hdc, &DcState::viewportExt); }
DWORD OffsetWindowOrg(HDC hdc, int x, int y) {
  DcObj* dc = DcObject(hdc);
  return dc ? SetWindowOrg(hdc, dc->st.windowOrg.x + x, dc->st.windowOrg.y + y) : 0;
}
DWORD OffsetViewportOrg(HDC hdc, int x, int y) {
  DcObj* dc = DcObject(hdc);
  return dc ? SetViewportOrg(hdc, dc->st.viewportOrg.x + x, dc->st.viewportOrg.y + y) : 0;
}

BOOL DPtoLP(HDC hdc, LPPOINT pts, int count) {
  // A count of 0 succeeds on a valid DC; the points are converted in place.
  return pts && count >= 0 && WithState(hdc, [&](DcState& s) {
           for (int i = 0; i < count; ++i) pts[i] = ToLogical(s, pts[i]);
         });
}

BOOL LPtoDP(HDC hdc, LPPOINT pts, int count) {
  return pts && count >= 0 && WithState(hdc, [&](DcState& s) {
           for (int i = 0; i < count; ++i) pts[i] = ToDevice(s, pts[i]);
         });
}

namespace {

// Get-and-set of one attribute; an unknown DC answers 0 (CLR_INVALID for colours).
template <typename T, typename Ok>
T Exchange(HDC hdc, T DcState::*field, T value, T bad, Ok ok) {
  DcObj* dc = DcObject(hdc);
  // An unknown DC and a rejected value give the same answer, and the attribute keeps its value in
  // both cases.
  if (!dc || !ok(value)) return bad;
  T old = dc->st.*field;
  dc->st.*field = value;
  return old;
}

template <typename T>
T Read(HDC hdc, T DcState::*field, T bad) {
  DcObj* dc = DcObject(hdc);
  return dc ? dc->st.*field : bad;
}

auto Any = [](auto) { return true; };

}  // namespace

COLORREF SetBkColor(HDC hdc, COLORREF c) { return Exchange<COLORREF>(hdc, &DcState::bkColor, c, CLR_INVALID, Any); }
COLORREF GetBkColor(HDC hdc) { return Read<COLORREF>(hdc, &DcState::bkColor, CLR_INVALID); }
COLORREF SetTextColor(HDC hdc, COLORREF c) { return Exchange<COLORREF>(hdc, &DcState::textColor, c, CLR_INVALID, Any); }
COLORREF GetTextColor(HDC hdc) { return Read<COLORREF>(hdc, &DcState::textColor, CLR_INVALID); }
int SetBkMode(HDC hdc, int m) {
  return Exchange(hdc, &DcState::bkMode, m, 0, [](int v) { return v == OPAQUE || v == TRANSPARENT; });
}
int GetBkMode(HDC hdc) { return Read(hdc, &DcState::bkMode, 0); }
// The sixteen binary raster operations are numbered from 1, which leaves 0 free to report an
// error.
int SetROP2(HDC hdc, int m) { return Exchange(hdc, &DcState::rop2, m, 0, [](int v) { return v >= 1 && v <= 16; }); }
int GetROP2(HDC hdc) { return Read(hdc, &DcState::rop2, 0); }
// A result of 0 is ambiguous here: it reports an unknown DC, but it is also the default alignment,
// TA_LEFT | TA_TOP.
UINT SetTextAlign(HDC hdc, UINT a) { return Exchange<UINT>(hdc, &DcState::textAlign, a, 0, Any); }
UINT GetTextAlign(HDC hdc) { return Read<UINT>(hdc, &DcState::textAlign, 0); }
int SetPolyFillMode(HDC hdc, int m) {
  return Exchange(hdc, &DcState::polyFillMode, m, 0, [](int v) { return v == ALTERNATE || v == WINDING; });
}
int GetPolyFillMode(HDC hdc) { return Read(hdc, &DcState::polyFillMode, 0); }
int SetStretchBltMode(HDC hdc, int m) {
  return Exchange(hdc, &DcState::stretchMode, m, 0, [](int v) { return v >= BLACKONWHITE && v <= COLORONCOLOR; });
}
int GetStretchBltMode(HDC hdc) { return Read(hdc, &DcState::stretchMode, 0); }

DWORD SetBrushOrg(HDC hdc, int x, int y) {
  DcObj* dc = DcObject(hdc);
  if (!dc) return 0;
  POINT old = dc->st.brushOrg;
  // Only the position within an 8-pixel pattern matters: 13 becomes 5 and -1 becomes 7.
  dc->st.brushOrg = {x & 7, y & 7};
  return Pack(old.x, old.y);
}

DWORD GetBrushOrg(HDC hdc) { return Packed(hdc, &DcState::brushOrg); }
DWORD GetCurrentPosition(HDC hdc) { return Packed(hdc, &DcState::pos); }

COLORREF GetNearestColor(HDC hdc, COLORREF c) {
  DcObj* dc = DcObject(hdc);
  if (!dc) return CLR_INVALID;
  // On a mono surface the answer is a colour, black or white, and not the pixel value 0 or 1 that
  // PixelOf gives.
  return dc->surface->Mono() ? (MonoOf(ResolveColor(*dc, c)) ? RGB(255, 255, 255) : 0) : ResolveColor(*dc, c);
}
