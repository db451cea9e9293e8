// TRY/CATCH on C++ exceptions: who catches what, and that every caught exception is freed once
// (the sanitizer build reports any leak or double free).
#include <gtest/gtest.h>

#include <new>

#include "afx.h"

namespace {
int Caught(void (*thrower)()) {
  int which = 0;
  TRY {
    thrower();
  }
  CATCH(CMemoryException, e) {
    which = 1;
  }
  AND_CATCH(CFileException, e) {
    which = 2 + 100 * e->m_cause;
  }
  AND_CATCH(CArchiveException, e) {
    which = 3 + 100 * e->m_cause;
  }
  AND_CATCH(CException, e) {
    which = e->IsKindOf(RUNTIME_CLASS(CResourceException)) ? 4 : 5;
  }
  END_CATCH
  return which;
}
}  // namespace

TEST(Exception, HandlersChosenByClass) {
  EXPECT_EQ(Caught([] { AfxThrowMemoryException(); }), 1);
  EXPECT_EQ(Caught([] { AfxThrowFileException(CFileException::diskFull); }), 2 + 100 * CFileException::diskFull);
  EXPECT_EQ(Caught([] { AfxThrowArchiveException(CArchiveException::badSchema); }),
            3 + 100 * CArchiveException::badSchema);
  EXPECT_EQ(Caught([] { AfxThrowResourceException(); }), 4);
  EXPECT_EQ(Caught([] { AfxThrowNotSupportedException(); }), 5);
  EXPECT_EQ(Caught([] { THROW(new CArchiveException(CArchiveException::generic)); }),
            3 + 100 * CArchiveException::generic);
}

TEST(Exception, BadAllocBecomesMemoryException) {
  EXPECT_EQ(Caught([] { throw std::bad_alloc(); }), 1);
  // Allocation failures of the library itself.
  EXPECT_EQ(Caught([] {
              CString s;
              s.GetBuffer(0x7FFFFFFF);
            }),
            1);
}

TEST(Exception, HandlerMayDeleteOrRethrow) {
  int outer = 0;
  TRY {
    TRY {
      AfxThrowArchiveException(CArchiveException::badClass);
    }
    CATCH(CArchiveException, e) {
      THROW_LAST();  // the outer handler now owns it
    }
    END_CATCH
  }
  CATCH(CArchiveException, e) {
    outer = e->m_cause;
  }
  END_CATCH
  EXPECT_EQ(outer, CArchiveException::badClass);

  TRY {
    AfxThrowFileException(CFileException::generic);
  }
  CATCH(CFileException, e) {
    e->Delete();  // freed early: the end of the handler does not free it again
  }
  END_CATCH

  TRY {
    AfxThrowFileException(CFileException::generic);
  }
  CATCH(CFileException, e) {
    delete e;
  }
  END_CATCH

  // Memory exceptions are freed the same ways.
  for (int i = 0; i < 3; i++) {
    TRY {
      AfxThrowMemoryException();
    }
    CATCH(CMemoryException, e) {
      if (i == 0) e->Delete();
      if (i == 1) delete e;
    }
    END_CATCH
  }
}

TEST(Exception, ThrowingFromAHandlerFreesTheFirst) {
  int cause = 0;
  TRY {
    TRY {
      AfxThrowFileException(CFileException::badSeek);
    }
    CATCH(CFileException, e) {
      AfxThrowArchiveException(CArchiveException::generic);
    }
    END_CATCH
  }
  CATCH(CArchiveException, e) {
    cause = e->m_cause;
  }
  END_CATCH
  EXPECT_EQ(cause, CArchiveException::generic);
}

TEST(Exception, UncaughtClassesPassThrough) {
  int which = 0;
  TRY {
    TRY {
      AfxThrowResourceException();
    }
    CATCH(CFileException, e) {
      which = 1;
    }
    END_CATCH
  }
  CATCH(CResourceException, e) {
    which = 2;
  }
  END_CATCH
  EXPECT_EQ(which, 2);

  TRY {
    AfxThrowResourceException();
  }
  CATCH_ALL(e) {
    which = 3;
  }
  END_CATCH_ALL
  EXPECT_EQ(which, 3);

  // A plain C++ handler owns what it catches.
  try {
    AfxThrowNotSupportedException();
  } catch (CException* e) {
    EXPECT_TRUE(e->IsKindOf(RUNTIME_CLASS(CNotSupportedException)));
    e->Delete();
  }
}
