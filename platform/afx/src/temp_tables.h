// Temporary objects that FromHandle makes for handles without a permanent object: one table per
// class, all emptied together when the application is idle (or by CWnd::DeleteTempMap).
#pragma once

#include <memory>
#include <unordered_map>

#include "wintypes.h"

namespace afx_detail {

class TempTableBase {
 public:
  TempTableBase();
  virtual ~TempTableBase() = default;
  virtual void Empty() = 0;
};

// Empties every table of the module.
void EmptyTempTables();

// release takes the handle out of an object before it is deleted, so deleting a temporary object
// never destroys the window or GDI object it stood for.
template <class T>
class TempTable : public TempTableBase {
 public:
  explicit TempTable(void (*release)(T&)) : release_(release) {}
  ~TempTable() override { Empty(); }

  // The temporary object of h, made and given the handle by attach on first use.
  template <class Attach>
  T* Get(HANDLE h, Attach attach) {
    std::unique_ptr<T>& slot = objects_[h];
    if (!slot) {
      slot = std::make_unique<T>();
      attach(*slot, h);
    }
    return slot.get();
  }
  T* Find(HANDLE h) const {
    auto it = objects_.find(h);
    return it == objects_.end() ? nullptr : it->second.get();
  }
  void Empty() override {
    for (auto& entry : objects_) release_(*entry.second);
    objects_.clear();
  }

 private:
  void (*release_)(T&);
  std::unordered_map<HANDLE, std::unique_ptr<T>> objects_;
};

}  // namespace afx_detail
