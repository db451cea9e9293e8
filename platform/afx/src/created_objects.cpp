// Deleting what a failed collection load created.
#include "created_objects.h"

#include <algorithm>

#include "afxcoll.h"

namespace {
// Empties a collection of objects, answering the elements that it created itself while loading.
std::vector<CObject*> TakeCreated(CArchive& ar, CObject* pOb) {
  std::vector<CObject*> created;
  BOOL bCollection = AfxForEachObjectElement(pOb, [&](CObject* pElement) {
    if (pElement != NULL && ar.GetCreator(pElement) == pOb &&
        std::find(created.begin(), created.end(), pElement) == created.end())
      created.push_back(pElement);
  });
  if (!bCollection) return created;
  if (pOb->IsKindOf(RUNTIME_CLASS(CObArray)))
    static_cast<CObArray*>(pOb)->RemoveAll();
  else if (pOb->IsKindOf(RUNTIME_CLASS(CObList)))
    static_cast<CObList*>(pOb)->RemoveAll();
  else if (pOb->IsKindOf(RUNTIME_CLASS(CMapWordToOb)))
    static_cast<CMapWordToOb*>(pOb)->RemoveAll();
  else
    static_cast<CMapStringToOb*>(pOb)->RemoveAll();
  return created;
}

// An object that nobody owns: when it is a loaded collection, the elements it created go with it.
void DeleteOrphan(CArchive& ar, CObject* pOb) {
  std::vector<CObject*> inner = TakeCreated(ar, pOb);
  ar.SetCreator(pOb, NULL);
  delete pOb;
  for (CObject* p : inner) DeleteOrphan(ar, p);
}
}  // namespace

CreatedObjects::CreatedObjects(CArchive& ar, CObject* pCollection, DWORD nCount)
    : m_ar(ar), m_pCollection(pCollection) {
  m_objects.reserve(nCount);
}

CreatedObjects::~CreatedObjects() {
  if (m_bKeep) return;
  for (auto it = m_objects.rbegin(); it != m_objects.rend(); ++it) DeleteOrphan(m_ar, *it);
}

void CreatedObjects::Note(CObject* pOb, BOOL bCreated) {
  if (!bCreated) return;
  m_objects.push_back(pOb);
  m_ar.SetCreator(pOb, m_pCollection);
}

BOOL CreatedObjects::Contains(const CObject* pOb) const {
  return std::find(m_objects.begin(), m_objects.end(), pOb) != m_objects.end();
}
