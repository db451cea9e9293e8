// CArchive: a buffered binary stream of values and objects over a CFile. The byte format is
// little-endian and fixed (docs/archive-format.md); damaged input raises CArchiveException.
#pragma once

#include <cstdint>
#include <memory>

#include "afx_exception.h"
#include "afx_object.h"

class CFile;

class CArchive {
 public:
  enum Mode { store = 0, load = 1, bNoFlushOnDelete = 2 };

  // nBufSize is the size of the archive's own buffer, or of lpBuf when the caller supplies one.
  CArchive(CFile* pFile, UINT nMode, int nBufSize = 512, void* lpBuf = NULL);
  // Closes the archive when it is still open (storing flushes), never throwing.
  ~CArchive();
  CArchive(const CArchive&) = delete;
  CArchive& operator=(const CArchive&) = delete;

  BOOL IsLoading() const { return (m_nMode & load) != 0; }
  BOOL IsStoring() const { return (m_nMode & load) == 0; }
  CFile* GetFile() const { return m_pFile; }

  // Up to nMax bytes; fewer only at the end of the input.
  UINT Read(void* lpBuf, UINT nMax);
  void Write(const void* lpBuf, UINT nMax);
  // Storing: writes the buffer to the file. Loading: gives back to the file what was read ahead.
  void Flush();
  void Close();
  // Detaches from the file without writing what is buffered.
  void Abort();

  // Objects: a class record before the first object of each class, a back-reference for an object
  // already in the archive, so shared objects and cycles come back as they were.
  void WriteObject(const CObject* pOb);
  // Reads an object (or NULL) that must be of pClassRefRequested or derived from it (NULL: any class).
  CObject* ReadObject(const CRuntimeClass* pClassRefRequested);
  // The same, telling whether the object was created by this read rather than found as a back-reference:
  // what a collection deletes again when its loading fails half-way.
  CObject* ReadObject(const CRuntimeClass* pClassRefRequested, BOOL* pbCreated);

  // The collection whose loading created pOb in this archive (NULL when none did): collections do not
  // own their elements, so one that has to throw away what it loaded deletes what it created itself.
  CObject* GetCreator(const CObject* pOb) const;
  void SetCreator(const CObject* pOb, CObject* pCollection);

  // Element counts of collections and lengths of strings.
  void WriteCount(DWORD dwCount);
  DWORD ReadCount();
  // Throws endOfFile unless the rest of the input can hold nCount items of at least nMinSize bytes each.
  void CheckCount(DWORD nCount, UINT nMinSize);

  CArchive& operator<<(BYTE by) { return WriteLE(by, 1); }
  CArchive& operator<<(WORD w) { return WriteLE(w, 2); }
  CArchive& operator<<(DWORD dw) { return WriteLE(dw, 4); }
  CArchive& operator<<(uint64_t qw) { return WriteLE(qw, 8); }
  CArchive& operator<<(int8_t n) { return WriteLE((uint8_t)n, 1); }
  CArchive& operator<<(int16_t n) { return WriteLE((uint16_t)n, 2); }
  CArchive& operator<<(LONG l) { return WriteLE((uint32_t)l, 4); }
  CArchive& operator<<(int64_t n) { return WriteLE((uint64_t)n, 8); }
  CArchive& operator<<(float f);
  CArchive& operator<<(double d);

  CArchive& operator>>(BYTE& by) { by = (BYTE)ReadLE(1); return *this; }
  CArchive& operator>>(WORD& w) { w = (WORD)ReadLE(2); return *this; }
  CArchive& operator>>(DWORD& dw) { dw = (DWORD)ReadLE(4); return *this; }
  CArchive& operator>>(uint64_t& qw) { qw = ReadLE(8); return *this; }
  CArchive& operator>>(int8_t& n) { n = (int8_t)(uint8_t)ReadLE(1); return *this; }
  CArchive& operator>>(int16_t& n) { n = (int16_t)(uint16_t)ReadLE(2); return *this; }
  CArchive& operator>>(LONG& l) { l = (LONG)(uint32_t)ReadLE(4); return *this; }
  CArchive& operator>>(int64_t& n) { n = (int64_t)ReadLE(8); return *this; }
  CArchive& operator>>(float& f);
  CArchive& operator>>(double& d);

  friend CArchive& operator<<(CArchive& ar, const CObject* pOb) { ar.WriteObject(pOb); return ar; }
  friend CArchive& operator>>(CArchive& ar, CObject*& pOb) { pOb = ar.ReadObject(NULL); return ar; }
  friend CArchive& operator>>(CArchive& ar, const CObject*& pOb) { pOb = ar.ReadObject(NULL); return ar; }

 private:
  struct ObjectMaps;

  CArchive& WriteLE(uint64_t value, int nBytes);
  uint64_t ReadLE(int nBytes);
  void FillBuffer(UINT nBytesNeeded);
  void WriteTag(DWORD dwIndex, BOOL bClass);
  CRuntimeClass* ReadClass(WORD wTag, DWORD* pdwBigIndex);
  ObjectMaps& Maps();

  CFile* m_pFile;
  UINT m_nMode;
  BOOL m_bUserBuf;
  int m_nBufSize;
  BYTE* m_lpBufStart;
  BYTE* m_lpBufCur;
  BYTE* m_lpBufMax;  // loading: end of the bytes read ahead; storing: end of the buffer
  int m_nDepth;      // objects being read inside one another
  std::unique_ptr<ObjectMaps> m_pMaps;
};
