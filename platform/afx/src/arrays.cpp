// Run-time classes, archive forms and dumps of the arrays.
#include "afx.h"
#include "afxcoll.h"
#include "created_objects.h"

// Stores the arrays in an archive as an element count followed by the elements, loads them back
// and prints them for diagnostics. Loading goes through LoadCount, which checks the count before
// the array is sized, so that the elements can then be stored by index. Byte arrays move as one
// block, the word, double word and string arrays element by element through SerializeValues.
// Object arrays also track which objects the load created, because a failed load has to delete
// those again.
IMPLEMENT_SERIAL(CByteArray, CObject, 0)
IMPLEMENT_SERIAL(CWordArray, CObject, 0)
IMPLEMENT_SERIAL(CDWordArray, CObject, 0)
IMPLEMENT_SERIAL(CObArray, CObject, 0)
IMPLEMENT_SERIAL(CStringArray, CObject, 0)
IMPLEMENT_DYNAMIC(CPtrArray, CObject)

namespace {
// Reads the element count and sizes the array for it, refusing counts the input cannot hold.
template <class ARRAY>
DWORD LoadCount(CArchive& ar, ARRAY& array, UINT nMinElementSize) {
  DWORD nCount = ar.ReadCount();
  ar.CheckCount(nCount, nMinElementSize);
  // SetSize takes an int, so a larger count would turn negative in the cast below.
  if (nCount > 0x7FFFFFFFu) AfxThrowArchiveException(CArchiveException::endOfFile);
  array.RemoveAll();
  array.SetSize((int)nCount);
  return nCount;
}

template <class ARRAY>
void DumpArray(CDumpContext& dc, const ARRAY& array) {
  dc << "a " << array.GetRuntimeClass()->m_lpszClassName << " with " << array.GetSize() << " elements";
  // At depth 0 the dump stops after the class name and the count.
  if (dc.GetDepth() > 0)
    for (int i = 0; i < array.GetSize(); i++) dc << "\n\t[" << i << "] = " << array.GetAt(i);
  dc << "\n";
}

// Arrays of values: the count and each element; a failed load leaves the array empty.
template <class ARRAY>
void SerializeValues(CArchive& ar, ARRAY& array, UINT nMinElementSize) {
  if (ar.IsStoring()) {
    ar.WriteCount((DWORD)array.GetSize());
    for (int i = 0; i < array.GetSize(); i++) ar << array.GetData()[i];
    return;
  }
  DWORD nCount = LoadCount(ar, array, nMinElementSize);
  try {
    for (DWORD i = 0; i < nCount; i++) ar >> array.ElementAt((int)i);
  } catch (...) {
    array.RemoveAll();
    throw;
  }
}
}  // namespace

void CByteArray::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    ar.WriteCount((DWORD)m_nSize);
    ar.Write(m_pData, (UINT)m_nSize);
  } else {
    DWORD nCount = LoadCount(ar, *this, 1);
    // A short read means that the input ended early; the partly filled array is emptied before the
    // throw.
    if (ar.Read(m_pData, nCount) != nCount) {
      RemoveAll();
      AfxThrowArchiveException(CArchiveException::endOfFile);
    }
  }
}

void CWordArray::Serialize(CArchive& ar) { SerializeValues(ar, *this, 2); }

void CDWordArray::Serialize(CArchive& ar) { SerializeValues(ar, *this, 4); }

void CStringArray::Serialize(CArchive& ar) { SerializeValues(ar, *this, 1); }

void CObArray::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    ar.WriteCount((DWORD)m_nSize);
    for (int i = 0; i < m_nSize; i++) ar << m_pData[i];
  } else {
    DWORD nCount = LoadCount(ar, *this, 2);
    // Declared outside the try block on purpose: the handler empties the array first, and only
    // when the exception leaves this scope does the destructor delete the objects noted so far.
    CreatedObjects created(ar, this, nCount);
    try {
      for (DWORD i = 0; i < nCount; i++) {
        BOOL bCreated;
        // bCreated tells an object built by this read from a back-reference to an earlier one,
        // which must survive a failure here.
        m_pData[i] = ar.ReadObject(NULL, &bCreated);
        created.Note(m_pData[i], bCreated);
      }
    } catch (...) {
      RemoveAll();
      throw;
    }
    // Without this the destructor would delete objects that the array still points to.
    created.Keep();
  }
}

void CByteArray::Dump(CDumpContext& dc) const { DumpArray(dc, *this); }
void CWordArray::Dump(CDumpContext& dc) const { DumpArray(dc, *this); }
void CDWordArray::Dump(CDumpContext& dc) const { DumpArray(dc, *this); }
void CObArray::Dump(CDumpContext& dc) const { DumpArray(dc, *this); }
void CStringArray::Dump(CDumpContext& dc) const { DumpArray(dc, *this); }
void CPtrArray::Dump(CDumpContext& dc) const { DumpArray(dc, *this); }
