// The object table with its stock objects, creation of pens, brushes and fonts, and the calls that
// take any object: SelectObject, DeleteObject, GetObject, UnrealizeObject, GetStockObject.
#include "objects.h"

#include <algorithm>
#include <cstring>

#include "dc.h"

namespace win::gdi {
namespace {

// Valid stock indices are 0 to 16. An index that TheTable gives no object keeps 0, which
// GetStockObject then returns.
constexpr int kStockCount = 17;
// The placeholder loop in TheTable ends once a handle of 31 or more has been given out, so it
// counts on the table handing out rising numbers.
constexpr HANDLE kFirstObjectHandle = 32;

struct Table {
  HandleTable<GdiObject> objects{"GDI"};
  HGDIOBJ stock[kStockCount] = {};
  HBITMAP defaultBitmap = 0;
};

// The flag is set before the table takes ownership. It makes DeleteObject answer TRUE without
// removing the object, and keeps Select from giving a stock bitmap an owner.
HGDIOBJ AddStock(HandleTable<GdiObject>& t, std::unique_ptr<GdiObject> o) {
  o->stock = true;
  return t.Add(std::move(o));
}

std::unique_ptr<GdiObject> StockBrush(UINT style, COLORREF c) {
  auto b = std::make_unique<BrushObj>();
  b->lb = LOGBRUSH{style, c, 0};
  return b;
}

std::unique_ptr<GdiObject> StockPen(UINT style, COLORREF c) {
  auto p = std::make_unique<PenObj>();
  p->lp = LOGPEN{style, POINT{1, 0}, c};
  return p;
}

std::unique_ptr<GdiObject> StockFont(const char* face, int height, int weight, BYTE pitch) {
  auto f = std::make_unique<FontObj>();
  f->lf.lfHeight = height;
  f->lf.lfWeight = weight;
  f->lf.lfPitchAndFamily = pitch;
  // At most LF_FACESIZE - 1 characters are copied into a zeroed LOGFONT, so the name stays
  // terminated.
  std::strncpy(f->lf.lfFaceName, face, LF_FACESIZE - 1);
  return f;
}

// The twenty static colours of the Windows system palette.
std::unique_ptr<GdiObject> StockPalette() {
  static const COLORREF colors[20] = {
      RGB(0, 0, 0),       RGB(128, 0, 0),     RGB(0, 128, 0),     RGB(128, 128, 0),   RGB(0, 0, 128),
      RGB(128, 0, 128),   RGB(0, 128, 128),   RGB(192, 192, 192), RGB(192, 220, 192), RGB(166, 202, 240),
      RGB(255, 251, 240), RGB(160, 160, 164), RGB(128, 128, 128), RGB(255, 0, 0),     RGB(0, 255, 0),
      RGB(255, 255, 0),   RGB(0, 0, 255),     RGB(255, 0, 255),   RGB(0, 255, 255),   RGB(255, 255, 255)};
  auto p = std::make_unique<PaletteObj>();
  for (COLORREF c : colors) p->entries.push_back(PALETTEENTRY{GetRValue(c), GetGValue(c), GetBValue(c), 0});
  return p;
}

Table& TheTable() {
  // Built once, at first use. The code inside adds through o and must not call Objects() or
  // anything that uses it: that would enter TheTable again while its static is still being
  // initialised.
  static Table* t = [] {
    auto* tb = new Table;  // lives for the whole session: DCs refer to its objects until exit
    auto& o = tb->objects;
    tb->stock[WHITE_BRUSH] = AddStock(o, StockBrush(BS_SOLID, RGB(255, 255, 255)));
    tb->stock[LTGRAY_BRUSH] = AddStock(o, StockBrush(BS_SOLID, RGB(192, 192, 192)));
    tb->stock[GRAY_BRUSH] = AddStock(o, StockBrush(BS_SOLID, RGB(128, 128, 128)));
    tb->stock[DKGRAY_BRUSH] = AddStock(o, StockBrush(BS_SOLID, RGB(64, 64, 64)));
    tb->stock[BLACK_BRUSH] = AddStock(o, StockBrush(BS_SOLID, RGB(0, 0, 0)));
    tb->stock[NULL_BRUSH] = AddStock(o, StockBrush(BS_NULL, 0));
    tb->stock[WHITE_PEN] = AddStock(o, StockPen(PS_SOLID, RGB(255, 255, 255)));
    tb->stock[BLACK_PEN] = AddStock(o, StockPen(PS_SOLID, RGB(0, 0, 0)));
    tb->stock[NULL_PEN] = AddStock(o, StockPen(PS_NULL, 0));
    tb->stock[OEM_FIXED_FONT] = AddStock(o, StockFont("Terminal", 12, FW_NORMAL, FIXED_PITCH | FF_MODERN));
    tb->stock[ANSI_FIXED_FONT] = AddStock(o, StockFont("Courier", 13, FW_NORMAL, FIXED_PITCH | FF_MODERN));
    tb->stock[ANSI_VAR_FONT] = AddStock(o, StockFont("MS Sans Serif", 13, FW_NORMAL, VARIABLE_PITCH | FF_SWISS));
    tb->stock[SYSTEM_FONT] = AddStock(o, StockFont("System", 16, FW_BOLD, VARIABLE_PITCH | FF_SWISS));
    tb->stock[DEVICE_DEFAULT_FONT] = AddStock(o, StockFont("System", 16, FW_BOLD, VARIABLE_PITCH | FF_SWISS));
    tb->stock[DEFAULT_PALETTE] = AddStock(o, StockPalette());
    tb->stock[SYSTEM_FIXED_FONT] = AddStock(o, StockFont("Fixedsys", 15, FW_NORMAL, FIXED_PITCH | FF_MODERN));
    auto bm = std::make_unique<BitmapObj>();
    bm->surface = std::make_shared<Surface>(1, 1, true);
    tb->defaultBitmap = AddStock(o, std::move(bm));
    // Class brushes may be a system colour index plus one (1 to 21), so no real object may have
    // such a number: the low numbers are held by placeholders that no call accepts.
    while (AddStock(o, std::make_unique<GdiObject>(ObjType::Reserved)) < kFirstObjectHandle - 1) {
    }
    return tb;
  }();
  return *t;
}

// Counts a selection (+1) or its end (-1). A bitmap's owner follows the count: the DC while it is
// selected, 0 once the count drops to zero. The stock bitmap gets no owner, so many memory DCs can
// hold it at the same time.
void Select(HANDLE h, int delta, HDC dc) {
  GdiObject* o = Objects().Get(h);
  if (!o) return;
  o->selections += delta;
  if (o->type == ObjType::Bitmap && !o->stock)
    static_cast<BitmapObj*>(o)->owner = o->selections > 0 ? dc : 0;
}

HGDIOBJ Swap(HDC hdc, HANDLE& slot, HANDLE h) {
  HANDLE old = slot;
  // The new object is counted before the old one is let go, so selecting the same object again
  // goes from 1 to 2 and back to 1 without passing through 0 and losing a bitmap's owner on the
  // way.
  Select(h, +1, hdc);
  Select(old, -1, hdc);
  slot = h;
  return old;
}

}  // namespace

HandleTable<GdiObject>& Objects() { return TheTable().objects; }

void NoteDeletedAgain(HGDIOBJ h) {
  // Remove is called on the dead handle on purpose, as that is how the table gets to record it.
  // Handle 0 is ignored and a live object is left alone.
  if (h && !Objects().Valid(h)) Objects().Remove(h);
}
HBITMAP DefaultBitmap() { return TheTable().defaultBitmap; }

// Adds a selection for each object a state names, so that DeleteObject refuses them as long as
// that state is held. Every call needs a matching ReleaseState, or the counts stay up and the
// objects can't be deleted.
void RetainState(const DcState& s) {
  for (HANDLE h : {s.pen, s.brush, s.font, s.bitmap, s.palette}) {
    GdiObject* o = Objects().Get(h);
    if (o) ++o->selections;
  }
}

void ReleaseState(const DcState& s) {
  for (HANDLE h : {s.pen, s.brush, s.font, s.bitmap, s.palette}) {
    GdiObject* o = Objects().Get(h);
    if (o) --o->selections;
    // With its last selection gone the bitmap is free to be selected into another DC.
    if (o && o->type == ObjType::Bitmap && o->selections == 0) static_cast<BitmapObj*>(o)->owner = 0;
  }
}

}  // namespace win::gdi

