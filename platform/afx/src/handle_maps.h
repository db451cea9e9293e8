// Handles and the objects that stand for them: each family (windows, DCs, GDI objects, menus) keeps
// a permanent map of the objects attached to handles, and FromHandle makes temporary objects for
// handles without one. The temporary objects of every family go together when the application is
// idle (or on CWnd::DeleteTempMap).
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

// Empties every temporary table of the module.
void EmptyTempTables();

// The temporary objects of class T; slot is the object's handle member. A temporary object loses
// its handle before it is deleted, so deleting it never destroys what it stood for.
template <class T>
class TempTable : public TempTableBase {
 public:
  explicit TempTable(HANDLE T::*slot) : slot_(slot) {}
  ~TempTable() override { Empty(); }

  T* Get(HANDLE h) {
    std::unique_ptr<T>& object = objects_[h];
    if (!object) {
      object = std::make_unique<T>();
      (*object).*slot_ = h;
    }
    return object.get();
  }
  void Empty() override {
    for (auto& entry : objects_) (*entry.second).*slot_ = 0;
    objects_.clear();
  }

 private:
  HANDLE T::*slot_;
  std::unordered_map<HANDLE, std::unique_ptr<T>> objects_;
};

// The permanent objects of a family whose base class is T.
template <class T>
class HandleMap {
 public:
  explicit HandleMap(HANDLE T::*slot) : slot_(slot) {}

  T* Permanent(HANDLE h) const {
    auto it = objects_.find(h);
    return it == objects_.end() ? nullptr : it->second;
  }
  // FALSE when the handle is 0, the object already has a handle or the handle already has an object.
  BOOL Attach(T* object, HANDLE h) {
    if (h == 0 || object->*slot_ != 0 || !objects_.emplace(h, object).second) return FALSE;
    object->*slot_ = h;
    return TRUE;
  }
  HANDLE Detach(T* object) {
    HANDLE h = object->*slot_;
    auto it = objects_.find(h);
    if (it != objects_.end() && it->second == object) objects_.erase(it);
    object->*slot_ = 0;
    return h;
  }

 private:
  HANDLE T::*slot_;
  std::unordered_map<HANDLE, T*> objects_;
};

// The permanent object of h, else the temporary one of class U (NULL for handle 0). A permanent
// object of another class of the family does not stand for the handle as a U.
template <class U, class T>
U* FromHandleIn(const HandleMap<T>& map, HANDLE h, HANDLE T::*slot) {
  if (h == 0) return nullptr;
  if (U* object = dynamic_cast<U*>(map.Permanent(h))) return object;
  static TempTable<U> temps(static_cast<HANDLE U::*>(slot));
  return temps.Get(h);
}

}  // namespace afx_detail
