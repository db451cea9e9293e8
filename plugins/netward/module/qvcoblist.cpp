/*
 * Adds access by index to the MFC object list, walking from the head on each call, and a way to
 * delete the elements along with their entries.
 */
#include "qvcoblist.h"

#include "afx_archive.h"
#include "afx_exception.h"

IMPLEMENT_SERIAL(QVCObList, CObList, 1)

int QVCObList::IndexOf(CObject* element) const {
  int index = 0;
  for (POSITION p = GetHeadPosition(); p != NULL; ++index)
    if (GetNext(p) == element) return index;
  return -1;
}

CObject* QVCObList::GetAt(int index) const {
  const POSITION p = FindIndex(index);
  return p != NULL ? CObList::GetAt(p) : nullptr;
}

BOOL QVCObList::SetAt(int index, CObject* element) {
  const POSITION p = FindIndex(index);
  if (p == NULL) return FALSE;
  // The element replaced is not deleted; the list merely forgets it.
  CObList::SetAt(p, element);
  return TRUE;
}

void QVCObList::DeleteAll() {
  // GetNext moves p on before the delete.
  for (POSITION p = GetHeadPosition(); p != NULL;) delete GetNext(p);
  RemoveAll();
}

QVCObList* QVCObList::Extract(CArchive& ar) {
  // NULL accepts any class, so the check follows here.
  CObject* object = ar.ReadObject(NULL);
  if (object != nullptr && !object->IsKindOf(RUNTIME_CLASS(QVCObList))) {
    delete object;
    AfxThrowArchiveException(CArchiveException::badClass);
  }
  return static_cast<QVCObList*>(object);
}
