// The objects that a collection created itself while loading. Collections do not own their elements,
// so when a load fails half-way the collection deletes these again (back-references to objects read
// elsewhere stay with their owners), and with them whatever they created in turn as collections.
#pragma once

#include <vector>

#include "afx.h"

class CreatedObjects {
 public:
  // Room for every element, so that noting one never fails after it was read.
  CreatedObjects(CArchive& ar, CObject* pCollection, DWORD nCount);
  ~CreatedObjects();
  CreatedObjects(const CreatedObjects&) = delete;
  CreatedObjects& operator=(const CreatedObjects&) = delete;

  void Note(CObject* pOb, BOOL bCreated);
  BOOL Contains(const CObject* pOb) const;
  // The load succeeded: the objects stay in the collection.
  void Keep() { m_bKeep = true; }

 private:
  CArchive& m_ar;
  CObject* m_pCollection;
  std::vector<CObject*> m_objects;
  bool m_bKeep = false;
};
