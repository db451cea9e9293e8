#include "session_fixture.h"

namespace {

using namespace testing_session;

class InputTest : public SessionTest {};

TEST_F(InputTest, KeyStateFollowsRetrievedMessagesAndAsyncStateFollowsInput) {
  RegisterRecorder();
  HWND h = CreateWindow("Recorder", "k", WS_OVERLAPPED | WS_VISIBLE, 0, 0, 50, 50, 0, 0, 0, nullptr);
  session.KeyDown(VK_CONTROL);
  EXPECT_TRUE(GetAsyncKeyState(VK_CONTROL) & 0x8000);
  EXPECT_FALSE(GetKeyState(VK_CONTROL) & 0x8000) << "not yet taken from the queue";
  MSG m;
  ASSERT_TRUE(GetMessage(&m, 0, 0, 0));
  EXPECT_TRUE(GetKeyState(VK_CONTROL) & 0x8000);
  session.KeyUp(VK_CONTROL);
  GetMessage(&m, 0, 0, 0);
  EXPECT_FALSE(GetKeyState(VK_CONTROL) & 0x8000);
  EXPECT_FALSE(GetAsyncKeyState(VK_CONTROL) & 0x8000);
  struct Case {
    bool shift;
    int vk;
    WPARAM ch;
  } cases[] = {{false, 'A', 'a'},        {true, 'A', 'A'},        {false, '1', '1'},
               {true, '1', '!'},         {false, VK_RETURN, '\r'}, {false, VK_NUMPAD0, '0'},
               {false, VK_NUMPAD1, '1'}, {true, VK_NUMPAD5, '5'},  {false, VK_NUMPAD9, '9'}, {true, 0xBA, ':'},      {false, 0xBF, '/'},
               {false, VK_SUBTRACT, '-'}};
  for (const auto& c : cases) {
    if (c.shift) {
      session.KeyDown(VK_SHIFT);
      GetMessage(&m, 0, 0, 0);
    }
    session.KeyDown(c.vk);
    GetMessage(&m, 0, 0, 0);
    EXPECT_TRUE(TranslateMessage(&m));
    GetMessage(&m, 0, 0, 0);
    EXPECT_EQ(m.message, WM_CHAR + 0u);
    EXPECT_EQ(m.wParam, c.ch) << c.vk;
    EXPECT_EQ(m.hwnd, h);
    session.KeyUp(c.vk);
    GetMessage(&m, 0, 0, 0);
    if (c.shift) {
      session.KeyUp(VK_SHIFT);
      GetMessage(&m, 0, 0, 0);
    }
  }
  session.KeyDown(VK_F1);
  GetMessage(&m, 0, 0, 0);
  EXPECT_FALSE(TranslateMessage(&m));
}

TEST_F(InputTest, BeepsAreRecordedAndTheCursorStaysOnTheScreen) {
  MessageBeep(static_cast<UINT>(-1));
  MessageBeep(MB_ICONEXCLAMATION);
  EXPECT_EQ(session.Beeps(), (std::vector<UINT>{static_cast<UINT>(-1), MB_ICONEXCLAMATION}));
  session.ClearBeeps();
  EXPECT_TRUE(session.Beeps().empty());
  // Both coordinates are out of range: -5 is raised to 0, and 5000 is lowered to 767, the last row
  // of a screen 768 high.
  SetCursorPos(-5, 5000);
  POINT p;
  GetCursorPos(&p);
  EXPECT_EQ(p.x, 0);
  EXPECT_EQ(p.y, 767);
}

TEST_F(InputTest, ADoubleClickReachesOnlyClassesWithDblClksAsOne) {
  WNDCLASS wc{};
  wc.lpfnWndProc = RecorderProc;
  wc.style = CS_DBLCLKS;
  wc.lpszClassName = "Doubles";
  RegisterClass(&wc);
  RegisterRecorder();
  HWND doubles = CreateWindow("Doubles", "d", WS_POPUP | WS_VISIBLE, 0, 0, 100, 100, 0, 0, 0, nullptr);
  HWND plain = CreateWindow("Recorder", "p", WS_POPUP | WS_VISIBLE, 200, 0, 100, 100, 0, 0, 0, nullptr);
  // dbl is the double-click message fed in, and expect is what the window should see in its place.
  // The x values lie inside the window named: 10 in the first, 210 in the second, which starts at
  // 200.
  struct Case {
    HWND hwnd;
    int x;
    UINT dbl, expect;
  } cases[] = {
      {doubles, 10, WM_LBUTTONDBLCLK, WM_LBUTTONDBLCLK}, {doubles, 10, WM_RBUTTONDBLCLK, WM_RBUTTONDBLCLK},
      {plain, 210, WM_LBUTTONDBLCLK, WM_LBUTTONDOWN},    {plain, 210, WM_RBUTTONDBLCLK, WM_RBUTTONDOWN},
      {plain, 210, WM_MBUTTONDBLCLK, WM_MBUTTONDOWN},
  };
  for (const Case& c : cases) {
    Log().clear();
    // Windows numbers a button's down, up and double-click messages consecutively, so dbl - 2 is
    // the press and dbl - 1 the release. For the left button the four calls are down, up, double
    // click, up, and a class without CS_DBLCLKS gets a second down as the third.
    session.MouseButton(c.dbl - 2, c.x, 10);
    session.MouseButton(c.dbl - 1, c.x, 10);
    session.MouseButton(c.dbl, c.x, 10);
    session.MouseButton(c.dbl - 1, c.x, 10);
    session.RunUntilIdle();
    // Listing the button messages keeps other traffic, such as activation or painting, out of the
    // comparison.
    EXPECT_EQ(MessagesOf(c.hwnd, {WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK, WM_RBUTTONDOWN, WM_RBUTTONUP,
                                  WM_RBUTTONDBLCLK, WM_MBUTTONDOWN, WM_MBUTTONUP, WM_MBUTTONDBLCLK}),
              (std::vector<UINT>{c.dbl - 2, c.dbl - 1, c.expect, c.dbl - 1}))
        << std::hex << c.dbl;
  }
  // The button is down during the double click: the flags and the key state say so.
  Log().clear();
  session.MouseButton(WM_LBUTTONDBLCLK, 10, 10);
  session.RunUntilIdle();
  ASSERT_FALSE(Log().empty());
  EXPECT_TRUE(Log().back().wParam & MK_LBUTTON);
  EXPECT_TRUE(GetAsyncKeyState(VK_LBUTTON) & 0x8000);
  session.MouseButton(WM_LBUTTONUP, 10, 10);
  DestroyWindow(doubles);
  DestroyWindow(plain);
}

TEST_F(InputTest, WheelNotchesScrollTheWindowUnderTheCursorByLines) {
  RegisterRecorder();
  HWND scrolled = CreateWindow("Recorder", "s", WS_POPUP | WS_VISIBLE | WS_VSCROLL, 0, 0, 200, 200, 0, 0, 0, nullptr);
  HWND inner = CreateWindow("Recorder", "i", WS_CHILD | WS_VISIBLE, 10, 10, 50, 50, scrolled, 0, 0, nullptr);
  HWND bare = CreateWindow("Recorder", "b", WS_POPUP | WS_VISIBLE, 300, 0, 100, 100, 0, 0, 0, nullptr);
  // These are the scroll codes for line up, line down and end of scroll.
  constexpr WPARAM kUp = 0, kDown = 1, kEnd = 8;
  // A notch is 120, and positive turns scroll up: -240 gives two line-down codes and then a single
  // end code. The last two cases must stay together and in order, because 60 is carried over and
  // 60 + 60 makes the one notch; the whole notches before them leave no remainder.
  struct Case {
    int delta, x;
    HWND to;
    std::vector<WPARAM> codes;
  } cases[] = {
      {120, 150, scrolled, {kUp, kEnd}},
      {-240, 150, scrolled, {kDown, kDown, kEnd}},
      {120, 20, scrolled, {kUp, kEnd}},  // over a child without a scroll bar: its scrolled parent
      {-120, 350, bare, {kDown, kEnd}},  // no scroll bar anywhere: the window under the cursor
      {60, 150, scrolled, {}},           // half a notch is kept...
      {60, 150, scrolled, {kUp, kEnd}},  // ...until the other half comes
  };
  for (const Case& c : cases) {
    Log().clear();
    session.MouseWheel(c.delta, c.x, 20);
    session.RunUntilIdle();
    std::vector<WPARAM> codes;
    for (const Seen& m : Log())
      if (m.msg == WM_VSCROLL) {
        EXPECT_EQ(m.hwnd, c.to) << c.delta << " at " << c.x;
        EXPECT_EQ(m.lParam, 0) << "the window's own scroll bar";
        codes.push_back(m.wParam);
      }
    EXPECT_EQ(codes, c.codes) << c.delta << " at " << c.x;
  }
  EXPECT_TRUE(MessagesOf(inner, {WM_VSCROLL}).empty());
  DestroyWindow(scrolled);
  DestroyWindow(bare);
}

TEST_F(InputTest, RunUntilIdleTranslatesKeysOfTheMainTask) {
  RegisterRecorder();
  HWND h = CreateWindow("Recorder", "k", WS_POPUP | WS_VISIBLE, 0, 0, 50, 50, 0, 0, 0, nullptr);
  SetFocus(h);
  // Both key events are queued before the loop runs, yet WM_CHAR is expected between them: the
  // character has to overtake the waiting WM_KEYUP. Shift isn't down, so the character is the
  // small letter.
  session.KeyDown('Q');
  session.KeyUp('Q');
  session.RunUntilIdle();
  EXPECT_EQ(MessagesOf(h, {WM_KEYDOWN, WM_CHAR, WM_KEYUP}), (std::vector<UINT>{WM_KEYDOWN, WM_CHAR, WM_KEYUP}));
  for (const Seen& m : Log())
    if (m.msg == WM_CHAR) {
      EXPECT_EQ(m.wParam, 'q');
    }
  DestroyWindow(h);
}

}  // namespace
