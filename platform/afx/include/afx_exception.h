// The library's exceptions and the TRY/CATCH macros, on top of C++ exceptions.
//
// Exceptions are heap objects thrown and caught by pointer. A handler written with CATCH/AND_CATCH owns
// the exception it caught and deletes it when the handler block ends, unless the handler rethrows it
// with THROW_LAST() or has already deleted it (e->Delete() or delete e, both safe). Code that catches
// CException* with a plain C++ catch must call e->Delete() itself. A std::bad_alloc raised inside a TRY
// block reaches its handlers as a CMemoryException. Only when not even a CMemoryException can be
// allocated is a preallocated one thrown, which Delete() leaves alone (delete must not be used on it).
#pragma once

#include <new>

#include "afx_object.h"

class CException : public CObject {
  DECLARE_DYNAMIC(CException)

 public:
  explicit CException(BOOL bAutoDelete = TRUE) : m_bAutoDelete(bAutoDelete) {}
  ~CException() override;
  // Frees the exception unless it is a preallocated one; forgets it in every handler that holds it.
  void Delete();

 protected:
  BOOL m_bAutoDelete;
};

class CMemoryException : public CException {
  DECLARE_DYNAMIC(CMemoryException)

 public:
  explicit CMemoryException(BOOL bAutoDelete = TRUE) : CException(bAutoDelete) {}
};

class CNotSupportedException : public CException {
  DECLARE_DYNAMIC(CNotSupportedException)
};

class CResourceException : public CException {
  DECLARE_DYNAMIC(CResourceException)
};

class CArchiveException : public CException {
  DECLARE_DYNAMIC(CArchiveException)

 public:
  enum {
    none,
    generic,
    readOnly,   // a write to an archive that loads
    endOfFile,  // the input ends, or claims more data than it holds
    writeOnly,  // a read from an archive that stores
    badIndex,   // a reference to an object or class that was never read
    badClass,   // an unknown class, or an object of another class than expected
    badSchema,  // the class's stored schema differs from the program's
  };
  explicit CArchiveException(int cause = none) : m_cause(cause) {}
  int m_cause;
};

class CFileException : public CException {
  DECLARE_DYNAMIC(CFileException)

 public:
  enum {
    none,
    generic,
    fileNotFound,
    badPath,
    tooManyOpenFiles,
    accessDenied,
    invalidFile,
    removeCurrentDir,
    directoryFull,
    badSeek,
    hardIO,
    sharingViolation,
    lockViolation,
    diskFull,
    endOfFile,
  };
  explicit CFileException(int cause = none, LONG lOsError = -1) : m_cause(cause), m_lOsError(lOsError) {}

  // The cause that matches a Linux errno value.
  static int ErrnoToException(int nErrno);
  [[noreturn]] static void ThrowErrno(int nErrno);

  int m_cause;
  LONG m_lOsError;
};

[[noreturn]] void AfxThrowMemoryException();
[[noreturn]] void AfxThrowNotSupportedException();
[[noreturn]] void AfxThrowResourceException();
[[noreturn]] void AfxThrowArchiveException(int cause);
[[noreturn]] void AfxThrowFileException(int cause, LONG lOsError = -1);

// The owner of a caught exception for the length of its handler block.
class AfxExceptionLink {
 public:
  explicit AfxExceptionLink(CException* pException);
  ~AfxExceptionLink();
  AfxExceptionLink(const AfxExceptionLink&) = delete;
  AfxExceptionLink& operator=(const AfxExceptionLink&) = delete;

  // The handler rethrows: the exception outlives this block.
  void Release() { m_pException = NULL; }
  // Called by an exception being deleted: forget it in every active handler.
  static void Forget(CException* pException);

 private:
  CException* m_pException;
  AfxExceptionLink* m_pPrev;
};

#define TRY \
  {         \
    try {   \
      try

#define CATCH(class_name, e)                                 \
  catch (const std::bad_alloc&) {                            \
    AfxThrowMemoryException();                               \
  }                                                          \
  }                                                          \
  catch (class_name * e) {                                   \
    AfxExceptionLink _afxExceptionLink(e);

#define AND_CATCH(class_name, e) \
  }                              \
  catch (class_name * e) {       \
    AfxExceptionLink _afxExceptionLink(e);

#define END_CATCH \
  }               \
  }

#define CATCH_ALL(e) CATCH(CException, e)
#define AND_CATCH_ALL(e) AND_CATCH(CException, e)
#define END_CATCH_ALL END_CATCH

#define THROW(e) throw(e)
#define THROW_LAST()              \
  do {                            \
    _afxExceptionLink.Release();  \
    throw;                        \
  } while (0)
