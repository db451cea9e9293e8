// The X11 back end under Xvfb: real clicks and keys from xdotool arrive as Windows messages, and
// the window shows exactly the pixels the headless back end writes.
#include <gtest/gtest.h>
#include <poll.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <string>
#include <vector>

#include "gdi_fixture.h"
#include "win_gdi_x11.h"
#include "xvfb_server.h"

namespace {

using win::gdi::DisplayInput;

// Each test gets its own server and one connection to it, so no window, key state or pointer
// position carries over from one test to the next.
class X11Test : public testing::Test {
 protected:
  void SetUp() override {
    if (!XvfbServer::Available()) GTEST_SKIP() << "Xvfb and xdotool are installed by scripts/setup";
    ASSERT_TRUE(xvfb_.Start());
    std::string error;
    // Tries up to 100 times, 50 ms apart; if none succeeds, the assertion below prints what error
    // holds.
    for (int i = 0; i < 100 && !x_; ++i) {  // the socket can be there a moment before connections are taken
      x_ = win::gdi::X11Display::Open(xvfb_.Display().c_str(), 320, 200, &error);
      if (!x_) usleep(50000);
    }
    ASSERT_TRUE(x_) << error;
  }

  // Closes the connection while the server still runs, since xvfb_ stops it only when the fixture
  // is destroyed. After a skip x_ is empty and the reset does nothing.
  void TearDown() override { x_.reset(); }

  // A failed assertion here returns from this helper only: the test is marked failed but its body
  // goes on.
  void Xdotool(const std::vector<std::string>& args) { ASSERT_TRUE(xvfb_.Xdotool(args)); }

  // Input until one message of `last` arrives (or 5 s pass).
  std::vector<DisplayInput> Until(UINT last) {
    std::vector<DisplayInput> got;
    auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (std::chrono::steady_clock::now() < end) {
      // Messages pile up in got across rounds, and those pumped along with `last` are returned
      // too. On a timeout the caller gets whatever came, so its own checks report what is absent.
      x_->Pump([&](const DisplayInput& in) { got.push_back(in); });
      for (const DisplayInput& in : got)
        if (in.message == last) return got;
      pollfd p{x_->Fd(), POLLIN, 0};
      // Wakes early on input, and after at most 50 ms anyway, so the deadline is checked even when
      // nothing arrives.
      poll(&p, 1, 50);
    }
    return got;
  }

  // Answers the first match as a pointer into v, which dangles once v is assigned again; finish
  // with it before the next Until.
  static const DisplayInput* Find(const std::vector<DisplayInput>& v, UINT message) {
    for (const DisplayInput& in : v)
      if (in.message == message) return &in;
    return nullptr;
  }