using namespace win::gdi;

HGDIOBJ GetStockObject(int index) {
  if (index < 0 || index >= kStockCount) return 0;
  return TheTable().stock[index];
}

HPEN CreatePenIndirect(const LOGPEN* lp) {
  // Styles are unsigned here, so this one comparison bounds them; DrawLine later uses the style as
  // a table index.
  if (!lp || lp->lopnStyle > PS_INSIDEFRAME) return 0;
  auto p = std::make_unique<PenObj>();
  p->lp = *lp;
  // A negative width becomes 0, which PenWidth draws as one pixel. The unused y is cleared, so
  // GetObject reports the normalised pen and not the caller's values.
  p->lp.lopnWidth.x = std::max(0, p->lp.lopnWidth.x);
  p->lp.lopnWidth.y = 0;
  return Objects().Add(std::move(p));
}

HPEN CreatePen(int style, int width, COLORREF color) {
  LOGPEN lp{static_cast<UINT>(style), POINT{width, 0}, color};
  return style < 0 ? 0 : CreatePenIndirect(&lp);
}

HBRUSH CreateBrushIndirect(const LOGBRUSH* lb) {
  if (!lb) return 0;
  switch (lb->lbStyle) {
    case BS_SOLID: return CreateSolidBrush(lb->lbColor);
    // This is the shared stock brush, not a new object; deleting it succeeds and changes nothing.
    case BS_NULL: return GetStockObject(NULL_BRUSH);
    case BS_HATCHED: return CreateHatchBrush(lb->lbHatch, lb->lbColor);
    // For a pattern brush lbHatch carries the bitmap handle.
    case BS_PATTERN: return CreatePatternBrush(static_cast<HBITMAP>(lb->lbHatch));
    default: return 0;
  }
}

