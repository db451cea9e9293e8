// CArchive object records: class records, new objects and back-references.
#include <cstring>
#include <new>

#include "afx.h"
#include "archive_maps.h"

// Writes a reference to an index already given out, short or long. Index 5 is 0x0005 for an object
// and 0x8005 for a class. The short form stops at 0x7FFE, because 0x7FFF announces a long index
// and, with the class bit, would be 0xFFFF, the new-class tag. ReadObject and ReadClass undo this.
void CArchive::WriteTag(DWORD dwIndex, BOOL bClass) {
  if (dwIndex < kBigTag) {
    *this << (WORD)(bClass ? (kClassTag | dwIndex) : dwIndex);
  } else {
    *this << kBigTag << (DWORD)(bClass ? (kBigClassFlag | dwIndex) : dwIndex);
  }
}

void CArchive::WriteObject(const CObject* pOb) {
  if (IsLoading()) AfxThrowArchiveException(CArchiveException::readOnly);
  if (pOb == NULL) {
    *this << kNullTag;
    return;
  }
  ObjectMaps& maps = Maps();
  // Objects are recognised by address, so one reached twice is written once and comes back as one
  // object. It must stay alive while the archive is storing, or another object at its address
  // would be taken for it.
  auto found = maps.stored.find(pOb);
  if (found != maps.stored.end()) {
    WriteTag(found->second, FALSE);
    return;
  }
  CRuntimeClass* pClass = pOb->GetRuntimeClass();
  if (!pClass->IsSerializable()) AfxThrowArchiveException(CArchiveException::badClass);
  // One new object can use two indexes, its class's and its own, so room for both is checked
  // before the record begins.
  if (maps.nNextIndex >= kMaxIndex - 1) AfxThrowArchiveException(CArchiveException::generic);

  auto foundClass = maps.stored.find(pClass);
  if (foundClass != maps.stored.end()) {
    WriteTag(foundClass->second, TRUE);
  } else {
    WORD wLength = (WORD)std::strlen(pClass->m_lpszClassName);
    if (wLength == 0 || wLength > kMaxClassName) AfxThrowArchiveException(CArchiveException::badClass);
    *this << kNewClassTag << pClass->m_wSchema << wLength;
    Write(pClass->m_lpszClassName, wLength);
    // The class takes its index before the object does. In a new archive the first object's class
    // is 1 and the object 2, and loading must add its entries in the same order.
    maps.stored[pClass] = maps.nNextIndex++;
  }
  // Entered before its data, so that the object's own members can refer back to it.
  maps.stored[pOb] = maps.nNextIndex++;
  const_cast<CObject*>(pOb)->Serialize(*this);
}

// Answers the class of a new object, either from a full class record, which it enters in the
// index, or from a reference to an earlier one. pdwBigIndex is read only for kBigTag, when the
// caller has already taken the long index from the archive.
CRuntimeClass* CArchive::ReadClass(WORD wTag, DWORD* pdwBigIndex) {
  ObjectMaps& maps = Maps();
  if (wTag == kNewClassTag) {
    WORD wSchema, wLength;
    *this >> wSchema >> wLength;
    if (wLength == 0 || wLength > kMaxClassName) AfxThrowArchiveException(CArchiveException::badClass);
    char szName[kMaxClassName + 1];
    if (Read(szName, wLength) != wLength) AfxThrowArchiveException(CArchiveException::endOfFile);
    szName[wLength] = '\0';
    CRuntimeClass* pClass = CRuntimeClass::FromName(szName);
    // The length comparison refuses a name with a zero byte inside, which the lookup would see cut
    // short.
    if (pClass == NULL || !pClass->IsSerializable() || std::strlen(szName) != wLength)
      AfxThrowArchiveException(CArchiveException::badClass);
    if (pClass->m_wSchema != wSchema) AfxThrowArchiveException(CArchiveException::badSchema);
    maps.loaded.push_back({pClass, true});
    return pClass;
  }
  DWORD dwIndex = wTag == kBigTag ? (*pdwBigIndex & ~kBigClassFlag) : (DWORD)(wTag & ~kClassTag);
  // Entries hold untyped pointers, so bClass must be checked before the cast; ReadObject makes the
  // opposite check for objects.
  if (dwIndex == 0 || dwIndex >= maps.loaded.size() || !maps.loaded[dwIndex].bClass)
    AfxThrowArchiveException(CArchiveException::badIndex);
  return static_cast<CRuntimeClass*>(maps.loaded[dwIndex].p);
}

