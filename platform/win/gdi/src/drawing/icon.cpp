// Icons and cursors: a monochrome AND mask and an image XORed over the screen.
#include <algorithm>
#include <functional>

#include "dc.h"

namespace win::gdi {
namespace {

IconObj* GetIcon(HANDLE h) { return Get<IconObj>(h, ObjType::Icon); }

// The surface of bits in CreateBitmap's layout (the bitmap handle is only borrowed for the unpacking).
std::shared_ptr<Surface> FromBits(int w, int h, bool mono, const void* bits) {
  // One plane of 1 or 24 bits per pixel. The surface is fetched while the handle still exists, and
  // s keeps its own share, so the pixels outlive DeleteObject.
  HBITMAP b = CreateBitmap(w, h, 1, mono ? 1 : 24, bits);
  if (!b) return nullptr;
  std::shared_ptr<Surface> s = BitmapSurface(b);
  DeleteObject(b);
  return s;
}

HICON NewIcon(IconImage img) {
  auto o = std::make_unique<IconObj>();
  o->img = std::move(img);
  return Objects().Add(std::move(o));
}

// A function-local static, so it is constructed at first use whatever the order of static
// initialisation. It is empty until SetImageResourceLoader assigns through the reference, hence
// the test in LoadImageResource.
ImageResourceLoader& Loader() {
  static ImageResourceLoader loader;
  return loader;
}

}  // namespace

HICON StandardImage(WORD id, bool cursor);

// The copy shares its mask and image surfaces with the icon, so pixels written through it show in
// the icon too. On failure *out is untouched.
bool GetIconImage(HICON icon, IconImage* out) {
  IconObj* o = GetIcon(icon);
  if (!o || !out) return false;
  *out = o->img;
  return true;
}

// Pixels of the transparent colour get mask 1 and image 0, which DrawIcon turns into an unchanged
// screen; the others get mask 0 and their own colour, which replaces it.
HICON CreateIconFromSurface(const Surface& picture, COLORREF transparent, bool cursor, POINT hotSpot) {
  int w = picture.Width(), h = picture.Height();
  if (w == 0 || h == 0) return 0;
  IconImage img;
  img.mask = std::make_shared<Surface>(w, h, true);
  img.image = std::make_shared<Surface>(w, h, picture.Mono());
  img.cursor = cursor;
  img.hotSpot = hotSpot;
  // A monochrome picture holds pixel values, not colours, so the key is brought to the same form
  // before comparing.
  uint32_t key = picture.Mono() ? MonoOf(transparent) : transparent;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      bool clear = picture.At(x, y) == key;
      img.mask->Set(x, y, clear ? 1 : 0);
      img.image->Set(x, y, clear ? 0 : picture.At(x, y));
    }
  return NewIcon(std::move(img));
}

void SetImageResourceLoader(ImageResourceLoader loader) { Loader() = std::move(loader); }

HANDLE LoadImageResource(HINSTANCE inst, LPCSTR name, ImageKind kind) {
  if (!name) return 0;
  auto id = reinterpret_cast<uintptr_t>(name);
  // Without an instance the name must be an integer id (at most 0xFFFF) carried in the pointer;
  // there are no standard bitmaps.
  if (!inst) return kind == ImageKind::Bitmap || id > 0xFFFF ? 0 : StandardImage(static_cast<WORD>(id), kind == ImageKind::Cursor);
  return Loader() ? Loader()(inst, name, kind) : 0;
}

}  // namespace win::gdi

using namespace win::gdi;

HICON CreateIcon(HINSTANCE, int w, int h, BYTE planes, BYTE bitsPixel, const void* andBits, const void* xorBits) {
  int depth = planes * bitsPixel;
  if (!andBits || !xorBits || (depth != 1 && depth != 24)) return 0;
  IconImage img;
  img.mask = FromBits(w, h, true, andBits);
  img.image = FromBits(w, h, depth == 1, xorBits);
  if (!img.mask || !img.image) return 0;
  return NewIcon(std::move(img));
}

HCURSOR CreateCursor(HINSTANCE inst, int xHot, int yHot, int w, int h, const void* andBits, const void* xorBits) {
  HICON c = CreateIcon(inst, w, h, 1, 1, andBits, xorBits);
  // CreateIcon takes no hot spot, so the cursor's details are written into the stored object
  // afterwards.
  if (IconObj* o = GetIcon(c)) {
    o->img.cursor = true;
    o->img.hotSpot = POINT{xHot, yHot};
  }
  return c;
}

BOOL DestroyIcon(HICON icon) {
  IconObj* o = GetIcon(icon);
  // Reports a handle that names no object. A live handle of another type passes unreported and
  // gets FALSE below.
  NoteDeletedAgain(icon);
  if (!o) return FALSE;
  if (!o->stock) Objects().Remove(icon);  // the standard images are shared and stay
  return TRUE;
}

BOOL DestroyCursor(HCURSOR cursor) { return DestroyIcon(cursor); }

BOOL DrawIcon(HDC hdc, int x, int y, HICON icon) {
  DcObj* dc = DcObject(hdc);
  IconObj* o = GetIcon(icon);
  if (!dc || !o) return FALSE;
  const Surface &mask = *o->img.mask, &image = *o->img.image;
  Surface& s = *dc->surface;
  POINT p = ToDevice(dc->st, POINT{x, y});
  p = POINT{p.x + dc->origin.x, p.y + dc->origin.y};
  uint32_t ones = s.Mask();
  // The position is mapped but the size is not: an icon covers its own pixel count in every
  // mapping mode.
  RECT box{p.x, p.y, p.x + mask.Width(), p.y + mask.Height()};
  for (const RECT& c : dc->Clip().Rects()) {
    // Without overlap q is empty or inverted and the loops do not run.
    RECT q{std::max(c.left, box.left), std::max(c.top, box.top), std::min(c.right, box.right), std::min(c.bottom, box.bottom)};
    for (int yy = q.top; yy < q.bottom; ++yy)
      for (int xx = q.left; xx < q.right; ++xx) {
        uint32_t m = mask.At(xx - p.x, yy - p.y) ? ones : 0;
        uint32_t v = image.At(xx - p.x, yy - p.y);
        // A monochrome image is black and white whatever the DC's colours.
        uint32_t i = image.Mono() == s.Mono() ? v : image.Mono() ? (v ? ones : 0) : MonoOf(v);
        uint32_t& d = s.Row(yy)[xx];
        // Mask 1 with image 0 keeps the pixel, mask 0 takes the image, and mask 1 with image bits
        // set inverts: 0x0000FF under a white image becomes 0xFFFF00.
        d = ((d & m) ^ i) & ones;
      }
  }
  return TRUE;
}

HICON LoadIcon(HINSTANCE inst, LPCSTR name) { return LoadImageResource(inst, name, ImageKind::Icon); }
HCURSOR LoadCursor(HINSTANCE inst, LPCSTR name) { return LoadImageResource(inst, name, ImageKind::Cursor); }
HBITMAP LoadBitmap(HINSTANCE inst, LPCSTR name) { return LoadImageResource(inst, name, ImageKind::Bitmap); }
