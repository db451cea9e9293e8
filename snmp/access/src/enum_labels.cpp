// The labels of an enumerated item as "label(value)" texts.
#include <set>

#include "afxcoll.h"
#include "mib_access.h"
#include "oidbook.h"

CStringArray* MibAccess::GetEnumLabels(const DWORD* arcs, WORD count, LPSTR buffer, WORD length) {
  DWORD value = OID_GETENUMVAL(arcs, count, 0);
  if (value == 0 || !buffer || length == 0) return nullptr;
  auto* labels = new CStringArray;
  // The translator answers the value after the one given; a book that repeats a value would
  // lead round the same labels for ever, so the walk ends at the first value seen again.
  std::set<DWORD> seen;
  while (value != 0 && seen.insert(value).second) {
    INT2STRING(arcs, count, static_cast<LONG>(value), buffer, length);
    labels->Add(buffer);
    value = OID_GETENUMVAL(arcs, count, value);
  }
  return labels;
}
