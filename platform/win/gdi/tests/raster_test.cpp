// Geometry of lines and figures, the binary raster operations, single pixels and rectangle calls.
#include <gtest/gtest.h>

#include "gdi_fixture.h"

namespace {

const COLORREF kBlack = RGB(0, 0, 0);
const COLORREF kWhite = RGB(255, 255, 255);

TEST(Lines, StopBeforeTheEndPointInEveryDirection) {
  MemDC m(9, 9);
  struct Case {
    POINT to;
    const char* picture;
  } cases[] = {
      {{7, 4}, ".........\n.........\n.........\n.........\n....###..\n.........\n"},
      {{1, 4}, ".........\n.........\n.........\n.........\n..###....\n.........\n"},
      {{4, 1}, ".........\n.........\n....#....\n....#....\n....#....\n.........\n"},
      {{7, 7}, ".........\n.........\n.........\n.........\n....#....\n.....#...\n"},
  };
  for (const Case& c : cases) {
    m.Clear(kWhite);
    MoveTo(m.dc, 4, 4);
    LineTo(m.dc, c.to.x, c.to.y);
    // The picture holds rows 0 to 5, so the diagonal shows (4,4) and (5,5) while its third pixel,
    // (6,6), lies below it. The end point is checked separately for the same reason.
    EXPECT_EQ(m.Picture(kBlack, RECT{0, 0, 9, 6}), c.picture) << c.to.x << "," << c.to.y;
    EXPECT_EQ(m.At(c.to.x, c.to.y), kWhite);
  }
  // A line to its own start draws nothing.
  m.Clear(kWhite);
  MoveTo(m.dc, 2, 2);
  LineTo(m.dc, 2, 2);
  EXPECT_EQ(m.Count(kBlack), 0);
}

TEST(Lines, RaisedFrameOfConnectedLinesHasNoGapsOrDoubles) {
  // Drawing with XOR shows any pixel that two segments share: each is drawn once.
  MemDC m(8, 8);
  SetROP2(m.dc, R2_XORPEN);
  HPEN white = static_cast<HPEN>(GetStockObject(WHITE_PEN));
  SelectObject(m.dc, white);
  // Clear goes through FillRect, which ignores the raster operation, so this paints plain black
  // even in XOR mode.
  m.Clear(kBlack);
  POINT pts[] = {{1, 1}, {6, 1}, {6, 6}, {1, 6}, {1, 1}};
  // The last segment stops before (1,1), which the first one has already drawn. Were it drawn
  // again, XOR would turn it back to black and leave a hole in the corner.
  Polyline(m.dc, pts, 5);
  EXPECT_EQ(m.Picture(kWhite, RECT{0, 0, 8, 8}),
            "........\n.######.\n.#....#.\n.#....#.\n.#....#.\n.#....#.\n.######.\n........\n");
}

TEST(Lines, DottedPenDrawsGapsInBackgroundWhenOpaque) {
  MemDC m(12, 2);
  HPEN dot = CreatePen(PS_DOT, 1, kBlack);
  HGDIOBJ old = SelectObject(m.dc, dot);
  SetBkColor(m.dc, RGB(255, 0, 0));
  MoveTo(m.dc, 0, 0);
  // The pen draws 3 pixels and skips 3. A new DC is OPAQUE, so the skipped ones take the red
  // background colour here, while the second line leaves them white.
  LineTo(m.dc, 12, 0);
  SetBkMode(m.dc, TRANSPARENT);
  MoveTo(m.dc, 0, 1);
  LineTo(m.dc, 12, 1);
  EXPECT_EQ(m.Picture(kBlack, RECT{0, 0, 12, 2}), "###...###...\n###...###...\n");
  EXPECT_EQ(m.At(3, 0), RGB(255, 0, 0));
  EXPECT_EQ(m.At(3, 1), kWhite);
  SelectObject(m.dc, old);
  DeleteObject(dot);
}

// A wide pen is a square of its width at every point of the line, centred on it.
TEST(Lines, WidePenCoversItsWidthOnce) {
  MemDC m(10, 10);
  HPEN wide = CreatePen(PS_SOLID, 2, kBlack);
  SelectObject(m.dc, wide);
  MoveTo(m.dc, 2, 5);
  LineTo(m.dc, 7, 5);
  // The line's own points are x 2 to 6 in row 5. The 2 x 2 square reaches one pixel left and up
  // from each, which gives columns 1 to 6 in rows 4 and 5.
  EXPECT_EQ(m.Picture(kBlack, RECT{0, 3, 10, 7}), "..........\n.######...\n.######...\n..........\n");
  // The stock pen has to replace the wide one first, because a selected pen cannot be deleted.
  SelectObject(m.dc, GetStockObject(BLACK_PEN));
  DeleteObject(wide);
}

// The raised frame of the threshold instrument, line by line as its drawing gives it: each line
// from its first point up to, not including, the second.
TEST(Lines, RaisedInstrumentFrame) {
  MemDC m(10, 8);
  m.Clear(RGB(192, 192, 192));
  const int l = 0, t = 0, r = 9, b = 7;
  struct Seg {
    COLORREF c;
    POINT a, z;
  } segs[] = {
      {kBlack, {l + 1, t}, {r, t}},           {kBlack, {r, t + 1}, {r, b}},
      {kBlack, {l + 1, b}, {r, b}},           {kBlack, {l, t + 1}, {l, b}},
      {kWhite, {l + 1, t + 1}, {r - 1, t + 1}}, {kWhite, {l + 1, t + 2}, {l + 1, b - 1}},
      {RGB(128, 128, 128), {r - 1, t + 1}, {r - 1, b}}, {RGB(128, 128, 128), {r - 2, t + 2}, {r - 2, b}},
      {RGB(128, 128, 128), {l + 1, b - 1}, {r - 2, b - 1}}, {RGB(128, 128, 128), {l + 2, b - 2}, {r - 2, b - 2}},
  };
  // With r = 9 and b = 7 the top line covers x 1 to 8, so the four outer corners keep the
  // background. No two segments share a pixel, so their order does not affect the picture.
  for (const Seg& s : segs) {
    HPEN pen = CreatePen(PS_SOLID, 1, s.c);
    HGDIOBJ old = SelectObject(m.dc, pen);
    MoveTo(m.dc, s.a.x, s.a.y);
    LineTo(m.dc, s.z.x, s.z.y);
    SelectObject(m.dc, old);
    DeleteObject(pen);
  }
  std::string pic;
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < 10; ++x) {
      COLORREF c = m.At(x, y);
      pic += c == kBlack ? 'B' : c == kWhite ? 'W' : c == RGB(128, 128, 128) ? 'G' : '.';
    }
    pic += '\n';
  }
  EXPECT_EQ(pic,
            ".BBBBBBBB.\n"
            "BWWWWWWWGB\n"
            "BW.....GGB\n"
            "BW.....GGB\n"
            "BW.....GGB\n"
            "BWGGGGGGGB\n"
            "BGGGGGGGGB\n"
            ".BBBBBBBB.\n");
}

