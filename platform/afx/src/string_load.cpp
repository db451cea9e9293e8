// CString::LoadString, on the resource loader of the desktop session's KERNEL.
#include "afx.h"

BOOL CString::LoadString(UINT nID) {
  // String-table entries are short; the buffer only grows for the rare long one.
  for (int nSize = 256; nSize <= 65536; nSize *= 4) {
    char* pBuf = GetBuffer(nSize - 1);
    int nLen = ::LoadString(AfxGetResourceHandle(), nID, pBuf, nSize);
    if (nLen <= 0) {
      Empty();
      return FALSE;
    }
    if (nLen < nSize - 1) {
      ReleaseBuffer(nLen);
      return TRUE;
    }
  }
  ReleaseBuffer();
  return TRUE;
}
