/*
 * Keeps a block of 32-bit pixels, negative sizes counting as zero; a colour surface starts white,
 * a mono one at 0, which reads as black.
 */
#include "win_gdi_surface.h"

#include <algorithm>

namespace win::gdi {

Surface::Surface(int width, int height, bool mono)
    : width_(std::max(width, 0)), height_(std::max(height, 0)), mono_(mono),
      pixels_(static_cast<size_t>(width_) * height_, mono ? 0u : 0xFFFFFFu) {}

COLORREF Surface::ColorAt(int x, int y) const {
  uint32_t v = At(x, y);
  return mono_ ? (v ? RGB(255, 255, 255) : RGB(0, 0, 0)) : v;
}

void Surface::Fill(uint32_t v) { std::fill(pixels_.begin(), pixels_.end(), v); }

}  // namespace win::gdi
