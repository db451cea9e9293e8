// Pattern and hatch brushes, flood fills, clipping and region arithmetic.
#include <gtest/gtest.h>

#include "gdi_fixture.h"

namespace {

const COLORREF kBlack = RGB(0, 0, 0);
const COLORREF kWhite = RGB(255, 255, 255);

HBRUSH DottedBrush() {
  const WORD rows[8] = {0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA};
  HBITMAP bm = CreateBitmap(8, 8, 1, 1, rows);
  HBRUSH b = CreatePatternBrush(bm);
  DeleteObject(bm);  // the brush keeps its own copy
  return b;
}

// The selection frame of the colour list rows: an 8 x 8 monochrome pattern of rows 0xAA, its 0
// bits in the text colour and its 1 bits in the background colour.
TEST(PatternBrush, DottedFrameAlternatesTextAndBackgroundColours) {
  MemDC m(10, 5);
  HBRUSH dots = DottedBrush();
  SetTextColor(m.dc, RGB(255, 0, 0));
  SetBkColor(m.dc, RGB(0, 0, 255));
  RECT r{0, 0, 10, 5};
  FrameRect(m.dc, &r, dots);
  for (int x = 0; x < 10; ++x) {
    COLORREF want = x % 2 ? RGB(255, 0, 0) : RGB(0, 0, 255);
    EXPECT_EQ(m.At(x, 0), want) << x;
    EXPECT_EQ(m.At(x, 4), want) << x;
  }
  EXPECT_EQ(m.At(0, 2), RGB(0, 0, 255));
  EXPECT_EQ(m.At(9, 2), RGB(255, 0, 0));
  EXPECT_EQ(m.At(5, 2), kWhite);  // the inside is left alone
  DeleteObject(dots);
}

TEST(PatternBrush, BrushOriginShiftsThePattern) {
  MemDC m(4, 1);
  HBRUSH dots = DottedBrush();
  SetBrushOrg(m.dc, 1, 0);
  RECT r{0, 0, 4, 1};
  FillRect(m.dc, &r, dots);
  EXPECT_EQ(m.Picture(kBlack, r), "#.#.\n");
  DeleteObject(dots);
}

TEST(HatchBrush, GapsFollowTheBackgroundMode) {
  MemDC m(8, 8);
  HBRUSH h = CreateHatchBrush(HS_HORIZONTAL, kBlack);
  SetBkColor(m.dc, RGB(0, 255, 0));
  RECT r{0, 0, 8, 8};
  FillRect(m.dc, &r, h);
  EXPECT_EQ(m.Count(kBlack), 8);
  EXPECT_EQ(m.Count(RGB(0, 255, 0)), 56);
  m.Clear(kWhite);
  SetBkMode(m.dc, TRANSPARENT);
  FillRect(m.dc, &r, h);
  EXPECT_EQ(m.Count(kBlack), 8);
  EXPECT_EQ(m.Count(kWhite), 56);
  DeleteObject(h);
}

// A marker whose inner area is grey 0x808080, outlined in black, on a grey background: flooding
// the grey surface from inside colours the inner area and nothing beyond the outline.
TEST(FloodFill, SurfaceRuleFillsTheConnectedAreaOfOneColour) {
  MemDC m(9, 9);
  m.Clear(RGB(128, 128, 128));
  SelectObject(m.dc, GetStockObject(NULL_BRUSH));
  Rectangle(m.dc, 1, 1, 8, 8);
  HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
  HGDIOBJ old = SelectObject(m.dc, red);
  EXPECT_TRUE(ExtFloodFill(m.dc, 4, 4, RGB(128, 128, 128), FLOODFILLSURFACE));
  EXPECT_EQ(m.Count(RGB(255, 0, 0)), 25);
  EXPECT_EQ(m.At(0, 0), RGB(128, 128, 128));
  // A start point of another colour fills nothing.
  EXPECT_FALSE(ExtFloodFill(m.dc, 1, 1, RGB(128, 128, 128), FLOODFILLSURFACE));
  SelectObject(m.dc, old);
  DeleteObject(red);
}

TEST(FloodFill, BorderRuleFillsUpToTheBorderColour) {
  MemDC m(9, 9);
  HPEN blue = CreatePen(PS_SOLID, 1, RGB(0, 0, 255));
  SelectObject(m.dc, blue);
  SelectObject(m.dc, GetStockObject(NULL_BRUSH));
  Rectangle(m.dc, 2, 2, 7, 7);
  SetPixel(m.dc, 4, 4, RGB(0, 255, 0));  // other colours inside are filled over
  SelectObject(m.dc, GetStockObject(BLACK_BRUSH));
  EXPECT_TRUE(FloodFill(m.dc, 3, 3, RGB(0, 0, 255)));
  EXPECT_EQ(m.Count(kBlack), 9);
  EXPECT_EQ(m.Count(RGB(0, 0, 255)), 16);
  EXPECT_FALSE(FloodFill(m.dc, 2, 2, RGB(0, 0, 255)));  // on the border itself
  SelectObject(m.dc, GetStockObject(BLACK_PEN));
  DeleteObject(blue);
}

TEST(FloodFill, PatternBrushContainingTheKeyColourDoesNotRunAway) {
  MemDC m(6, 6);
  HBRUSH dots = DottedBrush();  // black and white dots: white is the colour being filled
  SelectObject(m.dc, dots);
  EXPECT_TRUE(ExtFloodFill(m.dc, 0, 0, kWhite, FLOODFILLSURFACE));
  EXPECT_EQ(m.Count(kBlack), 18);
  SelectObject(m.dc, GetStockObject(WHITE_BRUSH));
  DeleteObject(dots);
}

TEST(Clipping, IntersectExcludeAndSelectClipRgn) {
  MemDC m(8, 4);
  HBRUSH black = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
  RECT all{0, 0, 8, 4};
  EXPECT_EQ(IntersectClipRect(m.dc, 1, 1, 7, 3), SIMPLEREGION);
  EXPECT_EQ(ExcludeClipRect(m.dc, 3, 0, 5, 4), COMPLEXREGION);
  FillRect(m.dc, &all, black);
  EXPECT_EQ(m.Picture(kBlack, all), "........\n.##..##.\n.##..##.\n........\n");
  RECT box;
  EXPECT_EQ(GetClipBox(m.dc, &box), COMPLEXREGION);
  EXPECT_EQ(box.left, 1);
  EXPECT_EQ(box.right, 7);
  EXPECT_FALSE(PtVisible(m.dc, 4, 1));
  EXPECT_TRUE(PtVisible(m.dc, 2, 1));

  m.Clear(kWhite);
  HRGN r = CreateRectRgn(6, 0, 8, 4);
  SelectClipRgn(m.dc, r);
  DeleteObject(r);  // the DC keeps its own copy
  FillRect(m.dc, &all, black);
  EXPECT_EQ(m.Picture(kBlack, all), "......##\n......##\n......##\n......##\n");
  SelectClipRgn(m.dc, 0);
  FillRect(m.dc, &all, black);
  EXPECT_EQ(m.Count(kBlack), 32);
}

TEST(Clipping, SaveAndRestoreBringBackTheClip) {
  MemDC m(4, 1);
  int level = SaveDC(m.dc);
  IntersectClipRect(m.dc, 0, 0, 1, 1);
  SetTextColor(m.dc, RGB(1, 2, 3));
  RestoreDC(m.dc, level);
  EXPECT_EQ(GetTextColor(m.dc), kBlack);
  RECT all{0, 0, 4, 1};
  FillRect(m.dc, &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  EXPECT_EQ(m.Count(kBlack), 4);
  EXPECT_FALSE(RestoreDC(m.dc, -1));  // nothing saved any more
}

TEST(Regions, CombineAndCompare) {
  HRGN a = CreateRectRgn(0, 0, 4, 4), b = CreateRectRgn(2, 2, 6, 6), d = CreateRectRgn(0, 0, 0, 0);
  struct Case {
    int mode, kind;
    POINT in, out;
  } cases[] = {
      {RGN_AND, SIMPLEREGION, {3, 3}, {1, 1}},
      {RGN_OR, COMPLEXREGION, {5, 5}, {5, 0}},
      {RGN_XOR, COMPLEXREGION, {1, 1}, {3, 3}},
      {RGN_DIFF, COMPLEXREGION, {1, 3}, {3, 3}},
      {RGN_COPY, SIMPLEREGION, {0, 0}, {4, 4}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CombineRgn(d, a, b, c.mode), c.kind) << c.mode;
    EXPECT_TRUE(PtInRegion(d, c.in.x, c.in.y)) << c.mode;
    EXPECT_FALSE(PtInRegion(d, c.out.x, c.out.y)) << c.mode;
  }
  // Two halves joined make the same region as the whole.
  HRGN left = CreateRectRgn(0, 0, 2, 4), right = CreateRectRgn(2, 0, 4, 4);
  CombineRgn(d, left, right, RGN_OR);
  EXPECT_TRUE(EqualRgn(d, a));
  RECT box;
  EXPECT_EQ(GetRgnBox(d, &box), SIMPLEREGION);
  EXPECT_EQ(box.right, 4);
  EXPECT_EQ(CombineRgn(d, a, 0, RGN_AND), ERROR);
  for (HRGN h : {a, b, d, left, right}) DeleteObject(h);
}

}  // namespace
