// The object table, bitmaps and their bits, DC state and mapping, palettes, system colours.
#include <gtest/gtest.h>

#include <cstring>
#include <set>

#include "gdi_fixture.h"

namespace {

const COLORREF kBlack = RGB(0, 0, 0);
const COLORREF kWhite = RGB(255, 255, 255);

TEST(Objects, OneTableForEveryTypeAndGetObjectKnowsEach) {
  HPEN pen = CreatePen(PS_DASH, 3, RGB(1, 2, 3));
  HBRUSH brush = CreateHatchBrush(HS_CROSS, RGB(4, 5, 6));
  HFONT font = CreateFont(-10, 4, 0, 0, 100, 0, 0, 0, 1, 0, 1, 0, 0, "Helv");
  HBITMAP bm = CreateBitmap(17, 3, 1, 1, nullptr);
  HRGN rgn = CreateRectRgn(0, 0, 1, 1);
  HDC dc = CreateCompatibleDC(0);
  std::set<HANDLE> handles{pen, brush, font, bm, rgn, dc};
  // A set drops duplicates, so six entries prove that no two types were given the same handle
  // value.
  EXPECT_EQ(handles.size(), 6u);
  // Never a number a class brush could mean as a system colour (COLOR_x + 1).
  for (HANDLE h : handles) EXPECT_GT(h, COLOR_ENDCOLORS + 1);
  EXPECT_FALSE(DeleteObject(static_cast<HGDIOBJ>(25)));
  EXPECT_EQ(GetObject(static_cast<HGDIOBJ>(25), 0, nullptr), 0);

  LOGPEN lp;
  EXPECT_EQ(GetObject(pen, sizeof lp, &lp), static_cast<int>(sizeof lp));
  EXPECT_EQ(lp.lopnStyle, static_cast<UINT>(PS_DASH));
  EXPECT_EQ(lp.lopnWidth.x, 3);
  EXPECT_EQ(lp.lopnColor, RGB(1, 2, 3));
  LOGBRUSH lb;
  GetObject(brush, sizeof lb, &lb);
  EXPECT_EQ(lb.lbStyle, static_cast<UINT>(BS_HATCHED));
  EXPECT_EQ(lb.lbHatch, HS_CROSS);
  LOGFONT lf;
  GetObject(font, sizeof lf, &lf);
  EXPECT_EQ(lf.lfHeight, -10);
  EXPECT_STREQ(lf.lfFaceName, "Helv");
  BITMAP b;
  GetObject(bm, sizeof b, &b);
  EXPECT_EQ(b.bmWidth, 17);
  EXPECT_EQ(b.bmHeight, 3);
  // 17 one-bit pixels need 3 bytes, and rows are padded to 16 bits, which makes 4.
  EXPECT_EQ(b.bmWidthBytes, 4);
  EXPECT_EQ(b.bmBitsPixel, 1);
  // Without a buffer the call answers the size the caller would need.
  EXPECT_EQ(GetObject(pen, 0, nullptr), static_cast<int>(sizeof(LOGPEN)));

  // Selecting answers the previous object of that kind; a bitmap only goes into a memory DC.
  EXPECT_EQ(SelectObject(dc, pen), GetStockObject(BLACK_PEN));
  EXPECT_EQ(SelectObject(dc, brush), GetStockObject(WHITE_BRUSH));
  EXPECT_EQ(SelectObject(dc, font), GetStockObject(SYSTEM_FONT));
  EXPECT_NE(SelectObject(dc, bm), 0);
  // A region becomes the clip region, so the answer is its complexity code and not a previous
  // handle.
  EXPECT_EQ(SelectObject(dc, rgn), static_cast<HGDIOBJ>(SIMPLEREGION));
  EXPECT_EQ(SelectObject(dc, dc), 0);

  // Selected objects are not deleted; once deselected they are.
  EXPECT_FALSE(DeleteObject(pen));
  EXPECT_FALSE(DeleteObject(bm));
  // Only the pen is deselected here; bm stays selected until DeleteDC releases it, which is why
  // its successful delete comes after that.
  SelectObject(dc, GetStockObject(BLACK_PEN));
  EXPECT_TRUE(DeleteObject(pen));
  EXPECT_FALSE(DeleteObject(pen));
  EXPECT_EQ(GetObject(pen, sizeof lp, &lp), 0);
  EXPECT_FALSE(DeleteObject(dc));  // DCs go with DeleteDC
  EXPECT_TRUE(DeleteDC(dc));
  EXPECT_TRUE(DeleteObject(bm));
  EXPECT_TRUE(DeleteObject(GetStockObject(BLACK_BRUSH)));  // stock objects stay
  EXPECT_NE(GetObject(GetStockObject(BLACK_BRUSH), sizeof lb, &lb), 0);
  for (HGDIOBJ h : {static_cast<HGDIOBJ>(brush), font, rgn}) EXPECT_TRUE(DeleteObject(h));
  // 9 is the gap between NULL_PEN (8) and OEM_FIXED_FONT (10) in the stock numbering; 99 lies past
  // its end.
  EXPECT_EQ(GetStockObject(9), 0);
  EXPECT_EQ(GetStockObject(99), 0);
}

TEST(Objects, CountShowsWhatWasNotGivenBack) {
  // Counts are compared with this baseline, so objects that were alive before the test do not
  // matter.
  size_t before = win::gdi::GdiObjectCount();
  HPEN pen = CreatePen(PS_SOLID, 1, 0);
  HDC dc = CreateCompatibleDC(0);
  EXPECT_EQ(win::gdi::GdiObjectCount(), before + 2);
  // Fetching a stock object must not raise the count, or the comparison with the baseline below
  // would fail.
  GetStockObject(GRAY_BRUSH);
  DeleteObject(pen);
  DeleteDC(dc);
  EXPECT_EQ(win::gdi::GdiObjectCount(), before);
  EXPECT_EQ(win::gdi::GdiFreeResourcesPercent(), 100u);
  std::vector<HBRUSH> many;
  // 0xFFFF / 10 is 6553 brushes, about a tenth of a 16-bit handle range, which has to bring the
  // free figure from 100 down to 90 or less.
  for (int i = 0; i < 0xFFFF / 10; ++i) many.push_back(CreateSolidBrush(0));
  EXPECT_LE(win::gdi::GdiFreeResourcesPercent(), 90u);
  for (HBRUSH b : many) DeleteObject(b);
}

TEST(Objects, DisplayDCDrawsOnTheDesktopSurface) {
  HDC info = CreateDC("DISPLAY", nullptr, nullptr, nullptr);
  EXPECT_EQ(GetDeviceCaps(info, HORZRES), 1024);
  DeleteDC(info);
  auto desk = std::make_shared<win::gdi::Surface>(8, 8, false);
  win::gdi::SetDesktopSurface(desk);
  HDC dc = CreateDC("DISPLAY", nullptr, nullptr, nullptr);
  RECT r{2, 2, 4, 4};
  // The rectangle excludes its right and bottom edges: (3,3) turns from white to black, while
  // (4,4) is already outside.
  InvertRect(dc, &r);
  EXPECT_EQ(desk->At(3, 3), kBlack);
  EXPECT_EQ(desk->At(4, 4), kWhite);
  DeleteDC(dc);
  // The desktop surface outlives the DC, so it is taken away again before the next test.
  win::gdi::SetDesktopSurface(nullptr);
}

TEST(Objects, BitmapIsInOneDCAtATime) {
  HBITMAP bm = CreateBitmap(2, 2, 1, 24, nullptr);
  HDC a = CreateCompatibleDC(0), b = CreateCompatibleDC(0);
  HGDIOBJ old = SelectObject(a, bm);
  EXPECT_NE(old, 0);
  // DC a still holds the bitmap, so b refuses it; putting the old bitmap back into a is what frees
  // it for b.
  EXPECT_EQ(SelectObject(b, bm), 0);
  SelectObject(a, old);
  EXPECT_NE(SelectObject(b, bm), 0);
  DeleteDC(b);  // deleting the DC lets the bitmap go
  EXPECT_TRUE(DeleteObject(bm));
  DeleteDC(a);
}

TEST(Bitmaps, CompatibleBitmapOfAFreshMemoryDCIsMonochrome) {
  HDC mem = CreateCompatibleDC(0);
  BITMAP b;
  // A fresh memory DC holds a 1 x 1 monochrome bitmap, and the compatible bitmap takes its format
  // from that one.
  HBITMAP mono = CreateCompatibleBitmap(mem, 4, 4);
  GetObject(mono, sizeof b, &b);
  EXPECT_EQ(b.bmBitsPixel, 1);
  MemDC colour(2, 2);
  HBITMAP c = CreateCompatibleBitmap(colour.dc, 4, 4);
  GetObject(c, sizeof b, &b);
  EXPECT_EQ(b.bmBitsPixel, 24);
  // 4 pixels of 3 bytes make 12, already an even number, so no padding is added.
  EXPECT_EQ(b.bmWidthBytes, 12);
  EXPECT_EQ(CreateCompatibleBitmap(mem, -1, 4), 0);
  EXPECT_EQ(CreateBitmap(1 << 20, 1 << 20, 1, 24, nullptr), 0);  // too large: refused, not a crash
  EXPECT_EQ(CreateBitmap(4, 4, 1, 8, nullptr), 0);
  DeleteObject(mono);
  DeleteObject(c);
  DeleteDC(mem);
}

TEST(Bitmaps, BitsRoundTripInWindowsRowLayout) {
  // 3 x 2 colour: rows of 9 bytes padded to 10; blue, green, red per pixel.
  const uint8_t bits[20] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 0, 10, 11, 12, 13, 14, 15, 16, 17, 18, 0};
  HBITMAP bm = CreateBitmap(3, 2, 1, 24, bits);
  HDC dc = CreateCompatibleDC(0);
  SelectObject(dc, bm);
  EXPECT_EQ(GetPixel(dc, 0, 0), RGB(3, 2, 1));
  // Row 1 starts at byte 10 and pixel 2 lies 6 bytes further: bytes 16, 17 and 18 are its blue,
  // green and red.
  EXPECT_EQ(GetPixel(dc, 2, 1), RGB(18, 17, 16));
  uint8_t out[20] = {};
  EXPECT_EQ(GetBitmapBits(bm, sizeof out, out), 20);
  EXPECT_EQ(std::memcmp(bits, out, sizeof out), 0);
  const uint8_t other[10] = {0, 0, 255, 0, 0, 0, 0, 0, 0, 0};
  // Ten bytes are exactly one padded row, so only the top row is replaced.
  EXPECT_EQ(SetBitmapBits(bm, sizeof other, other), 10);
  EXPECT_EQ(GetPixel(dc, 0, 0), RGB(255, 0, 0));
  EXPECT_EQ(GetPixel(dc, 0, 1), RGB(12, 11, 10));  // the second row was not given
  // The DC goes first because bm is still selected in it and could not be deleted otherwise.
  DeleteDC(dc);
  DeleteObject(bm);
  // Monochrome: the high bit is the leftmost pixel; 1 is white.
  const uint8_t mono[2] = {0x80, 0};
  HBITMAP m = CreateBitmap(2, 1, 1, 1, mono);
  HDC md = CreateCompatibleDC(0);
  SelectObject(md, m);
  EXPECT_EQ(GetPixel(md, 0, 0), kWhite);
  EXPECT_EQ(GetPixel(md, 1, 0), kBlack);
  DeleteDC(md);
  DeleteObject(m);
}