TEST(Figures, RectangleExcludesRightAndBottomEdges) {
  MemDC m(8, 7);
  HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
  SelectObject(m.dc, red);
  Rectangle(m.dc, 1, 1, 6, 5);
  // The box (1,1)-(6,5) covers columns 1 to 5 and rows 1 to 4. The one-pixel border leaves 3 x 2
  // pixels inside, the 6 red ones counted next.
  EXPECT_EQ(m.Picture(kBlack, RECT{0, 0, 8, 6}), "........\n.#####..\n.#...#..\n.#...#..\n.#####..\n........\n");
  EXPECT_EQ(m.Count(RGB(255, 0, 0)), 6);
  // With the null pen the filled area is one pixel narrower and shorter.
  m.Clear(kWhite);
  SelectObject(m.dc, GetStockObject(NULL_PEN));
  Rectangle(m.dc, 1, 1, 6, 5);
  EXPECT_EQ(m.Picture(RGB(255, 0, 0), RECT{0, 0, 8, 6}), "........\n.####...\n.####...\n.####...\n........\n........\n");
  SelectObject(m.dc, GetStockObject(WHITE_BRUSH));
  DeleteObject(red);
}

TEST(Figures, EllipseTouchesEverySideOfItsBoxAndIsSymmetric) {
  MemDC m(12, 10);
  SelectObject(m.dc, GetStockObject(BLACK_BRUSH));
  Ellipse(m.dc, 1, 1, 11, 9);
  // The box starts inside out, so the first black pixel sets all four sides; right and bottom are
  // kept exclusive, hence the x + 1 and y + 1.
  RECT box{12, 10, -1, -1};
  for (int y = 0; y < 10; ++y)
    for (int x = 0; x < 12; ++x)
      if (m.At(x, y) == kBlack) {
        box = RECT{std::min(box.left, x), std::min(box.top, y), std::max(box.right, x + 1), std::max(box.bottom, y + 1)};
        // The ellipse fills columns 1 to 10 and rows 1 to 8, so mirrored columns add up to 11 and
        // mirrored rows to 9.
        EXPECT_EQ(m.At(11 - x, y), kBlack) << "mirror of " << x << "," << y;
        EXPECT_EQ(m.At(x, 9 - y), kBlack) << "flip of " << x << "," << y;
      }
  EXPECT_EQ(box.left, 1);
  EXPECT_EQ(box.top, 1);
  EXPECT_EQ(box.right, 11);
  EXPECT_EQ(box.bottom, 9);
  EXPECT_EQ(m.At(1, 1), kWhite);  // corners stay outside
}

