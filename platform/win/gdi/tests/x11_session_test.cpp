// The X11 back end joined to the session under Xvfb: a click and a key from xdotool reach the
// window procedure as the session delivers them (characters are the session's TranslateMessage's), and the X window shows the composed screen.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <vector>

#include <X11/Xlib.h>

#include "gdi_fixture.h"
#include "win_gdi_windows.h"
#include "win_gdi_x11_session.h"
#include "win_sound.h"
#include "win_user.h"
#include "x_bell_listener.h"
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

// Xvfb of the test's own, a session with window DCs, the recording class and the X11 screen.
class X11Session : public testing::Test {
 protected:
  void SetUp() override {
    if (!XvfbServer::Available()) GTEST_SKIP() << "Xvfb and xdotool are installed by scripts/setup";
    ASSERT_TRUE(xvfb.Start(1024, 768));
    win::gdi::InstallWindowGdi();
    WNDCLASS wc{};
    wc.lpfnWndProc = Recorder;
    wc.hbrBackground = static_cast<HBRUSH>(COLOR_WINDOW + 1);
    wc.lpszClassName = "GdiX11Recorder";
    RegisterClass(&wc);
  }
  void TearDown() override { screen.reset(); }

  // A painted window at (100, 80), 200 x 150.
  HWND MakeWindow() {
    HWND hwnd = CreateWindow("GdiX11Recorder", "rec", WS_POPUP | WS_VISIBLE, 100, 80, 200, 150, 0, 0, 0, nullptr);
    UpdateWindow(hwnd);
    return hwnd;
  }
  // Runs the session (dispatching its messages) until the window has seen message, at most ms.
  bool RunUntilSeen(UINT message, int ms = 5000) {
    auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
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
  }
  // The server may take a moment before it accepts connections.
  void Attach() {
    for (int i = 0; i < 100 && !screen; ++i) {
      screen = win::gdi::X11Screen::Attach(session, xvfb.Display().c_str(), &error);
      if (!screen) usleep(50000);
    }
    ASSERT_TRUE(screen) << error;
  }

  XvfbServer xvfb;
  win::Session session;
  std::unique_ptr<win::gdi::X11Screen> screen;
  std::string error;
};