TEST(DCState, MappingModesAndOrigins) {
  MemDC m(100, 100);
  POINT p{10, 20};
  SetViewportOrg(m.dc, 5, 5);
  SetWindowOrg(m.dc, 2, 0);
  // Device = logical - window origin + viewport origin: x is 10 - 2 + 5 = 13 and y is 20 - 0 + 5 =
  // 25. DPtoLP below runs the same sum backwards.
  LPtoDP(m.dc, &p, 1);
  EXPECT_EQ(p.x, 13);
  EXPECT_EQ(p.y, 25);
  DPtoLP(m.dc, &p, 1);
  EXPECT_EQ(p.x, 10);
  EXPECT_EQ(p.y, 20);
  SetViewportOrg(m.dc, 0, 0);
  SetWindowOrg(m.dc, 0, 0);

  // Anisotropic: 10 logical units to 1 pixel across, y upwards from the bottom.
  SetMapMode(m.dc, MM_ANISOTROPIC);
  SetWindowExt(m.dc, 1000, 1000);
  SetViewportExt(m.dc, 100, -100);
  SetViewportOrg(m.dc, 0, 100);
  p = POINT{500, 250};
  // x is 500 * 100 / 1000 = 50; y is 250 * -100 / 1000 + 100 = 75, since the negative extent turns
  // the axis upwards.
  LPtoDP(m.dc, &p, 1);
  EXPECT_EQ(p.x, 50);
  EXPECT_EQ(p.y, 75);
  SelectObject(m.dc, GetStockObject(BLACK_BRUSH));
  SelectObject(m.dc, GetStockObject(NULL_PEN));
  Rectangle(m.dc, 0, 0, 101, 101);  // logical (0,0)-(100,100) is the bottom-left 10 x 10 pixels
  // At reads through GetPixel, which takes logical coordinates, so the mapping must be one to one
  // again before pixels are checked. The figure's device box is columns 0 to 9 and rows 90 to 99;
  // the null pen drops the last column and row, leaving 0 to 8 and 90 to 98.
  SetMapMode(m.dc, MM_TEXT);
  SetViewportOrg(m.dc, 0, 0);
  EXPECT_EQ(m.At(0, 90), kBlack);
  EXPECT_EQ(m.At(8, 98), kBlack);
  EXPECT_EQ(m.At(9, 90), kWhite);
  EXPECT_EQ(m.At(0, 99), kWhite);
  SetMapMode(m.dc, MM_ANISOTROPIC);

  // Isotropic keeps units square.
  SetMapMode(m.dc, MM_ISOTROPIC);
  SetWindowExt(m.dc, 100, 100);
  SetViewportExt(m.dc, 200, 50);
  // A square window of 100 x 100 cannot fill 200 x 50 with equal units, so the wider side shrinks
  // and the viewport becomes 50 x 50.
  DWORD ext = GetViewportExt(m.dc);
  EXPECT_EQ(static_cast<short>(LOWORD(ext)), 50);
  EXPECT_EQ(static_cast<short>(HIWORD(ext)), 50);

  SetMapMode(m.dc, MM_LOMETRIC);  // 0.1 mm at 96 dpi, y up
  p = POINT{254, -254};
  SetViewportOrg(m.dc, 0, 0);
  // 254 units of 0.1 mm are 25.4 mm, one inch, hence 96 pixels; y is negative because down is
  // negative in this mode.
  LPtoDP(m.dc, &p, 1);
  EXPECT_EQ(p.x, 96);
  EXPECT_EQ(p.y, 96);
  EXPECT_EQ(SetMapMode(m.dc, MM_TEXT), MM_LOMETRIC);
  EXPECT_EQ(SetMapMode(m.dc, 99), 0);
}

