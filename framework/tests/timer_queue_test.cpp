/*
 * Checks a tick-driven queue whose entries are reported through a callback when their interval has
 * run out. E builds entries, and Clock ticks a queue and notes which handle fell due on which
 * tick. The later tests look at the queue from inside the callback, where one-shot entries have
 * already left it and periodic ones are already back.
 */
#include "timer_queue.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// The parameter repeats the handle, and the message number is the same for every entry, as these
// tests look at handles and receivers only.
TimerQueue::Entry E(DWORD handle, DWORD interval, bool periodic = false, DWORD receiver = 100) {
  return {handle, interval, periodic, receiver, 48, static_cast<LPARAM>(handle)};
}

// Ticks the queue n times; the handles that fell due, in order, with the tick they fell due on.
struct Clock {
  explicit Clock(TimerQueue& queue) : q(queue) {}
  TimerQueue& q;
  int now = 0;
  std::vector<std::pair<int, DWORD>> fired;
  void Run(int ticks) {
    for (int i = 0; i < ticks; ++i) {
      // Counted before the tick, so the first tick is number 1 and an entry with interval 3 is
      // noted at 3.
      ++now;
      q.Tick([&](const TimerQueue::Entry& e) { fired.emplace_back(now, e.handle); });
    }
  }
};

TEST(TimerQueue, EntriesFallDueAfterTheirIntervalsAndTiesKeepArrivalOrder) {
  TimerQueue q;
  struct Add {
    DWORD handle, interval;
  };
  // Handles 2, 5 and 6 fall due on tick 1 (6 has interval 0), 4 on tick 2, and 1 and 3 on tick 3.
  // Equal expiries come out in the order of insertion.
  for (Add a : {Add{1, 3}, Add{2, 1}, Add{3, 3}, Add{4, 2}, Add{5, 1}, Add{6, 0}}) ASSERT_TRUE(q.Insert(E(a.handle, a.interval)));
  Clock c(q);
  c.Run(4);
  EXPECT_EQ(c.fired, (std::vector<std::pair<int, DWORD>>{{1, 2}, {1, 5}, {1, 6}, {2, 4}, {3, 1}, {3, 3}}))
      << "interval 0 counts as 1";
  EXPECT_TRUE(q.Empty());
}

TEST(TimerQueue, RemovingAnEntryKeepsTheExpiryOfTheEntriesBehindIt) {
  TimerQueue q;
  q.Insert(E(1, 2));
  q.Insert(E(2, 5));
  q.Insert(E(3, 9));
  // Entry 3 must still fall due on tick 9, neither earlier nor later, although the entry in front
  // of it is gone. A second removal and handle 0 find nothing.
  EXPECT_TRUE(q.Remove(2));
  EXPECT_FALSE(q.Remove(2));
  EXPECT_FALSE(q.Remove(0));
  Clock c(q);
  c.Run(10);
  EXPECT_EQ(c.fired, (std::vector<std::pair<int, DWORD>>{{2, 1}, {9, 3}}));
}

TEST(TimerQueue, APeriodicEntryIsBackInTheQueueBeforeItsReceiverIsTold) {
  TimerQueue q;
  q.Insert(E(1, 2, true));
  std::vector<size_t> sizeWhenTold;
  // Six ticks at interval 2 tell the receiver on ticks 2, 4 and 6, and each time the queue already
  // holds the entry again.
  for (int i = 0; i < 6; ++i) q.Tick([&](const TimerQueue::Entry&) { sizeWhenTold.push_back(q.Size()); });
  EXPECT_EQ(sizeWhenTold, (std::vector<size_t>{1, 1, 1})) << "every 2 ticks, already re-inserted";
  TimerQueue zero;
  zero.Insert(E(7, 0, true));
  int told = 0;
  zero.Tick([&](const TimerQueue::Entry&) { ++told; });
  EXPECT_EQ(told, 1) << "a periodic 0-tick entry falls due once a tick, not for ever";
}

TEST(TimerQueue, AReceiverMayRemoveEntriesWhileItIsTold) {
  TimerQueue q;
  q.Insert(E(1, 1, false, 100));
  q.Insert(E(2, 1, true, 200));
  q.Insert(E(3, 1, false, 200));
  q.Insert(E(4, 2, false, 100));
  std::vector<DWORD> told;
  // Entries 1, 2 and 3 are due on the same tick. While 1 is told, receiver 200 is removed, so 2
  // and 3 are never told although their time had come; entry 4 keeps its expiry on tick 2.
  q.Tick([&](const TimerQueue::Entry& e) {
    told.push_back(e.handle);
    if (e.handle == 1) {
      EXPECT_FALSE(q.Remove(1)) << "a one-shot entry is out of the queue while told";
      EXPECT_EQ(q.RemoveReceiver(200), (std::vector<DWORD>{2, 3})) << "the periodic entry was already back";
    }
  });
  EXPECT_EQ(told, (std::vector<DWORD>{1}));
  Clock c(q);
  c.Run(1);
  EXPECT_EQ(c.fired, (std::vector<std::pair<int, DWORD>>{{1, 4}}));
}

TEST(TimerQueue, TheEntryAfterTheCapacityIsRefused) {
  TimerQueue q;
  // Intervals run from 0 to 6, so the queue fills with many ties. Removing one entry makes room
  // for exactly the one refused before.
  for (DWORD i = 1; i <= TimerQueue::kCapacity; ++i) ASSERT_TRUE(q.Insert(E(i, i % 7)));
  EXPECT_EQ(q.Size(), 1001u);
  EXPECT_FALSE(q.Insert(E(5000, 1)));
  q.Remove(1);
  EXPECT_TRUE(q.Insert(E(5000, 1)));
}

}  // namespace
