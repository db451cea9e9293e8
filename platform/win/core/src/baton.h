// The processor of the session: exactly one task thread holds it. A taker sleeps on a futex, and the
// giver calls the kernel only when the taker sleeps. By default the taker sleeps at once: on a shared
// or virtual machine a spinning thread takes the CPU from the peers the session waits for (snmpd),
// and a spin in a guest makes the hypervisor deschedule the spinner, so the handover comes late.
// On a dedicated machine TOLVEX_BATON_SPIN_US=N lets a taker spin up to N microseconds first, which
// makes a handover to a thread that waited only briefly a cache-line transfer; on one CPU it never
// spins, as that would only keep the giver from running.
#pragma once

#include <linux/futex.h>
#include <sched.h>
#include <sys/syscall.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdlib>

namespace win {

class Baton {
 public:
  void Give() {
    if (state_.exchange(kGiven, std::memory_order_release) == kSleeping) Futex(FUTEX_WAKE_PRIVATE, 1);
  }

  void Take() {
    static const int64_t spinNs = SpinBudgetNs();
    if (spinNs > 0) {
      const int64_t until = NowNs() + spinNs;
      do {
        for (int i = 0; i < 16; ++i) {
          if (TryTake()) return;
          Relax();
        }
      } while (NowNs() < until);
    }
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

  bool TryTake() {
    int s = kGiven;
    return state_.load(std::memory_order_relaxed) == kGiven &&
           state_.compare_exchange_strong(s, kFree, std::memory_order_acquire);
  }
  void Futex(int op, int value) {
    syscall(SYS_futex, reinterpret_cast<int*>(&state_), op, value, nullptr, nullptr, 0);
  }
  static int64_t NowNs() {
    timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return int64_t{ts.tv_sec} * 1000000000 + ts.tv_nsec;
  }
  static int64_t SpinBudgetNs() {
    cpu_set_t set;
    int cpus = sched_getaffinity(0, sizeof set, &set) == 0 ? CPU_COUNT(&set) : 1;
    if (cpus <= 1) return 0;
    const char* e = std::getenv("TOLVEX_BATON_SPIN_US");
    return e ? std::clamp<int64_t>(std::atoll(e), 0, 100000) * 1000 : 0;
  }
  static void Relax() {
#if defined(__x86_64__) || defined(__i386__)
    __builtin_ia32_pause();
#elif defined(__aarch64__)
    asm volatile("yield");
#endif
  }
  std::atomic<int> state_{kFree};
  static_assert(sizeof(std::atomic<int>) == sizeof(int), "the futex word is the atomic itself");
};

}  // namespace win