TEST_F(X11Session, InputReachesTheWindowAndTheScreenIsShown) {
  HWND hwnd = MakeWindow();
  ASSERT_NE(hwnd, 0);
  SetFocus(hwnd);
  Attach();

  auto until = [&](UINT message) { return RunUntilSeen(message); };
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

// A round trip of the session's own (a drawing's flush, the cursor, the clipboard) reads the events the
// server sent meanwhile into Xlib's queue, where the connection no longer looks readable: a click whose
// release came so was lost until the next event, as a press on a dialog's OK just after another closed.
TEST_F(X11Session, InputXlibHasAlreadyReadStillArrives) {
  HWND hwnd = MakeWindow();
  Attach();
  seen.clear();
  ASSERT_TRUE(xvfb.Xdotool({"mousemove", "150", "100", "click", "1"}));
  XSync(screen->Display().Connection(), False);
  ASSERT_TRUE(screen->Display().HasQueuedEvents()) << "the events should wait in Xlib's queue";
  EXPECT_TRUE(RunUntilSeen(WM_LBUTTONUP, 1000));
  ASSERT_FALSE(seen.empty());
  EXPECT_EQ(seen.front().message, static_cast<UINT>(WM_LBUTTONDOWN));
  screen.reset();
  DestroyWindow(hwnd);
}

// Another client of the server listens for XKB bell notices, so the test sees the bell as the server
// rang it.
TEST_F(X11Session, MessageBeepRingsTheXBellWhileTheScreenIsAttached) {
  Attach();
  XBellListener listener;
  ASSERT_TRUE(listener.Open(xvfb.Display(), &error)) << error;

  MessageBeep(MB_ICONEXCLAMATION);
  EXPECT_EQ(listener.Bells(2000), 1);
  EXPECT_EQ(session.Beeps(), std::vector<UINT>{MB_ICONEXCLAMATION});

  screen.reset();
  EXPECT_FALSE(win::GetSoundBackend()) << "the bell goes with the screen";
  MessageBeep(MB_OK);
  EXPECT_EQ(listener.Bells(200), 0);
}

// A frame inverted through GetDC(0), as a window is dragged or sized.
void InvertFrame(RECT r) {
  HDC dc = GetDC(0);
  PatBlt(dc, r.left, r.top, r.right - r.left, 2, DSTINVERT);
  PatBlt(dc, r.left, r.bottom - 2, r.right - r.left, 2, DSTINVERT);
  PatBlt(dc, r.left, r.top + 2, 2, r.bottom - r.top - 4, DSTINVERT);
  PatBlt(dc, r.right - 2, r.top + 2, 2, r.bottom - r.top - 4, DSTINVERT);
  ReleaseDC(0, dc);
}

TEST_F(X11Session, ScreenDrawingStaysUntilItIsDrawnAwayOrTheWindowsUnderItRepaint) {
  HWND hwnd = MakeWindow();
  Attach();

  // Pixels the X window shows inverted against the composition, inside and outside the window.
  struct Inverted {
    int inWindow = 0, outside = 0, otherwise = 0;
  };
  RECT window{100, 80, 300, 230};
  auto inverted = [&] {
    screen->Refresh();  // what the 40 ms tick does
    win::gdi::Surface composed(1024, 768, false), shot(1, 1, false);
    win::gdi::ComposeScreen(composed);
    EXPECT_TRUE(screen->Display().Capture(shot));
    Inverted n;
    for (int y = 0; y < 768; ++y)
      for (int x = 0; x < 1024; ++x) {
        COLORREF c = composed.ColorAt(x, y), s = shot.ColorAt(x, y);
        if (s == c) continue;
        if (s != (~c & 0xFFFFFF)) ++n.otherwise;
        else if (PtInRect(&window, POINT{x, y})) ++n.inWindow;
        else ++n.outside;
      }
    return n;
  };
  RECT drag{250, 200, 450, 350};  // half over the window
  InvertFrame(drag);
  Inverted once = inverted();
  EXPECT_GT(once.inWindow, 0);
  EXPECT_GT(once.outside, 0);
  EXPECT_EQ(once.otherwise, 0);
  EXPECT_EQ(once.inWindow + once.outside, 2 * 2 * (200 + 150) - 16) << "the whole frame, kept past the tick";

  InvertFrame(drag);
  Inverted erased = inverted();
  EXPECT_EQ(erased.inWindow + erased.outside + erased.otherwise, 0) << "the same XOR takes it away";

  InvertFrame(drag);
  InvalidateRect(hwnd, nullptr, TRUE);
  UpdateWindow(hwnd);
  Inverted repainted = inverted();
  EXPECT_EQ(repainted.inWindow, 0) << "the window repainted over it";
  EXPECT_EQ(repainted.outside, once.outside);
  screen.reset();
  DestroyWindow(hwnd);
}

// A resize leaves the X window's picture blank; the screen is shown there again at once, not only
// where the windows change.
TEST_F(X11Session, AResizedWindowShowsTheScreenAgain) {
  HWND hwnd = MakeWindow();
  Attach();
  for (auto [w, h] : {std::pair{800, 600}, std::pair{1024, 768}}) {
    ASSERT_TRUE(xvfb.Xdotool({"windowsize", std::to_string(screen->Display().WindowId()), std::to_string(w),
                              std::to_string(h)}));
    auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (screen->Display().Width() != w && std::chrono::steady_clock::now() < end) {
      session.RunUntilIdle();
      usleep(10000);
    }
    ASSERT_EQ(screen->Display().Width(), w);
    win::gdi::Surface shot(1, 1, false);
    ASSERT_TRUE(screen->Display().Capture(shot));
    const win::gdi::Surface& shown = win::gdi::TheScreen().Shown();
    int differ = 0;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) differ += shot.ColorAt(x, y) != shown.ColorAt(x, y);
    EXPECT_EQ(differ, 0) << w << " x " << h;
  }
  screen.reset();
  DestroyWindow(hwnd);
}

}  // namespace

