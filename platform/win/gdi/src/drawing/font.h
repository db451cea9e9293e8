// Fonts realised through fontconfig and FreeType: the Windows face names map to the DejaVu fonts,
// glyphs are rendered in monochrome (no anti-aliasing) and cached per realised font, so the same
// text gives the same pixels and widths every time.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "dc.h"

namespace win::gdi {

struct Glyph {
  bool loaded = false;
  int advance = 0;
  int left = 0, top = 0;  // bitmap origin from the pen position: right of it and up from the baseline
  int width = 0, height = 0;
  std::vector<uint8_t> bits;  // width x height, 1 = ink
};

struct RealFont {
  ~RealFont();
  std::string face;  // the Windows face name GetTextFace answers
  int height = 0, ascent = 0, descent = 0, internalLeading = 0, externalLeading = 0;
  int aveWidth = 0, maxWidth = 0, weight = FW_NORMAL;
  bool italic = false, underline = false, strikeOut = false, fixedPitch = false;
  BYTE family = FF_DONTCARE;
  int underlineOffset = 1, underlineThickness = 1;  // below the baseline
  int strikeOffset = 0, strikeThickness = 1;        // above the baseline

  const Glyph& Get(BYTE c);
  int Advance(BYTE c) { return Get(c).advance; }

  void* ftFace = nullptr;  // FT_Face, kept opaque to the users of this header
  std::array<Glyph, 256> glyphs;
};

// The realised font of the DC's selected font, sized for its mapping mode.
RealFont& DcFont(DcObj& dc);

}  // namespace win::gdi
