// Ternary raster operations, monochrome/colour conversion and the mask blits the drawing code uses.
#include <gtest/gtest.h>

#include <functional>

#include "gdi_fixture.h"

namespace {

const COLORREF kBlack = RGB(0, 0, 0);
const COLORREF kWhite = RGB(255, 255, 255);

// One pixel of source, pattern (the destination's brush) and destination, blitted with rop.
COLORREF Blit1(COLORREF p, COLORREF s, COLORREF d, DWORD rop) {
  MemDC src(1, 1), dst(1, 1);
  src.Clear(s);
  dst.Clear(d);
  HBRUSH b = CreateSolidBrush(p);
  HGDIOBJ old = SelectObject(dst.dc, b);
  BitBlt(dst.dc, 0, 0, 1, 1, src.dc, 0, 0, rop);
  COLORREF r = dst.At(0, 0);
  SelectObject(dst.dc, old);
  DeleteObject(b);
  return r;
}

TEST(TernaryOps, NamedOperationsMatchTheirFormulas) {
  const DWORD P = RGB(0xF0, 0xCC, 0x0F), S = RGB(0xCC, 0xAA, 0x33), D = RGB(0xAA, 0x0F, 0x55);
  const DWORD M = 0xFFFFFF;
  struct Case {
    const char* name;
    DWORD rop;
    DWORD want;
  } cases[] = {
      {"SRCCOPY", SRCCOPY, S},
      {"SRCPAINT", SRCPAINT, S | D},
      {"SRCAND", SRCAND, S & D},
      {"SRCINVERT", SRCINVERT, S ^ D},
      {"SRCERASE", SRCERASE, S & (~D & M)},
      {"NOTSRCCOPY", NOTSRCCOPY, ~S & M},
      {"NOTSRCERASE", NOTSRCERASE, ~(S | D) & M},
      {"MERGECOPY", MERGECOPY, P & S},
      {"MERGEPAINT", MERGEPAINT, (~S & M) | D},
      {"PATCOPY", PATCOPY, P},
      {"PATPAINT", PATPAINT, P | (~S & M) | D},
      {"PATINVERT", PATINVERT, P ^ D},
      {"DSTINVERT", DSTINVERT, ~D & M},
      {"BLACKNESS", BLACKNESS, 0},
      {"WHITENESS", WHITENESS, M},
  };
  for (const Case& c : cases) EXPECT_EQ(Blit1(P, S, D, c.rop), c.want) << c.name;
}

// All 256 codes on all eight bit combinations at once: each colour channel bit of the three
// inputs is chosen so that the eight low bits of red cover (p, s, d) = 0..7.
TEST(TernaryOps, EveryCodeFollowsItsTruthTable) {
  const COLORREF P = RGB(0xF0, 0, 0), S = RGB(0xCC, 0, 0), D = RGB(0xAA, 0, 0);
  MemDC src(1, 1), dst(256, 1);
  src.Clear(S);
  dst.Clear(D);
  HBRUSH b = CreateSolidBrush(P);
  SelectObject(dst.dc, b);
  for (int code = 0; code < 256; ++code)
    BitBlt(dst.dc, code, 0, 1, 1, src.dc, 0, 0, static_cast<DWORD>(code) << 16);
  for (int code = 0; code < 256; ++code) {
    int want = 0;
    for (int bit = 0; bit < 8; ++bit) {
      int i = ((P >> bit & 1) << 2) | ((S >> bit & 1) << 1) | (D >> bit & 1);
      want |= (code >> i & 1) << bit;
    }
    int rest = (code & 1) ? 255 : 0;  // green and blue bits are 0 in all three inputs
    EXPECT_EQ(dst.At(code, 0), RGB(want, rest, rest)) << "code " << code;
  }
  SelectObject(dst.dc, GetStockObject(WHITE_BRUSH));
  DeleteObject(b);
}

TEST(Conversion, MonochromeSourceTakesTheDestinationsTextAndBackgroundColours) {
  MemDC mono(2, 1, true), colour(2, 1);
  SetPixel(mono.dc, 0, 0, kBlack);
  SetPixel(mono.dc, 1, 0, kWhite);
  SetTextColor(colour.dc, RGB(255, 0, 0));
  SetBkColor(colour.dc, RGB(0, 0, 255));
  BitBlt(colour.dc, 0, 0, 2, 1, mono.dc, 0, 0, SRCCOPY);
  EXPECT_EQ(colour.At(0, 0), RGB(255, 0, 0));  // 0 bit -> text colour
  EXPECT_EQ(colour.At(1, 0), RGB(0, 0, 255));  // 1 bit -> background colour
}

TEST(Conversion, ColourSourceBecomesWhiteWhereItMatchesItsBackgroundColour) {
  MemDC colour(3, 1), mono(3, 1, true);
  SetPixel(colour.dc, 0, 0, RGB(0, 128, 0));
  SetPixel(colour.dc, 1, 0, RGB(255, 255, 255));
  SetPixel(colour.dc, 2, 0, RGB(0, 128, 0));
  SetBkColor(colour.dc, RGB(0, 128, 0));
  BitBlt(mono.dc, 0, 0, 3, 1, colour.dc, 0, 0, SRCCOPY);
  EXPECT_EQ(mono.At(0, 0), kWhite);
  EXPECT_EQ(mono.At(1, 0), kBlack);  // even white is black when it is not the background colour
  EXPECT_EQ(mono.At(2, 0), kWhite);
}

TEST(Conversion, SolidColoursOnMonochromeTakeTheNearestOfBlackAndWhite) {
  MemDC mono(2, 1, true);
  RECT a{0, 0, 1, 1}, b{1, 0, 2, 1};
  HBRUSH light = CreateSolidBrush(RGB(192, 192, 192)), dark = CreateSolidBrush(RGB(0, 0, 255));
  FillRect(mono.dc, &a, light);
  FillRect(mono.dc, &b, dark);
  EXPECT_EQ(mono.At(0, 0), kWhite);
  EXPECT_EQ(mono.At(1, 0), kBlack);
  DeleteObject(light);
  DeleteObject(dark);
}

// The picture-and-mask bitmap drawn over a background: seven blits through two work bitmaps.
// Bit by bit the result is background OR picture where the mask bit is 1 and background AND
// picture where it is 0.
TEST(MaskBlits, PictureAndMaskInOneBitmap) {
  const COLORREF pics[] = {kBlack, kWhite, RGB(0x12, 0x34, 0x56), RGB(255, 0, 0)};
  const COLORREF masks[] = {kBlack, kWhite, kWhite, kBlack};
  const int w = 4, h = 1;
  MemDC image(2 * w, h);
  for (int i = 0; i < w; ++i) {
    SetPixel(image.dc, i, 0, pics[i]);
    SetPixel(image.dc, w + i, 0, masks[i]);
  }
  const COLORREF bg = RGB(0x0F, 0xF0, 0x99);
  MemDC target(10, 3);
  target.Clear(bg);
  // The drawing sequence: work1 = mask ^ picture; work2 = ((target ^ picture) & work1) ^ picture.
  MemDC work1(w, h), work2(w, h);
  BitBlt(work1.dc, 0, 0, w, h, image.dc, w, 0, SRCCOPY);
  BitBlt(work1.dc, 0, 0, w, h, image.dc, 0, 0, SRCINVERT);
  BitBlt(work2.dc, 0, 0, w, h, target.dc, 3, 1, SRCCOPY);
  BitBlt(work2.dc, 0, 0, w, h, image.dc, 0, 0, SRCINVERT);
  BitBlt(work2.dc, 0, 0, w, h, work1.dc, 0, 0, SRCAND);
  BitBlt(work2.dc, 0, 0, w, h, image.dc, 0, 0, SRCINVERT);
  BitBlt(target.dc, 3, 1, w, h, work2.dc, 0, 0, SRCCOPY);
  for (int i = 0; i < w; ++i) {
    DWORD m = masks[i], p = pics[i];
    DWORD want = (bg & ~m & 0xFFFFFF & p) | (m & (bg | p));
    EXPECT_EQ(target.At(3 + i, 1), want) << i;
  }
  EXPECT_EQ(target.At(3, 1), kBlack);       // black mask over black picture: black
  EXPECT_EQ(target.At(4, 1), kWhite);       // white mask, white picture: white
  EXPECT_EQ(target.At(2, 1), bg);           // nothing outside the image
  EXPECT_EQ(target.At(7, 1), bg);
}

// The pair with a separate monochrome mask: the work bitmaps take the mask's format, so the
// area under the image goes through colour-to-monochrome conversion and comes back in the
// destination's text and background colours.
TEST(MaskBlits, PictureWithSeparateMonochromeMask) {
  MemDC pic(2, 1, true), mask(2, 1, true), target(2, 1);
  SetPixel(pic.dc, 0, 0, kBlack);
  SetPixel(pic.dc, 1, 0, kBlack);
  SetPixel(mask.dc, 0, 0, kWhite);  // transparent where the picture is black
  SetPixel(mask.dc, 1, 0, kBlack);
  target.Clear(kWhite);
  BITMAP bm;
  ASSERT_EQ(GetObject(mask.bitmap, sizeof bm, &bm), static_cast<int>(sizeof bm));
  HBITMAP r = CreateBitmapIndirect(&bm), s = CreateBitmapIndirect(&bm);
  HDC R = CreateCompatibleDC(target.dc), S = CreateCompatibleDC(target.dc);
  HGDIOBJ oldR = SelectObject(R, r), oldS = SelectObject(S, s);
  BitBlt(R, 0, 0, 2, 1, mask.dc, 0, 0, SRCCOPY);
  BitBlt(R, 0, 0, 2, 1, pic.dc, 0, 0, SRCINVERT);
  BitBlt(S, 0, 0, 2, 1, target.dc, 0, 0, SRCCOPY);
  BitBlt(S, 0, 0, 2, 1, pic.dc, 0, 0, SRCINVERT);
  BitBlt(S, 0, 0, 2, 1, R, 0, 0, SRCAND);
  BitBlt(S, 0, 0, 2, 1, pic.dc, 0, 0, SRCINVERT);
  BitBlt(target.dc, 0, 0, 2, 1, S, 0, 0, SRCCOPY);
  EXPECT_EQ(target.At(0, 0), kWhite);  // the background shows through
  EXPECT_EQ(target.At(1, 0), kBlack);  // the picture's black is drawn
  SelectObject(R, oldR);
  SelectObject(S, oldS);
  DeleteDC(R);
  DeleteDC(S);
  EXPECT_TRUE(DeleteObject(r));
  EXPECT_TRUE(DeleteObject(s));
}

TEST(Blits, OverlappingCopyWithinOneBitmapAndClipToTheSource) {
  MemDC m(6, 1);
  for (int x = 0; x < 6; ++x) SetPixel(m.dc, x, 0, RGB(x, 0, 0));
  BitBlt(m.dc, 1, 0, 5, 1, m.dc, 0, 0, SRCCOPY);
  for (int x = 1; x < 6; ++x) EXPECT_EQ(m.At(x, 0), RGB(x - 1, 0, 0));
  // Rows moved down and up within one bitmap, directly and through a clip of two rectangles.
  for (bool split : {false, true}) {
    for (int dir : {1, -1}) {
      MemDC v(1, 6);
      for (int y = 0; y < 6; ++y) SetPixel(v.dc, 0, y, RGB(y, 0, 0));
      if (split) ExcludeClipRect(v.dc, 0, 3, 1, 4);
      BitBlt(v.dc, 0, dir > 0 ? 1 : 0, 1, 5, v.dc, 0, dir > 0 ? 0 : 1, SRCCOPY);
      for (int y = dir > 0 ? 1 : 0; y < (dir > 0 ? 6 : 5); ++y) {
        if (split && y == 3) continue;
        EXPECT_EQ(v.At(0, y), RGB(y - dir, 0, 0)) << "split " << split << " dir " << dir << " y " << y;
      }
    }
  }
  // Source pixels outside the source bitmap leave the destination alone.
  MemDC small(2, 1), dst(4, 1);
  small.Clear(kBlack);
  BitBlt(dst.dc, 0, 0, 4, 1, small.dc, 0, 0, SRCCOPY);
  EXPECT_EQ(dst.Picture(kBlack, RECT{0, 0, 4, 1}), "##..\n");
}

TEST(Blits, StretchBltScalesAndMirrors) {
  MemDC src(2, 1), dst(4, 2);
  SetPixel(src.dc, 0, 0, kBlack);
  StretchBlt(dst.dc, 0, 0, 4, 2, src.dc, 0, 0, 2, 1, SRCCOPY);
  EXPECT_EQ(dst.Picture(kBlack, RECT{0, 0, 4, 2}), "##..\n##..\n");
  dst.Clear(kWhite);
  StretchBlt(dst.dc, 3, 0, -4, 1, src.dc, 0, 0, 2, 1, SRCCOPY);
  EXPECT_EQ(dst.Picture(kBlack, RECT{0, 0, 4, 1}), "..##\n");
  // Shrinking black on white keeps black pixels.
  MemDC wide(4, 1), one(1, 1);
  SetPixel(wide.dc, 2, 0, kBlack);
  StretchBlt(one.dc, 0, 0, 1, 1, wide.dc, 0, 0, 4, 1, SRCCOPY);
  EXPECT_EQ(one.At(0, 0), kBlack);
}

TEST(Blits, ScrollDCMovesBitsAndReportsWhatItUncovered) {
  MemDC m(6, 6);
  SetPixel(m.dc, 3, 3, kBlack);
  RECT scroll{0, 0, 6, 6}, update{};
  HRGN rgn = CreateRectRgn(0, 0, 0, 0);
  ScrollDC(m.dc, -2, 0, &scroll, &scroll, rgn, &update);
  EXPECT_EQ(m.At(1, 3), kBlack);
  EXPECT_EQ(update.left, 4);
  EXPECT_EQ(update.right, 6);
  EXPECT_EQ(update.top, 0);
  EXPECT_EQ(update.bottom, 6);
  EXPECT_TRUE(PtInRegion(rgn, 5, 5));
  EXPECT_FALSE(PtInRegion(rgn, 3, 3));
  DeleteObject(rgn);
}

TEST(Blits, PatBltRefusesOperationsThatNeedASource) {
  MemDC m(2, 2);
  EXPECT_FALSE(PatBlt(m.dc, 0, 0, 2, 2, SRCCOPY));
  EXPECT_TRUE(PatBlt(m.dc, 0, 0, 2, 2, DSTINVERT));
  EXPECT_EQ(m.Count(kBlack), 4);
  EXPECT_FALSE(BitBlt(m.dc, 0, 0, 1, 1, 0, 0, 0, SRCCOPY));
}

}  // namespace
