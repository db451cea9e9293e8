#include "font.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_TRUETYPE_TABLES_H

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <map>
#include <strings.h>

#include "codepages.h"

namespace win::gdi {
namespace {

struct FaceMap {
  const char* windowsName;
  const char* family;  // the DejaVu family
  bool fixed;
  BYTE ff;
  bool bold;  // always bold ("System" is a bold font)
};

const FaceMap kFaces[] = {
    {"System", "DejaVu Sans", false, FF_SWISS, true},
    {"Helv", "DejaVu Sans", false, FF_SWISS, false},
    {"MS Sans Serif", "DejaVu Sans", false, FF_SWISS, false},
    {"MS Shell Dlg", "DejaVu Sans", false, FF_SWISS, false},
    {"Arial", "DejaVu Sans", false, FF_SWISS, false},
    {"Helvetica", "DejaVu Sans", false, FF_SWISS, false},
    {"Courier", "DejaVu Sans Mono", true, FF_MODERN, false},
    {"Courier New", "DejaVu Sans Mono", true, FF_MODERN, false},
    {"Terminal", "DejaVu Sans Mono", true, FF_MODERN, false},
    {"Fixedsys", "DejaVu Sans Mono", true, FF_MODERN, false},
    {"Times New Roman", "DejaVu Serif", false, FF_ROMAN, false},
    {"Tms Rmn", "DejaVu Serif", false, FF_ROMAN, false},
    {"MS Serif", "DejaVu Serif", false, FF_ROMAN, false},
};

// An unknown face takes the known one nearest to its pitch and family.
const FaceMap& MapFace(const LOGFONT& lf) {
  for (const FaceMap& f : kFaces)
    if (strcasecmp(lf.lfFaceName, f.windowsName) == 0) return f;
  int pitch = lf.lfPitchAndFamily & 3, ff = lf.lfPitchAndFamily & 0xF0;
  if (!lf.lfFaceName[0] && pitch == DEFAULT_PITCH && ff == FF_DONTCARE) return kFaces[0];
  if (pitch == FIXED_PITCH || ff == FF_MODERN) return kFaces[7];
  if (ff == FF_ROMAN) return kFaces[10];
  return kFaces[4];
}

FT_Library Library() {
  static FT_Library lib = [] {
    FT_Library l = nullptr;
    FT_Init_FreeType(&l);
    return l;
  }();
  return lib;
}

// The font file of a DejaVu family: regular or bold, never fontconfig's idea of a slanted or
// condensed face, so the result does not depend on which extra fonts a machine has.
std::string FontFile(const char* family, bool bold) {
  static std::map<std::string, std::string> files;
  std::string key = std::string(family) + (bold ? ":bold" : "");
  auto it = files.find(key);
  if (it != files.end()) return it->second;
  // fontconfig keeps its configuration for the process; handing it back at exit keeps leak checks clean.
  static const bool released = (std::atexit(FcFini), true);
  (void)released;
  std::string file;
  FcPattern* pat = FcPatternCreate();
  FcPatternAddString(pat, FC_FAMILY, reinterpret_cast<const FcChar8*>(family));
  FcPatternAddInteger(pat, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
  FcPatternAddInteger(pat, FC_SLANT, FC_SLANT_ROMAN);
  FcPatternAddInteger(pat, FC_WIDTH, FC_WIDTH_NORMAL);
  FcConfigSubstitute(nullptr, pat, FcMatchPattern);
  FcDefaultSubstitute(pat);
  FcResult res;
  if (FcPattern* m = FcFontMatch(nullptr, pat, &res)) {
    FcChar8* f = nullptr;
    if (FcPatternGetString(m, FC_FILE, 0, &f) == FcResultMatch) file = reinterpret_cast<const char*>(f);
    FcPatternDestroy(m);
  }
  FcPatternDestroy(pat);
  files[key] = file;
  return file;
}

int Scale(long units, int ppem, int upem) {
  return static_cast<int>(std::lround(static_cast<double>(units) * ppem / upem));
}

std::shared_ptr<RealFont> Realize(const LOGFONT& lf, int height, int width) {
  const FaceMap& fm = MapFace(lf);
  bool bold = fm.bold || lf.lfWeight >= FW_SEMIBOLD;
  std::string file = FontFile(fm.family, bold);
  char keyBuf[512];
  std::snprintf(keyBuf, sizeof keyBuf, "%s|%s|%d|%d|%d%d%d", fm.windowsName, file.c_str(), height, width,
                lf.lfItalic ? 1 : 0, lf.lfUnderline ? 1 : 0, lf.lfStrikeOut ? 1 : 0);
  static std::map<std::string, std::shared_ptr<RealFont>> cache;
  if (auto it = cache.find(keyBuf); it != cache.end()) return it->second;
  // A program that makes fonts of ever new sizes must not grow the cache without end: fonts that
  // no font object holds any more are dropped.
  if (cache.size() >= 256)
    for (auto it = cache.begin(); it != cache.end();) it = it->second.use_count() == 1 ? cache.erase(it) : std::next(it);

  auto rf = std::make_shared<RealFont>();
  rf->face = fm.windowsName;
  rf->fixedPitch = fm.fixed;
  rf->family = fm.ff;
  rf->weight = bold ? FW_BOLD : FW_NORMAL;
  rf->italic = lf.lfItalic;
  rf->underline = lf.lfUnderline;
  rf->strikeOut = lf.lfStrikeOut;
  FT_Face face = nullptr;
  if (file.empty() || FT_New_Face(Library(), file.c_str(), 0, &face) != 0) {
    // No font at all: a font of the requested size that draws nothing, rather than a crash.
    rf->height = std::max(1, std::abs(height));
    rf->ascent = rf->height * 4 / 5;
    rf->descent = rf->height - rf->ascent;
    rf->aveWidth = rf->maxWidth = std::max(1, rf->height / 2);
    cache[keyBuf] = rf;
    return rf;
  }
  rf->ftFace = face;
  int upem = face->units_per_EM ? face->units_per_EM : 2048;
  long winAsc = face->ascender, winDesc = -face->descender, avg = upem / 2;
  long strikePos = upem / 4, strikeSize = face->underline_thickness;
  if (auto* os2 = static_cast<TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2))) {
    winAsc = os2->usWinAscent;
    winDesc = os2->usWinDescent;
    avg = os2->xAvgCharWidth;
    strikePos = os2->yStrikeoutPosition;
    strikeSize = os2->yStrikeoutSize;
  }
  // Positive heights are cell heights (ascent + descent), negative ones character heights (the em);
  // 0 asks for the default size.
  int cell = height == 0 ? 16 : height;
  int ppem = cell < 0 ? -cell : static_cast<int>(std::lround(static_cast<double>(cell) * upem / (winAsc + winDesc)));
  ppem = std::clamp(ppem, 1, 1000);
  if (cell > 0) {
    rf->height = cell;
    rf->ascent = static_cast<int>(std::lround(static_cast<double>(cell) * winAsc / (winAsc + winDesc)));
    rf->descent = cell - rf->ascent;
  } else {
    rf->ascent = Scale(winAsc, ppem, upem);
    rf->descent = Scale(winDesc, ppem, upem);
    rf->height = rf->ascent + rf->descent;
  }
  rf->internalLeading = std::max(0, rf->height - ppem);
  double aveAtPpem = static_cast<double>(avg) * ppem / upem;
  int ppemX = ppem;
  if (width > 0 && aveAtPpem > 0) {
    ppemX = std::clamp(static_cast<int>(std::lround(ppem * width / aveAtPpem)), 1, 1000);
    rf->aveWidth = width;
  } else {
    rf->aveWidth = std::max(1, static_cast<int>(std::lround(aveAtPpem)));
  }
  rf->maxWidth = std::max(rf->aveWidth, Scale(face->max_advance_width, ppemX, upem));
  rf->underlineOffset = std::max(1, Scale(-face->underline_position, ppem, upem));
  rf->underlineThickness = std::max(1, Scale(face->underline_thickness, ppem, upem));
  rf->strikeOffset = std::max(1, Scale(strikePos, ppem, upem));
  rf->strikeThickness = std::max(1, Scale(strikeSize, ppem, upem));
  FT_Set_Pixel_Sizes(face, static_cast<FT_UInt>(ppemX), static_cast<FT_UInt>(ppem));
  if (rf->italic) {
    FT_Matrix shear{0x10000, 0x0366A, 0, 0x10000};  // about 12 degrees
    FT_Set_Transform(face, &shear, nullptr);
  }
  cache[keyBuf] = rf;
  return rf;
}

}  // namespace

