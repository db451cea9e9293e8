// The growable arrays. One template holds the storage rules; the named classes are its instances with
// their own run-time classes and archive forms.
#pragma once

#include <climits>
#include <cstdlib>
#include <cstring>
#include <new>
#include <type_traits>
#include <utility>

#include "afx_exception.h"
#include "afx_object.h"
#include "afx_string.h"

// Slots below m_nSize hold constructed elements; those from there to m_nMaxSize are raw memory.
// Code that raises m_nSize must construct the new slots first, and code that lowers it must
// destroy the dropped ones.
template <class TYPE, class ARG_TYPE>
class CArrayBase : public CObject {
 public:
  int GetSize() const { return m_nSize; }
  int GetUpperBound() const { return m_nSize - 1; }
  // Growing past the allocation adds at least the grow-by count of elements (nGrowBy -1 keeps the
  // current one; 0 grows by an eighth of the size, between 4 and 1024). New elements are zero.
  void SetSize(int nNewSize, int nGrowBy = -1);
  void FreeExtra();
  void RemoveAll() { SetSize(0); }

  TYPE GetAt(int nIndex) const { AFX_CHECK(nIndex >= 0 && nIndex < m_nSize); return m_pData[nIndex]; }
  void SetAt(int nIndex, ARG_TYPE newElement) {
    AFX_CHECK(nIndex >= 0 && nIndex < m_nSize);
    m_pData[nIndex] = newElement;
  }
  // The reference points into the array's storage, so it holds only until a call that reallocates
  // or frees that storage.
  TYPE& ElementAt(int nIndex) { AFX_CHECK(nIndex >= 0 && nIndex < m_nSize); return m_pData[nIndex]; }
  const TYPE* GetData() const { return m_pData; }
  TYPE* GetData() { return m_pData; }
  TYPE operator[](int nIndex) const { return GetAt(nIndex); }
  TYPE& operator[](int nIndex) { return ElementAt(nIndex); }

  void SetAtGrow(int nIndex, ARG_TYPE newElement);
  int Add(ARG_TYPE newElement) {
    int nIndex = m_nSize;
    // The slot is raw memory, hence placement new instead of assignment.
    if (nIndex < m_nMaxSize) {  // room left: the common case, without SetSize's bookkeeping
      ::new (m_pData + nIndex) TYPE(newElement);
      m_nSize = nIndex + 1;
    } else {
      SetAtGrow(nIndex, newElement);
    }
    return nIndex;
  }
  int Append(const CArrayBase& src);
  void Copy(const CArrayBase& src);

  void InsertAt(int nIndex, ARG_TYPE newElement, int nCount = 1);
  void InsertAt(int nStartIndex, const CArrayBase* pNewArray);
  void RemoveAt(int nIndex, int nCount = 1);

  void AssertValid() const override {
    CObject::AssertValid();
    ASSERT(m_nSize >= 0 && m_nSize <= m_nMaxSize && (m_pData == NULL) == (m_nMaxSize == 0));
  }

 protected:
  CArrayBase() = default;
  ~CArrayBase() override { SetSize(0); }

  TYPE* m_pData = NULL;
  int m_nSize = 0;
  int m_nMaxSize = 0;
  int m_nGrowBy = 0;

 private:
  // Chooses between realloc without destructor calls and moving elements one by one.
  static constexpr bool kTrivial = std::is_trivially_copyable_v<TYPE>;
  void Reallocate(int nNewMax);
  // TYPE() value-initialises, which is what makes new numbers and pointers zero in memory that
  // malloc left unset.
  static void Construct(TYPE* p, int n) {
    for (int i = 0; i < n; i++) ::new (p + i) TYPE();
  }
  static void Destroy(TYPE* p, int n) {
    if constexpr (!kTrivial)
      for (int i = 0; i < n; i++) p[i].~TYPE();
  }
};

// Changes the capacity only. nNewMax must be positive and at least m_nSize; when memory runs out
// it throws with the old block and its elements still in place.
template <class TYPE, class ARG_TYPE>
void CArrayBase<TYPE, ARG_TYPE>::Reallocate(int nNewMax) {
  if constexpr (kTrivial) {
    void* p = std::realloc(m_pData, (size_t)nNewMax * sizeof(TYPE));
    if (p == NULL) AfxThrowMemoryException();
    m_pData = static_cast<TYPE*>(p);
  } else {
    TYPE* pNew = static_cast<TYPE*>(std::malloc((size_t)nNewMax * sizeof(TYPE)));
    if (pNew == NULL) AfxThrowMemoryException();
    // Elements with their own constructors may not be moved as plain bytes, so each is moved into
    // the new block and its old slot destroyed.
    for (int i = 0; i < m_nSize; i++) {
      ::new (pNew + i) TYPE(std::move(m_pData[i]));
      m_pData[i].~TYPE();
    }
    std::free(m_pData);
    m_pData = pNew;
  }
  m_nMaxSize = nNewMax;
}

