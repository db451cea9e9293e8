// The hash maps, with associations from blocks of the size given at construction and a hash table
// of 17 buckets unless InitHashTable chooses another size.
#pragma once

#include <cstdint>

#include "afx_array.h"
#include "afx_object.h"
#include "afx_plex.h"
#include "afx_string.h"

// Maps keys to values through a table of bucket chains: AfxHashKey turns a key into a number, and
// its remainder by the table size selects the bucket. Find serves both Lookup and operator[], and
// only the latter enters missing keys. The table is created by the first insertion or by
// InitHashTable and given up when the map becomes empty, so a NULL m_pHashTable is a normal state
// that the methods test for. Associations are relinked but not moved when the table size changes.
// A macro at the end makes the concrete map classes.
inline UINT AfxHashKey(WORD key) { return key; }
inline UINT AfxHashKey(DWORD key) { return key; }
// Drops the low four bits, which are the same for blocks aligned to 16 bytes and would crowd such
// keys into few buckets. Address 0x1230 gives 0x123, or 291, which is bucket 2 of 17.
inline UINT AfxHashKey(const void* key) { return (UINT)((uintptr_t)key >> 4); }
// Multiplies by 33 and adds the next character, wrapping on overflow: "AB" gives 65 * 33 + 66 =
// 2211, which is bucket 1 of 17. The BYTE cast keeps characters above 127 from being added as
// negative numbers. The key must not be NULL.
inline UINT AfxHashKey(const char* key) {
  UINT nHash = 0;
  while (*key) nHash = (nHash << 5) + nHash + (BYTE)*key++;
  return nHash;
}

// The separate ARG types let a map take const char* while storing a CString, so a string key is
// kept as the map's own object.
template <class KEY, class ARG_KEY, class VALUE, class ARG_VALUE>
class CMapBase : public CObject {
 protected:
  // The constructor value-initialises value, so a new entry holds 0 or NULL for the plain types.
  struct CAssoc {
    CAssoc(CAssoc* pNextAssoc, UINT nHash, ARG_KEY newKey)
        : pNext(pNextAssoc), nHashValue(nHash), key(newKey), value() {}
    CAssoc* pNext;
    UINT nHashValue;  // before reduction to the table size, so that a new table needs no rehashing
    KEY key;
    VALUE value;
  };

 public:
  explicit CMapBase(int nBlockSize) : m_blocks(nBlockSize) {}
  ~CMapBase() override { RemoveAll(); }

  int GetCount() const { return m_nCount; }
  BOOL IsEmpty() const { return m_nCount == 0; }

