// Fonts, text output and DrawText. Layout tests compare DrawText's pixels with TextOut at the
// position the layout rules give, so they hold whatever the glyph shapes are.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "gdi_fixture.h"

namespace {

// Checks fonts, text output and DrawText by drawing into memory DCs and reading the pixels back.
// Font numbers are compared with a fixed table. Layout tests draw the same words twice, once
// through the call under test and once through TextOut at a position worked out from the text's
// extent, and SamePixels then compares the two surfaces. Two blank surfaces would match as well,
// so some tests also count black pixels. A created font has to leave its DC before it is deleted,
// hence the stock fonts selected again near the end of several tests.
const COLORREF kBlack = RGB(0, 0, 0);
const COLORREF kWhite = RGB(255, 255, 255);

// Walks the width and height of a and reads b at the same places, so both must have the same size.
// It stops at the first pixel that differs.
bool SamePixels(const MemDC& a, const MemDC& b) {
  for (int y = 0; y < a.height; ++y)
    for (int x = 0; x < a.width; ++x)
      if (a.At(x, y) != b.At(x, y)) return false;
  return true;
}

// Owns one HFONT and deletes it at the end of the scope. A font must not be deleted while a live
// DC has it selected, so either the DC is deleted or another font is selected before the scope
// closes.
struct Font {
  explicit Font(HFONT f) : h(f) {}
  ~Font() { DeleteObject(h); }
  HFONT h;
};

// Measures with the font now selected in dc, so the result holds only until another font is
// selected. The length comes from strlen, so s must end in a zero byte.
SIZE Extent(HDC dc, const char* s) {
  SIZE sz{};
  GetTextExtentPoint(dc, s, static_cast<int>(strlen(s)), &sz);
  return sz;
}

// The metrics of the fonts the windows use. A change here changes every layout: update it only
// on purpose.
TEST(Fonts, MetricsOfTheDefaultFontsArePinned) {
  struct Case {
    const char* label;
    HFONT font;
    const char* face;
    // In each row height is ascent plus descent, for example 13 + 3 = 16 for the system font. In
    // the fixed pitch rows helloWidth is twelve characters times ave: 12 * 7 = 84, or 12 * 8 = 96
    // for "tiny fixed".
    int height, ascent, descent, ave, max, weight, helloWidth;
  } cases[] = {
      {"stock system", static_cast<HFONT>(GetStockObject(SYSTEM_FONT)), "System", 16, 13, 3, 8, 28, 700, 95},
      {"stock variable", static_cast<HFONT>(GetStockObject(ANSI_VAR_FONT)), "MS Sans Serif", 13, 10, 3, 6, 21, 400, 67},
      {"stock fixed", static_cast<HFONT>(GetStockObject(ANSI_FIXED_FONT)), "Courier", 13, 10, 3, 7, 7, 400, 84},
      {"fixed", CreateFont(14, 0, 0, 0, 200, 0, 0, 0, 1, 0, 1, 0, 0, "Courier New"), "Courier New", 14, 11, 3, 7, 7, 400, 84},
      {"small", CreateFont(-10, 4, 0, 0, 100, 0, 0, 0, 1, 0, 1, 0, 0, "Helv"), "Helv", 11, 9, 2, 4, 15, 400, 49},
      {"tiny fixed", CreateFont(12, 8, 0, 0, 20, 0, 0, 0, 1, 0, 1, 0, 0, "Courier"), "Courier", 12, 10, 2, 8, 8, 400, 96},
      {"panel", CreateFont(-10, 4, 0, 0, 100, 0, 0, 0, 1, 0, 1, 0, 0, "MS Sans Serif"), "MS Sans Serif", 11, 9, 2, 4, 15, 400, 49},
      {"arial", CreateFont(-12, 0, 0, 0, 400, 0, 0, 0, 0, 0, 0, 0, 0, "Arial"), "Arial", 14, 11, 3, 6, 22, 400, 74},
      {"times bold italic", CreateFont(-12, 0, 0, 0, 700, 1, 0, 0, 0, 0, 0, 0, 0, "Times New Roman"), "Times New Roman", 14, 11, 3, 7, 23, 700, 87},
  };
  HDC dc = CreateCompatibleDC(0);
  for (const Case& c : cases) {
    SelectObject(dc, c.font);
    TEXTMETRIC tm;
    ASSERT_TRUE(GetTextMetrics(dc, &tm));
    char face[LF_FACESIZE];
    GetTextFace(dc, sizeof face, face);
    // The face reported is the name that was asked for, even where two names give the same
    // numbers, as "Helv" and "MS Sans Serif" do in the "small" and "panel" rows.
    EXPECT_STREQ(face, c.face) << c.label;
    EXPECT_EQ(tm.tmHeight, c.height) << c.label;
    EXPECT_EQ(tm.tmAscent, c.ascent) << c.label;
    EXPECT_EQ(tm.tmDescent, c.descent) << c.label;
    EXPECT_EQ(tm.tmAveCharWidth, c.ave) << c.label;
    EXPECT_EQ(tm.tmMaxCharWidth, c.max) << c.label;
    EXPECT_EQ(tm.tmWeight, c.weight) << c.label;
    // The extent comes back packed in one DWORD, the width in the low word and the height in the
    // high word. The height is that of the whole cell, so it has to equal tmHeight.
    DWORD e = GetTextExtent(dc, "Hello, World", 12);
    EXPECT_EQ(LOWORD(e), c.helloWidth) << c.label;
    EXPECT_EQ(HIWORD(e), c.height) << c.label;
    // Takes the case's font out of the DC, since a font still selected cannot be deleted properly.
    SelectObject(dc, GetStockObject(SYSTEM_FONT));
    DeleteObject(c.font);
  }
  DeleteDC(dc);
}

TEST(Fonts, FixedPitchFontsHaveOneWidthAndTheVariablePitchBitIsInverted) {
  HDC dc = CreateCompatibleDC(0);
  Font courier(CreateFont(-12, 0, 0, 0, 400, 0, 0, 0, 0, 0, 0, 0, 0, "Courier New"));
  SelectObject(dc, courier.h);
  int w[3];
  // Fills one width per character from 'i' to 'k', both included, so w needs three entries. In a
  // proportional font the narrow 'i' and the wide 'k' would differ.
  GetCharWidth(dc, 'i', 'k', w);
  EXPECT_EQ(w[0], w[1]);
  EXPECT_EQ(w[1], w[2]);
  TEXTMETRIC tm;
  GetTextMetrics(dc, &tm);
  // Despite its name, the TMPF_FIXED_PITCH bit is set for variable pitch fonts and clear for fixed
  // pitch ones, so Courier New must not have it and the variable stock font must.
  EXPECT_FALSE(tm.tmPitchAndFamily & TMPF_FIXED_PITCH);
  SelectObject(dc, GetStockObject(ANSI_VAR_FONT));
  GetTextMetrics(dc, &tm);
  EXPECT_TRUE(tm.tmPitchAndFamily & TMPF_FIXED_PITCH);
  // Positive heights are cells, negative ones characters: the same number gives a smaller font.
  Font cell(CreateFont(20, 0, 0, 0, 400, 0, 0, 0, 0, 0, 0, 0, 0, "Arial"));
  Font chars(CreateFont(-20, 0, 0, 0, 400, 0, 0, 0, 0, 0, 0, 0, 0, "Arial"));
  SelectObject(dc, cell.h);
  GetTextMetrics(dc, &tm);
  EXPECT_EQ(tm.tmHeight, 20);
  SelectObject(dc, chars.h);
  GetTextMetrics(dc, &tm);
  // A negative height asks for the character height, which is the cell without its internal
  // leading. The cell itself is then larger than 20 by that leading.
  EXPECT_EQ(tm.tmHeight - tm.tmInternalLeading, 20);
  // A range whose first character lies after its last is refused.
  EXPECT_FALSE(GetCharWidth(dc, 'b', 'a', w));
  SelectObject(dc, GetStockObject(SYSTEM_FONT));
  DeleteDC(dc);
}

// Stock fonts are raster fonts of the display: one size in pixels whatever the mapping mode; fonts
// made with CreateFont follow the mode.
TEST(Fonts, StockFontsKeepTheirPixelSizeUnderAMappingMode) {
  MemDC m(10, 10);
  TEXTMETRIC text{}, metric{};
  GetTextMetrics(m.dc, &text);
  // Taken while the DC is still in its first mapping mode, where one unit is one pixel. It is the
  // pixel size that the later metric values are converted from.
  DWORD textExtent = GetTextExtent(m.dc, "Agent", 5);
  SetMapMode(m.dc, MM_LOMETRIC);
  GetTextMetrics(m.dc, &metric);
  // The corners of the text cell in device pixels. Both corners are converted and subtracted so
  // that only the size counts. In MM_LOMETRIC y grows upwards, which makes the height difference
  // negative and calls for std::abs.
  POINT cell[2] = {{0, 0}, {LOWORD(textExtent), text.tmHeight}};
  DPtoLP(m.dc, cell, 2);
  EXPECT_EQ(metric.tmHeight, std::abs(cell[1].y - cell[0].y)) << "the same pixels, in 0.1 mm";
  EXPECT_EQ(LOWORD(GetTextExtent(m.dc, "Agent", 5)), std::abs(cell[1].x - cell[0].x));

  HFONT made = CreateFont(-40, 0, 0, 0, FW_NORMAL, 0, 0, 0, 0, 0, 0, 0, 0, "Arial");  // 4 mm
  HGDIOBJ old = SelectObject(m.dc, made);
  GetTextMetrics(m.dc, &metric);
  // 40 units for 15 pixels make one pixel about 2.7 units, so the tolerance of 3 allows for
  // rounding to a whole pixel.
  EXPECT_NEAR(metric.tmHeight - metric.tmInternalLeading, 40, 3) << "an em of 4 mm, 15 pixels";
  SelectObject(m.dc, old);
  DeleteObject(made);
}

TEST(Fonts, UnknownFacesFallBackByPitchAndFamily) {
  HDC dc = CreateCompatibleDC(0);
  char face[LF_FACESIZE];
  struct Case {
    BYTE pitchFamily;
    const char* want;
  } cases[] = {{FIXED_PITCH, "Courier New"}, {FF_ROMAN, "Times New Roman"}, {VARIABLE_PITCH | FF_SWISS, "Arial"}};
  for (const Case& c : cases) {
    // The face name matches nothing, so the pitch and family byte alone picks the font.
    // GetTextFace then has to answer with the substitute's name, not with the one asked for.
    Font f(CreateFont(-12, 0, 0, 0, 400, 0, 0, 0, 0, 0, 0, 0, c.pitchFamily, "No Such Face"));
    SelectObject(dc, f.h);
    GetTextFace(dc, sizeof face, face);
    EXPECT_STREQ(face, c.want);
    // f is deleted at the end of this pass, so the DC has to let go of it first.
    SelectObject(dc, GetStockObject(SYSTEM_FONT));
  }
  DeleteDC(dc);
}

// Draws one string on two DCs, with a large bold italic font used in between on the second.
// Anything the font code keeps from the other font would show up as a different extent or pixel.
TEST(Text, SameTextGivesTheSameExtentsAndPixelsEveryTime) {
  MemDC a(200, 20), b(200, 20);
  Font f(CreateFont(-13, 0, 0, 0, 400, 0, 0, 0, 0, 0, 0, 0, 0, "MS Sans Serif"));
  SelectObject(a.dc, f.h);
  SIZE first = Extent(a.dc, "Agent 192.168.1.1: ok");
  TextOut(a.dc, 2, 2, "Agent 192.168.1.1: ok", 21);
  {
    Font other(CreateFont(-30, 0, 0, 0, 700, 1, 0, 0, 0, 0, 0, 0, 0, "Arial"));  // another font in between
    SelectObject(b.dc, other.h);
    TextOut(b.dc, 0, 0, "x", 1);
    // Selecting f takes other out of the DC before the closing brace deletes it.
    SelectObject(b.dc, f.h);
  }
  // Wipes the "x" drawn in the other font, which would otherwise make the surfaces differ.
  b.Clear(kWhite);
  TextOut(b.dc, 2, 2, "Agent 192.168.1.1: ok", 21);
  SIZE second = Extent(b.dc, "Agent 192.168.1.1: ok");
  EXPECT_EQ(first.cx, second.cx);
  EXPECT_EQ(first.cy, second.cy);
  EXPECT_TRUE(SamePixels(a, b));
  // Rules out that the surfaces match only because nothing was drawn.
  EXPECT_GT(a.Count(kBlack), 50);
  SelectObject(a.dc, GetStockObject(SYSTEM_FONT));
  SelectObject(b.dc, GetStockObject(SYSTEM_FONT));
}

TEST(Text, BytesAreWindowsCodePage1252) {
  MemDC euro(30, 20), box(30, 20), e(30, 20);
  TextOut(euro.dc, 0, 0, "\x80", 1);  // the euro sign
  TextOut(box.dc, 0, 0, "\x81", 1);   // no character: the missing-glyph box
  TextOut(e.dc, 0, 0, "\xE9", 1);     // e acute
  // A byte with no character gives the box, so differing from the box shows that the code page
  // maps the byte to a real glyph. The glyph's exact shape is left open.
  EXPECT_FALSE(SamePixels(euro, box));
  EXPECT_FALSE(SamePixels(e, box));
  EXPECT_GT(euro.Count(kBlack), 10);
}

TEST(Text, AlignmentBackgroundAndCurrentPosition) {
  MemDC m(120, 40);
  SIZE sz = Extent(m.dc, "Wide");
  SetBkColor(m.dc, RGB(0, 255, 0));
  TextOut(m.dc, 10, 5, "Wide", 4);  // opaque: the cell takes the background colour
  // Each pixel of the cell is either text or background, so the two counts add up to the cell's
  // area. This holds only while glyphs are drawn without grey edge pixels.
  int cell = m.Count(RGB(0, 255, 0)) + m.Count(kBlack);
  EXPECT_EQ(cell, sz.cx * sz.cy);
  // The first row below the cell and the column just left of it stay white, so the background does
  // not spill over.
  EXPECT_EQ(m.At(10, 5 + sz.cy), kWhite);
  EXPECT_EQ(m.At(9, 5), kWhite);

  MemDC left(120, 40), right(120, 40);
  SetBkMode(right.dc, TRANSPARENT);
  // The point given to TextOut now means the right end of the text and its baseline. With (100,
  // 30) the cell's top left corner is (100 - width, 30 - ascent), which is where the left DC
  // draws.
  SetTextAlign(right.dc, TA_RIGHT | TA_BASELINE);
  TEXTMETRIC tm;
  GetTextMetrics(right.dc, &tm);
  TextOut(right.dc, 100, 30, "Wide", 4);
  SetBkMode(left.dc, TRANSPARENT);
  TextOut(left.dc, 100 - sz.cx, 30 - tm.tmAscent, "Wide", 4);
  EXPECT_TRUE(SamePixels(left, right));

  SetTextAlign(m.dc, TA_UPDATECP);
  MoveTo(m.dc, 3, 20);
  // Under TA_UPDATECP the coordinates passed here are ignored. Text starts at the current position
  // (3, 20), and the position then moves right by the text's width.
  TextOut(m.dc, 0, 0, "Wide", 4);
  EXPECT_EQ(LOWORD(GetCurrentPosition(m.dc)), 3 + sz.cx);
}

TEST(Text, ExtTextOutOpaqueRectangleAndClipping) {
  MemDC m(60, 30);
  SetBkColor(m.dc, RGB(255, 0, 0));
  RECT r{5, 5, 15, 25};
  // ETO_OPAQUE fills the rectangle with the background colour and ETO_CLIPPED cuts the text at its
  // edges. The six letters are wider than 10 pixels, so without the clip they would run on to the
  // right. Red and black together must cover 10 * 20 = 200 pixels.
  ExtTextOut(m.dc, 5, 5, ETO_OPAQUE | ETO_CLIPPED, &r, "WWWWWW", 6, nullptr);
  EXPECT_EQ(m.Count(RGB(255, 0, 0)) + m.Count(kBlack), 10 * 20);
  for (int y = 0; y < 30; ++y)
    for (int x = 15; x < 60; ++x) ASSERT_EQ(m.At(x, y), kWhite);
  // Explicit advances place each character.
  MemDC a(60, 20), b(60, 20);
  // The advances replace the font's own widths: "a" starts at 0, "b" at 20, and the text ends at
  // 40.
  int dx[2] = {20, 20};
  ExtTextOut(a.dc, 0, 0, 0, nullptr, "ab", 2, dx);
  TextOut(b.dc, 0, 0, "a", 1);
  // "b" is drawn without a background so that its cell cannot paint over any part of the "a"
  // already there.
  SetBkMode(b.dc, TRANSPARENT);
  TextOut(b.dc, 20, 0, "b", 1);
  SetBkMode(b.dc, OPAQUE);
  SIZE sb = Extent(b.dc, "b");
  // Covers what is left of the advance of "b". If "b" were 9 wide, the gap would run from 29 to
  // 40. The bottom edge of 16 is the height of the system font.
  RECT gap{20 + sb.cx, 0, 40, 16};  // the opaque cell spans the given advances
  FillRect(b.dc, &gap, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  EXPECT_TRUE(SamePixels(a, b));
}

// DrawText on one line, against TextOut at the position its flags give.
TEST(DrawText, SingleLineAlignments) {
  const RECT box{10, 5, 150, 45};
  struct Case {
    UINT flags;
    const char* name;
  } cases[] = {{DT_LEFT | DT_TOP, "left top"},     {DT_CENTER | DT_VCENTER, "centre"},
               {DT_RIGHT | DT_BOTTOM, "right bottom"}, {DT_CENTER | DT_BOTTOM, "centre bottom"},
               {DT_RIGHT | DT_VCENTER, "right centre"}};
  for (const Case& c : cases) {
    // New surfaces for each case, so that no text from an earlier alignment is left over.
    MemDC d(160, 50), t(160, 50);
    SelectObject(d.dc, GetStockObject(ANSI_VAR_FONT));
    SelectObject(t.dc, GetStockObject(ANSI_VAR_FONT));
    RECT r = box;
    DrawText(d.dc, "Status", -1, &r, c.flags | DT_SINGLELINE);
    SIZE sz = Extent(t.dc, "Status");
    // The box is 140 wide, so a text 40 wide would be centred at 10 + (140 - 40) / 2 = 60. DT_LEFT
    // and DT_TOP are zero and cannot be tested as bits, which makes them the last branch here and
    // below.
    int x = (c.flags & DT_CENTER) ? box.left + (box.right - box.left - sz.cx) / 2
            : (c.flags & DT_RIGHT) ? box.right - sz.cx : box.left;
    // The stock font is 13 high in a box 40 high. Centred text starts at 5 + 27 / 2 = 18 with the
    // half pixel dropped, and bottom text at 45 - 13 = 32.
    int y = (c.flags & DT_VCENTER) ? box.top + (box.bottom - box.top - sz.cy) / 2
            : (c.flags & DT_BOTTOM) ? box.bottom - sz.cy : box.top;
    TextOut(t.dc, x, y, "Status", 6);
    EXPECT_TRUE(SamePixels(d, t)) << c.name;
  }
}

TEST(DrawText, WordBreakAndCalcRect) {
  MemDC d(200, 100), t(200, 100);
  HDC dc = d.dc;
  int space = LOWORD(GetTextExtent(dc, " ", 1));
  int one = LOWORD(GetTextExtent(dc, "alpha beta", 10));
  // The height starts at zero because DT_CALCRECT works it out. The width leaves room for the
  // space after "beta" but not for "gamma".
  RECT r{0, 0, one + space, 0};  // "alpha beta" fits, "alpha beta gamma" does not
  RECT calc = r;
  int h = DrawText(dc, "alpha beta gamma", -1, &calc, DT_WORDBREAK | DT_CALCRECT);
  TEXTMETRIC tm;
  GetTextMetrics(dc, &tm);
  EXPECT_EQ(h, 2 * tm.tmHeight);
  EXPECT_EQ(calc.bottom, 2 * tm.tmHeight);
  // The rectangle shrinks to the widest line, and the space at which the line was broken does not
  // count.
  EXPECT_EQ(calc.right, one);
  // Has to come before the next DrawText, which draws on this same surface.
  EXPECT_EQ(d.Count(kBlack), 0);  // measuring draws nothing

  RECT area{0, 0, one + space, 100};
  DrawText(dc, "alpha beta gamma", -1, &area, DT_WORDBREAK);
  TextOut(t.dc, 0, 0, "alpha beta", 10);
  TextOut(t.dc, 0, tm.tmHeight, "gamma", 5);
  EXPECT_TRUE(SamePixels(d, t));

  // Centred lines are centred one by one; a word longer than the line is cut.
  MemDC c(200, 100), ct(200, 100);
  RECT narrow{0, 0, 30, 100};
  // DT_NOCLIP turns off clipping to the rectangle, so the white pixels checked right of x = 30
  // show that the word itself was broken and not merely hidden.
  DrawText(c.dc, "WWWWWW", -1, &narrow, DT_WORDBREAK | DT_NOCLIP);
  int lines = 0;
  // Looks at one band per text line and counts those with a '#', the mark for a black pixel in the
  // picture. More than one band means the word went on to a further line.
  for (int y = 0; y < 100; y += tm.tmHeight) lines += c.Picture(kBlack, RECT{0, y, 200, y + tm.tmHeight}).find('#') != std::string::npos;
  EXPECT_GT(lines, 1);
  for (int y = 0; y < 100; ++y)
    for (int x = 30; x < 200; ++x) ASSERT_EQ(c.At(x, y), kWhite);
  // Explicit line ends start new lines.
  RECT calc2{0, 0, 0, 0};
  // "\r\n" counts as one line end and a lone "\n" as another, which gives three lines.
  EXPECT_EQ(DrawText(dc, "a\r\nb\nc", -1, &calc2, DT_CALCRECT), 3 * tm.tmHeight);
  RECT one_line{0, 0, 0, 0};
  EXPECT_EQ(DrawText(dc, "wide text", -1, &one_line, DT_CALCRECT | DT_SINGLELINE), tm.tmHeight);
  EXPECT_EQ(one_line.right, LOWORD(GetTextExtent(dc, "wide text", 9)));
}

TEST(DrawText, MnemonicsTabsAndClipping) {
  MemDC amp(100, 20), plain(100, 20);
  // One rectangle serves several calls, since DrawText leaves it unchanged without DT_CALCRECT.
  RECT r{0, 0, 100, 20};
  DrawText(amp.dc, "&File", -1, &r, DT_SINGLELINE);
  DrawText(plain.dc, "File", -1, &r, DT_SINGLELINE);
  TEXTMETRIC tm;
  GetTextMetrics(amp.dc, &tm);
  int fw = LOWORD(GetTextExtent(amp.dc, "F", 1));
  // Identical but for the underline under "F", one pixel below the baseline.
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 100; ++x) {
      // The line covers the full advance of "F". With the system font's ascent of 13 it lies in
      // row 14.
      bool underline = y == tm.tmAscent + 1 && x < fw;
      if (underline)
        EXPECT_EQ(amp.At(x, y), kBlack) << x;
      else
        ASSERT_EQ(amp.At(x, y), plain.At(x, y)) << x << "," << y;
    }
  MemDC lit(100, 20), ampAmp(100, 20);
  // With DT_NOPREFIX the ampersand is an ordinary character. Without it a doubled ampersand draws
  // a single one and underlines nothing, so both strings look the same.
  DrawText(lit.dc, "a&b", -1, &r, DT_SINGLELINE | DT_NOPREFIX);
  DrawText(ampAmp.dc, "a&&b", -1, &r, DT_SINGLELINE);
  EXPECT_TRUE(SamePixels(lit, ampAmp));

  MemDC tab(200, 20), manual(200, 20);
  DrawText(tab.dc, "a\tb", -1, &r, DT_SINGLELINE | DT_EXPANDTABS);
  TextOut(manual.dc, 0, 0, "a", 1);
  // Tab stops stand every eight average characters. The system font's average is 8, so "b" starts
  // at 64 whatever the width of "a".
  TextOut(manual.dc, 8 * tm.tmAveCharWidth, 0, "b", 1);
  RECT gap{LOWORD(GetTextExtent(manual.dc, "a", 1)), 0, 8 * tm.tmAveCharWidth, tm.tmHeight};
  FillRect(manual.dc, &gap, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  EXPECT_TRUE(SamePixels(tab, manual));

  MemDC clipped(100, 40);
  // Smaller than the text both ways: the cell is 16 high and the rectangle 8, so the test covers
  // the cut at the right and at the bottom.
  RECT small{0, 0, 20, 8};
  DrawText(clipped.dc, "Clipped text", -1, &small, DT_SINGLELINE);
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 100; ++x)
      if (x >= 20 || y >= 8) {
        ASSERT_EQ(clipped.At(x, y), kWhite) << x << "," << y;
      }
}

TEST(TabbedText, StopsAndExtents) {
  MemDC m(300, 20), t(300, 20);
  SetBkMode(m.dc, TRANSPARENT);
  SetBkMode(t.dc, TRANSPARENT);
  int stops[2] = {60, 120};
  // Stops count from the last argument, the tab origin of 10, so "y" lands at 10 + 60 = 70 and "z"
  // at 10 + 120 = 130.
  LONG e = TabbedTextOut(m.dc, 10, 0, "x\ty\tz", 5, 2, stops, 10);
  TextOut(t.dc, 10, 0, "x", 1);
  TextOut(t.dc, 70, 0, "y", 1);
  TextOut(t.dc, 130, 0, "z", 1);
  EXPECT_TRUE(SamePixels(m, t));
  // The extent starts at the text's own x, not at the DC's edge, so the 10 is not part of it. That
  // is also why it can equal GetTabbedTextExtent, which takes no position.
  EXPECT_EQ(LOWORD(e), 120 + LOWORD(GetTextExtent(m.dc, "z", 1)));
  EXPECT_EQ(GetTabbedTextExtent(m.dc, "x\ty\tz", 5, 2, stops), static_cast<DWORD>(e));
  // One stop is an interval; none gives stops every eight average characters.
  int every = 25;
  // With a single stop of 25 the first tab goes to 25 and the second to 50.
  EXPECT_EQ(LOWORD(GetTabbedTextExtent(m.dc, "\t\t", 2, 1, &every)), 50);
  TEXTMETRIC tm;
  GetTextMetrics(m.dc, &tm);
  EXPECT_EQ(LOWORD(GetTabbedTextExtent(m.dc, "\t", 1, 0, nullptr)), 8 * tm.tmAveCharWidth);
  // An empty string still reports the height of a line.
  EXPECT_EQ(HIWORD(GetTabbedTextExtent(m.dc, "", 0, 0, nullptr)), tm.tmHeight);
}

}  // namespace
