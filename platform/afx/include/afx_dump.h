// CDumpContext: the text sink of Dump, the standard error stream or a file.
#pragma once

#include <cstdint>

#include "afx_object.h"

// Writes values of several types as text, through << operators that return the context so that
// calls can be chained; afxDump is the context shared by the whole program.
class CFile;
class CString;

class CDumpContext {
 public:
  explicit CDumpContext(CFile* pFile = NULL) : m_pFile(pFile) {}
  CDumpContext(const CDumpContext&) = delete;
  CDumpContext& operator=(const CDumpContext&) = delete;

  // Depth above 0 makes collections dump their elements too.
  int GetDepth() const { return m_nDepth; }
  void SetDepth(int nNewDepth) { m_nDepth = nNewDepth; }

  CDumpContext& operator<<(const char* psz);
  CDumpContext& operator<<(const CString& string);
  CDumpContext& operator<<(const void* lp);
  // Pointers to derived classes come here and not to the void* overload, as C++ prefers the
  // conversion to a base class.
  CDumpContext& operator<<(const CObject* pOb);
  CDumpContext& operator<<(const CObject& ob);
  CDumpContext& operator<<(BYTE by);
  CDumpContext& operator<<(WORD w);
  CDumpContext& operator<<(int n);
  CDumpContext& operator<<(UINT u);
  CDumpContext& operator<<(int64_t n);
  CDumpContext& operator<<(uint64_t u);
  CDumpContext& operator<<(double d);
  void HexDump(const char* pszLine, const BYTE* pby, int nBytes, int nWidth);
  void Flush();

 private:
  void OutputString(const char* psz);

  // Borrowed: the class declares no destructor to close it, so the file must outlive the context.
  CFile* m_pFile;
  int m_nDepth = 0;
};

extern CDumpContext afxDump;