  XvfbServer xvfb_;
  std::unique_ptr<win::gdi::X11Display> x_;
};

TEST_F(X11Test, ClicksArriveAsMouseMessages) {
  Xdotool({"mousemove", "100", "50", "click", "1"});
  std::vector<DisplayInput> got = Until(WM_LBUTTONUP);
  const DisplayInput* down = Find(got, WM_LBUTTONDOWN);
  ASSERT_NE(down, nullptr);
  EXPECT_EQ(down->pt.x, 100);
  EXPECT_EQ(down->pt.y, 50);
  // x is in the low word and y in the high one: (100, 50) gives 0x00320064.
  EXPECT_EQ(down->lParam, MAKELPARAM(100, 50));
  // wParam tells which buttons are down after the event, hence MK_LBUTTON at the press and 0 at
  // the release.
  EXPECT_EQ(down->wParam, MK_LBUTTON);
  const DisplayInput* up = Find(got, WM_LBUTTONUP);
  ASSERT_NE(up, nullptr);
  EXPECT_EQ(up->wParam, 0);
  EXPECT_NE(Find(got, WM_MOUSEMOVE), nullptr);

  // X button 3 is the right one. The second press, 60 ms after the first, must come as a double
  // click.
  Xdotool({"click", "--repeat", "2", "--delay", "60", "3"});
  got = Until(WM_RBUTTONDBLCLK);
  EXPECT_NE(Find(got, WM_RBUTTONDOWN), nullptr);
  EXPECT_NE(Find(got, WM_RBUTTONDBLCLK), nullptr);

  // X reports a wheel turn as a button: 4 is one notch up, which becomes +120 in the signed high
  // word of wParam.
  Xdotool({"click", "4"});
  got = Until(WM_MOUSEWHEEL);
  const DisplayInput* wheel = Find(got, WM_MOUSEWHEEL);
  ASSERT_NE(wheel, nullptr);
  EXPECT_EQ(static_cast<short>(HIWORD(wheel->wParam)), 120);
}

TEST_F(X11Test, KeysArriveAsKeyAndCharacterMessages) {
  Xdotool({"mousemove", "10", "10"});  // the keyboard follows the pointer on a bare server
  Xdotool({"key", "a"});
  std::vector<DisplayInput> got = Until(WM_KEYUP);
  const DisplayInput* down = Find(got, WM_KEYDOWN);
  ASSERT_NE(down, nullptr);
  // WM_KEYDOWN names the key, 'A' whatever the case, while WM_CHAR below carries the character
  // typed, 'a'.
  EXPECT_EQ(down->wParam, 'A');
  // Bit 31 is clear for a press and set for a release.
  EXPECT_FALSE(down->lParam & (1 << 31));
  const DisplayInput* ch = Find(got, WM_CHAR);
  ASSERT_NE(ch, nullptr);
  EXPECT_EQ(ch->wParam, 'a');
  const DisplayInput* up = Find(got, WM_KEYUP);
  ASSERT_NE(up, nullptr);
  EXPECT_TRUE(static_cast<DWORD>(up->lParam) & 0x80000000u);

  Xdotool({"key", "shift+b"});
  // Returns at the character, so the key releases may turn up in the next batch; the later checks
  // pick out particular messages for that reason.
  got = Until(WM_CHAR);
  ASSERT_NE(Find(got, WM_CHAR), nullptr);
  EXPECT_EQ(Find(got, WM_CHAR)->wParam, 'B');

  Xdotool({"key", "alt+f"});
  got = Until(WM_SYSCHAR);
  const DisplayInput* sys = nullptr;
  // Alt itself can arrive as WM_SYSKEYDOWN, so Find, which looks at the message alone, could
  // answer the wrong key.
  for (const DisplayInput& in : got)
    if (in.message == WM_SYSKEYDOWN && in.wParam == 'F') sys = &in;
  ASSERT_NE(sys, nullptr);
  EXPECT_TRUE(sys->lParam & (1 << 29));  // the Alt context bit
  ASSERT_NE(Find(got, WM_SYSCHAR), nullptr);

  Xdotool({"key", "Left", "F5", "Return"});
  // Left and F5 give none, so by then all three presses are in.
  got = Until(WM_CHAR);  // Return gives a character
  std::vector<WPARAM> keys;
  for (const DisplayInput& in : got)
    if (in.message == WM_KEYDOWN) keys.push_back(in.wParam);
  EXPECT_EQ(keys, (std::vector<WPARAM>{0x25, 0x74, 0x0D}));
}

// The same window composed for the headless PNG and presented on X: the screenshot matches.
TEST_F(X11Test, ScreenshotMatchesTheHeadlessPicture) {
  win::gdi::WindowPicture win;
  // The window is 200 x 120 on the desktop, the size of its store; drawing below uses the window's
  // own coordinates.
  win.rect = RECT{20, 10, 220, 130};
  win.client = RECT{3, 22, 197, 117};
  win.store = std::make_shared<win::gdi::Surface>(200, 120, false);
  HDC dc = win::gdi::CreateSurfaceDC(win.store, POINT{0, 0}, win::gdi::Region(RECT{0, 0, 200, 120}));
  RECT all{0, 0, 200, 120}, caption{3, 3, 197, 21};
  FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(LTGRAY_BRUSH)));
  HBRUSH navy = CreateSolidBrush(GetSysColor(COLOR_ACTIVECAPTION));
  FillRect(dc, &caption, navy);
  SetTextColor(dc, RGB(255, 255, 255));
  SetBkMode(dc, TRANSPARENT);
  DrawText(dc, "SNMP Manager", -1, &caption, DT_SINGLELINE | DT_CENTER | DT_VCENTER);
  SetTextColor(dc, RGB(0, 0, 0));
  TextOut(dc, 10, 40, "ifInOctets 12345", 16);
  Ellipse(dc, 120, 60, 180, 110);
  DeleteObject(navy);
  DeleteDC(dc);

  // The same size as the display opened in SetUp, so the capture and the PNG can be compared pixel
  // for pixel.
  win::gdi::Surface desk(320, 200, false);
  win::gdi::ComposeDesktop(desk, GetSysColor(COLOR_BACKGROUND), {win});
  std::string path = testing::TempDir() + "x11-headless-" + std::to_string(getpid()) + ".png", error;
  ASSERT_TRUE(win::gdi::WritePng(desk, path, &error)) << error;
  x_->Present(desk);
  // Set before the capture, so a cursor drawn into the picture could show up as differing pixels.
  x_->SetCursor(LoadCursor(0, IDC_WAIT));
  win::gdi::Surface shot(1, 1, false);
  ASSERT_TRUE(x_->Capture(shot));

  int w = 0, h = 0;
  std::vector<uint8_t> px;
  ASSERT_TRUE(ReadPng(path, &w, &h, &px));
  unlink(path.c_str());
  // The sizes must agree before the loop, which indexes px by the capture's coordinates.
  ASSERT_EQ(shot.Width(), w);
  ASSERT_EQ(shot.Height(), h);
  int differ = 0;
  for (int y = 0; y < shot.Height(); ++y)
    for (int x = 0; x < shot.Width(); ++x) {
      // Three bytes a pixel without row padding: (25, 15) starts at (15 * 320 + 25) * 3 = 14475.
      const uint8_t* p = &px[(static_cast<size_t>(y) * w + x) * 3];
      differ += shot.At(x, y) != RGB(p[0], p[1], p[2]);
    }
  EXPECT_EQ(differ, 0);
  // Two equally blank pictures would also match. Desktop (25, 15) is (5, 5) in the window, inside
  // the caption and left of its centred text.
  EXPECT_EQ(shot.At(25, 15), GetSysColor(COLOR_ACTIVECAPTION));
}

}  // namespace
