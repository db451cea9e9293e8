// Composition of window backing stores onto the desktop, and the regions window DCs draw in.
#include <gtest/gtest.h>

#include "win_gdi.h"

namespace {

using win::gdi::Region;
using win::gdi::Surface;
using win::gdi::WindowPicture;

const COLORREF kDesk = RGB(0, 128, 128);

WindowPicture Window(RECT r, COLORREF fill, RECT client) {
  WindowPicture w;
  w.rect = r;
  w.client = client;
  w.store = std::make_shared<Surface>(r.right - r.left, r.bottom - r.top, false);
  w.store->Fill(fill);
  return w;
}

// Two overlapping top-level windows, the lower one with a child that sticks out of its client area.
std::vector<WindowPicture> Scene() {
  WindowPicture a = Window(RECT{10, 10, 60, 50}, RGB(255, 0, 0), RECT{2, 2, 48, 38});
  a.children.push_back(Window(RECT{20, 5, 80, 15}, RGB(0, 255, 0), RECT{0, 0, 60, 10}));
  WindowPicture b = Window(RECT{40, 30, 90, 70}, RGB(0, 0, 255), RECT{0, 0, 50, 40});
  return {a, b};
}

TEST(Compose, ZOrderAndChildrenInsideTheirParentsClientArea) {
  Surface desk(100, 80, false);
  std::vector<WindowPicture> s = Scene();
  win::gdi::ComposeDesktop(desk, kDesk, s);
  EXPECT_EQ(desk.At(5, 5), kDesk);
  EXPECT_EQ(desk.At(11, 11), RGB(255, 0, 0));  // a's frame (outside its client area)
  EXPECT_EQ(desk.At(45, 35), RGB(0, 0, 255));  // b is above a
  EXPECT_EQ(desk.At(32, 17), RGB(0, 255, 0));  // the child: a's client origin (12, 12) + (20, 5)
  EXPECT_EQ(desk.At(57, 26), RGB(0, 255, 0));
  EXPECT_EQ(desk.At(58, 20), RGB(255, 0, 0));  // past a's client area the child is cut off
  EXPECT_EQ(desk.At(62, 20), kDesk);

  s[1].visible = false;
  win::gdi::ComposeDesktop(desk, kDesk, s);
  EXPECT_EQ(desk.At(45, 35), RGB(255, 0, 0));
  EXPECT_EQ(desk.At(70, 60), kDesk);
}

TEST(Compose, DamageLimitsTheRepaint) {
  Surface desk(100, 80, false);
  desk.Fill(RGB(1, 1, 1));
  std::vector<WindowPicture> s = Scene();
  Region damage(RECT{0, 0, 20, 20});
  win::gdi::ComposeDesktop(desk, kDesk, s, &damage);
  EXPECT_EQ(desk.At(5, 5), kDesk);
  EXPECT_EQ(desk.At(15, 15), RGB(255, 0, 0));
  EXPECT_EQ(desk.At(25, 25), RGB(1, 1, 1));
}

TEST(Compose, OneWindowWithItsChildren) {
  std::vector<WindowPicture> s = Scene();
  Surface out(50, 40, false);
  win::gdi::ComposeWindow(s[0], out);
  EXPECT_EQ(out.At(0, 0), RGB(255, 0, 0));
  EXPECT_EQ(out.At(45, 35), RGB(255, 0, 0));  // b is another window: not in this picture
  EXPECT_EQ(out.At(25, 10), RGB(0, 255, 0));
}

TEST(Compose, WindowDCRegionsFollowTheClipStyles) {
  std::vector<WindowPicture> s = Scene();
  Region plain = win::gdi::WindowDCRegion(s, 0, false);
  EXPECT_TRUE(plain.Contains(25, 10));   // the child's area: drawn under the child
  EXPECT_TRUE(plain.Contains(45, 35));   // the sibling's area: drawn under the sibling
  EXPECT_FALSE(plain.Contains(1, 1));    // the frame is not in the client DC
  EXPECT_TRUE(win::gdi::WindowDCRegion(s, 0, true).Contains(1, 1));
  s[0].style = win::gdi::kClipChildren | win::gdi::kClipSiblings;
  Region clipped = win::gdi::WindowDCRegion(s, 0, false);
  EXPECT_FALSE(clipped.Contains(25, 10));
  EXPECT_FALSE(clipped.Contains(45, 35));
  EXPECT_TRUE(clipped.Contains(20, 20));
  EXPECT_TRUE(win::gdi::WindowDCRegion(s, 5, false).Empty());
}

TEST(Compose, ScreenRegionOfAChild) {
  std::vector<WindowPicture> s = Scene();
  Region child = win::gdi::ScreenRegion(s, {0, 0});
  EXPECT_TRUE(child.Contains(35, 20));
  EXPECT_FALSE(child.Contains(58, 20));  // outside a's client area
  EXPECT_FALSE(win::gdi::ScreenRegion(s, {0}).Contains(45, 35));  // under b
  Region a = win::gdi::ScreenRegion(s, {0});
  EXPECT_TRUE(a.Contains(15, 15));
  EXPECT_FALSE(a.Contains(35, 20));  // its child covers it
  EXPECT_TRUE(win::gdi::ScreenRegion(s, {3}).Empty());
}

}  // namespace
