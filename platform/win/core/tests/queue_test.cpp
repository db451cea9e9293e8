/*
 * Checks the message queue itself: its limit, filters, order, message time and position, and how
 * waiting calls wake or fail. Windows a and b both belong to the main task and so share one queue
 * with the messages posted to the task. The tests fetch messages themselves and don't dispatch
 * them. Where a wait has to be observed it happens in a helper task, and RunUntilIdle lets that
 * task reach its wait before the test acts on it.
 */
#include "session_fixture.h"

namespace {

using namespace testing_session;

class QueueTest : public SessionTest {
 protected:
  void SetUp() override {
    SessionTest::SetUp();
    RegisterRecorder();
    a = CreateWindow("Recorder", "a", WS_OVERLAPPED, 0, 0, 10, 10, 0, 0, 0, nullptr);
    b = CreateWindow("Recorder", "b", WS_OVERLAPPED, 0, 0, 10, 10, 0, 0, 0, nullptr);
  }
  HWND a = 0, b = 0;
};

TEST_F(QueueTest, PostsFailWhenTheQueueIsFullAndSucceedAgainOnceItDrains) {
  // Window and task messages count against the same limit: two posts to a and one to the task fill
  // the three places.
  session.SetQueueLimit(session.MainTask(), 3);
  EXPECT_TRUE(PostMessage(a, WM_USER, 1, 0));
  EXPECT_TRUE(PostMessage(a, WM_USER, 2, 0));
  EXPECT_TRUE(PostAppMessage(GetCurrentTask(), WM_USER, 3, 0));
  EXPECT_FALSE(PostMessage(a, WM_USER, 4, 0));
  EXPECT_FALSE(PostAppMessage(GetCurrentTask(), WM_USER, 4, 0));
  MSG m;
  ASSERT_TRUE(GetMessage(&m, 0, 0, 0));
  EXPECT_EQ(m.wParam, 1);
  // One message was taken out, so one place is free: 5 goes in and 6 is refused.
  EXPECT_TRUE(PostMessage(a, WM_USER, 5, 0));
  EXPECT_FALSE(PostMessage(a, WM_USER, 6, 0));
  EXPECT_FALSE(PostMessage(0x7777, WM_USER, 0, 0)) << "no such window";
  // A queue made with SetMessageQueue starts empty.
  EXPECT_TRUE(SetMessageQueue(1));
  EXPECT_EQ(session.QueueLength(session.MainTask()), 0u);
  // The new queue has one place, so the first post fits and the second fails.
  EXPECT_TRUE(PostMessage(b, WM_USER, 0, 0));
  EXPECT_FALSE(PostMessage(b, WM_USER, 0, 0));
}

TEST_F(QueueTest, PeekMessageHonoursWindowAndRangeFiltersAndNoRemove) {
  PostMessage(a, WM_USER, 0, 0);
  PostMessage(a, WM_USER + 1, 0, 0);
  PostMessage(b, WM_USER + 2, 0, 0);
  PostAppMessage(GetCurrentTask(), WM_USER + 3, 0, 0);
  MSG m;
  // The message is looked at without being removed, so it turns up again when the queue is drained
  // below.
  ASSERT_TRUE(PeekMessage(&m, b, 0, 0, PM_NOREMOVE));
  EXPECT_EQ(m.message, WM_USER + 2u);
  // Both ends of the range are inclusive, so equal bounds pick out a single message, here from
  // behind an older one.
  ASSERT_TRUE(PeekMessage(&m, 0, WM_USER + 1, WM_USER + 1, PM_REMOVE));
  EXPECT_EQ(m.message, WM_USER + 1u);
  EXPECT_FALSE(PeekMessage(&m, a, WM_USER + 3, WM_USER + 3, PM_REMOVE)) << "a task message has no window";
  std::vector<UINT> order;
  while (PeekMessage(&m, 0, 0, 0, PM_REMOVE)) order.push_back(m.message);
  EXPECT_EQ(order, (std::vector<UINT>{WM_USER, WM_USER + 2, WM_USER + 3}));
}

TEST_F(QueueTest, QuitComesAfterPostedMessagesAndCarriesTheCode) {
  PostMessage(a, WM_USER, 0, 0);
  PostQuitMessage(9);
  MSG m;
  EXPECT_TRUE(GetMessage(&m, 0, 0, 0));
  EXPECT_EQ(m.message, WM_USER + 0u);
  // GetMessage answers 0 for WM_QUIT, which ends a message loop, and wParam holds the exit code.
  EXPECT_FALSE(GetMessage(&m, 0, 0, 0));
  EXPECT_EQ(m.message, WM_QUIT + 0u);
  EXPECT_EQ(m.wParam, 9);
}

TEST_F(QueueTest, MessagesCarryTimeAndCursorPosition) {
  session.AdvanceClock(1234);
  SetCursorPos(40, 50);
  PostMessage(a, WM_USER, 0, 0);
  MSG m;
  GetMessage(&m, 0, 0, 0);
  // Time and position describe the message last retrieved. The clock starts at 0, so it now shows
  // just what it was advanced by, and MAKELONG puts x in the low word and y in the high word.
  EXPECT_EQ(GetMessageTime(), 1234);
  EXPECT_EQ(GetMessagePos(), static_cast<DWORD>(MAKELONG(40, 50)));
  EXPECT_EQ(GetTickCount(), 1234u);
}

TEST_F(QueueTest, AFilteredWaitIgnoresOtherMessagesAndWaitMessageWakesOnAny) {
  std::vector<UINT> got;
  bool woke = false;
  HTASK filtered = session.StartTask("FILTERED", [&] {
    MSG m;
    GetMessage(&m, 0, WM_USER + 1, WM_USER + 1);
    got.push_back(m.message);
    return 0;
  });
  HTASK waiter = session.StartTask("WAITER", [&] {
    WaitMessage();
    woke = true;
    return 0;
  });
  session.RunUntilIdle();
  // This message is outside the filter, so it stays queued without ending the wait. It goes to the
  // other task's queue, so the waiter sleeps on as well.
  PostAppMessage(filtered, WM_USER, 0, 0);
  session.RunUntilIdle();
  EXPECT_TRUE(got.empty());
  EXPECT_FALSE(woke);
  PostAppMessage(filtered, WM_USER + 1, 0, 0);
  PostAppMessage(waiter, WM_USER + 7, 0, 0);
  session.RunUntilIdle();
  EXPECT_EQ(got, std::vector<UINT>{WM_USER + 1});
  EXPECT_TRUE(woke);
  EXPECT_FALSE(session.TaskAlive(filtered));
  EXPECT_FALSE(session.TaskAlive(waiter));
}

TEST_F(QueueTest, PostsToADestroyedWindowAreDropped) {
  PostMessage(a, WM_USER, 0, 0);
  DestroyWindow(a);
  MSG m;
  // The range is limited to WM_USER, so messages caused by the destruction itself can't affect the
  // result.
  EXPECT_FALSE(PeekMessage(&m, 0, WM_USER, WM_USER, PM_REMOVE));
}

TEST_F(QueueTest, GetMessageForAWindowThatIsGoneFailsWithMinusOne) {
  MSG m;
  DestroyWindow(b);
  EXPECT_EQ(GetMessage(&m, b, 0, 0), -1) << "destroyed before the call";
  EXPECT_EQ(GetMessage(&m, 0x7123, 0, 0), -1) << "never a window";

  // A task waiting on a window of its own that another task destroys is woken with the failure.
  HWND peerWindow = 0;
  // Zero stands for "not yet returned" here, as the task is never sent a WM_QUIT that would give
  // the same answer.
  BOOL answer = 0;
  session.StartTask("PEER", [&] {
    peerWindow = CreateWindow("Recorder", "peer", WS_OVERLAPPED, 0, 0, 10, 10, 0, 0, 0, nullptr);
    MSG pm;
    answer = GetMessage(&pm, peerWindow, 0, 0);
    return 0;
  });
  session.RunUntilIdle();
  ASSERT_TRUE(IsWindow(peerWindow));
  EXPECT_EQ(answer, 0) << "still waiting";
  DestroyWindow(peerWindow);
  session.RunUntilIdle();
  EXPECT_EQ(answer, -1);
}

}  // namespace
