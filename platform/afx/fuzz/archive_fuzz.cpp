// Loads arbitrary bytes as archived objects and collections: every input must end in success or an
// archive or memory exception, with nothing leaked.
#include <cstddef>
#include <cstdint>
#include <set>

#include "afx.h"
#include "afxcoll.h"

namespace {
// The collections of objects among the library classes hold without owning: gather everything
// reachable (cycles included) so that each object is deleted exactly once.
void Gather(CObject* pOb, std::set<CObject*>& all) {
  if (pOb == NULL || !all.insert(pOb).second) return;
  if (pOb->IsKindOf(RUNTIME_CLASS(CObArray))) {
    CObArray* p = static_cast<CObArray*>(pOb);
    for (int i = 0; i < p->GetSize(); i++) Gather(p->GetAt(i), all);
  } else if (pOb->IsKindOf(RUNTIME_CLASS(CObList))) {
    CObList* p = static_cast<CObList*>(pOb);
    for (POSITION pos = p->GetHeadPosition(); pos != NULL;) Gather(p->GetNext(pos), all);
  } else if (pOb->IsKindOf(RUNTIME_CLASS(CMapWordToOb))) {
    CMapWordToOb* p = static_cast<CMapWordToOb*>(pOb);
    for (POSITION pos = p->GetStartPosition(); pos != NULL;) {
      WORD key;
      CObject* pValue;
      p->GetNextAssoc(pos, key, pValue);
      Gather(pValue, all);
    }
  } else if (pOb->IsKindOf(RUNTIME_CLASS(CMapStringToOb))) {
    CMapStringToOb* p = static_cast<CMapStringToOb*>(pOb);
    for (POSITION pos = p->GetStartPosition(); pos != NULL;) {
      CString key;
      CObject* pValue;
      p->GetNextAssoc(pos, key, pValue);
      Gather(pValue, all);
    }
  }
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 0xFFFF) return 0;
  CMemFile file(const_cast<BYTE*>(data), (UINT)size);
  CArchive ar(&file, CArchive::load);
  CObArray objects;
  TRY {
    objects.Serialize(ar);
    CString s;
    ar >> s;
    CStringArray strings;
    strings.Serialize(ar);
    CMapStringToString map;
    map.Serialize(ar);
  }
  CATCH(CArchiveException, e) {
  }
  AND_CATCH(CMemoryException, e) {
  }
  END_CATCH
  std::set<CObject*> all;
  for (int i = 0; i < objects.GetSize(); i++) Gather(objects[i], all);
  for (CObject* p : all) delete p;
  return 0;
}