TEST(DCState, AttributesAndDeviceCaps) {
  MemDC m(4, 4);
  EXPECT_EQ(SetBkMode(m.dc, TRANSPARENT), OPAQUE);
  // An unknown mode is refused with 0, which is distinct from the valid previous modes; SetROP2
  // does the same below.
  EXPECT_EQ(SetBkMode(m.dc, 7), 0);
  EXPECT_EQ(SetROP2(m.dc, R2_XORPEN), R2_COPYPEN);
  EXPECT_EQ(SetROP2(m.dc, 0), 0);
  EXPECT_EQ(SetTextAlign(m.dc, TA_BASELINE), static_cast<UINT>(TA_TOP));
  EXPECT_EQ(GetBkColor(m.dc), kWhite);
  EXPECT_EQ(GetDeviceCaps(m.dc, HORZRES), 1024);
  EXPECT_EQ(GetDeviceCaps(m.dc, VERTRES), 768);
  EXPECT_EQ(GetDeviceCaps(m.dc, LOGPIXELSY), 96);
  EXPECT_EQ(GetDeviceCaps(m.dc, BITSPIXEL), 24);
  EXPECT_TRUE(GetDeviceCaps(m.dc, RASTERCAPS) & RC_STRETCHBLT);
  // Calls on a null DC fail with their own error value: CLR_INVALID where a colour is answered, 0
  // for a capability.
  EXPECT_EQ(SetBkColor(0, kBlack), CLR_INVALID);
  EXPECT_EQ(GetDeviceCaps(0, HORZRES), 0);
}

