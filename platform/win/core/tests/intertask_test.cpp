/*
 * Runs further tasks beside the test's own and checks sends and posts that cross between them:
 * nested sends, sends whose receiver disappears, and posts to a full queue. Tasks take turns, so
 * another one gets to run when the current one waits or yields, and the tests place Yield and
 * RunUntilIdle to fix what has happened by a given step. Peer supplies the message loop, while
 * Handler() supplies the behaviour of the Recorder windows for the test at hand. The task bodies
 * use the test's locals by reference, so the tasks must end before those locals do.
 */
#include "session_fixture.h"

namespace {

using namespace testing_session;

// A task with one Recorder window, pumping messages; endAfterMessage ends it after that message.
struct Peer {
  // Stays 0 until the task has first run, so the tests run the session until idle before they use
  // it.
  HWND hwnd = 0;
  UINT endAfterMessage = 0;
  int Run() {
    hwnd = CreateWindow("Recorder", "peer", WS_OVERLAPPED, 0, 0, 10, 10, 0, 0, 0, nullptr);
    MSG m;
    while (GetMessage(&m, 0, 0, 0)) {
      DispatchMessage(&m);
      // Tested after the dispatch, so the handler for that message has finished. The return skips
      // any further GetMessage, which leaves sends still waiting on this task undelivered.
      if (endAfterMessage && m.message == endAfterMessage) return 7;
    }
    return static_cast<int>(m.wParam);
  }
};

class IntertaskTest : public SessionTest {};

TEST_F(IntertaskTest, NestedSendsBackToTheWaitingTaskAreAnswered) {
  RegisterRecorder();
  HWND mine = CreateWindow("Recorder", "main", WS_OVERLAPPED, 0, 0, 10, 10, 0, 0, 0, nullptr);
  Peer peer;
  HTASK t = session.StartTask("PEER", [&] { return peer.Run(); });
  session.RunUntilIdle();
  ASSERT_TRUE(IsWindow(peer.hwnd));
  std::vector<BOOL> inSend;
  Handler() = [&](HWND h, UINT m, WPARAM, LPARAM, bool* handled) -> LRESULT {
    *handled = true;
    if (h == peer.hwnd && m == WM_USER) {
      inSend.push_back(InSendMessage());
      return SendMessage(mine, WM_USER + 1, 0, 0) + 1;  // back to the task that waits
    }
    // The main task is still inside its own SendMessage to the peer when it answers this one, and
    // it sends to the peer again, which is waiting in turn.
    if (h == mine && m == WM_USER + 1) return SendMessage(peer.hwnd, WM_USER + 2, 0, 0) + 1;
    if (h == peer.hwnd && m == WM_USER + 2) {
      inSend.push_back(InSendMessage());
      return 100;
    }
    *handled = false;
    return 0;
  };
  // The innermost answer is 100; the main window adds 1 and the peer adds 1 on the way back, which
  // makes 102.
  EXPECT_EQ(SendMessage(peer.hwnd, WM_USER, 0, 0), 102);
  EXPECT_EQ(inSend, (std::vector<BOOL>{TRUE, TRUE}));
  EXPECT_FALSE(InSendMessage());
  EXPECT_EQ(GetWindowTask(peer.hwnd), t);
  PostAppMessage(t, WM_QUIT, 3, 0);
  session.RunUntilIdle();
  EXPECT_FALSE(session.TaskAlive(t));
  EXPECT_EQ(session.TaskExitCode(t), 3);
  EXPECT_FALSE(IsWindow(peer.hwnd)) << "a task's windows end with it";
}

// The receiver keeps the processor (a Yield inside a handler) while a third task's send waits on it.
TEST_F(IntertaskTest, SendsWaitingOnAnEndingTaskOrADestroyedWindowAnswerZero) {
  RegisterRecorder();
  // With false the receiving task ends while the send waits; with true the task lives on but
  // destroys the target window.
  for (bool destroyWindow : {false, true}) {
    Log().clear();
    Peer receiver;
    HWND second = 0;
    // A start value of -1 tells an answer of zero from no answer at all.
    LRESULT answer = -1;
    bool answered = false;
    HTASK r = session.StartTask("RECV", [&] {
      receiver.endAfterMessage = destroyWindow ? 0 : WM_USER + 5;
      return receiver.Run();
    });
    session.RunUntilIdle();
    // The second window must belong to the receiver: it is created from there.
    if (destroyWindow) {
      Handler() = [&](HWND h, UINT m, WPARAM, LPARAM, bool* handled) -> LRESULT {
        if (h == receiver.hwnd && m == WM_USER + 6) {
          second = CreateWindow("Recorder", "second", WS_OVERLAPPED, 0, 0, 5, 5, 0, 0, 0, nullptr);
          *handled = true;
        }
        return 0;
      };
      // A sent message is handled in the task that owns the window, so the window created by the
      // handler belongs to the receiver.
      SendMessage(receiver.hwnd, WM_USER + 6, 0, 0);
      ASSERT_EQ(GetWindowTask(second), r);
    }
    HWND target = destroyWindow ? second : receiver.hwnd;
    session.StartTask("SENDER", [&] {
      answer = SendMessage(target, WM_USER, 0, 0);
      answered = true;
      return 0;
    });
    // Between the Yield and the end of the target the receiver fetches no message, so the queued
    // WM_USER can't be delivered. The handler then either destroys the target or returns to Run,
    // which ends the task.
    Handler() = [&](HWND h, UINT m, WPARAM, LPARAM, bool* handled) -> LRESULT {
      if (h == receiver.hwnd && m == WM_USER + 5) {
        Yield();  // the sender runs and queues its send
        if (destroyWindow) DestroyWindow(second);
        *handled = true;
      }
      return 0;
    };
    PostMessage(receiver.hwnd, WM_USER + 5, 0, 0);
    session.RunUntilIdle();
    EXPECT_TRUE(answered);
    EXPECT_EQ(answer, 0);
    EXPECT_TRUE(MessagesOf(target, {WM_USER}).empty()) << "the message was never delivered";
    EXPECT_EQ(session.TaskAlive(r), destroyWindow);
    // In the other case the receiver has already ended by itself.
    if (destroyWindow) PostAppMessage(r, WM_QUIT, 0, 0);
    session.RunUntilIdle();
    // The handler refers to locals of this loop pass and must not be called once they are gone.
    Handler() = nullptr;
  }
}

TEST_F(IntertaskTest, APostRetriedWithYieldGetsThroughAFullQueueInOrder) {
  RegisterRecorder();
  Peer peer;
  HTASK t = session.StartTask("PEER", [&] { return peer.Run(); });
  session.RunUntilIdle();
  // With room for two, posts 0 and 1 fit and post 2 fails until the peer has run. The loop retries
  // the same value before it moves on, which keeps the order, and the failure count proves that
  // the limit was reached.
  session.SetQueueLimit(t, 2);
  int failures = 0;
  for (WPARAM i = 0; i < 10; ++i)
    while (!PostMessage(peer.hwnd, WM_USER, i, 0)) {
      ++failures;
      Yield();  // the peer drains its queue
    }
  session.RunUntilIdle();
  std::vector<WPARAM> got;
  for (const auto& s : Log())
    if (s.hwnd == peer.hwnd && s.msg == WM_USER) got.push_back(s.wParam);
  EXPECT_EQ(got, (std::vector<WPARAM>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
  EXPECT_GT(failures, 0);
  PostAppMessage(t, WM_QUIT, 0, 0);
  session.RunUntilIdle();
}

}  // namespace