TEST(Figures, PolygonFillsPixelCentresInside) {
  MemDC m(8, 8);
  SelectObject(m.dc, GetStockObject(NULL_PEN));
  SelectObject(m.dc, GetStockObject(BLACK_BRUSH));
  POINT tri[] = {{0, 0}, {8, 0}, {0, 8}};
  Polygon(m.dc, tri, 3);
  // The slanted side is x + y = 8. A pixel's centre is at (x + 0.5, y + 0.5), so it lies strictly
  // inside while x + y is at most 6: 7 pixels in row 0, none in row 7. Centres exactly on the side
  // stay empty.
  EXPECT_EQ(m.Picture(kBlack, RECT{0, 0, 8, 8}),
            "#######.\n######..\n#####...\n####....\n###.....\n##......\n#.......\n........\n");
  SelectObject(m.dc, GetStockObject(BLACK_PEN));
}

TEST(Figures, RoundRectCutsItsCorners) {
  MemDC m(12, 12);
  SelectObject(m.dc, GetStockObject(BLACK_BRUSH));
  RoundRect(m.dc, 0, 0, 12, 12, 6, 6);
  EXPECT_EQ(m.At(0, 0), kWhite);
  EXPECT_EQ(m.At(11, 11), kWhite);
  // The corner curves take 3 pixels from each end of a side, so the points at 6 lie on the
  // straight parts.
  EXPECT_EQ(m.At(6, 0), kBlack);
  EXPECT_EQ(m.At(0, 6), kBlack);
  EXPECT_EQ(m.At(11, 6), kBlack);
}