RealFont::~RealFont() {
  if (ftFace) FT_Done_Face(static_cast<FT_Face>(ftFace));
}

const Glyph& RealFont::Get(BYTE c) {
  Glyph& g = glyphs[c];
  if (g.loaded) return g;
  g.loaded = true;
  auto face = static_cast<FT_Face>(ftFace);
  if (!face) {
    g.advance = aveWidth;
    return g;
  }
  // Control characters and bytes without a character draw the font's missing-glyph box.
  const char32_t u = c < 0x20 ? 0 : win::cp::Cp1252ToUnicode(c);
  FT_UInt index = u ? FT_Get_Char_Index(face, u) : 0;
  if (FT_Load_Glyph(face, index, FT_LOAD_TARGET_MONO) != 0 ||
      FT_Render_Glyph(face->glyph, FT_RENDER_MODE_MONO) != 0) {
    g.advance = aveWidth;
    return g;
  }
  FT_GlyphSlot slot = face->glyph;
  g.advance = static_cast<int>((slot->advance.x + 32) >> 6);
  g.left = slot->bitmap_left;
  g.top = slot->bitmap_top;
  g.width = static_cast<int>(slot->bitmap.width);
  g.height = static_cast<int>(slot->bitmap.rows);
  g.bits.assign(static_cast<size_t>(g.width) * g.height, 0);
  for (int y = 0; y < g.height; ++y) {
    const uint8_t* row = slot->bitmap.buffer + static_cast<ptrdiff_t>(y) * slot->bitmap.pitch;
    for (int x = 0; x < g.width; ++x) g.bits[static_cast<size_t>(y) * g.width + x] = row[x >> 3] >> (7 - (x & 7)) & 1;
  }
  return g;
}

RealFont& DcFont(DcObj& dc) {
  FontObj* f = GetFont(dc.st.font);
  if (!f) f = GetFont(GetStockObject(SYSTEM_FONT));
  int h = f->lf.lfHeight, w = f->lf.lfWidth;
  int dh = h < 0 ? -ToDeviceY(dc.st, -h) : ToDeviceY(dc.st, h);
  int dw = w > 0 ? ToDeviceX(dc.st, w) : 0;
  // The stock fonts stand for the display's raster fonts, which come in one size of pixels
  // whatever the mapping mode (a mode of 0.1 mm would otherwise shrink System to 6 pixels).
  if (f->stock && dc.kind != DcKind::Printer) {
    dh = h;
    dw = std::max(w, 0);
  }
  if (!f->real || f->realHeight != dh || f->realWidth != dw) {
    f->real = Realize(f->lf, dh, dw);
    f->realHeight = dh;
    f->realWidth = dw;
  }
  return *f->real;
}

}  // namespace win::gdi