TEST(Palettes, PaletteIndexColoursComeFromTheSelectedPalette) {
  // LOGPALETTE ends in an array of one entry, so the second entry has to follow it directly in
  // memory. The entry count of 2 in head makes CreatePalette read on into more.
  struct {
    LOGPALETTE head;
    PALETTEENTRY more[1];
  } lp{{0x300, 2, {{10, 20, 30, 0}}}, {{40, 50, 60, 0}}};
  HPALETTE pal = CreatePalette(&lp.head);
  MemDC m(1, 1);
  HPALETTE old = SelectPalette(m.dc, pal, FALSE);
  EXPECT_EQ(old, GetStockObject(DEFAULT_PALETTE));
  EXPECT_EQ(RealizePalette(m.dc), 0u);
  SetPixel(m.dc, 0, 0, PALETTEINDEX(1));
  EXPECT_EQ(m.At(0, 0), RGB(40, 50, 60));
  // The colour differs from entry 0 by 2 in red alone, far less than from entry 1.
  EXPECT_EQ(GetNearestPaletteIndex(pal, RGB(12, 20, 30)), 0u);
  WORD n = 0;
  // For a palette GetObject gives just the number of entries as a WORD, not a LOGPALETTE.
  GetObject(pal, sizeof n, &n);
  EXPECT_EQ(n, 2);
  EXPECT_FALSE(DeleteObject(pal));
  // The palette can be deleted only after the old one is back in the DC.
  SelectPalette(m.dc, old, FALSE);
  EXPECT_TRUE(DeleteObject(pal));
}

