// CDumpContext output.
#include <cinttypes>
#include <cstdio>
#include <cstring>

#include "afx.h"

// Prints diagnostic text to a file or, when none is set, to stderr. The operators turn values into
// text and OutputString picks the target; narrow integers widen to the 64-bit overloads, and
// objects print themselves through Dump. The operators return the context, so that calls can be
// chained.
CDumpContext afxDump;

void CDumpContext::OutputString(const char* psz) {
  if (m_pFile != NULL)
    m_pFile->Write(psz, (UINT)std::strlen(psz));
  else
    std::fputs(psz, stderr);
}

CDumpContext& CDumpContext::operator<<(const char* psz) {
  // strlen and fputs need a real string, so NULL is replaced before it gets to them.
  OutputString(psz != NULL ? psz : "(NULL)");
  return *this;
}

CDumpContext& CDumpContext::operator<<(const CString& string) { return *this << (const char*)string; }

CDumpContext& CDumpContext::operator<<(const void* lp) {
  char sz[32];
  std::snprintf(sz, sizeof sz, "$%" PRIxPTR, (uintptr_t)lp);
  OutputString(sz);
  return *this;
}

CDumpContext& CDumpContext::operator<<(const CObject* pOb) {
  // Tested before the call, because Dump is reached through the object.
  if (pOb == NULL) return *this << "NULL";
  pOb->Dump(*this);
  return *this;
}

CDumpContext& CDumpContext::operator<<(const CObject& ob) { return *this << &ob; }

// The cast makes a byte print as a number: 65 comes out as 65, not as the letter A.
CDumpContext& CDumpContext::operator<<(BYTE by) { return *this << (UINT)by; }

CDumpContext& CDumpContext::operator<<(WORD w) { return *this << (UINT)w; }

CDumpContext& CDumpContext::operator<<(int n) { return *this << (int64_t)n; }

CDumpContext& CDumpContext::operator<<(UINT u) { return *this << (uint64_t)u; }

CDumpContext& CDumpContext::operator<<(int64_t n) {
  char sz[32];
  std::snprintf(sz, sizeof sz, "%" PRId64, n);
  OutputString(sz);
  return *this;
}

CDumpContext& CDumpContext::operator<<(uint64_t u) {
  char sz[32];
  std::snprintf(sz, sizeof sz, "%" PRIu64, u);
  OutputString(sz);
  return *this;
}

CDumpContext& CDumpContext::operator<<(double d) {
  char sz[40];
  // %g keeps six significant digits: 1234567.0 prints as 1.23457e+06.
  std::snprintf(sz, sizeof sz, "%g", d);
  OutputString(sz);
  return *this;
}

void CDumpContext::HexDump(const char* pszLine, const BYTE* pby, int nBytes, int nWidth) {
  // This also keeps the modulo below from dividing by zero.
  if (nWidth <= 0) nWidth = 16;
  for (int i = 0; i < nBytes; i++) {
    if (i % nWidth == 0) {
      // Each row but the first starts by ending the one before: 20 bytes at width 16 give a row of
      // 16 and a row of 4, which the line after the loop ends.
      if (i != 0) OutputString("\n");
      OutputString(pszLine);
    }
    char sz[4];
    std::snprintf(sz, sizeof sz, " %02X", pby[i]);
    OutputString(sz);
  }
  if (nBytes > 0) OutputString("\n");
}

void CDumpContext::Flush() {
  if (m_pFile != NULL)
    m_pFile->Flush();
  else
    std::fflush(stderr);
}
