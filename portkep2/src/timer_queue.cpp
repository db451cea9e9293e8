/*
 * Holds armed deadlines in a time-ordered multimap and, per cookie, an iterator into it, so both
 * containers have to change together.
 */
#include "timer_queue.h"

TimerQueue::TimerQueue(Clock clock) : clock_(std::move(clock)), lastTicks_(clock_()) {}

uint64_t TimerQueue::Now() {
  DWORD ticks = clock_();
  // The signed difference survives the wrap: from 0xFFFFFFFB to 5 it is 10, while a backward
  // reading gives a negative step.
  int32_t step = static_cast<int32_t>(ticks - lastTicks_);
  if (step > 0) now_ += static_cast<uint64_t>(step);
  lastTicks_ = ticks;
  return now_;
}

void TimerQueue::Start(uint32_t cookie, DWORD ms) {
  Cancel(cookie);
  byCookie_[cookie] = deadlines_.emplace(Now() + ms, cookie);
}

void TimerQueue::Cancel(uint32_t cookie) {
  auto it = byCookie_.find(cookie);
  if (it == byCookie_.end()) return;
  deadlines_.erase(it->second);
  byCookie_.erase(it);
}

void TimerQueue::Expire(const std::function<void(uint32_t)>& expire) {
  uint64_t now = Now();
  // The head is taken again after each call: expire may start and cancel timers.
  while (!deadlines_.empty() && deadlines_.begin()->first <= now) {
    uint32_t cookie = deadlines_.begin()->second;
    // Both entries go before the call, so expire can start the same cookie again.
    byCookie_.erase(cookie);
    deadlines_.erase(deadlines_.begin());
    expire(cookie);
  }
}

int64_t TimerQueue::NextDue() {
  if (deadlines_.empty()) return -1;
  uint64_t now = Now(), at = deadlines_.begin()->first;
  return at <= now ? 0 : static_cast<int64_t>(at - now);
}
