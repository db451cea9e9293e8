// The X11 back end joined to the session under Xvfb: a click and a key from xdotool reach the
// window procedure as the session delivers them (characters are the session's TranslateMessage's), and the X window shows the composed screen.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <vector>

#include "gdi_fixture.h"
#include "win_gdi_windows.h"
#include "win_gdi_x11_session.h"
#include "win_user.h"
#include "xvfb_server.h"

namespace {

std::vector<MSG> seen;

LRESULT CALLBACK Recorder(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_LBUTTONDOWN || msg == WM_LBUTTONUP || msg == WM_KEYDOWN || msg == WM_KEYUP)
    seen.push_back(MSG{hwnd, msg, wParam, lParam, 0, POINT{0, 0}});
  if (msg == WM_PAINT) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    TextOut(dc, 10, 10, "Threshold", 9);
    EndPaint(hwnd, &ps);
    return 0;
  }
  return DefWindowProc(hwnd, msg, wParam, lParam);
}

TEST(X11Session, InputReachesTheWindowAndTheScreenIsShown) {
  if (!XvfbServer::Available()) GTEST_SKIP() << "Xvfb and xdotool are installed by scripts/setup";
  XvfbServer xvfb;
  ASSERT_TRUE(xvfb.Start(1024, 768));
  win::Session session;
  win::gdi::InstallWindowGdi();
  WNDCLASS wc{};
  wc.lpfnWndProc = Recorder;
  wc.hbrBackground = static_cast<HBRUSH>(COLOR_WINDOW + 1);
  wc.lpszClassName = "GdiX11Recorder";
  RegisterClass(&wc);
  HWND hwnd = CreateWindow("GdiX11Recorder", "rec", WS_POPUP | WS_VISIBLE, 100, 80, 200, 150, 0, 0, 0, nullptr);
  ASSERT_NE(hwnd, 0);
  UpdateWindow(hwnd);
  SetFocus(hwnd);
  std::string error;
  std::unique_ptr<win::gdi::X11Screen> screen;
  for (int i = 0; i < 100 && !screen; ++i) {
    screen = win::gdi::X11Screen::Attach(session, xvfb.Display().c_str(), &error);
    if (!screen) usleep(50000);
  }
  ASSERT_TRUE(screen) << error;

  auto until = [&](UINT message) {
    auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (std::chrono::steady_clock::now() < end) {
      session.RunUntilIdle();
      MSG m;
      while (PeekMessage(&m, 0, 0, 0, PM_REMOVE)) {
        TranslateMessage(&m);
        DispatchMessage(&m);
      }
      for (const MSG& s : seen)
        if (s.message == message) return true;
      usleep(10000);
    }
    return false;
  };
  ASSERT_TRUE(xvfb.Xdotool({"mousemove", "150", "100", "click", "1"}));
  ASSERT_TRUE(until(WM_LBUTTONUP));
  ASSERT_EQ(seen.front().message, static_cast<UINT>(WM_LBUTTONDOWN));
  EXPECT_EQ(LOWORD(seen.front().lParam), 50);  // client coordinates
  EXPECT_EQ(HIWORD(seen.front().lParam), 20);

  seen.clear();
  ASSERT_TRUE(xvfb.Xdotool({"key", "a"}));
  ASSERT_TRUE(until(WM_KEYUP));
  EXPECT_EQ(seen.front().message, static_cast<UINT>(WM_KEYDOWN));
  EXPECT_EQ(seen.front().wParam, 'A');
  EXPECT_EQ(seen.back().wParam, 'A');

  std::string path = testing::TempDir() + "x11-session-" + std::to_string(getpid()) + ".png";
  ASSERT_TRUE(win::gdi::WriteDesktopPng(path, &error)) << error;
  screen->Refresh();
  win::gdi::Surface shot(1, 1, false);
  ASSERT_TRUE(screen->Display().Capture(shot));
  int w = 0, h = 0;
  std::vector<uint8_t> px;
  ASSERT_TRUE(ReadPng(path, &w, &h, &px));
  unlink(path.c_str());
  ASSERT_EQ(shot.Width(), w);
  int differ = 0;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const uint8_t* p = &px[(static_cast<size_t>(y) * w + x) * 3];
      differ += shot.At(x, y) != RGB(p[0], p[1], p[2]);
    }
  EXPECT_EQ(differ, 0);
  screen.reset();
  DestroyWindow(hwnd);
}

}  // namespace
