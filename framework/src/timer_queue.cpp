/*
 * Keeps timers sorted by expiry, each storing only the delay after the entry before it, so the sum
 * of deltas up to an entry is its remaining time.
 */
#include "timer_queue.h"

bool TimerQueue::Insert(Entry e) {
  if (entries_.size() >= kCapacity) return false;
  if (e.reload == 0) e.reload = 1;
  LONG delta = static_cast<LONG>(e.reload > 0x7FFFFFFF ? 0x7FFFFFFF : e.reload);
  auto it = entries_.begin();
  // Past every entry that falls due no later than the new one, so equal expiries keep their order.
  while (it != entries_.end() && it->delta <= delta) {
    delta -= it->delta;
    ++it;
  }
  // Deltas 3, 4 and a new delay of 5: the new entry gets 2 and the next one drops to 2.
  if (it != entries_.end()) it->delta -= delta;
  e.delta = delta;
  entries_.insert(it, e);
  return true;
}

bool TimerQueue::Remove(DWORD handle) {
  for (auto it = entries_.begin(); it != entries_.end(); ++it) {
    if (it->handle != handle) continue;
    // The follower inherits the delta, or it would fall due too early.
    if (auto next = std::next(it); next != entries_.end()) next->delta += it->delta;
    entries_.erase(it);
    return true;
  }
  return false;
}

std::vector<DWORD> TimerQueue::RemoveReceiver(DWORD receiver) {
  std::vector<DWORD> removed;
  for (auto it = entries_.begin(); it != entries_.end();) {
    if (it->receiver != receiver) {
      ++it;
      continue;
    }
    if (auto next = std::next(it); next != entries_.end()) next->delta += it->delta;
    removed.push_back(it->handle);
    it = entries_.erase(it);
  }
  return removed;
}
