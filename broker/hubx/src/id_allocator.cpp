#include "id_allocator.h"

namespace hubx {

IdAllocator::IdAllocator(uint32_t first, uint32_t last)
    : first_(first), last_(last), next_(first), used_(last - first + 1), stamp_(last - first + 1) {}

bool IdAllocator::Current(const Freed& f) const {
  return !used_[f.number - first_] && stamp_[f.number - first_] == f.stamp;
}

uint32_t IdAllocator::Take() {
  while (next_ <= last_) {
    uint32_t n = next_++;
    if (!used_[n - first_]) {
      used_[n - first_] = 1;
      return n;
    }
  }
  while (!freed_.empty()) {
    Freed f = freed_.front();
    freed_.pop_front();
    if (Current(f)) {
      used_[f.number - first_] = 1;
      return f.number;
    }
  }
  return 0;
}

bool IdAllocator::TakeNumber(uint32_t n) {
  if (!InRange(n) || used_[n - first_]) return false;
  used_[n - first_] = 1;
  return true;
}

void IdAllocator::Release(uint32_t n) {
  if (!InRange(n) || !used_[n - first_]) return;
  used_[n - first_] = 0;
  // A number released before the fresh ones ran out is handed out as fresh; queueing it as
  // well would let it come back twice.
  if (n >= next_) return;
  freed_.push_back({n, ++stamp_[n - first_]});
}

bool IdAllocator::InUse(uint32_t n) const { return InRange(n) && used_[n - first_]; }

void IdAllocator::Clear() {
  next_ = first_;
  used_.assign(used_.size(), 0);
  stamp_.assign(stamp_.size(), 0);
  freed_.clear();
}

}  // namespace hubx