  // Leaves rValue untouched when the key is missing, so only the returned BOOL tells the two cases
  // apart. Unlike operator[], it does not enter the key.
  BOOL Lookup(ARG_KEY key, VALUE& rValue) const {
    CAssoc* pAssoc = Find(key, AfxHashKey(key));
    if (pAssoc == NULL) return FALSE;
    rValue = pAssoc->value;
    return TRUE;
  }
  // The value of the key, entered with a zero value when missing.
  VALUE& operator[](ARG_KEY key) {
    UINT nHash = AfxHashKey(key);
    CAssoc* pAssoc = Find(key, nHash);
    if (pAssoc != NULL) return pAssoc->value;
    // The table is made only now, with the size last chosen, so a map that stays empty costs no
    // table.
    if (m_pHashTable == NULL) AllocTable(m_nHashTableSize);
    CAssoc*& rBucket = m_pHashTable[nHash % m_nHashTableSize];
    // The new association is linked in front of its bucket's chain. The bucket and the count
    // change only after New has succeeded.
    pAssoc = m_blocks.New(rBucket, nHash, key);
    rBucket = pAssoc;
    m_nCount++;
    return pAssoc->value;
  }
  // An existing key keeps its association and has its value overwritten, so the count grows only
  // for a new key.
  void SetAt(ARG_KEY key, ARG_VALUE newValue) { (*this)[key] = newValue; }
  BOOL RemoveKey(ARG_KEY key) {
    if (m_pHashTable == NULL) return FALSE;
    UINT nHash = AfxHashKey(key);
    // ppAssoc points to the link that leads to the current association, either the bucket or the
    // previous pNext. Unlinking is therefore a single assignment, with no special case for the
    // first in the chain.
    for (CAssoc** ppAssoc = &m_pHashTable[nHash % m_nHashTableSize]; *ppAssoc != NULL;
         ppAssoc = &(*ppAssoc)->pNext) {
      CAssoc* pAssoc = *ppAssoc;
      if (pAssoc->nHashValue == nHash && pAssoc->key == key) {
        *ppAssoc = pAssoc->pNext;
        m_blocks.Free(pAssoc);
        // Gives back the table and the blocks with the last key. The links are gone after this, so
        // the method has to return at once.
        if (--m_nCount == 0) RemoveAll();
        return TRUE;
      }
    }
    return FALSE;
  }
  // Frees the associations but not the objects that pointer values refer to. m_nHashTableSize is
  // kept, so the next insertion makes a table of the same size.
  void RemoveAll() {
    if (m_pHashTable != NULL) {
      for (UINT i = 0; i < m_nHashTableSize; i++)
        for (CAssoc* p = m_pHashTable[i]; p != NULL;) {
          CAssoc* pNext = p->pNext;
          m_blocks.Free(p);
          p = pNext;
        }
      delete[] m_pHashTable;
      m_pHashTable = NULL;
    }
    m_blocks.FreeAll();
    m_nCount = 0;
  }

  // An empty map answers NULL even when InitHashTable has given it a table; otherwise the answer
  // is a marker, and the first association is looked up by GetNextAssoc.
  POSITION GetStartPosition() const { return m_nCount == 0 ? NULL : BEFORE_START_POSITION; }
  // Goes through the buckets in table order, and in each chain from the newest entry, so the order
  // is not that of insertion. The next position is worked out before returning, which allows the
  // key just returned to be removed during the walk, but not the one that follows.
  void GetNextAssoc(POSITION& rNextPosition, KEY& rKey, VALUE& rValue) const {
    AFX_CHECK(rNextPosition != NULL && m_pHashTable != NULL);
    CAssoc* pAssoc = reinterpret_cast<CAssoc*>(rNextPosition);
    // The marker is not an address and must be replaced before pAssoc is dereferenced.
    if (rNextPosition == BEFORE_START_POSITION) pAssoc = FirstFrom(0);
    rKey = pAssoc->key;
    rValue = pAssoc->value;
    // At the end of a chain the stored hash tells which bucket this was: 2211 in a table of 17 is
    // bucket 1, so the search goes on from bucket 2.
    CAssoc* pNext = pAssoc->pNext != NULL ? pAssoc->pNext : FirstFrom(pAssoc->nHashValue % m_nHashTableSize + 1);
    rNextPosition = reinterpret_cast<POSITION>(pNext);
  }

  void AssertValid() const override {
    CObject::AssertValid();
    ASSERT(m_nCount >= 0 && m_nHashTableSize > 0 && (m_nCount == 0 || m_pHashTable != NULL));
  }

  UINT GetHashTableSize() const { return m_nHashTableSize; }
  // A table of nHashSize buckets (a prime a little above the expected count is best); the entries
  // move over to it.
  void InitHashTable(UINT nHashSize) {
    // A size of 0 is ignored, since the bucket is found by a remainder and would divide by zero.
    if (nHashSize == 0) return;
    CAssoc** pOld = m_pHashTable;
    UINT nOldSize = m_nHashTableSize;
    m_pHashTable = NULL;
    AllocTable(nHashSize);
    if (pOld != NULL) {
      for (UINT i = 0; i < nOldSize; i++)
        for (CAssoc* p = pOld[i]; p != NULL;) {
          CAssoc* pNext = p->pNext;
          // Uses the full stored hash, so no key is read again: 2211 moves from bucket 1 of 17 to
          // bucket 90 of 101.
          CAssoc*& rBucket = m_pHashTable[p->nHashValue % m_nHashTableSize];
          p->pNext = rBucket;
          rBucket = p;
          p = pNext;
        }
      delete[] pOld;
    }
  }

