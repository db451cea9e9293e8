// Window DCs and the composed screen with the real session: windows paint through BeginPaint and
// GetDC into their backing stores, and the screen shows them by z-order.
#include <gtest/gtest.h>
#include <unistd.h>

#include "gdi_fixture.h"
#include "win_gdi_session.h"
#include "win_gdi_windows.h"
#include "win_session.h"
#include "win_user.h"

namespace {

// Checks that painting by a parent and its child ends up in each window's backing store, on the
// composed screen and in the PNG pictures. The fixture registers two classes that share one window
// procedure, and Make creates and paints the pair, after which a test draws, invalidates or
// recolours and reads pixels back. Pixels are read in a window's own coordinates from its store
// and in screen coordinates after composing. The paint colour is a global, so a test can change it
// and tell a new paint from the old one. Teardown expects an empty handle report, so a test has to
// give back what it creates.
const COLORREF kRed = RGB(255, 0, 0), kGreen = RGB(0, 255, 0), kBlack = RGB(0, 0, 0);
COLORREF paintColour = kRed;

// Fills the square from (10, 10) up to but not including (30, 30) in the current paintColour. Both
// classes use this procedure, so parent and child each show a square at their own origin.
LRESULT CALLBACK Painter(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_PAINT) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    RECT r{10, 10, 30, 30};
    HBRUSH b = CreateSolidBrush(paintColour);
    FillRect(dc, &r, b);
    DeleteObject(b);
    EndPaint(hwnd, &ps);
    return 0;
  }
  return DefWindowProc(hwnd, msg, wParam, lParam);
}

class WindowDC : public testing::Test {
 protected:
  void SetUp() override {
    win::gdi::InstallWindowGdi();
    WNDCLASS wc{};
    wc.lpfnWndProc = Painter;
    // A system colour index plus one stands for a brush, so the background follows SetSysColors
    // without a new brush.
    wc.hbrBackground = static_cast<HBRUSH>(COLOR_WINDOW + 1);
    wc.lpszClassName = "GdiTestParent";
    RegisterClass(&wc);
    green_ = CreateSolidBrush(kGreen);
    // The same struct registers the second class; just the brush and the name differ.
    wc.hbrBackground = green_;
    wc.lpszClassName = "GdiTestChild";
    RegisterClass(&wc);
    // Tests change this global, so it is reset before each one.
    paintColour = kRed;
  }
  // Destroying the parent takes the child with it, and the green brush goes after the window whose
  // class uses it. A test that never called Make has no parent to destroy.
  void TearDown() override {
    if (parent_) DestroyWindow(parent_);
    DeleteObject(green_);
    EXPECT_EQ(session_.HandleReport(win::Session::Leaks::Lasting), "") << "GDI objects and memory left";
  }

  // The parent's client origin is at screen (100, 80), so the child at (50, 40) lies at screen
  // (150, 120). UpdateWindow sends WM_PAINT directly, with no message loop, so both stores hold
  // their paint on return.
  void Make(DWORD parentStyle) {
    parent_ = CreateWindow("GdiTestParent", "parent", WS_POPUP | WS_VISIBLE | parentStyle, 100, 80, 200, 150, 0, 0, 0,
                           nullptr);
    ASSERT_NE(parent_, 0);
    child_ = CreateWindow("GdiTestChild", "child", WS_CHILD | WS_VISIBLE, 50, 40, 60, 50, parent_, 0, 0, nullptr);
    ASSERT_NE(child_, 0);
    UpdateWindow(parent_);
    UpdateWindow(child_);
  }

  win::Session session_;
  HBRUSH green_ = 0;
  HWND parent_ = 0, child_ = 0;
};

TEST_F(WindowDC, PaintedWindowsAppearOnTheScreenByZOrder) {
  Make(0);
  win::gdi::Surface screen(GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN), false);
  win::gdi::ComposeScreen(screen);
  EXPECT_EQ(screen.At(5, 5), GetSysColor(COLOR_BACKGROUND));
  EXPECT_EQ(screen.At(101, 81), GetSysColor(COLOR_WINDOW));  // erased with the class's system colour
  EXPECT_EQ(screen.At(115, 95), kRed);                        // the parent's WM_PAINT
  EXPECT_EQ(screen.At(155, 125), kGreen);                     // the child's background
  EXPECT_EQ(screen.At(165, 135), kRed);                       // the child's WM_PAINT at its (10, 10)
  // The parent covers x from 100 to 299, so 301 is past its right edge.
  EXPECT_EQ(screen.At(301, 100), GetSysColor(COLOR_BACKGROUND));
}