TEST(SystemColours, DefaultSchemeAndChangeNotice) {
  EXPECT_EQ(GetSysColor(COLOR_BTNFACE), RGB(192, 192, 192));
  EXPECT_EQ(GetSysColor(COLOR_BTNSHADOW), RGB(128, 128, 128));
  EXPECT_EQ(GetSysColor(COLOR_WINDOW), kWhite);
  EXPECT_EQ(GetSysColor(COLOR_WINDOWTEXT), kBlack);
  EXPECT_EQ(GetSysColor(COLOR_HIGHLIGHT), RGB(0, 0, 128));
  EXPECT_EQ(GetSysColor(COLOR_HIGHLIGHTTEXT), kWhite);
  EXPECT_EQ(GetSysColor(COLOR_BTNTEXT), kBlack);
  EXPECT_EQ(GetSysColor(COLOR_APPWORKSPACE), kWhite);
  int notices = 0;
  // The hook holds a reference to the local counter, so it must be removed before the test
  // returns.
  win::gdi::SetSysColorChangeHook([&] { ++notices; });
  int index = COLOR_BTNFACE;
  COLORREF c = RGB(1, 2, 3);
  SetSysColors(1, &index, &c);
  EXPECT_EQ(GetSysColor(COLOR_BTNFACE), c);
  EXPECT_EQ(notices, 1);
  // System colours are shared by the whole process; the default is put back for the tests that run
  // later.
  c = RGB(192, 192, 192);
  SetSysColors(1, &index, &c);
  win::gdi::SetSysColorChangeHook(nullptr);
  EXPECT_EQ(GetSysColor(99), 0u);
}

TEST(ScreenSize, DisplayCapsFollowTheSessionsScreen) {
  win::gdi::SetScreenSize(800, 600);
  MemDC m(1, 1);
  EXPECT_EQ(GetDeviceCaps(m.dc, HORZRES), 800);
  // A zero width is refused as a whole, so the previous 800 stays in force.
  win::gdi::SetScreenSize(0, 600);  // refused
  EXPECT_EQ(GetDeviceCaps(m.dc, HORZRES), 800);
  // The size is not tied to a DC, and other tests expect 1024 x 768, so it is restored.
  win::gdi::SetScreenSize(1024, 768);
}

}  // namespace
