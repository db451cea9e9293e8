// The processor of the session: exactly one task thread holds it. The taker sleeps on a futex word and
// the giver calls the kernel only when the taker sleeps. It never spins: the session's threads share one
// CPU (session_cpu.h), where a spinning taker could only keep the giver from running; and where they do
// not, a spinning thread takes the CPU from the peers the session waits for (snmpd), and a spin loop in
// a virtual machine gets its CPU descheduled, so the handover comes later (measured: a walk against
// snmpd slowed down with any spin from 5 to 200 us on a KVM guest).
#pragma once

#include <linux/futex.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <thread>

#include "invariant.h"

namespace win {

class Baton {
 public:
  void Give() {
    int before = state_.exchange(kGiven, std::memory_order_release);
    // Given twice before its task took it, two tasks would run at once.
    TOLVEX_ASSERT(before != kGiven);
    if (before == kSleeping) Futex(FUTEX_WAKE_PRIVATE, 1);
  }

  void Take() {
#ifndef NDEBUG
    // A task's baton is taken by the task's own thread, and by no other.
    std::thread::id none, self = std::this_thread::get_id();
    taker_.compare_exchange_strong(none, self);
    TOLVEX_ASSERT(taker_.load() == self);
#endif
    for (;;) {
      int s = kFree;
      if (state_.compare_exchange_strong(s, kSleeping, std::memory_order_acquire)) {
        Futex(FUTEX_WAIT_PRIVATE, kSleeping);
        continue;
      }
      if (s == kGiven && state_.compare_exchange_strong(s, kFree, std::memory_order_acquire)) return;
      if (s == kSleeping) Futex(FUTEX_WAIT_PRIVATE, kSleeping);
    }
  }

 private:
  enum : int { kFree, kGiven, kSleeping };

  // Returns when woken, or at once when the word no longer holds value.
  void Futex(int op, int value) {
    syscall(SYS_futex, reinterpret_cast<int*>(&state_), op, value, nullptr, nullptr, 0);
  }
  std::atomic<int> state_{kFree};
#ifndef NDEBUG
  std::atomic<std::thread::id> taker_{};
#endif
  static_assert(sizeof(std::atomic<int>) == sizeof(int), "the futex word is the atomic itself");
};

}  // namespace win
