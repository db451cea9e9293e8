// A table of 16-bit handle numbers for one family of handles (windows, GDI objects, global memory...).
// Numbers never handed out are used first; after that a freed number is reused only once every other
// free number has been (first freed, first reused), so a stale handle stays invalid as long as possible.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "invariant.h"

namespace win {

struct HandleReport {
  std::vector<uint16_t> leaked;        // still allocated
  std::vector<uint16_t> doubleFreed;   // freed while not allocated
};

template <typename T>
class HandleTable {
 public:
  explicit HandleTable(std::string family) : family_(std::move(family)) {}

  // Takes ownership of obj and answers its handle, or answers 0 when all 65,535 numbers are in use and
  // leaves obj with the caller, so that a pointer the caller kept stays valid either way.
  uint16_t Add(std::unique_ptr<T>&& obj) {
    uint16_t h = 0;
    if (next_ <= 0xFFFF) {
      h = static_cast<uint16_t>(next_++);
    } else if (!freed_.empty()) {
      h = freed_.front();
      freed_.pop_front();
    } else {
      return 0;
    }
    if (slots_.size() <= h) slots_.resize(static_cast<size_t>(h) + 1);
    TOLVEX_ASSERT(!slots_[h]);  // a number handed out is never one still in use
    slots_[h] = std::move(obj);
    ++live_;
    TOLVEX_ASSERT(Accounted());
    return h;
  }

  T* Get(uint16_t h) const { return h < slots_.size() ? slots_[h].get() : nullptr; }
  bool Valid(uint16_t h) const { return Get(h) != nullptr; }

  // Removes and answers the object; a handle that is not allocated is recorded as a double free.
  std::unique_ptr<T> Remove(uint16_t h) {
    if (!Valid(h)) {
      report_.doubleFreed.push_back(h);
      return nullptr;
    }
    TOLVEX_ASSERT(live_ > 0);
    std::unique_ptr<T> obj = std::move(slots_[h]);
    freed_.push_back(h);
    --live_;
    TOLVEX_ASSERT(Accounted());
    return obj;
  }

  size_t Live() const { return live_; }
  const std::string& Family() const { return family_; }

  // Calls f(handle, object) for every live handle, in handle order.
  template <typename F>
  void ForEach(F&& f) const {
    for (size_t h = 1; h < slots_.size(); ++h)
      if (slots_[h]) f(static_cast<uint16_t>(h), *slots_[h]);
  }

  // Debug report: handles still live and handles freed twice since the last Reset.
  HandleReport Report() const {
    HandleReport r = report_;
    ForEach([&](uint16_t h, const T&) { r.leaked.push_back(h); });
    return r;
  }

  // Starts the double-free record afresh (between tests), keeping the live handles.
  void ForgetDoubleFrees() { report_.doubleFreed.clear(); }

  void Clear() {
    slots_.clear();
    freed_.clear();
    report_ = {};
    next_ = 1;
    live_ = 0;
  }

 private:
  // Every number handed out so far is either live or waiting in the free list, once.
  bool Accounted() const { return live_ + freed_.size() == next_ - 1; }

  std::string family_;
  std::vector<std::unique_ptr<T>> slots_;
  std::deque<uint16_t> freed_;
  HandleReport report_;
  uint32_t next_ = 1;
  size_t live_ = 0;
};

}  // namespace win
