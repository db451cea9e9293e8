// The update region as a region object, and ScrollWindow on a real window's backing store.
#include <gtest/gtest.h>

#include "win_gdi_session.h"
#include "win_gdi_windows.h"
#include "win_session.h"
#include "win_user.h"

namespace {

// Follows a window's update region and the effect of ScrollWindow on its stored pixels, its
// pending update and its child. The fixture makes a frameless window with one child and validates
// both, so a test starts with nothing to repaint. FillSamples gives each client pixel its own
// colour, so a moved pixel tells where it came from, and ExpectUpdate compares the update region
// with a list of rectangles. The windows have no paint code, so an invalid area stays until a test
// validates it.
const COLORREF kBack = RGB(0, 0, 255);

// Client coordinates stay below 100 and fit in a colour byte, so no two pixels share a colour. The
// fixed blue of 7 keeps samples apart from kBack, whose blue is 255.
COLORREF Sample(int x, int y) { return RGB(x, y, 7); }

class WindowUpdate : public testing::Test {
 protected:
  void SetUp() override {
    win::gdi::InstallWindowGdi();
    back_ = CreateSolidBrush(kBack);
    WNDCLASS wc{};
    wc.lpfnWndProc = DefWindowProc;
    wc.hbrBackground = back_;
    wc.lpszClassName = "UpdateTest";
    RegisterClass(&wc);
    // No frame, so the store's pixels are the client area's.
    hwnd_ = CreateWindow("UpdateTest", "w", WS_POPUP | WS_VISIBLE, 100, 80, 100, 80, 0, 0, 0, nullptr);
    child_ = CreateWindow("UpdateTest", "c", WS_CHILD | WS_VISIBLE, 50, 40, 20, 10, hwnd_, 0, 0, nullptr);
    // Creating a visible window leaves it invalid. Without these two calls that first update would
    // be mixed into the regions the tests compare.
    ValidateRect(hwnd_, nullptr);
    ValidateRect(child_, nullptr);
    // GetUpdateRgn writes into a region that already exists, so an empty one is made here and used
    // again by the tests.
    rgn_ = CreateRectRgn(0, 0, 0, 0);
  }
  void TearDown() override {
    // The windows go before the brush their class erases with, and the leak report comes after
    // everything is released.
    DestroyWindow(hwnd_);
    DeleteObject(rgn_);
    DeleteObject(back_);
    EXPECT_EQ(session_.HandleReport(win::Session::Leaks::Lasting), "");
  }

  // Every client pixel a colour of its own.
  void FillSamples() {
    HDC dc = GetDC(hwnd_);
    for (int y = 0; y < 80; ++y)
      for (int x = 0; x < 100; ++x) SetPixel(dc, x, y, Sample(x, y));
    ReleaseDC(hwnd_, dc);
  }
  COLORREF Store(int x, int y) { return win::gdi::WindowStore(hwnd_)->At(x, y); }

  // The update region is exactly the union of rects.
  void ExpectUpdate(std::initializer_list<RECT> rects, const char* what) {
    // Starts from an empty region and joins each rectangle to it, so overlapping rectangles in the
    // list do no harm.
    HRGN want = CreateRectRgn(0, 0, 0, 0);
    for (const RECT& r : rects) {
      HRGN piece = CreateRectRgnIndirect(&r);
      CombineRgn(want, want, piece, RGN_OR);
      DeleteObject(piece);
    }
    // Overwrites rgn_ with the current update region. FALSE means the background is not erased, so
    // asking changes no pixels.
    EXPECT_NE(GetUpdateRgn(hwnd_, rgn_, FALSE), ERROR) << what;
    EXPECT_TRUE(EqualRgn(rgn_, want)) << what;
    DeleteObject(want);
  }