CObject* CArchive::ReadObject(const CRuntimeClass* pClassRefRequested) {
  return ReadObject(pClassRefRequested, NULL);
}

CObject* CArchive::ReadObject(const CRuntimeClass* pClassRefRequested, BOOL* pbCreated) {
  if (IsStoring()) AfxThrowArchiveException(CArchiveException::writeOnly);
  // Stays FALSE for a null or a back-reference, so the caller can tell an object made by this call
  // from one that was already there.
  if (pbCreated != NULL) *pbCreated = FALSE;
  WORD wTag;
  *this >> wTag;
  if (wTag == kNullTag) return NULL;

  DWORD dwBig = 0;
  if (wTag == kBigTag) *this >> dwBig;
  // A class tag, new or referenced, means that an object's data follows; a plain index refers to
  // an object already loaded.
  BOOL bNewObject = wTag == kNewClassTag || (wTag == kBigTag ? (dwBig & kBigClassFlag) != 0 : (wTag & kClassTag) != 0);
  ObjectMaps& maps = Maps();
  if (!bNewObject) {
    DWORD dwIndex = wTag == kBigTag ? dwBig : wTag;
    if (dwIndex == 0 || dwIndex >= maps.loaded.size() || maps.loaded[dwIndex].bClass ||
        maps.loaded[dwIndex].p == NULL)
      AfxThrowArchiveException(CArchiveException::badIndex);
    CObject* pOb = static_cast<CObject*>(maps.loaded[dwIndex].p);
    if (pClassRefRequested != NULL && !pOb->IsKindOf(pClassRefRequested))
      AfxThrowArchiveException(CArchiveException::badClass);
    return pOb;
  }

  CRuntimeClass* pClass = ReadClass(wTag, &dwBig);
  if (pClassRefRequested != NULL && !pClass->IsDerivedFrom(pClassRefRequested))
    AfxThrowArchiveException(CArchiveException::badClass);
  if (m_nDepth >= kMaxDepth || maps.loaded.size() >= kMaxIndex)
    AfxThrowArchiveException(CArchiveException::generic);

  size_t nIndex = maps.loaded.size();
  // The slot is taken before the object exists, so that its index matches the one WriteObject
  // gave. Until it is filled, a reference to it is refused.
  maps.loaded.push_back({NULL, false});
  CObject* pOb;
  try {
    pOb = pClass->CreateObject();
  } catch (const std::bad_alloc&) {
    AfxThrowMemoryException();
  }
  if (pOb == NULL) AfxThrowMemoryException();
  // Filled before Serialize so that members can refer back to their owner. The slot is reached by
  // index because nested reads grow the vector and may move its entries.
  maps.loaded[nIndex].p = pOb;
  m_nDepth++;
  try {
    pOb->Serialize(*this);
  } catch (...) {
    // The half-read object is this read's to free, and with it goes what it read inside itself (the
    // objects after it): later references to any of them are refused, and no collection claims them.
    m_nDepth--;
    // Class entries stay, since they point to class records and not to objects freed here.
    for (size_t i = nIndex; i < maps.loaded.size(); i++) {
      if (maps.loaded[i].bClass || maps.loaded[i].p == NULL) continue;
      maps.creators.erase(static_cast<const CObject*>(maps.loaded[i].p));
      maps.loaded[i].p = NULL;
    }
    delete pOb;
    throw;
  }
  m_nDepth--;
  if (pbCreated != NULL) *pbCreated = TRUE;
  return pOb;
}

// Answers NULL for an object without a recorded collection, and does not create the maps just to
// look.
CObject* CArchive::GetCreator(const CObject* pOb) const {
  if (!m_pMaps) return NULL;
  auto found = m_pMaps->creators.find(pOb);
  return found != m_pMaps->creators.end() ? found->second : NULL;
}

// A later call for the same object replaces the earlier collection.
void CArchive::SetCreator(const CObject* pOb, CObject* pCollection) { Maps().creators[pOb] = pCollection; }
