// The GDI object table: pens, brushes, fonts, bitmaps, palettes, regions and DCs share one table of
// 16-bit handles, and every object knows its type, so SelectObject/DeleteObject/GetObject take any.
#pragma once

#include <array>
#include <memory>
#include <vector>

#include "handle_table.h"
#include "win_gdi.h"

namespace win::gdi {

struct RealFont;

enum class ObjType { Pen, Brush, Font, Bitmap, Palette, Region, Dc, Icon, Reserved };

struct GdiObject {
  explicit GdiObject(ObjType t) : type(t) {}
  virtual ~GdiObject() = default;
  ObjType type;
  bool stock = false;
  // Selections in DCs and their saved states; a selected object is not deleted.
  int selections = 0;
};

struct PenObj : GdiObject {
  PenObj() : GdiObject(ObjType::Pen) {}
  LOGPEN lp{};
};

struct BrushObj : GdiObject {
  BrushObj() : GdiObject(ObjType::Brush) {}
  LOGBRUSH lb{};
  // BS_PATTERN: the 8 x 8 pattern copied from the bitmap at creation (rows top-down, x left to right);
  // monochrome patterns hold 0/1 and take the DC's text and background colours when drawn.
  bool monoPattern = false;
  std::array<uint32_t, 64> pattern{};
};

struct FontObj : GdiObject {
  FontObj() : GdiObject(ObjType::Font) {}
  LOGFONT lf{};
  // The font as last realised, for the device height and width it was realised at.
  std::shared_ptr<RealFont> real;
  int realHeight = 0, realWidth = 0;
};

struct BitmapObj : GdiObject {
  BitmapObj() : GdiObject(ObjType::Bitmap) {}
  std::shared_ptr<Surface> surface;
  HDC owner = 0;  // the memory DC it is selected into: a bitmap is in one DC at a time
};

struct PaletteObj : GdiObject {
  PaletteObj() : GdiObject(ObjType::Palette) {}
  std::vector<PALETTEENTRY> entries;
};

struct RegionObj : GdiObject {
  RegionObj() : GdiObject(ObjType::Region) {}
  Region rgn;
};

// Icons and cursors share the table so their numbers never meet a GDI object's; DeleteObject
// refuses them (DestroyIcon and DestroyCursor end them).
struct IconObj : GdiObject {
  IconObj() : GdiObject(ObjType::Icon) {}
  IconImage img;
};

HandleTable<GdiObject>& Objects();
// Deleting a handle that names no object: recorded as a double free for the handle report.
void NoteDeletedAgain(HGDIOBJ h);

template <typename T>
T* Get(HANDLE h, ObjType t) {
  GdiObject* o = Objects().Get(h);
  return o && o->type == t ? static_cast<T*>(o) : nullptr;
}
inline PenObj* GetPen(HANDLE h) { return Get<PenObj>(h, ObjType::Pen); }
inline BrushObj* GetBrush(HANDLE h) { return Get<BrushObj>(h, ObjType::Brush); }
inline FontObj* GetFont(HANDLE h) { return Get<FontObj>(h, ObjType::Font); }
inline BitmapObj* GetBitmap(HANDLE h) { return Get<BitmapObj>(h, ObjType::Bitmap); }
inline PaletteObj* GetPalette(HANDLE h) { return Get<PaletteObj>(h, ObjType::Palette); }
inline RegionObj* GetRegion(HANDLE h) { return Get<RegionObj>(h, ObjType::Region); }

// The 1 x 1 monochrome bitmap every new memory DC starts with.
HBITMAP DefaultBitmap();

}  // namespace win::gdi
