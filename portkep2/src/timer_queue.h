// One-shot timers of the request engine, each named by a 32-bit cookie (the request id).
//
// The clock is the 32-bit millisecond tick count. It is extended to 64 bits by adding the forward
// distance between readings, so deadlines keep their order across the counter's wrap; a reading that
// lies behind the last one (the counter set back) moves nothing, and time goes on from there.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <unordered_map>

#include "wintypes.h"

class TimerQueue {
 public:
  using Clock = std::function<DWORD()>;

  explicit TimerQueue(Clock clock);

  // (Re)starts the timer of cookie to expire ms from now; an armed timer of that cookie is replaced.
  void Start(uint32_t cookie, DWORD ms);
  void Cancel(uint32_t cookie);
  bool Armed(uint32_t cookie) const { return byCookie_.count(cookie) != 0; }
  size_t Size() const { return byCookie_.size(); }

  // Fires every timer that is due, earliest first (equal deadlines in the order they were started). A
  // timer started by expire with no delay fires in the same call.
  void Expire(const std::function<void(uint32_t cookie)>& expire);

  // Milliseconds until the earliest deadline (0 when due), or -1 with nothing armed.
  int64_t NextDue();

 private:
  uint64_t Now();

  Clock clock_;
  DWORD lastTicks_;
  uint64_t now_ = 0;
  std::multimap<uint64_t, uint32_t> deadlines_;
  std::unordered_map<uint32_t, std::multimap<uint64_t, uint32_t>::iterator> byCookie_;
};