template <class TYPE, class ARG_TYPE>
void CArrayBase<TYPE, ARG_TYPE>::SetSize(int nNewSize, int nGrowBy) {
  AFX_CHECK(nNewSize >= 0);
  if (nGrowBy != -1) m_nGrowBy = nGrowBy < 0 ? 0 : nGrowBy;
  // Keeps the block within INT_MAX bytes: for a 4-byte TYPE at most 536870911 elements.
  if ((size_t)nNewSize > (size_t)INT_MAX / sizeof(TYPE)) AfxThrowMemoryException();

  // Size zero gives the storage back but keeps the grow-by count. RemoveAll and the destructor
  // rely on this.
  if (nNewSize == 0) {
    Destroy(m_pData, m_nSize);
    std::free(m_pData);
    m_pData = NULL;
    m_nSize = m_nMaxSize = 0;
    return;
  }
  if (nNewSize > m_nMaxSize) {
    int nGrow = m_nGrowBy;
    // A full array of 1000 grows by 125 to 1125; one of 20 has 20 / 8 = 2, so it grows by the
    // minimum of 4.
    if (nGrow == 0) nGrow = m_nSize / 8 < 4 ? 4 : (m_nSize / 8 > 1024 ? 1024 : m_nSize / 8);
    long long nNewMax = (long long)m_nMaxSize + nGrow;
    // A first allocation takes the grow-by count alone: SetSize(1) allocates 20 slots with a count
    // of 20, but just 1 with a count of 0.
    if (m_pData == NULL) nNewMax = m_nGrowBy;
    if (nNewMax < nNewSize) nNewMax = nNewSize;
    // Near the limit the spare room is given up and only the requested size is allocated.
    if ((size_t)nNewMax > (size_t)INT_MAX / sizeof(TYPE)) nNewMax = nNewSize;
    Reallocate((int)nNewMax);
  }
  if (nNewSize > m_nSize)
    Construct(m_pData + m_nSize, nNewSize - m_nSize);
  else
    Destroy(m_pData + nNewSize, m_nSize - nNewSize);
  m_nSize = nNewSize;
}

template <class TYPE, class ARG_TYPE>
void CArrayBase<TYPE, ARG_TYPE>::FreeExtra() {
  if (m_nSize == m_nMaxSize) return;
  // RemoveAt can leave an empty array with storage. Reallocate must not be asked for zero
  // elements, so SetSize frees it.
  if (m_nSize == 0) {
    SetSize(0);
    return;
  }
  Reallocate(m_nSize);
}

template <class TYPE, class ARG_TYPE>
void CArrayBase<TYPE, ARG_TYPE>::SetAtGrow(int nIndex, ARG_TYPE newElement) {
  AFX_CHECK(nIndex >= 0);
  // Writing past the end fills the gap with zero elements: index 5 in an array of 2 zeroes 2 to 4
  // and makes the size 6.
  if (nIndex >= m_nSize) {
    if (nIndex == INT_MAX) AfxThrowMemoryException();
    if constexpr (kTrivial) {
      TYPE value = newElement;  // the argument may live in the storage that grows
      SetSize(nIndex + 1);
      m_pData[nIndex] = value;
      return;
    } else {
      SetSize(nIndex + 1);
    }
  }
  m_pData[nIndex] = newElement;
}

template <class TYPE, class ARG_TYPE>
void CArrayBase<TYPE, ARG_TYPE>::Copy(const CArrayBase& src) {
  if (&src == this) return;
  SetSize(src.m_nSize);
  for (int i = 0; i < m_nSize; i++) m_pData[i] = src.m_pData[i];
}