TEST_F(WindowDC, TwoSeparateInvalidationsDoNotRepaintWhatLiesBetweenThem) {
  Make(0);
  paintColour = kGreen;
  RECT a{10, 10, 14, 14}, b{26, 26, 30, 30};
  // FALSE leaves the background unerased, so red pixels outside the two small squares can prove
  // that nothing touched them.
  InvalidateRect(parent_, &a, FALSE);
  InvalidateRect(parent_, &b, FALSE);
  UpdateWindow(parent_);
  std::shared_ptr<win::gdi::Surface> store = win::gdi::WindowStore(parent_);
  EXPECT_EQ(store->At(11, 11), kGreen);
  EXPECT_EQ(store->At(28, 28), kGreen);
  EXPECT_EQ(store->At(20, 20), kRed) << "between the two rectangles, inside their bounding box";
  EXPECT_EQ(store->At(11, 28), kRed);
}

TEST_F(WindowDC, ClipChildrenKeepsAParentsDCOffItsChildren) {
  Make(WS_CLIPCHILDREN);
  HDC dc = GetDC(parent_);
  RECT all{0, 0, 200, 150};
  FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  EXPECT_EQ(ReleaseDC(parent_, dc), 1);
  std::shared_ptr<win::gdi::Surface> store = win::gdi::WindowStore(parent_);
  EXPECT_EQ(store->At(5, 5), kBlack);
  // Parent (55, 45) is the child's (5, 5). The fill covered the whole client area, so only
  // clipping can keep black out of here.
  EXPECT_NE(store->At(55, 45), kBlack);  // under the child
  win::gdi::Region damage = win::gdi::TakeDamage();
  // Damage is in screen coordinates: (150, 100) is the parent's (50, 20), above the child's top at
  // 40.
  EXPECT_TRUE(damage.Contains(150, 100));
  EXPECT_TRUE(win::gdi::TakeDamage().Empty());

  HDC whole = GetWindowDC(child_);
  SetPixel(whole, 0, 0, kBlack);
  ReleaseDC(child_, whole);
  EXPECT_EQ(win::gdi::WindowStore(child_)->At(0, 0), kBlack);
}

TEST_F(WindowDC, ReleaseDCEndsOnlyTheDCsThatWereHandedOut) {
  Make(0);
  // Discards the damage left by Make's painting, so the comparison below sees just the one DC's.
  win::gdi::TakeDamage();
  HDC mem = CreateCompatibleDC(0);
  EXPECT_EQ(ReleaseDC(parent_, mem), 0) << "a memory DC is not a window's";
  EXPECT_TRUE(DeleteDC(mem)) << "and stays valid";

  HDC dc = GetDC(child_);
  EXPECT_EQ(ReleaseDC(parent_, dc), 1) << "released under another window's name";
  win::gdi::Region damage = win::gdi::TakeDamage();
  RECT child;
  GetWindowRect(child_, &child);
  EXPECT_EQ(damage, win::gdi::Region(child)) << "the damage is the window the DC was on";
  EXPECT_EQ(ReleaseDC(child_, dc), 0) << "released twice";
}

TEST_F(WindowDC, NewSystemColoursAreBroadcastAndRepainted) {
  Make(0);
  // The unary plus turns the captureless lambda into a plain function pointer. The property serves
  // as a per-window counter: a missing one reads as 0, so the first message makes it 1.
  SetWindowLong(parent_, GWL_WNDPROC, reinterpret_cast<intptr_t>(+[](HWND h, UINT m, WPARAM w, LPARAM l) -> LRESULT {
    if (m == WM_SYSCOLORCHANGE) SetProp(h, "told", static_cast<HANDLE>(GetProp(h, "told") + 1));
    return Painter(h, m, w, l);
  }));
  SetWindowLong(child_, GWL_WNDPROC, GetWindowLong(parent_, GWL_WNDPROC));
  RECT u;
  // With nothing pending beforehand, the update areas found later must come from the colour
  // change.
  ASSERT_FALSE(GetUpdateRect(parent_, &u, FALSE));
  int index = COLOR_WINDOW;
  COLORREF before = GetSysColor(index), after = RGB(1, 2, 3);
  SetSysColors(1, &index, &after);
  EXPECT_EQ(GetProp(parent_, "told"), 1) << "top-level windows are told";
  EXPECT_EQ(GetProp(child_, "told"), 0) << "children only through their parents";
  EXPECT_TRUE(GetUpdateRect(parent_, &u, FALSE));
  EXPECT_TRUE(GetUpdateRect(child_, &u, FALSE));
  UpdateWindow(parent_);
  EXPECT_EQ(win::gdi::WindowStore(parent_)->At(1, 1), after) << "erased in the new colour";
  // Restoring the colour broadcasts again and sets the counter once more, so the properties are
  // removed after it.
  SetSysColors(1, &index, &before);
  RemoveProp(parent_, "told");
  RemoveProp(child_, "told");
}

