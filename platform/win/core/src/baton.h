// The processor of the session: exactly one task thread holds it. A handover spins briefly before it
// sleeps, so a send between two tasks costs two cache-line transfers rather than two futex round trips.
#pragma once

#include <atomic>

namespace win {

class Baton {
 public:
  void Give() {
    flag_.store(1, std::memory_order_release);
    flag_.notify_one();
  }

  void Take() {
    for (int i = 0; i < kSpins; ++i) {
      if (flag_.exchange(0, std::memory_order_acquire)) return;
      __builtin_ia32_pause();
    }
    for (;;) {
      if (flag_.exchange(0, std::memory_order_acquire)) return;
      flag_.wait(0, std::memory_order_acquire);
    }
  }

 private:
  static constexpr int kSpins = 4000;
  std::atomic<int> flag_{0};
};

}  // namespace win
