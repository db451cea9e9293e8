// CFile on a Linux file descriptor.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <string>

#include "afx.h"

// Implements file access on a Linux descriptor and turns system errors into CFileException.
// m_hFile holds the descriptor, or hFileNull when closed, and m_bCloseOnDelete says whether the
// destructor closes it: Open and Duplicate set it, while a descriptor handed to the constructor
// stays its caller's to close. Open reports a failing system call by its return value and pError;
// reading, writing and seeking throw, also on a closed file.
IMPLEMENT_DYNAMIC(CFile, CObject)

namespace {
// DIR\A.TXT becomes DIR/A.TXT, with the letter case kept. NULL becomes an empty path, which the
// system refuses with ENOENT.
std::string LinuxPath(const char* pszFileName) {
  std::string path(pszFileName != NULL ? pszFileName : "");
  for (char& c : path)
    if (c == '\\') c = '/';
  return path;
}

void ThrowIfClosed(int hFile) {
  if (hFile == CFile::hFileNull) AfxThrowFileException(CFileException::invalidFile, EBADF);
}
}  // namespace

CFile::CFile() : m_hFile(hFileNull), m_bCloseOnDelete(FALSE) {}

CFile::CFile(int hFile) : m_hFile(hFile), m_bCloseOnDelete(FALSE) {}

CFile::CFile(const char* pszFileName, UINT nOpenFlags) : CFile() {
  CFileException e;
  // The local e only carries the cause; what is thrown is a new heap object, which a handler may
  // delete.
  if (!Open(pszFileName, nOpenFlags, &e)) AfxThrowFileException(e.m_cause, e.m_lOsError);
}

CFile::~CFile() {
  // Abort rather than Close, because Close can throw and a destructor must not.
  if (m_hFile != hFileNull && m_bCloseOnDelete) Abort();
}

BOOL CFile::Open(const char* pszFileName, UINT nOpenFlags, CFileException* pError) {
  // A file already open stays open: taking a second descriptor would lose the first.
  if (m_hFile != hFileNull) {
    if (pError != NULL) {
      pError->m_cause = CFileException::generic;
      pError->m_lOsError = EBUSY;
    }
    return FALSE;
  }
  // Programs started with exec do not inherit the descriptor.
  int flags = O_CLOEXEC;
  // The two low bits hold the access mode; a value other than modeWrite and modeReadWrite opens
  // for reading only.
  switch (nOpenFlags & 3) {
    case modeWrite:
      flags |= O_WRONLY;
      break;
    case modeReadWrite:
      flags |= O_RDWR;
      break;
    default:
      flags |= O_RDONLY;
      break;
  }
  if (nOpenFlags & modeCreate) {
    flags |= O_CREAT;
    if (!(nOpenFlags & modeNoTruncate)) flags |= O_TRUNC;
  }
  int fd = ::open(LinuxPath(pszFileName).c_str(), flags, 0666);
  if (fd < 0) {
    if (pError != NULL) {
      // ErrnoToException only maps numbers, so errno still holds the same error on the next line.
      pError->m_cause = CFileException::ErrnoToException(errno);
      pError->m_lOsError = errno;
    }
    return FALSE;
  }
  m_hFile = fd;
  m_bCloseOnDelete = TRUE;
  return TRUE;
}

CFile* CFile::Duplicate() const {
  ThrowIfClosed(m_hFile);
  // Both descriptors share one file position, so a Seek or Read through one object moves the
  // other, but each is closed on its own.
  int fd = ::fcntl(m_hFile, F_DUPFD_CLOEXEC, 0);
  if (fd < 0) CFileException::ThrowErrno(errno);
  CFile* pFile = new CFile(fd);
  pFile->m_bCloseOnDelete = TRUE;
  // The new object belongs to the caller.
  return pFile;
}

