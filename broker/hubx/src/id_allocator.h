// Numbers of one id range. Numbers never handed out come first; after that a freed number is
// reused only once every other free number has been (first freed, first reused), so a stale id
// stays invalid for as long as possible. A number can also be taken on request.
#pragma once

#include <cstdint>
#include <deque>
#include <vector>

namespace hubx {

class IdAllocator {
 public:
  IdAllocator(uint32_t first, uint32_t last);

  uint32_t Take();                 // 0 when every number is in use
  bool TakeNumber(uint32_t n);     // false when out of range or in use
  void Release(uint32_t n);
  bool InUse(uint32_t n) const;
  void Clear();

 private:
  struct Freed {
    uint32_t number;
    uint32_t stamp;  // a queue entry counts only while it matches the number's stamp
  };
  bool InRange(uint32_t n) const { return n >= first_ && n <= last_; }
  bool Current(const Freed& f) const;

  uint32_t first_, last_, next_;
  std::vector<uint8_t> used_;
  std::vector<uint32_t> stamp_;
  std::deque<Freed> freed_;
};

}  // namespace hubx
