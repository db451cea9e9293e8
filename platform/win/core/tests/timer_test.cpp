/*
 * Drives timers on the session's own clock and checks when they fire, how they merge and in what
 * order they are retrieved. Time moves by AdvanceClock, after which a test peeks for messages
 * itself, or by RunFor and RunUntil, which also run the loop so that callbacks and other tasks get
 * their turn. Callback timers record into the file-wide vector fired, which a test clears before
 * it counts.
 */
#include "session_fixture.h"

namespace {

using namespace testing_session;

class TimerTest : public SessionTest {
 protected:
  void SetUp() override {
    SessionTest::SetUp();
    RegisterRecorder();
    w = CreateWindow("Recorder", "w", WS_OVERLAPPED, 0, 0, 10, 10, 0, 0, 0, nullptr);
  }
  // Removes what it counts, so a second call at the same clock time shows whether another message
  // was waiting.
  int CountTimers(HWND h) {
    MSG m;
    int n = 0;
    while (PeekMessage(&m, h, WM_TIMER, WM_TIMER, PM_REMOVE)) ++n;
    return n;
  }
  HWND w = 0;
};

TEST_F(TimerTest, ManyElapsedPeriodsCoalesceIntoOneTimerMessage) {
  EXPECT_EQ(SetTimer(w, 7, 100, nullptr), 7u);
  session.AdvanceClock(99);
  EXPECT_EQ(CountTimers(w), 0);
  // The clock stands at 1099, ten periods in, yet one message is due. Taken now, it puts the next
  // at 1199, which the later step of 100 reaches exactly.
  session.AdvanceClock(1000);
  EXPECT_EQ(CountTimers(w), 1);
  EXPECT_EQ(CountTimers(w), 0) << "the next one falls a period after the last was taken";
  session.AdvanceClock(100);
  EXPECT_EQ(CountTimers(w), 1);
  EXPECT_TRUE(KillTimer(w, 7));
  session.AdvanceClock(500);
  EXPECT_EQ(CountTimers(w), 0);
  EXPECT_FALSE(KillTimer(w, 7));
}

TEST_F(TimerTest, TimerMessagesComeOnlyWhenNothingElseWaits) {
  SetTimer(w, 1, 10, nullptr);
  session.AdvanceClock(50);
  PostMessage(w, WM_USER, 0, 0);
  InvalidateRect(w, nullptr, FALSE);
  ShowWindow(w, SW_SHOWNA);
  MSG m;
  std::vector<UINT> order;
  for (int i = 0; i < 3 && PeekMessage(&m, 0, 0, 0, PM_REMOVE); ++i) {
    order.push_back(m.message);
    DispatchMessage(&m);
  }
  EXPECT_EQ(order, (std::vector<UINT>{WM_USER, WM_PAINT, WM_TIMER}));
  KillTimer(w, 1);
}

// Timer callbacks are plain functions and cannot capture, so they report through this vector.
std::vector<std::pair<UINT, DWORD>> fired;
void CALLBACK OnTick(HWND, UINT, UINT id, DWORD time) { fired.emplace_back(id, time); }
void CALLBACK NotATimer(HWND, UINT, UINT, DWORD) { ADD_FAILURE() << "a forged WM_TIMER was dispatched"; }

TEST_F(TimerTest, CallbackTimersGetUniqueIdsAndRunOnTheDrivenClock) {
  fired.clear();
  UINT a = SetTimer(0, 0, 50, OnTick);
  UINT b = SetTimer(0, 0, 60000, OnTick);
  EXPECT_NE(a, 0u);
  EXPECT_NE(a, b);
  // The 50 ms timer fires at 50, 100, 150 and 200, while the 60000 ms one is not yet due.
  session.RunFor(200);
  ASSERT_EQ(fired.size(), 4u);
  EXPECT_EQ(fired[0], std::make_pair(a, DWORD{50}));
  EXPECT_EQ(fired[3], std::make_pair(a, DWORD{200}));
  KillTimer(0, a);
  fired.clear();
  // Five minutes of session time pass at once.
  session.RunFor(5 * 60000);
  EXPECT_EQ(fired.size(), 5u);
  KillTimer(0, b);
  UINT c = SetTimer(0, 0, 10, OnTick);
  EXPECT_NE(c, a) << "a freed timer id is not handed out again at once";
  KillTimer(0, c);
  // SetTimer was not called with NotATimer, so dispatching this message must not jump to the
  // address in lParam.
  MSG forged{0, WM_TIMER, 1, reinterpret_cast<LPARAM>(&NotATimer), 0, {}};
  DispatchMessage(&forged);
}

TEST_F(TimerTest, TimersKeepTheirPeriodAcrossATickCountWrap) {
  // 0xFFFFFF00 + 0x200 passes 32 bits and leaves 0x100, the time the callback must report.
  session.SetTickCount(0xFFFFFF00u);
  fired.clear();
  UINT id = SetTimer(0, 0, 0x200, OnTick);
  session.RunFor(0x200);
  ASSERT_EQ(fired.size(), 1u);
  EXPECT_EQ(fired[0].second, 0x100u);
  KillTimer(0, id);
}

TEST_F(TimerTest, ATaskWaitingForItsTimerIsWokenWhenTheClockJumps) {
  int ticks = 0;
  HTASK t = session.StartTask("TIMED", [&] {
    HWND own = CreateWindow("Recorder", "own", WS_OVERLAPPED, 0, 0, 1, 1, 0, 0, 0, nullptr);
    SetTimer(own, 1, 60000, nullptr);
    MSG m;
    while (GetMessage(&m, 0, 0, 0))
      if (m.message == WM_TIMER && ++ticks == 3) PostQuitMessage(0);
    return 0;
  });
  // Three periods of 60000 end the task at 180000, and the clock must stop there rather than run
  // on to the limit of 600000.
  session.RunUntil([&] { return !session.TaskAlive(t); }, 10 * 60000);
  EXPECT_EQ(ticks, 3);
  EXPECT_EQ(session.Now(), 180000u);
}

}  // namespace
