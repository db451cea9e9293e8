// The exception classes, their throwing helpers and the handler links that free caught exceptions.
#include <cerrno>
#include <new>

#include "afx.h"

IMPLEMENT_DYNAMIC(CException, CObject)
IMPLEMENT_DYNAMIC(CMemoryException, CException)
IMPLEMENT_DYNAMIC(CNotSupportedException, CException)
IMPLEMENT_DYNAMIC(CResourceException, CException)
IMPLEMENT_DYNAMIC(CArchiveException, CException)
IMPLEMENT_DYNAMIC(CFileException, CException)

namespace {
// The handlers running on this thread, innermost first.
thread_local AfxExceptionLink* afxTopLink = NULL;
}  // namespace

CException::~CException() { AfxExceptionLink::Forget(this); }

void CException::Delete() {
  AfxExceptionLink::Forget(this);
  if (m_bAutoDelete) delete this;
}

AfxExceptionLink::AfxExceptionLink(CException* pException) : m_pException(pException), m_pPrev(afxTopLink) {
  afxTopLink = this;
}

AfxExceptionLink::~AfxExceptionLink() {
  afxTopLink = m_pPrev;
  if (m_pException != NULL) m_pException->Delete();
}

void AfxExceptionLink::Forget(CException* pException) {
  for (AfxExceptionLink* p = afxTopLink; p != NULL; p = p->m_pPrev)
    if (p->m_pException == pException) p->m_pException = NULL;
}

void AfxThrowMemoryException() {
  // A fresh one when possible, so that a handler may delete it as any other; the preallocated one,
  // which Delete() leaves alone, when even that small block is not to be had.
  static CMemoryException memoryException(FALSE);
  CMemoryException* pException = new (std::nothrow) CMemoryException;
  throw pException != NULL ? pException : &memoryException;
}

void AfxThrowNotSupportedException() { throw new CNotSupportedException; }

void AfxThrowResourceException() { throw new CResourceException; }

void AfxThrowArchiveException(int cause) { throw new CArchiveException(cause); }

void AfxThrowFileException(int cause, LONG lOsError) { throw new CFileException(cause, lOsError); }

int CFileException::ErrnoToException(int nErrno) {
  switch (nErrno) {
    case 0:
      return none;
    case ENOENT:
      return fileNotFound;
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP:
      return badPath;
    case EMFILE:
    case ENFILE:
      return tooManyOpenFiles;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
    case EEXIST:
      return accessDenied;
    case EBADF:
      return invalidFile;
    case EBUSY:
      return removeCurrentDir;
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
      return diskFull;
    case ESPIPE:
    case EINVAL:
      return badSeek;
    case EIO:
      return hardIO;
    case ETXTBSY:
      return sharingViolation;
    case EAGAIN:
    case EDEADLK:
      return lockViolation;
    default:
      return generic;
  }
}

void CFileException::ThrowErrno(int nErrno) { AfxThrowFileException(ErrnoToException(nErrno), nErrno); }
