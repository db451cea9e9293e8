// Objects that travel as shareable global handles (StoreObjectToMemory), re-created here.
#pragma once

#include <memory>

#include "qvobjectfile.h"

// The object of class T held by the handle, which is freed in every case; null when the block
// is damaged, holds another class or memory runs out.
template <typename T>
std::unique_ptr<T> LoadStored(HGLOBAL handle) {
  if (!handle) return nullptr;
  CObject* loaded = nullptr;
  try {
    loaded = LoadObjectFromMemory(handle, TRUE);
  } catch (CException* e) {
    e->Delete();
    return nullptr;
  }
  T* typed = dynamic_cast<T*>(loaded);
  if (!typed) {
    delete loaded;
    return nullptr;
  }
  return std::unique_ptr<T>(typed);
}

// A new handle with the object stored, 0 when storing fails.
inline HGLOBAL StoreToHandle(CObject* object) {
  try {
    return StoreObjectToMemory(object);
  } catch (CException* e) {
    e->Delete();
    return 0;
  }
}
