// CFile (a file of the Linux file system) and CMemFile (a file in a memory buffer).
#pragma once

#include "afx_exception.h"
#include "afx_object.h"

class CFile : public CObject {
  DECLARE_DYNAMIC(CFile)

 public:
  enum OpenFlags : UINT {
    modeRead = 0x0000,
    modeWrite = 0x0001,
    modeReadWrite = 0x0002,
    shareCompat = 0x0000,
    shareExclusive = 0x0010,
    shareDenyWrite = 0x0020,
    shareDenyRead = 0x0030,
    shareDenyNone = 0x0040,
    modeNoInherit = 0x0080,
    modeCreate = 0x1000,
    modeNoTruncate = 0x2000,
  };
  enum SeekPosition : UINT { begin = 0, current = 1, end = 2 };
  enum { hFileNull = -1 };

  CFile();
  explicit CFile(int hFile);
  // Opens the file; failure throws CFileException.
  CFile(const char* pszFileName, UINT nOpenFlags);
  ~CFile() override;

  // Opens the file, translating "\" to "/"; on failure fills *pError (when given) and answers FALSE.
  // A CFile that is open already refuses (cause generic). The sharing flags are accepted for the
  // callers' sake; Linux does not enforce them.
  virtual BOOL Open(const char* pszFileName, UINT nOpenFlags, CFileException* pError = NULL);
  virtual CFile* Duplicate() const;
  virtual DWORD GetPosition() const;
  virtual LONG Seek(LONG lOff, UINT nFrom);
  virtual void SetLength(DWORD dwNewLen);
  virtual DWORD GetLength() const;
  virtual UINT Read(void* lpBuf, UINT nCount);
  virtual void Write(const void* lpBuf, UINT nCount);
  virtual void Flush();
  virtual void Close();
  // Closes without throwing.
  virtual void Abort();

  void SeekToBegin() { Seek(0, begin); }
  DWORD SeekToEnd() { return (DWORD)Seek(0, end); }

  static void Rename(const char* pszOldName, const char* pszNewName);
  static void Remove(const char* pszFileName);

  int m_hFile;

 protected:
  BOOL m_bCloseOnDelete;
};

// A file in memory. The buffer grows by whole multiples of the grow size through the allocation
// overridables, so that a derived class can keep its buffer in memory of its own kind.
class CMemFile : public CFile {
  DECLARE_DYNAMIC(CMemFile)

 public:
  explicit CMemFile(UINT nGrowBytes = 1024);
  // Attaches the buffer, as Attach.
  CMemFile(BYTE* lpBuffer, UINT nBufferSize, UINT nGrowBytes = 0);
  ~CMemFile() override;

  // With nGrowBytes 0 the file is a fixed window onto the caller's buffer: its length is nBufferSize, it
  // never grows and the buffer stays the caller's. With a grow size the file takes the buffer over (it
  // must come from this class's Alloc), may grow it and frees it.
  void Attach(BYTE* lpBuffer, UINT nBufferSize, UINT nGrowBytes = 0);
  // Hands the buffer to the caller and leaves the file empty.
  BYTE* Detach();

  DWORD GetPosition() const override;
  LONG Seek(LONG lOff, UINT nFrom) override;
  void SetLength(DWORD dwNewLen) override;
  DWORD GetLength() const override;
  UINT Read(void* lpBuf, UINT nCount) override;
  void Write(const void* lpBuf, UINT nCount) override;
  void Flush() override;
  void Close() override;
  void Abort() override;
  CFile* Duplicate() const override;

 protected:
  // Memory for the buffer: NULL when there is none. Realloc keeps the contents.
  virtual BYTE* Alloc(DWORD nBytes);
  virtual BYTE* Realloc(BYTE* lpMem, DWORD nBytes);
  virtual BYTE* Memcpy(BYTE* lpMemTarget, const BYTE* lpMemSource, UINT nBytes);
  virtual void Free(BYTE* lpMem);
  // Makes the buffer hold at least dwNewLen bytes; throws CMemoryException when it cannot.
  virtual void GrowFile(DWORD dwNewLen);

  UINT m_nGrowBytes;
  DWORD m_nPosition;
  DWORD m_nBufferSize;
  DWORD m_nFileSize;
  BYTE* m_lpBuffer;
  BOOL m_bAutoDelete;  // the buffer is the file's to free
};
