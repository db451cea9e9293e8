// One delta queue of client timers: each entry holds the ticks left after the entry in front of
// it, so a tick touches only the head unless entries fall due. Entries due on the same tick come
// out in the order they went in.
#pragma once

#include <cstddef>
#include <list>
#include <vector>

#include "wintypes.h"

class TimerQueue {
 public:
  struct Entry {
    DWORD handle;     // the client's token for the entry
    DWORD reload;     // the requested interval in ticks
    bool periodic;
    DWORD receiver;
    WORD message;
    LPARAM parameter;  // param1 of the tick
    LONG delta = 0;    // ticks after the expiry of the entry in front
  };

  // A queue holds at most this many entries; the next one is refused.
  static constexpr size_t kCapacity = 1001;

  // Queues the entry to fall due `reload` ticks from now (an interval of 0 counts as 1, so a
  // periodic entry cannot fall due again within the tick that re-inserts it). False when full.
  bool Insert(Entry e);
  // Takes an entry out; the entries behind it keep their expiry. False for an unknown handle.
  bool Remove(DWORD handle);
  // Takes out every entry of a receiver; their handles.
  std::vector<DWORD> RemoveReceiver(DWORD receiver);

  bool Empty() const { return entries_.empty(); }
  size_t Size() const { return entries_.size(); }

  // Counts one tick down. Each entry that falls due is taken off the queue, a periodic one put
  // back first, and handed to due(entry), which may add and remove entries meanwhile.
  template <typename Due>
  void Tick(Due&& due) {
    if (entries_.empty() || --entries_.front().delta > 0) return;
    while (!entries_.empty() && entries_.front().delta <= 0) {
      Entry e = entries_.front();
      entries_.pop_front();
      if (e.periodic) Insert(e);
      due(e);
    }
  }

 private:
  std::list<Entry> entries_;
};
