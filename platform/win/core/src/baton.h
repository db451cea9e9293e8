// The processor of the session: exactly one task thread holds it. With more than one CPU a handover
// spins briefly before it sleeps, so a send between two tasks costs two cache-line transfers rather than
// two futex round trips; on one CPU spinning would only keep the giver from running, so it sleeps at once.
#pragma once

#include <sched.h>

#include <atomic>

namespace win {

class Baton {
 public:
  void Give() {
    flag_.store(1, std::memory_order_release);
    flag_.notify_one();
  }

  void Take() {
    static const int spins = Cpus() > 1 ? kSpins : 0;
    for (int i = 0; i < spins; ++i) {
      if (flag_.exchange(0, std::memory_order_acquire)) return;
      Relax();
    }
    for (;;) {
      if (flag_.exchange(0, std::memory_order_acquire)) return;
      flag_.wait(0, std::memory_order_acquire);
    }
  }

 private:
  static int Cpus() {
    cpu_set_t set;
    return sched_getaffinity(0, sizeof set, &set) == 0 ? CPU_COUNT(&set) : 1;
  }
  static void Relax() {
#if defined(__x86_64__) || defined(__i386__)
    __builtin_ia32_pause();
#elif defined(__aarch64__)
    asm volatile("yield");
#endif
  }
  static constexpr int kSpins = 4000;
  std::atomic<int> flag_{0};
};

}  // namespace win
