// Run-time classes, archive forms and dumps of the maps. An archived map is its count and then its
// key and value pairs; a key that comes twice in one load is damaged input.
#include <utility>
#include <vector>

#include "afx.h"
#include "afxcoll.h"
#include "created_objects.h"

IMPLEMENT_DYNAMIC(CMapWordToPtr, CObject)
IMPLEMENT_SERIAL(CMapWordToOb, CObject, 0)
IMPLEMENT_DYNAMIC(CMapStringToPtr, CObject)
IMPLEMENT_SERIAL(CMapStringToOb, CObject, 0)
IMPLEMENT_SERIAL(CMapStringToString, CObject, 0)
IMPLEMENT_DYNAMIC(CMapPtrToPtr, CObject)
IMPLEMENT_DYNAMIC(CMapPtrToWord, CObject)
IMPLEMENT_SERIAL(CMapWordToWord, CObject, 0)
IMPLEMENT_DYNAMIC(CMapDWordToPtr, CObject)

namespace {
template <class MAP, class KEY, class VALUE>
void DumpMap(CDumpContext& dc, const MAP& map) {
  dc << "a " << map.GetRuntimeClass()->m_lpszClassName << " with " << map.GetCount() << " elements";
  if (dc.GetDepth() > 0) {
    for (POSITION pos = map.GetStartPosition(); pos != NULL;) {
      KEY key;
      VALUE value;
      map.GetNextAssoc(pos, key, value);
      dc << "\n\t[" << key << "] = " << value;
    }
  }
  dc << "\n";
}

template <class MAP, class KEY, class VALUE>
void StoreMap(CArchive& ar, const MAP& map) {
  ar.WriteCount((DWORD)map.GetCount());
  for (POSITION pos = map.GetStartPosition(); pos != NULL;) {
    KEY key;
    VALUE value;
    map.GetNextAssoc(pos, key, value);
    ar << key << value;
  }
}

// The entries a load changes, put back as they were (removed, or their old value again) unless the
// load succeeds. Putting back neither allocates nor throws: the keys are all in the map already.
template <class MAP, class KEY, class VALUE>
class MapChanges {
 public:
  MapChanges(MAP& map, DWORD nCount) : m_map(map) { m_changes.reserve(nCount); }
  ~MapChanges() {
    if (m_bKeep) return;
    for (auto it = m_changes.rbegin(); it != m_changes.rend(); ++it) {
      if (it->bHad)
        m_map[it->key] = std::move(it->oldValue);
      else
        m_map.RemoveKey(it->key);
    }
  }
  MapChanges(const MapChanges&) = delete;
  MapChanges& operator=(const MapChanges&) = delete;

  // Sets the entry, noting what it was: TRUE when the key was there (its value in *pOld).
  BOOL SetAt(const KEY& key, const VALUE& value, VALUE* pOld) {
    Change change{key, FALSE, VALUE()};
    change.bHad = m_map.Lookup(key, change.oldValue);
    m_changes.push_back(std::move(change));
    if (pOld != NULL) *pOld = m_changes.back().oldValue;
    const BOOL bHad = m_changes.back().bHad;
    m_map.SetAt(key, value);
    return bHad;
  }
  void Keep() { m_bKeep = true; }

 private:
  struct Change {
    KEY key;
    BOOL bHad;
    VALUE oldValue;
  };
  MAP& m_map;
  std::vector<Change> m_changes;
  bool m_bKeep = false;
};

template <class MAP, class KEY, class VALUE>
void LoadValueMap(CArchive& ar, MAP& map, UINT nMinPairSize) {
  DWORD nCount = ar.ReadCount();
  ar.CheckCount(nCount, nMinPairSize);
  MapChanges<MAP, KEY, VALUE> changes(map, nCount);
  for (DWORD i = 0; i < nCount; i++) {
    KEY key;
    VALUE value;
    ar >> key >> value;
    changes.SetAt(key, value, NULL);
  }
  changes.Keep();
}

// Object values: a failed load puts back the entries it changed and deletes the objects it created.
template <class MAP, class KEY>
void LoadObjectMap(CArchive& ar, MAP& map, UINT nMinKeySize) {
  DWORD nCount = ar.ReadCount();
  ar.CheckCount(nCount, nMinKeySize + 2);
  CreatedObjects created(ar, &map, nCount);
  MapChanges<MAP, KEY, CObject*> changes(map, nCount);  // put back before the objects are deleted
  for (DWORD i = 0; i < nCount; i++) {
    KEY key;
    ar >> key;
    BOOL bCreated;
    CObject* pOb = ar.ReadObject(NULL, &bCreated);
    created.Note(pOb, bCreated);
    CObject* pOld;
    if (changes.SetAt(key, pOb, &pOld) && created.Contains(pOld)) AfxThrowArchiveException(CArchiveException::generic);
  }
  changes.Keep();
  created.Keep();
}
}  // namespace

void CMapWordToOb::Serialize(CArchive& ar) {
  if (ar.IsStoring())
    StoreMap<CMapWordToOb, WORD, CObject*>(ar, *this);
  else
    LoadObjectMap<CMapWordToOb, WORD>(ar, *this, 2);
}

void CMapStringToOb::Serialize(CArchive& ar) {
  if (ar.IsStoring())
    StoreMap<CMapStringToOb, CString, CObject*>(ar, *this);
  else
    LoadObjectMap<CMapStringToOb, CString>(ar, *this, 1);
}

void CMapStringToString::Serialize(CArchive& ar) {
  if (ar.IsStoring())
    StoreMap<CMapStringToString, CString, CString>(ar, *this);
  else
    LoadValueMap<CMapStringToString, CString, CString>(ar, *this, 2);
}

void CMapWordToWord::Serialize(CArchive& ar) {
  if (ar.IsStoring())
    StoreMap<CMapWordToWord, WORD, WORD>(ar, *this);
  else
    LoadValueMap<CMapWordToWord, WORD, WORD>(ar, *this, 4);
}

void CMapWordToPtr::Dump(CDumpContext& dc) const { DumpMap<CMapWordToPtr, WORD, void*>(dc, *this); }
void CMapWordToOb::Dump(CDumpContext& dc) const { DumpMap<CMapWordToOb, WORD, CObject*>(dc, *this); }
void CMapStringToPtr::Dump(CDumpContext& dc) const { DumpMap<CMapStringToPtr, CString, void*>(dc, *this); }
void CMapStringToOb::Dump(CDumpContext& dc) const { DumpMap<CMapStringToOb, CString, CObject*>(dc, *this); }
void CMapStringToString::Dump(CDumpContext& dc) const { DumpMap<CMapStringToString, CString, CString>(dc, *this); }
void CMapPtrToPtr::Dump(CDumpContext& dc) const { DumpMap<CMapPtrToPtr, void*, void*>(dc, *this); }
void CMapPtrToWord::Dump(CDumpContext& dc) const { DumpMap<CMapPtrToWord, void*, WORD>(dc, *this); }
void CMapWordToWord::Dump(CDumpContext& dc) const { DumpMap<CMapWordToWord, WORD, WORD>(dc, *this); }
void CMapDWordToPtr::Dump(CDumpContext& dc) const { DumpMap<CMapDWordToPtr, DWORD, void*>(dc, *this); }
