// CArchive buffering, fixed-width values, counts and strings.
#include <cstdlib>
#include <cstring>

#include "afx.h"
#include "archive_maps.h"

namespace {
// WriteLE and ReadLE rely on an empty buffer taking one whole value, so smaller sizes are raised:
// a request for 4 bytes gets 16.
constexpr int kMinBufSize = 16;  // room for the widest value
}

// The three buffer pointers mean different things by mode. Storing keeps pending bytes from
// m_lpBufStart to m_lpBufCur, with room up to m_lpBufMax; loading keeps unread bytes from
// m_lpBufCur to m_lpBufMax, so it starts with all three equal and the first read fills the buffer.
// A caller's buffer that is too small is ignored in favour of an allocated one.
CArchive::CArchive(CFile* pFile, UINT nMode, int nBufSize, void* lpBuf)
    : m_pFile(pFile), m_nMode(nMode), m_bUserBuf(FALSE), m_nBufSize(nBufSize), m_nDepth(0) {
  if (lpBuf != NULL && nBufSize >= kMinBufSize) {
    m_lpBufStart = static_cast<BYTE*>(lpBuf);
    m_bUserBuf = TRUE;
  } else {
    if (m_nBufSize < kMinBufSize) m_nBufSize = kMinBufSize;
    m_lpBufStart = static_cast<BYTE*>(std::malloc((size_t)m_nBufSize));
    if (m_lpBufStart == NULL) AfxThrowMemoryException();
  }
  m_lpBufCur = m_lpBufStart;
  m_lpBufMax = IsLoading() ? m_lpBufStart : m_lpBufStart + m_nBufSize;
}

CArchive::~CArchive() {
  // Errors from the last flush are swallowed because a destructor must not throw; a caller that
  // needs to know about them calls Close first.
  if (m_pFile != NULL && !(m_nMode & bNoFlushOnDelete)) {
    try {
      Close();
    } catch (CException* e) {
      e->Delete();
    } catch (...) {
    }
  }
  if (!m_bUserBuf) std::free(m_lpBufStart);
}

CArchive::ObjectMaps& CArchive::Maps() {
  if (!m_pMaps) m_pMaps = std::make_unique<ObjectMaps>();
  return *m_pMaps;
}

// Lowest byte first whatever the machine's own order: 0x1234 in two bytes goes out as 34 12.
CArchive& CArchive::WriteLE(uint64_t value, int nBytes) {
  if (IsLoading()) AfxThrowArchiveException(CArchiveException::readOnly);
  if (m_lpBufMax - m_lpBufCur < nBytes) Flush();
  for (int i = 0; i < nBytes; i++) *m_lpBufCur++ = (BYTE)(value >> (8 * i));
  return *this;
}

uint64_t CArchive::ReadLE(int nBytes) {
  if (IsStoring()) AfxThrowArchiveException(CArchiveException::writeOnly);
  if (m_lpBufMax - m_lpBufCur < nBytes) {
    // This moves the unread bytes to the start of the buffer and resets m_lpBufCur, so the amount
    // available is computed again before the end of the file is reported.
    FillBuffer((UINT)nBytes);
    if (m_lpBufMax - m_lpBufCur < nBytes) AfxThrowArchiveException(CArchiveException::endOfFile);
  }
  uint64_t value = 0;
  for (int i = 0; i < nBytes; i++) value |= (uint64_t)m_lpBufCur[i] << (8 * i);
  m_lpBufCur += nBytes;
  return value;
}

CArchive& CArchive::operator<<(float f) {
  uint32_t bits;
  // The bit pattern travels as an integer, which gives it WriteLE's byte order and loses no
  // precision.
  std::memcpy(&bits, &f, sizeof bits);
  return WriteLE(bits, 4);
}

CArchive& CArchive::operator<<(double d) {
  uint64_t bits;
  std::memcpy(&bits, &d, sizeof bits);
  return WriteLE(bits, 8);
}

