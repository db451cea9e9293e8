// CWnd's device contexts and font.
#include "afxwin.h"

// Wraps this window's device contexts and font through FromHandle, so results may be temporary
// objects, and passes a NULL pFont on as 0, which selects the system font.
CDC* CWnd::GetDC() { return CDC::FromHandle(::GetDC(m_hWnd)); }

CDC* CWnd::GetWindowDC() { return CDC::FromHandle(::GetWindowDC(m_hWnd)); }

int CWnd::ReleaseDC(CDC* pDC) { return pDC != NULL ? ::ReleaseDC(m_hWnd, pDC->m_hDC) : 0; }

void CWnd::SetFont(CFont* pFont, BOOL bRedraw) {
  ::SendMessage(m_hWnd, WM_SETFONT, pFont != NULL ? pFont->m_hObject : 0, bRedraw);
}

CFont* CWnd::GetFont() const { return CFont::FromHandle(static_cast<HFONT>(::SendMessage(m_hWnd, WM_GETFONT, 0, 0))); }
