// CWnd's wrappers of the calls of USER's controls library: message boxes, dialog navigation, the
// window's scroll bars and the caret.
#include "afxwin.h"

// Forwards message box, dialog navigation, scroll bar and caret requests to the global USER
// functions of the same names, passing this window's m_hWnd where the function takes a window.
// Navigation goes both ways between objects and handles: SafeHwnd turns the control into a handle,
// and FromHandle turns the answer back into a CWnd.
int CWnd::MessageBox(LPCSTR lpszText, LPCSTR lpszCaption, UINT nType) {
  return ::MessageBox(m_hWnd, lpszText, lpszCaption, nType);
}

CWnd* CWnd::GetNextDlgTabItem(CWnd* pWndCtl, BOOL bPrevious) const {
  return FromHandle(::GetNextDlgTabItem(m_hWnd, SafeHwnd(pWndCtl), bPrevious));
}

CWnd* CWnd::GetNextDlgGroupItem(CWnd* pWndCtl, BOOL bPrevious) const {
  return FromHandle(::GetNextDlgGroupItem(m_hWnd, SafeHwnd(pWndCtl), bPrevious));
}

int CWnd::GetScrollPos(int nBar) const { return ::GetScrollPos(m_hWnd, nBar); }

int CWnd::SetScrollPos(int nBar, int nPos, BOOL bRedraw) { return ::SetScrollPos(m_hWnd, nBar, nPos, bRedraw); }

void CWnd::GetScrollRange(int nBar, LPINT lpMinPos, LPINT lpMaxPos) const {
  ::GetScrollRange(m_hWnd, nBar, lpMinPos, lpMaxPos);
}

void CWnd::SetScrollRange(int nBar, int nMinPos, int nMaxPos, BOOL bRedraw) {
  ::SetScrollRange(m_hWnd, nBar, nMinPos, nMaxPos, bRedraw);
}

void CWnd::ShowScrollBar(UINT nBar, BOOL bShow) { ::ShowScrollBar(m_hWnd, static_cast<int>(nBar), bShow); }

// USER ignores width and height when it gets a real bitmap. Without one, handle 0 asks for a solid
// caret, and the zero sizes select the system's border width and height.
void CWnd::CreateCaret(CBitmap* pBitmap) {
  ::CreateCaret(m_hWnd, pBitmap != NULL ? pBitmap->m_hObject : 0, 0, 0);
}

void CWnd::CreateSolidCaret(int nWidth, int nHeight) { ::CreateCaret(m_hWnd, 0, nWidth, nHeight); }

// Windows' bitmap handle 1 asks for a grey caret.
void CWnd::CreateGrayCaret(int nWidth, int nHeight) { ::CreateCaret(m_hWnd, static_cast<HBITMAP>(1), nWidth, nHeight); }

void CWnd::HideCaret() { ::HideCaret(m_hWnd); }

void CWnd::ShowCaret() { ::ShowCaret(m_hWnd); }

// No window is passed, because USER keeps one caret per message queue; the point is in client
// coordinates of the window owning it.
void CWnd::SetCaretPos(POINT point) { ::SetCaretPos(point.x, point.y); }

CPoint CWnd::GetCaretPos() {
  CPoint point;
  ::GetCaretPos(&point);
  return point;
}