// Every binary raster operation on every combination of pen and destination bit, in colour.
TEST(RasterOps, AllSixteenBinaryOperationsFollowTheirTruthTables) {
  // In the green byte 0xCC is 1100 1100 and 0xAA is 1010 1010, so each half of it holds all four
  // pairings of pen and destination bit.
  const COLORREF pen = RGB(0xF0, 0xCC, 0xAA), dst = RGB(0x0F, 0xAA, 0xCC);
  for (int code = R2_BLACK; code <= R2_WHITE; ++code) {
    MemDC m(3, 1);
    m.Clear(dst);
    HPEN p = CreatePen(PS_SOLID, 1, pen);
    SelectObject(m.dc, p);
    SetROP2(m.dc, code);
    MoveTo(m.dc, 0, 0);
    LineTo(m.dc, 2, 0);
    DWORD want = 0;
    for (int bit = 0; bit < 24; ++bit) {
      // Pen bit times 2 plus destination bit gives a row from 0 to 3, and bit i of code - 1 is the
      // result for that row. R2_COPYPEN is 13: 12 is binary 1100, so rows 2 and 3 give 1, which is
      // the pen bit itself.
      int i = ((pen >> bit & 1) << 1) | (dst >> bit & 1);
      want |= static_cast<DWORD>((code - 1) >> i & 1) << bit;
    }
    EXPECT_EQ(m.At(1, 0), want) << "R2 code " << code;
    // The line ends before x = 2, so this pixel must keep the destination colour under every code.
    EXPECT_EQ(m.At(2, 0), dst);
    SelectObject(m.dc, GetStockObject(BLACK_PEN));
    DeleteObject(p);
  }
}

TEST(RasterOps, Rop2AppliesToFiguresButNotToFillRect) {
  MemDC m(4, 4);
  SetROP2(m.dc, R2_NOT);
  SelectObject(m.dc, GetStockObject(BLACK_BRUSH));
  Rectangle(m.dc, 0, 0, 4, 4);
  // R2_NOT inverts the white surface whatever the pen and brush are. All 16 pixels come out black
  // only if border and inside each touch a pixel once.
  EXPECT_EQ(m.Count(kBlack), 16);
  RECT r{0, 0, 2, 2};
  FillRect(m.dc, &r, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  EXPECT_EQ(m.Count(kWhite), 4);
}

TEST(Rects, FillFrameInvertAndFocusRect) {
  MemDC m(6, 6);
  RECT r{1, 1, 5, 5};
  FrameRect(m.dc, &r, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  EXPECT_EQ(m.Picture(kBlack, RECT{0, 0, 6, 6}), "......\n.####.\n.#..#.\n.#..#.\n.####.\n......\n");
  InvertRect(m.dc, &r);
  // The inversion covers the frame as well: the 12 black border pixels turn white and the 2 x 2
  // inside turns black.
  EXPECT_EQ(m.Picture(kBlack, RECT{0, 0, 6, 6}), "......\n......\n..##..\n..##..\n......\n......\n");
  m.Clear(kWhite);
  DrawFocusRect(m.dc, &r);
  // The dots are the border pixels whose x + y is even, such as (1,1), (3,1) and (4,2), and they
  // are inverted rather than painted.
  EXPECT_EQ(m.Picture(kBlack, RECT{0, 0, 6, 6}), "......\n.#.#..\n....#.\n.#....\n..#.#.\n......\n");
  DrawFocusRect(m.dc, &r);  // drawn twice it is gone
  EXPECT_EQ(m.Count(kWhite), 36);
}

TEST(Pixels, SetPixelAnswersTheColourTheSurfaceHolds) {
  MemDC colour(2, 2), mono(2, 2, true);
  EXPECT_EQ(SetPixel(colour.dc, 1, 1, RGB(1, 2, 3)), RGB(1, 2, 3));
  EXPECT_EQ(colour.At(1, 1), RGB(1, 2, 3));
  // A monochrome surface keeps just black or white, and the call answers what was stored: light
  // grey 200 becomes white, 100 becomes black.
  EXPECT_EQ(SetPixel(mono.dc, 0, 0, RGB(200, 200, 200)), kWhite);
  EXPECT_EQ(SetPixel(mono.dc, 1, 0, RGB(100, 100, 100)), kBlack);
  // Valid columns are 0 and 1, so x = 2 is the first one outside.
  EXPECT_EQ(GetPixel(colour.dc, 2, 0), CLR_INVALID);
  EXPECT_EQ(SetPixel(colour.dc, -1, 0, kBlack), CLR_INVALID);
}

}  // namespace
