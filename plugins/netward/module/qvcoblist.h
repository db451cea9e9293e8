// QVCObList: the object list of the SNMP manager's windows, with positions counted from the head.
#pragma once

#include "afxcoll.h"

class QVCObList : public CObList {
  DECLARE_SERIAL(QVCObList)

 public:
  QVCObList() : CObList(10) {}
  // The element's position from the head, -1 when absent.
  int IndexOf(CObject* element) const;
  // The element at a position; null outside 0 to count - 1.
  CObject* GetAt(int index) const;
  // Replaces the element at a position: 0 outside the range, else 1.
  BOOL SetAt(int index, CObject* element);
  // Deletes every element, then empties the list.
  void DeleteAll();
  // A list read from the archive; the archive's bad-class exception when the object is no list.
  static QVCObList* Extract(CArchive& ar);
};
