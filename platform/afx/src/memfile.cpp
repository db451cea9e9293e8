// CMemFile: a file in a buffer that grows in steps through the allocation overridables.
#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "afx.h"

IMPLEMENT_DYNAMIC(CMemFile, CFile)

CMemFile::CMemFile(UINT nGrowBytes)
    : m_nGrowBytes(nGrowBytes),
      m_nPosition(0),
      m_nBufferSize(0),
      m_nFileSize(0),
      m_lpBuffer(NULL),
      m_bAutoDelete(TRUE) {}

// The delegated constructor gives every member a value first, since Attach looks at m_lpBuffer
// before it sets it.
CMemFile::CMemFile(BYTE* lpBuffer, UINT nBufferSize, UINT nGrowBytes) : CMemFile(nGrowBytes) {
  Attach(lpBuffer, nBufferSize, nGrowBytes);
}

CMemFile::~CMemFile() {
  // Close() would call Free through the table of this class: a derived class closes in its own
  // destructor so that its Free runs.
  if (m_lpBuffer != NULL && m_bAutoDelete) CMemFile::Free(m_lpBuffer);
  m_lpBuffer = NULL;
}

BYTE* CMemFile::Alloc(DWORD nBytes) { return static_cast<BYTE*>(std::malloc(nBytes)); }

BYTE* CMemFile::Realloc(BYTE* lpMem, DWORD nBytes) { return static_cast<BYTE*>(std::realloc(lpMem, nBytes)); }

BYTE* CMemFile::Memcpy(BYTE* lpMemTarget, const BYTE* lpMemSource, UINT nBytes) {
  return static_cast<BYTE*>(std::memcpy(lpMemTarget, lpMemSource, nBytes));
}

void CMemFile::Free(BYTE* lpMem) { std::free(lpMem); }

// Makes the buffer hold at least dwNewLen bytes; the file length and position stay as they are.
// With a buffer of 1024, steps of 1024 and dwNewLen 2500, nSteps is (1476 + 1023) / 1024 = 2 and
// the new size 3072.
void CMemFile::GrowFile(DWORD dwNewLen) {
  if (dwNewLen <= m_nBufferSize) return;
  if (m_nGrowBytes == 0) AfxThrowMemoryException();  // a fixed buffer
  // Whole steps added to the current size, as many as it takes.
  uint64_t nSteps = ((uint64_t)dwNewLen - m_nBufferSize + m_nGrowBytes - 1) / m_nGrowBytes;
  uint64_t nNewBufferSize = m_nBufferSize + nSteps * m_nGrowBytes;
  if (nNewBufferSize > 0xFFFFFFFFu) AfxThrowMemoryException();
  BYTE* lpNew = m_lpBuffer == NULL ? Alloc((DWORD)nNewBufferSize) : Realloc(m_lpBuffer, (DWORD)nNewBufferSize);
  // The members change only after this test, so a failed allocation leaves the old buffer and its
  // size in place.
  if (lpNew == NULL) AfxThrowMemoryException();
  m_lpBuffer = lpNew;
  m_nBufferSize = (DWORD)nNewBufferSize;
}

// The whole buffer counts as file content at once, so reading can start at 0. With nGrowBytes 0
// the buffer is fixed and stays the caller's; otherwise this object may pass it to Realloc and
// Free, so it must come from a matching allocator (malloc for the defaults).
void CMemFile::Attach(BYTE* lpBuffer, UINT nBufferSize, UINT nGrowBytes) {
  ASSERT(m_lpBuffer == NULL);
  if (m_lpBuffer != NULL && m_bAutoDelete) Free(m_lpBuffer);
  m_lpBuffer = lpBuffer;
  m_nBufferSize = lpBuffer != NULL ? nBufferSize : 0;
  m_nFileSize = m_nBufferSize;
  m_nPosition = 0;
  m_nGrowBytes = nGrowBytes;
  m_bAutoDelete = nGrowBytes != 0;
}

// The caller takes over the buffer and has to free it; this object is left empty.
BYTE* CMemFile::Detach() {
  BYTE* lpBuffer = m_lpBuffer;
  m_lpBuffer = NULL;
  m_nBufferSize = m_nFileSize = m_nPosition = 0;
  m_bAutoDelete = TRUE;
  return lpBuffer;
}

DWORD CMemFile::GetPosition() const { return m_nPosition; }

LONG CMemFile::Seek(LONG lOff, UINT nFrom) {
  // Any nFrom other than current and end counts from the beginning. A position past the end is
  // allowed and does not lengthen the file; the upper limit is what the LONG result can hold.
  int64_t base = nFrom == current ? m_nPosition : (nFrom == end ? m_nFileSize : 0);
  int64_t pos = base + lOff;
  if (pos < 0 || pos > 0x7FFFFFFF) AfxThrowFileException(CFileException::badSeek, EINVAL);
  m_nPosition = (DWORD)pos;
  return (LONG)pos;
}

// Lengthening fills the new part with zeroes. Shortening keeps the buffer size and pulls back a
// position that lies past the new end.
void CMemFile::SetLength(DWORD dwNewLen) {
  if (dwNewLen > m_nBufferSize) GrowFile(dwNewLen);
  if (dwNewLen > m_nFileSize) std::memset(m_lpBuffer + m_nFileSize, 0, dwNewLen - m_nFileSize);
  if (dwNewLen < m_nPosition) m_nPosition = dwNewLen;
  m_nFileSize = dwNewLen;
}

DWORD CMemFile::GetLength() const { return m_nFileSize; }

UINT CMemFile::Read(void* lpBuf, UINT nCount) {
  if (m_nPosition >= m_nFileSize || nCount == 0) return 0;
  // Reads what is left at most: at position 8 of a 10-byte file, a request for 5 bytes gives 2.
  UINT nRead = m_nFileSize - m_nPosition < nCount ? (UINT)(m_nFileSize - m_nPosition) : nCount;
  Memcpy(static_cast<BYTE*>(lpBuf), m_lpBuffer + m_nPosition, nRead);
  m_nPosition += nRead;
  return nRead;
}

void CMemFile::Write(const void* lpBuf, UINT nCount) {
  if (nCount == 0) return;
  // Added in 64 bits, as the 32-bit sum below could wrap round to a small nEnd.
  if ((uint64_t)m_nPosition + nCount > 0xFFFFFFFFu) AfxThrowFileException(CFileException::diskFull, ENOSPC);
  DWORD nEnd = m_nPosition + nCount;
  if (nEnd > m_nBufferSize) GrowFile(nEnd);
  // A write past the end leaves zeroes, not old buffer contents, in the gap.
  if (m_nPosition > m_nFileSize) std::memset(m_lpBuffer + m_nFileSize, 0, m_nPosition - m_nFileSize);
  Memcpy(m_lpBuffer + m_nPosition, static_cast<const BYTE*>(lpBuf), nCount);
  m_nPosition = nEnd;
  if (nEnd > m_nFileSize) m_nFileSize = nEnd;
}

void CMemFile::Flush() {}

void CMemFile::Close() {
  // A buffer attached with nGrowBytes 0 is only let go, not freed. A second Close finds no buffer
  // and does nothing.
  if (m_lpBuffer != NULL && m_bAutoDelete) Free(m_lpBuffer);
  m_lpBuffer = NULL;
  m_nBufferSize = m_nFileSize = m_nPosition = 0;
}

void CMemFile::Abort() { Close(); }

CFile* CMemFile::Duplicate() const {
  AfxThrowNotSupportedException();
}