TEST_F(WindowDC, BeginPaintIsClippedToTheUpdateRectangle) {
  Make(0);
  paintColour = RGB(0, 0, 255);
  RECT part{10, 10, 20, 20};
  // Painter still fills up to 30, but the update area ends at 20, so (25, 25) lies in the fill and
  // outside the clip.
  InvalidateRect(parent_, &part, FALSE);
  UpdateWindow(parent_);
  std::shared_ptr<win::gdi::Surface> store = win::gdi::WindowStore(parent_);
  EXPECT_EQ(store->At(15, 15), RGB(0, 0, 255));
  EXPECT_EQ(store->At(25, 25), kRed);  // outside the update: the earlier paint stays
}

TEST_F(WindowDC, HeadlessPicturesOfAWindowAndTheDesktop) {
  Make(0);
  std::string dir = testing::TempDir(), error;
  // A string named win does not hide the namespace: a name before :: is looked up among namespaces
  // and types.
  std::string win = dir + "window-" + std::to_string(getpid()) + ".png";
  std::string desk = dir + "desktop-" + std::to_string(getpid()) + ".png";
  ASSERT_TRUE(win::gdi::WriteWindowPng(parent_, win, &error)) << error;
  ASSERT_TRUE(win::gdi::WriteDesktopPng(desk, &error)) << error;
  int w = 0, h = 0;
  std::vector<uint8_t> px;
  ASSERT_TRUE(ReadPng(win, &w, &h, &px));
  EXPECT_EQ(w, 200);
  EXPECT_EQ(h, 150);
  // Three bytes per pixel, rows from the top: (45 * 200 + 55) * 3 = 27165, the child's (5, 5),
  // which is background outside its red square.
  const uint8_t* child = &px[(static_cast<size_t>(45) * w + 55) * 3];
  EXPECT_EQ(RGB(child[0], child[1], child[2]), kGreen);
  ASSERT_TRUE(ReadPng(desk, &w, &h, &px));
  EXPECT_EQ(w, GetSystemMetrics(SM_CXSCREEN));
  unlink(win.c_str());
  unlink(desk.c_str());
  EXPECT_FALSE(win::gdi::WriteWindowPng(0x7FFF, win, &error));
}

}  // namespace

namespace {

TEST(WindowDCScreen, DeviceCapsFollowTheSessionsScreenSize) {
  win::SessionOptions o;
  o.screenWidth = 800;
  o.screenHeight = 600;
  win::Session session(o);
  HDC dc = GetDC(0);
  EXPECT_EQ(GetDeviceCaps(dc, HORZRES), 800);
  EXPECT_EQ(GetDeviceCaps(dc, VERTRES), 600);
  ReleaseDC(0, dc);
  // Puts GDI's screen size back to 1024 x 768 so that 800 x 600 does not carry over to later
  // tests.
  win::gdi::SetScreenSize(1024, 768);
}

// GDI tells the session its free resources and its handle report through the hooks it installs.
TEST_F(WindowDC, TheSessionReportsGdisResourcesAndHandles) {
  std::vector<HBRUSH> brushes;
  // The mask keeps red within a byte, so i = 300 gives 44. Colours repeat, yet each call adds an
  // object.
  for (int i = 0; i < 1400; ++i) brushes.push_back(CreateSolidBrush(RGB(i & 0xFF, 0, 0)));
  UINT gdi = GetFreeSystemResources(GFSR_GDIRESOURCES);
  EXPECT_EQ(gdi, win::gdi::GdiFreeResourcesPercent());
  EXPECT_LT(gdi, 35u) << "1400 objects take more than two thirds of the heap";
  EXPECT_LE(GetFreeSystemResources(GFSR_SYSTEMRESOURCES), gdi);
  // Starts at 1 so that brushes[0] stays alive and shows up as a leak beside the fixture's own
  // green_.
  for (size_t i = 1; i < brushes.size(); ++i) DeleteObject(brushes[i]);
  EXPECT_EQ(session_.HandleReport(win::Session::Leaks::Lasting),
            "GDI objects: leaked " + std::to_string(green_) + " (brush) " + std::to_string(brushes[0]) + " (brush)\n");
  // This first deletion is valid and ends the leak; the one after the DC's counts as the double,
  // hence the order in the report.
  DeleteObject(brushes[0]);
  HDC dc = CreateCompatibleDC(0);
  DeleteDC(dc);
  DeleteDC(dc);
  DeleteObject(brushes[0]);
  EXPECT_EQ(session_.HandleReport(win::Session::Leaks::Lasting),
            "GDI objects: leaked " + std::to_string(green_) + " (brush); deleted twice " + std::to_string(dc) + " " +
                std::to_string(brushes[0]) + "\n");
  // Without this the recorded double deletions would make TearDown's empty report fail.
  win::gdi::ForgetGdiDoubleDeletes();
}

}  // namespace
