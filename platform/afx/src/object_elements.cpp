// Walking the elements of the collections of objects.
#include "afxcoll.h"

namespace {
// GetNextAssoc gives key and value together, so KEY is needed though only the value is visited.
template <class MAP, class KEY>
void ForEachValue(const MAP& map, const std::function<void(CObject*)>& visit) {
  for (POSITION pos = map.GetStartPosition(); pos != NULL;) {
    KEY key;
    CObject* pValue;
    map.GetNextAssoc(pos, key, pValue);
    visit(pValue);
  }
}
}  // namespace

// Covers four collection classes and those derived from them. FALSE means that pOb is none of
// these and nothing was visited; an empty collection still gives TRUE. Elements go to visit as
// they are stored, NULL ones included.
BOOL AfxForEachObjectElement(const CObject* pOb, const std::function<void(CObject*)>& visit) {
  if (pOb->IsKindOf(RUNTIME_CLASS(CObArray))) {
    const CObArray* p = static_cast<const CObArray*>(pOb);
    for (int i = 0; i < p->GetSize(); i++) visit(p->GetAt(i));
  } else if (pOb->IsKindOf(RUNTIME_CLASS(CObList))) {
    const CObList* p = static_cast<const CObList*>(pOb);
    for (POSITION pos = p->GetHeadPosition(); pos != NULL;) visit(p->GetNext(pos));
  } else if (pOb->IsKindOf(RUNTIME_CLASS(CMapWordToOb))) {
    ForEachValue<CMapWordToOb, WORD>(*static_cast<const CMapWordToOb*>(pOb), visit);
  } else if (pOb->IsKindOf(RUNTIME_CLASS(CMapStringToOb))) {
    ForEachValue<CMapStringToOb, CString>(*static_cast<const CMapStringToOb*>(pOb), visit);
  } else {
    return FALSE;
  }
  return TRUE;
}
