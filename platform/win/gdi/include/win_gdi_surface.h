// A pixel buffer that GDI draws into: a bitmap's bits, a window's backing store, a printer page.
#pragma once

#include <cstdint>
#include <vector>

#include "wintypes.h"

namespace win::gdi {

// Colour pixels hold 0x00BBGGRR (a COLORREF); monochrome pixels hold 0 (black) or 1 (white).
class Surface {
 public:
  Surface(int width, int height, bool mono);

  int Width() const { return width_; }
  int Height() const { return height_; }
  bool Mono() const { return mono_; }
  // The bits a raster operation works on: 24 for colour, 1 for monochrome.
  uint32_t Mask() const { return mono_ ? 1u : 0xFFFFFFu; }

  uint32_t* Row(int y) { return &pixels_[static_cast<size_t>(y) * width_]; }
  const uint32_t* Row(int y) const { return &pixels_[static_cast<size_t>(y) * width_]; }
  uint32_t At(int x, int y) const { return Row(y)[x]; }
  void Set(int x, int y, uint32_t v) { Row(y)[x] = v; }
  bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }
  // The pixel as a colour: monochrome pixels read as black or white.
  COLORREF ColorAt(int x, int y) const;
  void Fill(uint32_t v);

 private:
  int width_;
  int height_;
  bool mono_;
  std::vector<uint32_t> pixels_;
};

}  // namespace win::gdi