CArchive& CArchive::operator>>(float& f) {
  uint32_t bits = (uint32_t)ReadLE(4);
  std::memcpy(&f, &bits, sizeof bits);
  return *this;
}

CArchive& CArchive::operator>>(double& d) {
  uint64_t bits = ReadLE(8);
  std::memcpy(&d, &bits, sizeof bits);
  return *this;
}

// Keeps what is unread, then reads from the file until nBytesNeeded are there or the file ends.
void CArchive::FillBuffer(UINT nBytesNeeded) {
  if (m_pFile == NULL) AfxThrowArchiveException(CArchiveException::generic);
  size_t nUnread = (size_t)(m_lpBufMax - m_lpBufCur);
  if (nUnread > 0 && m_lpBufCur != m_lpBufStart) std::memmove(m_lpBufStart, m_lpBufCur, nUnread);
  m_lpBufCur = m_lpBufStart;
  m_lpBufMax = m_lpBufStart + nUnread;
  while ((size_t)(m_lpBufMax - m_lpBufCur) < nBytesNeeded) {
    // Asks for all the free room, not just the bytes needed, so the file position usually runs
    // ahead of the archive's; Flush and CheckCount both allow for that.
    UINT nRead = m_pFile->Read(m_lpBufMax, (UINT)(m_nBufSize - (m_lpBufMax - m_lpBufStart)));
    if (nRead == 0) break;
    m_lpBufMax += nRead;
  }
}

// Answers fewer than nMax bytes when the file ends early and does not throw for it, so callers
// compare the result.
UINT CArchive::Read(void* lpBuf, UINT nMax) {
  if (IsStoring()) AfxThrowArchiveException(CArchiveException::writeOnly);
  BYTE* pDest = static_cast<BYTE*>(lpBuf);
  UINT nDone = 0;
  while (nDone < nMax) {
    UINT nAvail = (UINT)(m_lpBufMax - m_lpBufCur);
    if (nAvail == 0) {
      UINT nLeft = nMax - nDone;
      if (nLeft >= (UINT)m_nBufSize) {  // large reads bypass the buffer
        if (m_pFile == NULL) AfxThrowArchiveException(CArchiveException::generic);
        // The buffer is empty at this point, so no byte is overtaken. With a 16-byte buffer
        // holding 5 bytes, a Read of 30 copies the 5 and then reads 25 directly.
        UINT nRead = m_pFile->Read(pDest + nDone, nLeft);
        nDone += nRead;
        break;
      }
      FillBuffer(nLeft);
      nAvail = (UINT)(m_lpBufMax - m_lpBufCur);
      if (nAvail == 0) break;
    }
    UINT n = nAvail < nMax - nDone ? nAvail : nMax - nDone;
    std::memcpy(pDest + nDone, m_lpBufCur, n);
    m_lpBufCur += n;
    nDone += n;
  }
  return nDone;
}

void CArchive::Write(const void* lpBuf, UINT nMax) {
  if (IsLoading()) AfxThrowArchiveException(CArchiveException::readOnly);
  if (nMax == 0) return;  // an empty block may come with a null pointer
  const BYTE* pSrc = static_cast<const BYTE*>(lpBuf);
  if ((UINT)(m_lpBufMax - m_lpBufCur) < nMax) {
    // Pending bytes go out first, so that a block written directly to the file lands after them.
    Flush();
    if (nMax >= (UINT)m_nBufSize) {
      m_pFile->Write(pSrc, nMax);
      return;
    }
  }
  std::memcpy(m_lpBufCur, pSrc, nMax);
  m_lpBufCur += nMax;
}

