// Loads arbitrary bytes as archived objects and collections: every input must end in success or an
// archive or memory exception, with nothing leaked.
#include <cstddef>
#include <cstdint>
#include <set>

#include "afx.h"
#include "afxcoll.h"

namespace {
// The library's collections hold their elements without owning them: gather everything reachable
// (cycles included) so that each object is deleted exactly once.
void Gather(CObject* pOb, std::set<CObject*>& all) {
  if (pOb == NULL || !all.insert(pOb).second) return;
  AfxForEachObjectElement(pOb, [&](CObject* pElement) { Gather(pElement, all); });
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