template <class TYPE, class ARG_TYPE>
int CArrayBase<TYPE, ARG_TYPE>::Append(const CArrayBase& src) {
  int nOldSize = m_nSize;
  // Taken before growing, because SetSize changes src.m_nSize when src is this array. Appending 3
  // elements to themselves copies 0 to 2 into 3 to 5.
  int nCount = src.m_nSize;
  if (nCount > INT_MAX - nOldSize) AfxThrowMemoryException();
  SetSize(nOldSize + nCount);  // src may be this array: copy from the grown storage
  for (int i = 0; i < nCount; i++) m_pData[nOldSize + i] = src.m_pData[i];
  return nOldSize;
}

template <class TYPE, class ARG_TYPE>
void CArrayBase<TYPE, ARG_TYPE>::InsertAt(int nIndex, ARG_TYPE newElement, int nCount) {
  AFX_CHECK(nIndex >= 0 && nCount >= 0);
  if (nCount == 0) return;
  // Copied before the storage grows or shifts, as the argument may point into it.
  TYPE value = newElement;
  int nOldSize = m_nSize;
  if (nIndex >= nOldSize) {
    if (nCount > INT_MAX - nIndex) AfxThrowMemoryException();
    SetSize(nIndex + nCount);
  } else {
    if (nCount > INT_MAX - nOldSize) AfxThrowMemoryException();
    SetSize(nOldSize + nCount);
    // Goes from the end down so that no element is overwritten before it has moved: inserting 2 at
    // index 1 of 5 moves 4 to 6, 3 to 5, 2 to 4 and 1 to 3.
    for (int i = nOldSize - 1; i >= nIndex; i--) m_pData[i + nCount] = std::move(m_pData[i]);
  }
  for (int i = 0; i < nCount; i++) m_pData[nIndex + i] = value;
}

template <class TYPE, class ARG_TYPE>
void CArrayBase<TYPE, ARG_TYPE>::InsertAt(int nStartIndex, const CArrayBase* pNewArray) {
  AFX_CHECK(pNewArray != NULL && nStartIndex >= 0);
  if (pNewArray->m_nSize == 0) return;
  // Shifting would alter the source while it is being read, so self-insertion works from a
  // temporary copy.
  if (pNewArray == this) {
    CArrayBase copy;
    copy.Copy(*this);
    InsertAt(nStartIndex, &copy);
    return;
  }
  // Opens the whole gap in one shift by repeating the first element; the loop then overwrites the
  // repeats from the second on.
  InsertAt(nStartIndex, pNewArray->m_pData[0], pNewArray->m_nSize);
  for (int i = 1; i < pNewArray->m_nSize; i++) m_pData[nStartIndex + i] = pNewArray->m_pData[i];
}

template <class TYPE, class ARG_TYPE>
void CArrayBase<TYPE, ARG_TYPE>::RemoveAt(int nIndex, int nCount) {
  AFX_CHECK(nIndex >= 0 && nCount >= 0 && nCount <= m_nSize - nIndex);
  // Removing 2 at index 1 of 5 moves 3 to 1 and 4 to 2, then destroys slots 3 and 4. The
  // allocation stays until FreeExtra or size zero.
  for (int i = nIndex + nCount; i < m_nSize; i++) m_pData[i - nCount] = std::move(m_pData[i]);
  Destroy(m_pData + m_nSize - nCount, nCount);
  m_nSize -= nCount;
}

#define _AFX_DECLARE_SERIAL_ARRAY(class_name, TYPE, ARG_TYPE) \
  class class_name : public CArrayBase<TYPE, ARG_TYPE> {       \
    DECLARE_SERIAL(class_name)                                 \
   public:                                                     \
    class_name() = default;                                    \
    void Serialize(CArchive& ar) override;                     \
    void Dump(CDumpContext& dc) const override;                \
  };

// CObArray stores bare pointers, so removing elements or destroying the array does not delete the
// objects. CStringArray takes const char* and keeps a CString made from it.
_AFX_DECLARE_SERIAL_ARRAY(CByteArray, BYTE, BYTE)
_AFX_DECLARE_SERIAL_ARRAY(CWordArray, WORD, WORD)
_AFX_DECLARE_SERIAL_ARRAY(CDWordArray, DWORD, DWORD)
_AFX_DECLARE_SERIAL_ARRAY(CObArray, CObject*, CObject*)
_AFX_DECLARE_SERIAL_ARRAY(CStringArray, CString, const char*)

class CPtrArray : public CArrayBase<void*, void*> {
  // Has a run-time class but no serial support, unlike the arrays above: raw addresses mean
  // nothing in an archive.
  DECLARE_DYNAMIC(CPtrArray)

 public:
  CPtrArray() = default;
  void Dump(CDumpContext& dc) const override;
};
