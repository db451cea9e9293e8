// The session clock: milliseconds since the session began, either real (monotonic) or driven by tests.
#pragma once

#include <chrono>
#include <cstdint>

#include "win_session.h"

namespace win {

class SessionClock {
 public:
  SessionClock(ClockMode mode, DWORD origin) : mode_(mode), origin_(origin), start_(std::chrono::steady_clock::now()) {}

  ClockMode Mode() const { return mode_; }
  uint64_t Now() const {
    if (mode_ == ClockMode::Driven) return driven_;
    return static_cast<uint64_t>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                     std::chrono::steady_clock::now() - start_)
                                     .count());
  }
  DWORD Ticks() const { return static_cast<DWORD>(origin_ + Now()); }
  void Advance(uint64_t ms) { driven_ += ms; }
  void AdvanceTo(uint64_t t) {
    if (t > driven_) driven_ = t;
  }
  // Moves GetTickCount without moving session time, so deadlines stay where they are.
  void SetTicks(DWORD value) { origin_ = static_cast<DWORD>(value - static_cast<DWORD>(Now())); }

 private:
  ClockMode mode_;
  DWORD origin_;
  std::chrono::steady_clock::time_point start_;
  uint64_t driven_ = 0;
};

}  // namespace win
