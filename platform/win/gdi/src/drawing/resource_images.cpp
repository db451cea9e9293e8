// Bitmaps, icons and cursors of a module's resources: KERNEL finds and decodes the image, GDI makes
// the object. Installed when the library loads, so LoadBitmap/LoadIcon/LoadCursor work in every module.
#include <set>
#include <string>

#include "win_gdi.h"
#include "win_gdi_session.h"
#include "win_gdi_surface.h"
#include "win_kernel.h"
#include "win_resource_layouts.h"

namespace win::gdi {
namespace {

bool ReadImage(HINSTANCE inst, LPCSTR name, LPCSTR type, win::res::Image* image) {
  HRSRC found = FindResource(inst, name, type);
  if (!found) return false;
  HGLOBAL loaded = LoadResource(inst, found);
  const void* data = loaded ? LockResource(loaded) : nullptr;
  bool ok = data && win::res::DecodeImage(static_cast<const uint8_t*>(data), SizeofResource(inst, found), image,
                                          nullptr);
  if (loaded) {
    UnlockResource(loaded);
    FreeResource(loaded);
  }
  return ok;
}

// 0xAARRGGBB as a COLORREF; a transparent pixel (alpha 0) reads as black.
COLORREF ColorOf(uint32_t pixel) {
  return RGB((pixel >> 16) & 0xFF, (pixel >> 8) & 0xFF, pixel & 0xFF);
}

HANDLE LoadFromModule(HINSTANCE inst, LPCSTR name, ImageKind kind) {
  LPCSTR type = kind == ImageKind::Bitmap ? RT_BITMAP : kind == ImageKind::Icon ? RT_ICON : RT_CURSOR;
  win::res::Image image;
  if (!ReadImage(inst, name, type, &image) || image.width == 0 || image.height == 0) return 0;
  if (kind == ImageKind::Bitmap) {
    HBITMAP bitmap = CreateBitmap(image.width, image.height, 1, 24, nullptr);
    std::shared_ptr<Surface> bits = bitmap ? BitmapSurface(bitmap) : nullptr;
    if (!bits) return bitmap;
    for (int y = 0; y < image.height; ++y)
      for (int x = 0; x < image.width; ++x) bits->Set(x, y, ColorOf(image.pixels[y * image.width + x]));
    return bitmap;
  }
  // Icons mark their transparent pixels with a key colour that the picture does not use.
  std::set<COLORREF> used;
  for (uint32_t p : image.pixels)
    if (p >> 24) used.insert(ColorOf(p));
  COLORREF key = 0xFF00FF;
  while (used.count(key)) key = (key + 1) & 0xFFFFFF;
  Surface picture(image.width, image.height, false);
  for (int y = 0; y < image.height; ++y)
    for (int x = 0; x < image.width; ++x) {
      uint32_t p = image.pixels[y * image.width + x];
      picture.Set(x, y, (p >> 24) ? ColorOf(p) : key);
    }
  return CreateIconFromSurface(picture, key, kind == ImageKind::Cursor, POINT{image.hotX, image.hotY});
}

const bool installed = (SetImageResourceLoader(LoadFromModule), true);

}  // namespace
}  // namespace win::gdi
