// Device contexts and GDI objects drawing into memory DCs and windows.
#include <gtest/gtest.h>

#include "afxwin.h"
#include "win_session.h"

namespace {

// Every test doubles as a leak check. The baseline is taken once the session exists, and the
// locals of a test are gone before TearDown compares. Temporary objects are dropped first so that
// they cannot affect the count.
class AfxGdiTest : public ::testing::Test {
 protected:
  void SetUp() override { baseline = win::gdi::GdiObjectCount(); }
  void TearDown() override {
    CWnd::DeleteTempMap();
    EXPECT_EQ(win::gdi::GdiObjectCount(), baseline) << "every object made was given back";
  }
  win::Session session;
  size_t baseline = 0;
};

TEST_F(AfxGdiTest, SelectionAnswersThePreviousObjectAndDrawingLands) {
  CDC dc;
  ASSERT_TRUE(dc.CreateCompatibleDC(NULL));
  CBitmap bitmap;
  ASSERT_TRUE(bitmap.CreateBitmap(16, 16, 1, 24, NULL));
  // The DC's initial bitmap comes back as an object and is kept so that it can be selected again
  // at the end.
  CBitmap* oldBitmap = dc.SelectObject(&bitmap);
  ASSERT_NE(oldBitmap, nullptr);
  EXPECT_NE(oldBitmap, &bitmap);

  CBrush red(RGB(255, 0, 0));
  dc.FillRect(CRect(0, 0, 16, 16), &red);
  EXPECT_EQ(dc.GetPixel(3, 3), RGB(255, 0, 0));

  CPen blue(PS_SOLID, 1, RGB(0, 0, 255));
  CPen* stockPen = dc.SelectObject(&blue);
  ASSERT_NE(stockPen, nullptr);
  EXPECT_EQ(stockPen->m_hObject, GetStockObject(BLACK_PEN)) << "the DC started with the black pen";
  dc.MoveTo(0, 5);
  dc.LineTo(10, 5);
  // A line from x = 0 to 10 covers pixels 0 to 9. Pixel 10 keeps the red fill, although the
  // current position does move to (10, 5).
  EXPECT_EQ(dc.GetPixel(9, 5), RGB(0, 0, 255));
  EXPECT_EQ(dc.GetPixel(10, 5), RGB(255, 0, 0)) << "LineTo stops before its end point";
  EXPECT_EQ(dc.GetCurrentPosition(), CPoint(10, 5));
  EXPECT_EQ(dc.SelectObject(stockPen), &blue) << "a permanent object answers as itself";

  CGdiObject* oldBrush = dc.SelectStockObject(NULL_BRUSH);
  ASSERT_NE(oldBrush, nullptr);
  // SelectStockObject answers a plain CGdiObject, so the handle goes through CBrush::FromHandle to
  // reach the brush overload of SelectObject.
  dc.SelectObject(CBrush::FromHandle(oldBrush->m_hObject));
  // The bitmap and the pen are declared after the DC and therefore destroyed before it. Both have
  // to be selected out by then, because a GDI object must not be deleted while a DC still holds
  // it.
  dc.SelectObject(oldBitmap);
}

TEST_F(AfxGdiTest, FromHandleKeepsPermanentObjectsAndMakesTemporaries) {
  CBrush brush;
  ASSERT_TRUE(brush.CreateHatchBrush(HS_CROSS, RGB(1, 2, 3)));
  EXPECT_EQ(CBrush::FromHandle(brush.m_hObject), &brush);
  EXPECT_FALSE(brush.CreateSolidBrush(RGB(0, 0, 0))) << "an object holds one handle; the second is not leaked";
  // The test owns this handle and has to delete it itself, or the count in TearDown would be off
  // by one.
  HBRUSH raw = CreateSolidBrush(RGB(9, 9, 9));
  CBrush* temp = CBrush::FromHandle(raw);
  EXPECT_EQ(CBrush::FromHandle(raw), temp);
  LOGBRUSH lb{};
  EXPECT_EQ(temp->GetObject(sizeof lb, &lb), static_cast<int>(sizeof lb));
  EXPECT_EQ(lb.lbColor, RGB(9, 9, 9));
  // From here on temp dangles; only the raw handle is still valid.
  CWnd::DeleteTempMap();
  EXPECT_TRUE(DeleteObject(raw)) << "the temporary object did not delete the handle";
  EXPECT_EQ(CPen::FromHandle(0), nullptr);
}

TEST_F(AfxGdiTest, RegionsFontsAndStockObjects) {
  CRgn a, b, both;
  ASSERT_TRUE(a.CreateRectRgn(0, 0, 10, 10));
  ASSERT_TRUE(b.CreateRectRgnIndirect(CRect(5, 5, 20, 20)));
  // CombineRgn writes into an existing region, so the destination is first created empty.
  ASSERT_TRUE(both.CreateRectRgn(0, 0, 0, 0));
  EXPECT_EQ(both.CombineRgn(&a, &b, RGN_AND), SIMPLEREGION);
  CRect box;
  both.GetRgnBox(&box);
  // The overlap runs from the larger left and top (5, 5) to the smaller right and bottom (10, 10).
  // The corner (10, 10) itself is outside, as the checks below show.
  EXPECT_EQ(box, CRect(5, 5, 10, 10));
  EXPECT_TRUE(both.PtInRegion(CPoint(5, 5)));
  EXPECT_FALSE(both.PtInRegion(10, 10));

  CFont font;
  // A negative height asks for the character height, without internal leading, rather than the
  // cell height.
  ASSERT_TRUE(font.CreateFont(-12, 0, 0, 0, FW_BOLD, 0, 0, 0, ANSI_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                              DEFAULT_QUALITY, VARIABLE_PITCH | FF_SWISS, "Helv"));
  CDC dc;
  ASSERT_TRUE(dc.CreateCompatibleDC(NULL));
  CFont* old = dc.SelectObject(&font);
  TEXTMETRIC tm{};
  ASSERT_TRUE(dc.GetTextMetrics(&tm));
  EXPECT_EQ(tm.tmWeight, FW_BOLD);
  EXPECT_GT(dc.GetTextExtent("Tolvex", 6).cx, 0);
  dc.SelectObject(old);

  CGdiObject stock;
  ASSERT_TRUE(stock.CreateStockObject(WHITE_BRUSH));
  // The object carries the shared stock handle itself and not a copy.
  EXPECT_EQ(stock.m_hObject, GetStockObject(WHITE_BRUSH));
}

TEST_F(AfxGdiTest, ConstructorsThatCreateThrowWhenGdiRefuses) {
  CBitmap empty;  // no handle: a pattern brush of it is refused
  bool thrown = false;
  try {
    CBrush pattern(&empty);
  } catch (CResourceException* e) {
    thrown = true;
    // The exception is thrown by pointer, so the handler has to release it, and does so with
    // Delete.
    e->Delete();
  }
  EXPECT_TRUE(thrown);
}

class Painter : public CWnd {
 public:
  int paints = 0;
  void OnPaint() override {
    // Constructing the paint DC validates the update region. Without it the window would stay
    // invalid and WM_PAINT would keep coming.
    CPaintDC dc(this);
    CBrush green(RGB(0, 255, 0));
    dc.FillRect(CRect(0, 0, 4, 4), &green);
    ++paints;
  }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(Painter, CWnd)
  ON_WM_PAINT()
END_MESSAGE_MAP()

TEST_F(AfxGdiTest, PaintAndClientDCsDrawIntoTheWindow) {
  Painter w;
  ASSERT_TRUE(w.CreateEx(0, NULL, "paint", WS_POPUP | WS_VISIBLE, 0, 0, 40, 30, 0, 0));
  w.Invalidate();
  // UpdateWindow sends WM_PAINT at once, without a message loop. The count of exactly 1 also shows
  // that nothing was painted during creation.
  w.UpdateWindow();
  EXPECT_EQ(w.paints, 1);
  {
    // The inner scope releases the client DC before the window is destroyed. Pixel (1, 1) lies in
    // the 4 by 4 square that OnPaint filled.
    CClientDC dc(&w);
    EXPECT_EQ(dc.GetPixel(1, 1), RGB(0, 255, 0));
  }
  w.DestroyWindow();
}

}  // namespace
