// Storing objects into a memory file and loading them back through the class library's archive.
#pragma once

#include <memory>

#include "afx.h"

// Writes with `store`, then reads back with `load` from the same bytes.
template <typename Store, typename Load>
void ThroughArchive(Store store, Load load) {
  CMemFile file;
  {
    CArchive ar(&file, CArchive::store);
    store(ar);
    ar.Close();
  }
  file.SeekToBegin();
  CArchive ar(&file, CArchive::load);
  load(ar);
  ar.Close();
}

// An object stored as a full object record and loaded back as a new object of its class.
template <typename T>
std::unique_ptr<T> RoundTrip(const T& object) {
  CObject* loaded = nullptr;
  ThroughArchive([&](CArchive& ar) { ar << &object; }, [&](CArchive& ar) { ar >> loaded; });
  if (loaded && !loaded->IsKindOf(object.GetRuntimeClass())) {
    delete loaded;
    return nullptr;
  }
  return std::unique_ptr<T>(static_cast<T*>(loaded));
}