HBRUSH CreateSolidBrush(COLORREF color) {
  auto b = std::make_unique<BrushObj>();
  b->lb = LOGBRUSH{BS_SOLID, color, 0};
  return Objects().Add(std::move(b));
}

HBRUSH CreateHatchBrush(int style, COLORREF color) {
  if (style < HS_HORIZONTAL || style > HS_DIAGCROSS) return 0;
  auto b = std::make_unique<BrushObj>();
  b->lb = LOGBRUSH{BS_HATCHED, color, style};
  return Objects().Add(std::move(b));
}

// The brush keeps a copy of the bitmap's top-left 8 x 8 pixels (repeated when the bitmap is
// smaller), so the bitmap may be deleted afterwards.
HBRUSH CreatePatternBrush(HBITMAP bitmap) {
  BitmapObj* bm = GetBitmap(bitmap);
  // An empty bitmap is refused because the wrap-around below takes the remainder by its width and
  // height.
  if (!bm || bm->surface->Width() == 0 || bm->surface->Height() == 0) return 0;
  auto b = std::make_unique<BrushObj>();
  // The handle is kept for GetObject to report and may outlive the bitmap; the pixels to draw are
  // those in pattern.
  b->lb = LOGBRUSH{BS_PATTERN, 0, bitmap};
  b->monoPattern = bm->surface->Mono();
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x)
      b->pattern[y * 8 + x] = bm->surface->At(x % bm->surface->Width(), y % bm->surface->Height());
  return Objects().Add(std::move(b));
}

HFONT CreateFontIndirect(const LOGFONT* lf) {
  if (!lf) return 0;
  auto f = std::make_unique<FontObj>();
  f->lf = *lf;
  // The caller's name may fill the whole array, so its last byte is forced to zero.
  f->lf.lfFaceName[LF_FACESIZE - 1] = 0;
  return Objects().Add(std::move(f));
}

HFONT CreateFont(int height, int width, int escapement, int orientation, int weight, BYTE italic,
                 BYTE underline, BYTE strikeOut, BYTE charSet, BYTE outPrecision, BYTE clipPrecision,
                 BYTE quality, BYTE pitchAndFamily, LPCSTR face) {
  LOGFONT lf{height, width, escapement, orientation, weight, italic, underline, strikeOut, charSet,
             outPrecision, clipPrecision, quality, pitchAndFamily, {}};
  // The empty braces above zero the name, which leaves it terminated after the copy, or empty when
  // face is null.
  if (face) std::strncpy(lf.lfFaceName, face, LF_FACESIZE - 1);
  return CreateFontIndirect(&lf);
}