  win::Session session_;
  HBRUSH back_ = 0;
  HWND hwnd_ = 0, child_ = 0;
  HRGN rgn_ = 0;
};

TEST_F(WindowUpdate, TheUpdateRegionKeepsFarApartRectanglesApart) {
  RECT a{2, 2, 8, 8}, b{80, 60, 90, 70};
  InvalidateRect(hwnd_, &a, FALSE);
  InvalidateRect(hwnd_, &b, FALSE);
  EXPECT_EQ(GetUpdateRgn(hwnd_, rgn_, FALSE), COMPLEXREGION);
  EXPECT_TRUE(PtInRegion(rgn_, 3, 3));
  EXPECT_TRUE(PtInRegion(rgn_, 85, 65));
  EXPECT_FALSE(PtInRegion(rgn_, 40, 30)) << "between the two";
  RECT box;
  EXPECT_TRUE(GetUpdateRect(hwnd_, &box, FALSE));
  RECT bounds{2, 2, 90, 70};
  EXPECT_TRUE(EqualRect(&box, &bounds)) << "GetUpdateRect answers the bounding box";

  // Erasing through GetUpdateRgn fills only the region with the class brush.
  FillSamples();
  // Adds no new area, since a is already invalid, but asks for the background to be erased. That
  // request holds for the whole update region, so b is erased as well although it was invalidated
  // with FALSE.
  InvalidateRect(hwnd_, &a, TRUE);
  EXPECT_EQ(GetUpdateRgn(hwnd_, rgn_, TRUE), COMPLEXREGION);
  EXPECT_EQ(Store(3, 3), kBack);
  EXPECT_EQ(Store(85, 65), kBack);
  EXPECT_EQ(Store(40, 30), Sample(40, 30));
  ValidateRect(hwnd_, nullptr);
  EXPECT_EQ(GetUpdateRgn(hwnd_, rgn_, FALSE), NULLREGION);
}

TEST_F(WindowUpdate, InvalidateRgnAndValidateRgnTakeAnyShape) {
  HRGN ell = CreateRectRgn(0, 0, 10, 40);
  // Overlaps ell in the square from (0, 30) to (10, 40). Validating the foot removes that square
  // too and leaves a bar from y = 0 to 30.
  HRGN foot = CreateRectRgn(0, 30, 40, 40);
  CombineRgn(ell, ell, foot, RGN_OR);
  InvalidateRgn(hwnd_, ell, FALSE);
  ExpectUpdate({{0, 0, 10, 40}, {10, 30, 40, 40}}, "an L");
  ValidateRgn(hwnd_, foot);
  ExpectUpdate({{0, 0, 10, 30}}, "the foot validated");
  InvalidateRgn(hwnd_, 0, FALSE);
  ExpectUpdate({{0, 0, 100, 80}}, "no region: all of the client area");
  ValidateRgn(hwnd_, 0);
  EXPECT_EQ(GetUpdateRgn(hwnd_, rgn_, FALSE), NULLREGION);

  EXPECT_EQ(GetUpdateRgn(0x7FFF, rgn_, FALSE), ERROR) << "no window";
  EXPECT_EQ(GetUpdateRgn(hwnd_, 0, FALSE), ERROR) << "no region";
  EXPECT_EQ(GetUpdateRgn(hwnd_, back_, FALSE), ERROR) << "not a region";
  // The update region is empty before this call and has to stay empty, because a handle of the
  // wrong kind must not be taken for "no region", which would invalidate the whole client area.
  InvalidateRgn(hwnd_, back_, FALSE);
  EXPECT_EQ(GetUpdateRgn(hwnd_, rgn_, FALSE), NULLREGION) << "a brush is no region to invalidate";
  DeleteObject(ell);
  DeleteObject(foot);
}

struct ScrollCase {
  const char* what;
  int dx, dy;
  // Say whether scroll and clip are passed at all. When false, ScrollWindow gets a null pointer
  // and the rectangle in the case is ignored.
  bool hasScroll, hasClip;
  RECT scroll, clip;
  POINT moved, movedFrom;  // a client pixel after the scroll, and where its colour came from
  POINT untouched;         // a pixel that keeps its colour
  RECT pendingAfter;       // the update {10, 20, 30, 30}, made before the scroll, afterwards
  // The strip that pixels moved away from and nothing moved into, which joins the update region.
  RECT uncovered;
  POINT child;             // the child's position in the client area afterwards
};

class WindowScroll : public WindowUpdate, public testing::WithParamInterface<ScrollCase> {};

TEST_P(WindowScroll, PixelsUpdateAndChildrenMove) {
  const ScrollCase& c = GetParam();
  // Comes before the scroll so that each colour records the pixel's old position.
  FillSamples();
  RECT pending{10, 20, 30, 30};
  InvalidateRect(hwnd_, &pending, FALSE);
  ScrollWindow(hwnd_, c.dx, c.dy, c.hasScroll ? &c.scroll : nullptr, c.hasClip ? &c.clip : nullptr);
  EXPECT_EQ(Store(c.moved.x, c.moved.y), Sample(c.movedFrom.x, c.movedFrom.y));
  EXPECT_EQ(Store(c.untouched.x, c.untouched.y), Sample(c.untouched.x, c.untouched.y));
  // The moved update and the uncovered strip are compared as one union, so they may touch or
  // overlap.
  ExpectUpdate({c.pendingAfter, c.uncovered}, c.what);
  RECT cr;
  GetWindowRect(child_, &cr);
  POINT at{cr.left, cr.top};
  ScreenToClient(hwnd_, &at);
  EXPECT_EQ(at.x, c.child.x);
  EXPECT_EQ(at.y, c.child.y);
}

// In the first case the update moves from y 20..30 to 10..20, and (5, 75) in the uncovered strip
// keeps its old pixel until a repaint. In the second the pending update crosses the scroll
// rectangle's edge at x = 20: 10..20 stays, 20..30 becomes 25..35, and together they give 10..35.
// A scroll rectangle leaves the child where it was. In the third there is none, so the child moves
// to y = 50 although the clip ends at 40.
INSTANTIATE_TEST_SUITE_P(
    Cases, WindowScroll,
    testing::Values(
        ScrollCase{"up by 10, the whole client area", 0, -10, false, false, {}, {}, {5, 5}, {5, 15}, {5, 75},
                   {10, 10, 30, 20}, {0, 70, 100, 80}, {50, 30}},
        ScrollCase{"right by 5 within a rectangle", 5, 0, true, false, {20, 20, 60, 60}, {}, {30, 30}, {25, 30},
                   {10, 10}, {10, 20, 35, 30}, {20, 20, 25, 60}, {50, 40}},
        ScrollCase{"down by 10, clipped to the top half", 0, 10, false, true, {}, {0, 0, 100, 40}, {5, 15}, {5, 5},
                   {5, 45}, {10, 30, 30, 40}, {0, 0, 100, 10}, {50, 50}}),
    [](const testing::TestParamInfo<ScrollCase>& i) { return std::to_string(i.index); });

TEST_F(WindowUpdate, ScrollWindowOfNoWindowDoesNothing) {
  ScrollWindow(0x7FFF, 1, 1, nullptr, nullptr);
  // Lies wholly outside the 100 by 80 client area, so it shares no pixel with it. Neither a pixel
  // nor the update region may change.
  RECT away{500, 500, 600, 600};
  FillSamples();
  ScrollWindow(hwnd_, 3, 3, &away, nullptr);
  EXPECT_EQ(Store(10, 10), Sample(10, 10)) << "a scroll rectangle outside the client area moves nothing";
  EXPECT_EQ(GetUpdateRgn(hwnd_, rgn_, FALSE), NULLREGION);
}

}  // namespace
