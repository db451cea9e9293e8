// Bitmaps: monochrome (1 bit per pixel) and colour (24 bits) with Windows' packed row layout for
// their bits: rows top-down, each padded to a multiple of 2 bytes; monochrome rows hold the leftmost
// pixel in the high bit, 1 = white; colour rows hold blue, green, red bytes per pixel.
#include <algorithm>
#include <cstring>

#include "dc.h"

namespace win::gdi {
namespace {

// Large enough for any page at printer resolution, small enough that a bad size fails cleanly.
constexpr int64_t kMaxPixels = 64ll * 1024 * 1024;
constexpr int kMaxSide = 32767;

int RowBytes(const Surface& s) { return s.Mono() ? (s.Width() + 15) / 16 * 2 : (s.Width() * 3 + 1) / 2 * 2; }

void Unpack(Surface& s, const uint8_t* bits, size_t count) {
  size_t rb = static_cast<size_t>(RowBytes(s));
  for (int y = 0; y < s.Height(); ++y) {
    const uint8_t* row = bits + rb * y;
    if (rb * (y + 1) > count) return;
    uint32_t* px = s.Row(y);
    for (int x = 0; x < s.Width(); ++x) {
      if (s.Mono())
        px[x] = row[x >> 3] >> (7 - (x & 7)) & 1;
      else
        px[x] = RGB(row[x * 3 + 2], row[x * 3 + 1], row[x * 3]);
    }
  }
}

size_t Pack(const Surface& s, uint8_t* bits, size_t count) {
  size_t rb = static_cast<size_t>(RowBytes(s));
  size_t done = 0;
  std::vector<uint8_t> row(rb);
  for (int y = 0; y < s.Height() && done < count; ++y) {
    std::fill(row.begin(), row.end(), 0);
    const uint32_t* px = s.Row(y);
    for (int x = 0; x < s.Width(); ++x) {
      if (s.Mono()) {
        if (px[x]) row[x >> 3] |= static_cast<uint8_t>(0x80 >> (x & 7));
      } else {
        row[x * 3] = GetBValue(px[x]);
        row[x * 3 + 1] = GetGValue(px[x]);
        row[x * 3 + 2] = GetRValue(px[x]);
      }
    }
    size_t n = std::min(rb, count - done);
    std::memcpy(bits + done, row.data(), n);
    done += n;
  }
  return done;
}

HBITMAP NewBitmap(int w, int h, bool mono) {
  if (w < 0 || h < 0 || w > kMaxSide || h > kMaxSide || static_cast<int64_t>(w) * h > kMaxPixels) return 0;
  auto b = std::make_unique<BitmapObj>();
  b->surface = std::make_shared<Surface>(w, h, mono);
  return Objects().Add(std::move(b));
}

}  // namespace

std::shared_ptr<Surface> BitmapSurface(HBITMAP bitmap) {
  BitmapObj* b = GetBitmap(bitmap);
  return b ? b->surface : nullptr;
}

}  // namespace win::gdi

using namespace win::gdi;

// planes x bits per pixel of 1 makes a monochrome bitmap; 24 a colour one. Other depths have no
// device here to be dependent on and are refused.
HBITMAP CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel, const void* bits) {
  UINT depth = planes * bitsPerPixel;
  if (depth != 1 && depth != 24) return 0;
  HBITMAP h = NewBitmap(width, height, depth == 1);
  if (h && bits) {
    Surface& s = *GetBitmap(h)->surface;
    Unpack(s, static_cast<const uint8_t*>(bits), static_cast<size_t>(RowBytes(s)) * s.Height());
  }
  return h;
}

HBITMAP CreateBitmapIndirect(const BITMAP* bm) {
  if (!bm) return 0;
  return CreateBitmap(bm->bmWidth, bm->bmHeight, bm->bmPlanes, bm->bmBitsPixel, bm->bmBits);
}

// A memory DC's device is its selected bitmap: with the initial 1 x 1 monochrome one selected the
// result is monochrome, as in Windows.
HBITMAP CreateCompatibleBitmap(HDC hdc, int width, int height) {
  bool mono = false;
  if (hdc) {
    DcObj* dc = DcObject(hdc);
    if (!dc) return 0;
    mono = dc->kind == DcKind::Memory ? dc->surface->Mono() : !dc->colorDevice;
  }
  if (width == 0 || height == 0) return NewBitmap(1, 1, true);
  return NewBitmap(width, height, mono);
}

HBITMAP CreateDiscardableBitmap(HDC hdc, int width, int height) {
  return CreateCompatibleBitmap(hdc, width, height);
}

LONG GetBitmapBits(HBITMAP bitmap, LONG count, void* bits) {
  BitmapObj* b = GetBitmap(bitmap);
  if (!b || !bits || count <= 0) return 0;
  return static_cast<LONG>(Pack(*b->surface, static_cast<uint8_t*>(bits), static_cast<size_t>(count)));
}

LONG SetBitmapBits(HBITMAP bitmap, DWORD count, const void* bits) {
  BitmapObj* b = GetBitmap(bitmap);
  if (!b || !bits) return 0;
  Surface& s = *b->surface;
  if (RowBytes(s) == 0) return 0;
  size_t whole = static_cast<size_t>(RowBytes(s)) * s.Height();
  size_t n = std::min<size_t>(count, whole);
  Unpack(s, static_cast<const uint8_t*>(bits), n);
  return static_cast<LONG>(n / RowBytes(s) * RowBytes(s));
}