// Puts the object into the DC slot for its type and returns the handle that was there, so that the
// caller can select it back. A region is the exception: it becomes the clip region, and the result
// is SelectClipRgn's code, not a handle.
HGDIOBJ SelectObject(HDC hdc, HGDIOBJ obj) {
  DcObj* dc = DcObject(hdc);
  GdiObject* o = Objects().Get(obj);
  if (!dc || !o) return 0;
  switch (o->type) {
    case ObjType::Pen: return Swap(hdc, dc->st.pen, obj);
    case ObjType::Brush: return Swap(hdc, dc->st.brush, obj);
    case ObjType::Font: return Swap(hdc, dc->st.font, obj);
    case ObjType::Bitmap: {
      auto* bm = static_cast<BitmapObj*>(o);
      // Refused before anything changes: a bitmap goes only into a memory DC, and not while
      // another DC owns it. Selecting it again into its own DC is allowed.
      if (dc->kind != DcKind::Memory || (bm->owner && bm->owner != hdc)) return 0;
      HGDIOBJ old = Swap(hdc, dc->st.bitmap, obj);
      // The DC draws through its surface pointer, so this must follow the bitmap slot, and the
      // clip must be told after the switch because it was worked out for the old surface.
      dc->surface = bm->surface;
      dc->ClipChanged();
      return old;
    }
    case ObjType::Region: return static_cast<HGDIOBJ>(SelectClipRgn(hdc, obj));
    default: return 0;
  }
}

BOOL DeleteObject(HGDIOBJ obj) {
  GdiObject* o = Objects().Get(obj);
  // Does nothing for live handles, so the refusals below are not recorded as double frees.
  NoteDeletedAgain(obj);
  if (!o || o->type == ObjType::Dc || o->type == ObjType::Icon || o->type == ObjType::Reserved) return FALSE;
  // Programs may delete stock objects without harm: they get TRUE and the object stays.
  if (o->stock) return TRUE;
  if (o->selections > 0) return FALSE;  // still selected into a DC: deleting it would leave the DC dangling
  Objects().Remove(obj);
  return TRUE;
}

int GetObject(HGDIOBJ obj, int size, void* out) {
  GdiObject* o = Objects().Get(obj);
  if (!o) return 0;
  // With a null out the answer is the full size needed. Otherwise at most size bytes are copied
  // and counted, a negative size counting as 0: asking for 4 bytes of a LOGPEN copies its first 4
  // and returns 4.
  auto copy = [&](const void* src, int n) {
    if (!out) return n;
    n = std::min(n, std::max(size, 0));
    std::memcpy(out, src, static_cast<size_t>(n));
    return n;
  };
  switch (o->type) {
    case ObjType::Pen: return copy(&static_cast<PenObj*>(o)->lp, sizeof(LOGPEN));
    case ObjType::Brush: return copy(&static_cast<BrushObj*>(o)->lb, sizeof(LOGBRUSH));
    case ObjType::Font: return copy(&static_cast<FontObj*>(o)->lf, sizeof(LOGFONT));
    case ObjType::Bitmap: {
      const Surface& s = *static_cast<BitmapObj*>(o)->surface;
      // Rows are padded to 16 bits: 17 monochrome pixels take (17 + 15) / 16 * 2 = 4 bytes, and 3
      // colour pixels take (9 + 1) / 2 * 2 = 10. The bits pointer is null, so callers get no
      // access to the pixels here.
      BITMAP bm{0, s.Width(), s.Height(), s.Mono() ? (s.Width() + 15) / 16 * 2 : (s.Width() * 3 + 1) / 2 * 2,
                1, static_cast<BYTE>(s.Mono() ? 1 : 24), nullptr};
      return copy(&bm, sizeof(BITMAP));
    }
    case ObjType::Palette: {
      // A palette answers with its number of entries in one WORD, 20 for the default palette, and
      // not with the entries themselves.
      WORD n = static_cast<WORD>(static_cast<PaletteObj*>(o)->entries.size());
      return copy(&n, sizeof(WORD));
    }
    default: return 0;
  }
}

// Brush origins are applied when a brush is drawn, so there is nothing to reset.
BOOL UnrealizeObject(HGDIOBJ obj) {
  GdiObject* o = Objects().Get(obj);
  return o && (o->type == ObjType::Brush || o->type == ObjType::Palette);
}
