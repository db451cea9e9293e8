// The module's shared set: made by the first holder, deleted by the last, rebuilt with new system
// colours only by the last holder, fonts mapped to installed faces through GDI.
#include <gtest/gtest.h>

#include "shared_gdi.h"
#include "win_gdi_session.h"
#include "win_session.h"

namespace {

class SharedGdiTest : public ::testing::Test {
 protected:
  void SetUp() override { baseline = win::gdi::GdiObjectCount(); }
  void TearDown() override {
    while (SharedGdiHolders()) ReleaseSharedGdi();
    const int index = COLOR_BTNFACE;
    SetSysColors(1, &index, &face);
    EXPECT_EQ(win::gdi::GdiObjectCount(), baseline) << "every object of the set was given back";
  }
  static COLORREF BrushColour(CBrush* brush) {
    LOGBRUSH lb{};
    brush->GetObject(sizeof lb, &lb);
    return lb.lbColor;
  }
  static LOGFONT Font(CFont* font) {
    LOGFONT lf{};
    font->GetObject(sizeof lf, &lf);
    return lf;
  }
  static LOGPEN Pen(CPen* pen) {
    LOGPEN lp{};
    pen->GetObject(sizeof lp, &lp);
    return lp;
  }

  win::Session session;
  size_t baseline = 0;
  const COLORREF face = GetSysColor(COLOR_BTNFACE);
};

TEST_F(SharedGdiTest, TheFirstHolderMakesTheSetAndTheLastDeletesIt) {
  EXPECT_EQ(TheSharedGdi().panelFont, nullptr);
  AcquireSharedGdi();  // the first agent window
  const SharedGdi first = TheSharedGdi();
  ASSERT_NE(first.panelFont, nullptr);
  EXPECT_NE(first.panelFont->m_hObject, 0);
  const size_t made = win::gdi::GdiObjectCount() - baseline;
  EXPECT_EQ(made, 4u + 4u + 17u) << "four fonts, four brushes, seventeen pens";

  AcquireSharedGdi();  // a second window only counts
  EXPECT_EQ(TheSharedGdi().panelFont, first.panelFont);
  EXPECT_EQ(win::gdi::GdiObjectCount() - baseline, made);
  ReleaseSharedGdi();  // closing one keeps the set
  EXPECT_EQ(TheSharedGdi().faceBrush, first.faceBrush);
  EXPECT_NE(TheSharedGdi().faceBrush->m_hObject, 0);

  ReleaseSharedGdi();  // closing the last deletes it
  EXPECT_EQ(SharedGdiHolders(), 0);
  EXPECT_EQ(TheSharedGdi().faceBrush, nullptr);
  EXPECT_EQ(TheSharedGdi().emptyString, nullptr);
  EXPECT_EQ(win::gdi::GdiObjectCount(), baseline);

  AcquireSharedGdi();  // the next window makes it again
  EXPECT_NE(TheSharedGdi().faceBrush, nullptr);
  EXPECT_EQ(win::gdi::GdiObjectCount() - baseline, made);
  ReleaseSharedGdi();
  ReleaseSharedGdi();  // one release too many changes nothing
  EXPECT_EQ(SharedGdiHolders(), 0);
}

TEST_F(SharedGdiTest, AColourChangeRebuildsOnlyWhenTheLastHolderAsks) {
  AcquireSharedGdi();
  AcquireSharedGdi();
  EXPECT_EQ(BrushColour(TheSharedGdi().faceBrush), face);
  const int index = COLOR_BTNFACE;
  const COLORREF teal = RGB(0, 128, 128);
  SetSysColors(1, &index, &teal);

  RebuildSharedGdi();  // one of two holders: the count goes down and up, the colours stay
  EXPECT_EQ(SharedGdiHolders(), 2);
  EXPECT_EQ(BrushColour(TheSharedGdi().faceBrush), face);

  ReleaseSharedGdi();
  RebuildSharedGdi();  // the last holder takes the new colours
  EXPECT_EQ(SharedGdiHolders(), 1);
  EXPECT_EQ(BrushColour(TheSharedGdi().faceBrush), teal);
}

TEST_F(SharedGdiTest, FontsAndPensAreMadeAsTheWindowsExpectThem) {
  AcquireSharedGdi();
  const SharedGdi& s = TheSharedGdi();
  struct Expected {
    CFont* font;
    const char* face;
    int height, width, weight;
  };
  for (const Expected& e : {Expected{s.fixedFont, "Courier New", 14, 0, 200}, {s.smallFont, "Helv", -10, 4, 100},
                            {s.tinyFixedFont, "Courier", 12, 8, 20}, {s.panelFont, "MS Sans Serif", -10, 4, 100}}) {
    const LOGFONT lf = Font(e.font);
    EXPECT_STREQ(lf.lfFaceName, e.face);
    EXPECT_EQ(lf.lfHeight, e.height) << e.face;
    EXPECT_EQ(lf.lfWidth, e.width) << e.face;
    EXPECT_EQ(lf.lfWeight, e.weight) << e.face;
    EXPECT_EQ(lf.lfCharSet, DEFAULT_CHARSET) << e.face;
    EXPECT_EQ(lf.lfClipPrecision, CLIP_CHARACTER_PRECIS) << e.face;
    EXPECT_EQ(lf.lfItalic | lf.lfUnderline | lf.lfStrikeOut | lf.lfPitchAndFamily, 0) << e.face;
  }

  // GDI maps the Windows faces: the two Courier faces draw fixed, the panel font proportional.
  CDC dc;
  ASSERT_TRUE(dc.CreateCompatibleDC(NULL));
  auto widths = [&](CFont* font) {
    CFont* old = dc.SelectObject(font);
    const int narrow = dc.GetTextExtent("iiii", 4).cx, wide = dc.GetTextExtent("WWWW", 4).cx;
    TEXTMETRIC tm{};
    ::GetTextMetrics(dc.m_hDC, &tm);
    dc.SelectObject(old);
    return std::pair{narrow == wide, tm.tmHeight};
  };
  EXPECT_TRUE(widths(s.fixedFont).first);
  EXPECT_EQ(widths(s.fixedFont).second, 14) << "a positive height is the cell";
  EXPECT_TRUE(widths(s.tinyFixedFont).first);
  EXPECT_FALSE(widths(s.panelFont).first);
  EXPECT_GT(widths(s.panelFont).second, 10) << "a negative height is the character height";

  const LOGPEN light = Pen(s.frameLightPen), dark = Pen(s.frameDarkPen), dotted = Pen(s.dottedPen);
  EXPECT_EQ(light.lopnColor, RGB(255, 255, 255));
  EXPECT_EQ(dark.lopnColor, GetSysColor(COLOR_BTNSHADOW));
  EXPECT_EQ(dark.lopnWidth.x, 1);
  EXPECT_EQ(Pen(s.darkGreyPen2).lopnColor, RGB(0x41, 0x41, 0x41));
  EXPECT_EQ(Pen(s.darkGreyPen2).lopnWidth.x, 2);
  EXPECT_EQ(Pen(s.highlightPen).lopnColor, GetSysColor(COLOR_HIGHLIGHT));
  EXPECT_EQ(Pen(s.nullPen).lopnStyle, static_cast<UINT>(PS_NULL));
  EXPECT_EQ(dotted.lopnStyle, static_cast<UINT>(PS_DOT));
  EXPECT_EQ(BrushColour(s.workspaceBrush), GetSysColor(COLOR_APPWORKSPACE));
  EXPECT_EQ(s.hostPalette, 0) << "no host answers here";
  ASSERT_NE(s.emptyString, nullptr);
  EXPECT_TRUE(s.emptyString->IsEmpty());
}

}  // namespace
