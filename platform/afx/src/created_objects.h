// The objects that a collection created itself while loading: when the load fails half-way the
// collection deletes them again (back-references to objects read elsewhere stay their owners').
#pragma once

#include <vector>

#include "afx.h"

class CreatedObjects {
 public:
  // Room for every element, so that noting one never fails after it was read.
  explicit CreatedObjects(DWORD nCount) { m_objects.reserve(nCount); }
  ~CreatedObjects() {
    if (!m_bKeep)
      for (auto it = m_objects.rbegin(); it != m_objects.rend(); ++it) delete *it;
  }
  CreatedObjects(const CreatedObjects&) = delete;
  CreatedObjects& operator=(const CreatedObjects&) = delete;

  void Note(CObject* pOb, BOOL bCreated) {
    if (bCreated) m_objects.push_back(pOb);
  }
  BOOL Contains(const CObject* pOb) const {
    for (CObject* p : m_objects)
      if (p == pOb) return TRUE;
    return FALSE;
  }
  // The load succeeded: the objects stay in the collection.
  void Keep() { m_bKeep = true; }

 private:
  std::vector<CObject*> m_objects;
  bool m_bKeep = false;
};
