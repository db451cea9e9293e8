// The screen as shown without a display: what GetDC(0) draws lies over the composition, in the
// headless desktop picture too, until it is drawn away or the windows under it draw.
#include <gtest/gtest.h>
#include <unistd.h>

#include "gdi_fixture.h"
#include "win_gdi_session.h"
#include "win_gdi_windows.h"
#include "win_session.h"
#include "win_user.h"

namespace {

const COLORREF kFace = RGB(0, 128, 0);

class ShownScreen : public testing::Test {
 protected:
  void SetUp() override {
    win::gdi::InstallWindowGdi();
    face_ = CreateSolidBrush(kFace);
    WNDCLASS wc{};
    wc.lpfnWndProc = DefWindowProc;
    wc.hbrBackground = face_;
    wc.lpszClassName = "ShownTest";
    RegisterClass(&wc);
    hwnd_ = CreateWindow("ShownTest", "w", WS_POPUP | WS_VISIBLE, 100, 100, 200, 100, 0, 0, 0, nullptr);
    UpdateWindow(hwnd_);
    desktop_ = GetSysColor(COLOR_BACKGROUND);
  }
  void TearDown() override {
    DestroyWindow(hwnd_);
    DeleteObject(face_);
    EXPECT_EQ(session_.HandleReport(win::Session::Leaks::Lasting), "");
  }

  // A drag frame's way of drawing: inverts a band across the window's left edge.
  static void InvertBand() {
    HDC screen = GetDC(0);
    ASSERT_NE(screen, 0);
    PatBlt(screen, 50, 120, 100, 10, DSTINVERT);
    ReleaseDC(0, screen);
  }
  COLORREF Shown(int x, int y) {
    win::gdi::TheScreen().Recompose();
    return win::gdi::TheScreen().Shown().At(x, y);
  }

  win::Session session_;
  HBRUSH face_ = 0;
  HWND hwnd_ = 0;
  COLORREF desktop_ = 0;
};

TEST_F(ShownScreen, TheScreenDCDrawsOverTheDesktopUntilDrawnAway) {
  ASSERT_EQ(Shown(60, 125), desktop_);
  ASSERT_EQ(Shown(120, 125), kFace);
  InvertBand();
  EXPECT_EQ(Shown(60, 125), desktop_ ^ 0xFFFFFF) << "over the desktop";
  EXPECT_EQ(Shown(120, 125), kFace ^ 0xFFFFFF) << "over the window";
  EXPECT_EQ(Shown(120, 140), kFace) << "outside the band";

  std::string png = testing::TempDir() + "shown-" + std::to_string(getpid()) + ".png", error;
  ASSERT_TRUE(win::gdi::WriteDesktopPng(png, &error)) << error;
  int w = 0, h = 0;
  std::vector<uint8_t> px;
  ASSERT_TRUE(ReadPng(png, &w, &h, &px));
  const uint8_t* p = &px[(static_cast<size_t>(125) * w + 120) * 3];
  EXPECT_EQ(RGB(p[0], p[1], p[2]), kFace ^ 0xFFFFFF) << "the headless picture shows the screen DC's drawing";
  unlink(png.c_str());

  InvertBand();
  EXPECT_EQ(Shown(60, 125), desktop_);
  EXPECT_EQ(Shown(120, 125), kFace);
}

TEST_F(ShownScreen, AWindowThatDrawsOrMovesShowsItselfAgain) {
  InvertBand();
  // The window repaints: its area shows the window, the desktop part keeps the drawing.
  InvalidateRect(hwnd_, nullptr, TRUE);
  UpdateWindow(hwnd_);
  EXPECT_EQ(Shown(120, 125), kFace);
  EXPECT_EQ(Shown(60, 125), desktop_ ^ 0xFFFFFF);

  // Moving the window changes the composition under the rest of the band.
  MoveWindow(hwnd_, 40, 100, 200, 100, TRUE);
  EXPECT_EQ(Shown(60, 125), kFace);
}

}  // namespace