DWORD CFile::GetPosition() const {
  ThrowIfClosed(m_hFile);
  off_t pos = ::lseek(m_hFile, 0, SEEK_CUR);
  if (pos < 0) CFileException::ThrowErrno(errno);
  return (DWORD)pos;
}

LONG CFile::Seek(LONG lOff, UINT nFrom) {
  ThrowIfClosed(m_hFile);
  // An nFrom other than current or end counts from the start of the file.
  int whence = nFrom == current ? SEEK_CUR : (nFrom == end ? SEEK_END : SEEK_SET);
  off_t pos = ::lseek(m_hFile, lOff, whence);
  if (pos < 0) CFileException::ThrowErrno(errno);
  return (LONG)pos;
}

void CFile::SetLength(DWORD dwNewLen) {
  ThrowIfClosed(m_hFile);
  // Growing the file fills the new part with zero bytes; the file position does not move.
  if (::ftruncate(m_hFile, (off_t)dwNewLen) != 0) CFileException::ThrowErrno(errno);
}

DWORD CFile::GetLength() const {
  ThrowIfClosed(m_hFile);
  struct stat st;
  if (::fstat(m_hFile, &st) != 0) CFileException::ThrowErrno(errno);
  return (DWORD)st.st_size;
}

UINT CFile::Read(void* lpBuf, UINT nCount) {
  ThrowIfClosed(m_hFile);
  UINT nDone = 0;
  while (nDone < nCount) {
    // One call may deliver less than asked: with 100 bytes wanted and 60 read, the next call asks
    // for 40 at offset 60.
    ssize_t n = ::read(m_hFile, static_cast<char*>(lpBuf) + nDone, nCount - nDone);
    if (n < 0) {
      if (errno == EINTR) continue;
      CFileException::ThrowErrno(errno);
    }
    // At the end of the file the caller gets a short count, not an exception, and has to compare
    // it with nCount.
    if (n == 0) break;
    nDone += (UINT)n;
  }
  return nDone;
}

void CFile::Write(const void* lpBuf, UINT nCount) {
  ThrowIfClosed(m_hFile);
  UINT nDone = 0;
  while (nDone < nCount) {
    ssize_t n = ::write(m_hFile, static_cast<const char*>(lpBuf) + nDone, nCount - nDone);
    if (n < 0) {
      if (errno == EINTR) continue;
      CFileException::ThrowErrno(errno);
    }
    // A write that takes nothing would otherwise repeat forever.
    if (n == 0) AfxThrowFileException(CFileException::diskFull, ENOSPC);
    nDone += (UINT)n;
  }
}

void CFile::Flush() {
  if (m_hFile == hFileNull) return;
  // fsync answers EINVAL or EROFS for descriptors that cannot be synchronised, such as pipes, so
  // these do not count as failures.
  if (::fsync(m_hFile) != 0 && errno != EINVAL && errno != EROFS) CFileException::ThrowErrno(errno);
}

void CFile::Close() {
  int fd = m_hFile;
  // Reset before the descriptor is closed, so that the object counts as closed even when the last
  // line throws, and the destructor does not close the same number again.
  m_hFile = hFileNull;
  m_bCloseOnDelete = FALSE;
  // Linux has released the descriptor even when close reports EINTR, so the call is not repeated.
  if (fd != hFileNull && ::close(fd) != 0 && errno != EINTR) CFileException::ThrowErrno(errno);
}

void CFile::Abort() {
  if (m_hFile != hFileNull) ::close(m_hFile);
  m_hFile = hFileNull;
  m_bCloseOnDelete = FALSE;
}

void CFile::Rename(const char* pszOldName, const char* pszNewName) {
  // An existing file with the new name is replaced.
  if (std::rename(LinuxPath(pszOldName).c_str(), LinuxPath(pszNewName).c_str()) != 0)
    CFileException::ThrowErrno(errno);
}

void CFile::Remove(const char* pszFileName) {
  if (::unlink(LinuxPath(pszFileName).c_str()) != 0) CFileException::ThrowErrno(errno);
}
