// Run-time classes, archive forms and dumps of the lists. Loading appends to the list; a failed load
// takes off again what it appended.
#include "afx.h"
#include "afxcoll.h"
#include "created_objects.h"

IMPLEMENT_SERIAL(CObList, CObject, 0)
IMPLEMENT_DYNAMIC(CPtrList, CObject)
IMPLEMENT_SERIAL(CStringList, CObject, 0)
IMPLEMENT_SERIAL(CWordList, CObject, 0)

namespace {
template <class LIST>
void DumpList(CDumpContext& dc, const LIST& list) {
  dc << "a " << list.GetRuntimeClass()->m_lpszClassName << " with " << list.GetCount() << " elements";
  // Only a depth above 0 lists the elements; GetNext returns the one at pos and moves pos on, to
  // NULL after the last.
  if (dc.GetDepth() > 0)
    for (POSITION pos = list.GetHeadPosition(); pos != NULL;) dc << "\n\t" << list.GetNext(pos);
  dc << "\n";
}

template <class LIST>
void StoreList(CArchive& ar, const LIST& list) {
  // The count goes first because both loading paths read it before any element.
  ar.WriteCount((DWORD)list.GetCount());
  for (POSITION pos = list.GetHeadPosition(); pos != NULL;) ar << list.GetNext(pos);
}

// Takes elements off the tail until nCount remain. Loads only append, so trimming to the old count
// leaves exactly the elements held before the load.
template <class LIST>
void TrimTo(LIST& list, int nCount) {
  while (list.GetCount() > nCount) list.RemoveTail();
}

template <class LIST, class TYPE>
void LoadValues(CArchive& ar, LIST& list, UINT nMinElementSize) {
  DWORD nCount = ar.ReadCount();
  // The count comes from the archive, so it is checked against the least size of an element (1
  // byte for a string, 2 for a WORD) before anything is appended.
  ar.CheckCount(nCount, nMinElementSize);
  int nOldCount = list.GetCount();
  try {
    for (DWORD i = 0; i < nCount; i++) {
      TYPE value;
      ar >> value;
      list.AddTail(value);
    }
  } catch (...) {
    TrimTo(list, nOldCount);
    throw;
  }
}
}  // namespace

void CObList::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    StoreList(ar, *this);
    return;
  }
  DWORD nCount = ar.ReadCount();
  ar.CheckCount(nCount, 2);
  int nOldCount = GetCount();
  // Declared outside the try block, so on a failure the catch block takes the new pointers off the
  // list before this object's destructor runs.
  CreatedObjects created(ar, this, nCount);
  try {
    for (DWORD i = 0; i < nCount; i++) {
      BOOL bCreated;
      CObject* pOb = ar.ReadObject(NULL, &bCreated);
      created.Note(pOb, bCreated);
      AddTail(pOb);
    }
  } catch (...) {
    TrimTo(*this, nOldCount);
    throw;
  }
  // Reached only when every element has been read; from here the created objects stay with the
  // list.
  created.Keep();
}

void CStringList::Serialize(CArchive& ar) {
  if (ar.IsStoring())
    StoreList(ar, *this);
  else
    LoadValues<CStringList, CString>(ar, *this, 1);
}

void CWordList::Serialize(CArchive& ar) {
  if (ar.IsStoring())
    StoreList(ar, *this);
  else
    LoadValues<CWordList, WORD>(ar, *this, 2);
}

void CObList::Dump(CDumpContext& dc) const { DumpList(dc, *this); }
void CPtrList::Dump(CDumpContext& dc) const { DumpList(dc, *this); }
void CStringList::Dump(CDumpContext& dc) const { DumpList(dc, *this); }
void CWordList::Dump(CDumpContext& dc) const { DumpList(dc, *this); }