 protected:
  // Compares the stored hash first, so that the keys themselves, which may be strings, are
  // compared only when the hashes agree.
  CAssoc* Find(ARG_KEY key, UINT nHash) const {
    if (m_pHashTable == NULL) return NULL;
    for (CAssoc* p = m_pHashTable[nHash % m_nHashTableSize]; p != NULL; p = p->pNext)
      if (p->nHashValue == nHash && p->key == key) return p;
    return NULL;
  }
  CAssoc* FirstFrom(UINT nBucket) const {
    for (; nBucket < m_nHashTableSize; nBucket++)
      if (m_pHashTable[nBucket] != NULL) return m_pHashTable[nBucket];
    return NULL;
  }
  void AllocTable(UINT nHashSize) {
    // The trailing parentheses set the buckets to NULL; without them the chain walks would follow
    // uninitialised pointers.
    m_pHashTable = new (std::nothrow) CAssoc*[nHashSize]();
    if (m_pHashTable == NULL) AfxThrowMemoryException();
    m_nHashTableSize = nHashSize;
  }

  CAssoc** m_pHashTable = NULL;
  UINT m_nHashTableSize = 17;
  int m_nCount = 0;
  CNodeBlocks<CAssoc> m_blocks;
};

#define _AFX_DECLARE_MAP(class_name, KEY, ARG_KEY, VALUE, ARG_VALUE, DECLARE, ...) \
  class class_name : public CMapBase<KEY, ARG_KEY, VALUE, ARG_VALUE> {             \
    DECLARE(class_name)                                                            \
   public:                                                                         \
    explicit class_name(int nBlockSize = 10) : CMapBase(nBlockSize) {}             \
    __VA_ARGS__                                                                    \
    void Dump(CDumpContext& dc) const override;                                    \
  };

// Spares the declaration in each map below that can be serialized, and is undefined again after
// the last one.
#define _AFX_SERIALIZE void Serialize(CArchive& ar) override;
// Maps with a void* key or value get DECLARE_DYNAMIC and no Serialize; the others get
// DECLARE_SERIAL together with it.
_AFX_DECLARE_MAP(CMapWordToPtr, WORD, WORD, void*, void*, DECLARE_DYNAMIC)
_AFX_DECLARE_MAP(CMapWordToOb, WORD, WORD, CObject*, CObject*, DECLARE_SERIAL, _AFX_SERIALIZE)
_AFX_DECLARE_MAP(CMapStringToPtr, CString, const char*, void*, void*, DECLARE_DYNAMIC)
_AFX_DECLARE_MAP(CMapStringToOb, CString, const char*, CObject*, CObject*, DECLARE_SERIAL, _AFX_SERIALIZE)
_AFX_DECLARE_MAP(CMapStringToString, CString, const char*, CString, const char*, DECLARE_SERIAL, _AFX_SERIALIZE)
_AFX_DECLARE_MAP(CMapPtrToPtr, void*, void*, void*, void*, DECLARE_DYNAMIC)
_AFX_DECLARE_MAP(CMapPtrToWord, void*, void*, WORD, WORD, DECLARE_DYNAMIC)
_AFX_DECLARE_MAP(CMapWordToWord, WORD, WORD, WORD, WORD, DECLARE_SERIAL, _AFX_SERIALIZE)
_AFX_DECLARE_MAP(CMapDWordToPtr, DWORD, DWORD, void*, void*, DECLARE_DYNAMIC)
#undef _AFX_SERIALIZE