void CArchive::Flush() {
  if (m_pFile == NULL) AfxThrowArchiveException(CArchiveException::generic);
  if (IsStoring()) {
    if (m_lpBufCur != m_lpBufStart) {
      UINT n = (UINT)(m_lpBufCur - m_lpBufStart);
      // Emptied before the write: if Write throws, a later Close or the destructor does not send
      // the same bytes again.
      m_lpBufCur = m_lpBufStart;
      m_pFile->Write(m_lpBufStart, n);
    }
  } else {
    // Loading: the file is moved back over what was read ahead, so its next user continues where
    // the archive stopped.
    LONG nUnread = (LONG)(m_lpBufMax - m_lpBufCur);
    m_lpBufCur = m_lpBufMax = m_lpBufStart;
    if (nUnread > 0) m_pFile->Seek(-nUnread, CFile::current);
  }
}

void CArchive::Close() {
  if (m_pFile == NULL) return;
  Flush();
  Abort();
}

// Drops buffered bytes without writing them. With the pointers equal and no file, the next value
// read or written reaches FillBuffer or Flush and throws.
void CArchive::Abort() {
  m_pFile = NULL;
  m_lpBufCur = m_lpBufMax = m_lpBufStart;
}

// 65534 takes one WORD; 65535 is the marker itself, so it goes out as 0xFFFF followed by the
// DWORD.
void CArchive::WriteCount(DWORD dwCount) {
  if (dwCount < 0xFFFF) {
    *this << (WORD)dwCount;
  } else {
    *this << (WORD)0xFFFF << dwCount;
  }
}

DWORD CArchive::ReadCount() {
  WORD wCount;
  *this >> wCount;
  if (wCount != 0xFFFF) return wCount;
  DWORD dwCount;
  *this >> dwCount;
  return dwCount;
}

// Refuses a count that the remaining input cannot hold, before a caller allocates for it. nMinSize
// is the least number of bytes one element takes.
void CArchive::CheckCount(DWORD nCount, UINT nMinSize) {
  // 64 bits, because 0x80000000 elements of 4 bytes would wrap to 0 in 32.
  uint64_t nNeeded = (uint64_t)nCount * nMinSize;
  uint64_t nLeft = (uint64_t)(m_lpBufMax - m_lpBufCur);
  if (nNeeded <= nLeft) return;
  if (m_pFile != NULL) {
    DWORD nLength = m_pFile->GetLength();
    DWORD nPosition = m_pFile->GetPosition();
    // The position already includes the buffered bytes counted above, so only the rest of the file
    // is added; the test keeps the unsigned difference from wrapping.
    if (nLength > nPosition) nLeft += nLength - nPosition;
  }
  if (nNeeded > nLeft) AfxThrowArchiveException(CArchiveException::endOfFile);
}

// A string is its length (one byte below 0xFF, else 0xFF and a count) and its bytes.
CArchive& operator<<(CArchive& ar, const CString& string) {
  DWORD nLength = (DWORD)string.GetLength();
  if (nLength < 0xFF) {
    ar << (BYTE)nLength;
  } else {
    // A length of 254 is one byte; 255 is 0xFF and the WORD 255; 70000 is 0xFF, 0xFFFF and the
    // DWORD 70000.
    ar << (BYTE)0xFF;
    ar.WriteCount(nLength);
  }
  ar.Write(string.m_pchData, nLength);
  return ar;
}

CArchive& operator>>(CArchive& ar, CString& string) {
  BYTE bLength;
  ar >> bLength;
  DWORD nLength = bLength != 0xFF ? bLength : ar.ReadCount();
  ar.CheckCount(nLength, 1);
  // Keeps the length within int for the GetBuffer and ReleaseBuffer casts below.
  if (nLength >= 0x7FFFFFF0u) AfxThrowArchiveException(CArchiveException::endOfFile);
  if (nLength == 0) {
    string.Empty();
    return ar;
  }
  char* p = string.GetBuffer((int)nLength);
  if (ar.Read(p, nLength) != nLength) {
    // The caller's string is left empty, not half filled, when the input runs short.
    string.Empty();
    AfxThrowArchiveException(CArchiveException::endOfFile);
  }
  string.ReleaseBuffer((int)nLength);
  return ar;
}
