/*
 * Checks the timer queue against a clock that the tests set by hand, so no test waits. Each test
 * starts timers, moves the clock, calls Expire and compares the cookies in the order they fired.
 * Covered are ordering, restart and cancel, counter wrap, a counter set back, and changes made
 * from inside a callback.
 */
#include "timer_queue.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// A queue with its own clock. At moves the clock first and then expires, adding to fired, which is
// not cleared between calls.
struct Queue {
  DWORD now = 0;
  TimerQueue q{[this] { return now; }};
  std::vector<uint32_t> fired;
  void At(DWORD ticks) {
    now = ticks;
    q.Expire([this](uint32_t c) { fired.push_back(c); });
  }
};

TEST(TimerQueue, FiresInDeadlineOrderAndStartOrderForTies) {
  Queue t;
  t.q.Start(1, 30);
  t.q.Start(2, 10);
  t.q.Start(3, 10);
  t.q.Start(4, 20);
  t.q.Start(4, 40);  // restarted: replaces the first deadline
  t.q.Cancel(1);
  EXPECT_EQ(t.q.NextDue(), 10);
  t.At(9);
  EXPECT_TRUE(t.fired.empty());
  t.At(25);
  // Timers 2 and 3 share deadline 10 and fire in start order. Timer 4 would have been due at 20,
  // but its restart moved it to 40.
  EXPECT_EQ(t.fired, (std::vector<uint32_t>{2, 3}));
  t.At(100);
  EXPECT_EQ(t.fired, (std::vector<uint32_t>{2, 3, 4}));
  // -1 stands for an empty queue, which 0 could not, as a timer may be due at once.
  EXPECT_EQ(t.q.NextDue(), -1);
}

TEST(TimerQueue, DeadlinesKeepTheirOrderAcrossTheWrap) {
  Queue t;
  t.now = 0xFFFFFFF0;
  TimerQueue q([&t] { return t.now; });
  std::vector<uint32_t> fired;
  q.Start(1, 0x20);  // due at 0x10 after the wrap
  // 0xFFFFFFF0 + 0x08 is 0xFFFFFFF8, numerically far above 0x10 yet earlier in time; a plain
  // compare would fire timer 1 first.
  q.Start(2, 0x08);  // due before it
  t.now = 0xFFFFFFFF;
  q.Expire([&](uint32_t c) { fired.push_back(c); });
  EXPECT_EQ(fired, (std::vector<uint32_t>{2}));
  t.now = 0x0000000F;
  q.Expire([&](uint32_t c) { fired.push_back(c); });
  EXPECT_EQ(fired.size(), 1u) << "0x0F is past 0xFFFFFFFF, but not yet the deadline";
  t.now = 0x00000010;
  q.Expire([&](uint32_t c) { fired.push_back(c); });
  EXPECT_EQ(fired, (std::vector<uint32_t>{2, 1}));
}

TEST(TimerQueue, ACounterSetBackMovesNoDeadline) {
  Queue t;
  t.now = 5000;
  TimerQueue q([&t] { return t.now; });
  std::vector<uint32_t> fired;
  q.Start(1, 100);
  t.now = 10;  // set back: to an unsigned compare, 10 - 5100 looks far in the future... or past
  // This call lets the queue see the lower reading. From there the full 100 ms run again, so the
  // timer is due at 10 + 100 = 110 and not at 5100.
  q.Expire([&](uint32_t c) { fired.push_back(c); });
  EXPECT_TRUE(fired.empty());
  t.now = 110;
  q.Expire([&](uint32_t c) { fired.push_back(c); });
  EXPECT_EQ(fired, (std::vector<uint32_t>{1})) << "100 ms of the new readings count";
}

TEST(TimerQueue, AnExpiryMayStartAndCancelTimers) {
  Queue t;
  t.q.Start(1, 5);
  t.q.Start(2, 5);
  t.now = 5;
  std::vector<uint32_t> fired;
  // Timer 2 is due in the same call but must not fire once cancelled, and timer 3, due at once,
  // must still fire. Expire therefore cannot work from a list of due timers taken at the start.
  t.q.Expire([&](uint32_t c) {
    fired.push_back(c);
    if (c == 1) {
      t.q.Cancel(2);
      t.q.Start(3, 0);
    }
  });
  EXPECT_EQ(fired, (std::vector<uint32_t>{1, 3}));
  EXPECT_EQ(t.q.Size(), 0u);
}

}  // namespace
