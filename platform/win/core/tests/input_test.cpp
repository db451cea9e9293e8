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
  } cases[] = {{false, 'A', 'a'}, {true, 'A', 'A'}, {false, '1', '1'}, {true, '1', '!'}, {false, VK_RETURN, '\r'}};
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
  SetCursorPos(-5, 5000);
  POINT p;
  GetCursorPos(&p);
  EXPECT_EQ(p.x, 0);
  EXPECT_EQ(p.y, 767);
}

}  // namespace
