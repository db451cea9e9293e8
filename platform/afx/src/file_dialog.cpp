// CFileDialog over GetOpenFileName and GetSaveFileName.
#include <cstring>

#include "afxwin.h"
#include "wnd_map.h"

// Runs the common open and save dialogs and answers the chosen name whole or in parts. The
// constructor points m_ofn at the object's own buffers, DoModal passes it to the system, and the
// getters read the path and offsets left there, so their answers are the user's choice only after
// DoModal returned IDOK.
IMPLEMENT_DYNAMIC(CFileDialog, CModalDialog)

CFileDialog::CFileDialog(BOOL bOpenFileDialog, LPCSTR lpszDefExt, LPCSTR lpszFileName, DWORD dwFlags,
                         LPCSTR lpszFilter, CWnd* pParentWnd)
    : CModalDialog(static_cast<UINT>(0), pParentWnd), m_ofn{}, m_bOpenFileDialog(bOpenFileDialog), m_szFileTitle{},
      m_szFileName{} {
  m_ofn.lStructSize = sizeof m_ofn;
  m_ofn.lpstrFile = m_szFileName;
  m_ofn.nMaxFile = sizeof m_szFileName;
  m_ofn.lpstrFileTitle = m_szFileTitle;
  m_ofn.nMaxFileTitle = sizeof m_szFileTitle;
  // Only the pointer is kept, so the caller's string must live until DoModal has returned.
  m_ofn.lpstrDefExt = lpszDefExt;
  m_ofn.Flags = dwFlags;
  if (lpszFileName) {
    // A longer name is cut, and the last byte stays zero to end it.
    std::strncpy(m_szFileName, lpszFileName, sizeof m_szFileName - 1);
  }
  if (lpszFilter) {
    // "a|b|c|d||": each bar ends a string, so the pairs end with the double NUL GetOpenFileName wants.
    m_strFilter = lpszFilter;
    for (char& c : m_strFilter)
      if (c == '|') c = '\0';
    m_strFilter.append(2, '\0');
    // Taken after the append, which may move the string's buffer.
    m_ofn.lpstrFilter = m_strFilter.c_str();
  }
}

int CFileDialog::DoModal() {
  if (m_hWnd != 0) return IDCANCEL;
  m_ofn.hwndOwner = CWnd::SafeHwnd(m_pParentWnd);
  BOOL ok;
  {
    afx_detail::CreationScope scope(this);  // the dialog window is the next one made
    ok = m_bOpenFileDialog ? ::GetOpenFileName(&m_ofn) : ::GetSaveFileName(&m_ofn);
  }
  return ok ? IDOK : IDCANCEL;
}

// The common dialog decides: OK checks the name first.
void CFileDialog::OnOK() { Default(); }
// CDialog's version would call EndDialog itself; Default leaves the closing to the common dialog.
void CFileDialog::OnCancel() { Default(); }

CString CFileDialog::GetPathName() const { return CString(m_ofn.lpstrFile); }

CString CFileDialog::GetFileName() const {
  // For C:\DIR\A.TXT the offset is 7 and the result A.TXT; an offset at or past the end gives an
  // empty string.
  return m_ofn.nFileOffset < std::strlen(m_ofn.lpstrFile) ? CString(m_ofn.lpstrFile + m_ofn.nFileOffset) : CString();
}

CString CFileDialog::GetFileExt() const {
  const size_t n = std::strlen(m_ofn.lpstrFile);
  // The offset points behind the dot, so the same path has 9 and gives TXT. It is 0 for a name
  // without an extension.
  return m_ofn.nFileExtension > 0 && m_ofn.nFileExtension < n ? CString(m_ofn.lpstrFile + m_ofn.nFileExtension)
                                                              : CString();
}

CString CFileDialog::GetFileTitle() const {
  CString name = GetFileName();
  // Only the last dot counts: A.B.TXT gives A.B, and a name without a dot stays whole.
  const int dot = name.ReverseFind('.');
  return dot >= 0 ? name.Left(dot) : name;
}
