// CWnd's objects and handles: the permanent and temporary maps, Attach/Detach and subclassing.
#include "afxwin.h"
#include "handle_maps.h"
#include "wnd_map.h"

namespace {

// Ties CWnd objects to window handles. A permanent entry, made by Attach or SubclassWindow, is
// what AfxWndProc looks up to route messages, and it lasts until Detach; FromHandle falls back on
// a temporary object that DeleteTempMap discards. The map is a function-local static, so it is
// built on first use, whatever the order in which other static objects are initialized.
afx_detail::HandleMap<CWnd>& PermanentMap() {
  static afx_detail::HandleMap<CWnd> map(&CWnd::m_hWnd);
  return map;
}

// Installed with the window map, so that any program with windows has CWinApp's message loop.
const bool windowLayerInstalled = (AfxSetWindowLayer(&afx_detail::windowLayer), true);

}  // namespace

namespace afx_detail {
CWnd* PermanentWnd(HWND hWnd) { return PermanentMap().Permanent(hWnd); }
}  // namespace afx_detail

IMPLEMENT_DYNAMIC(CWnd, CObject)

CWnd::CWnd() : m_hWnd(0), m_pfnSuper(NULL) {}

CWnd::~CWnd() {
  // The derived part is already gone here, so messages sent while the window is destroyed reach
  // CWnd's own versions and not a derived class's overrides.
  if (m_hWnd != 0 && FromHandlePermanent(m_hWnd) == this) DestroyWindow();
}

CWnd* CWnd::FromHandle(HWND hWnd) { return afx_detail::FromHandleIn<CWnd>(PermanentMap(), hWnd, &CWnd::m_hWnd); }

CWnd* CWnd::FromHandlePermanent(HWND hWnd) { return afx_detail::PermanentWnd(hWnd); }

void CWnd::DeleteTempMap() { afx_detail::EmptyTempTables(); }

BOOL CWnd::Attach(HWND hWndNew) { return ::IsWindow(hWndNew) && PermanentMap().Attach(this, hWndNew); }

HWND CWnd::Detach() { return PermanentMap().Detach(this); }

BOOL CWnd::SubclassWindow(HWND hWnd) {
  // Attaching comes first because AfxWndProc finds the object by handle; a message arriving before
  // that would go to the plain default procedure.
  if (!Attach(hWnd)) return FALSE;
  WNDPROC old = reinterpret_cast<WNDPROC>(::SetWindowLong(hWnd, GWL_WNDPROC, reinterpret_cast<intptr_t>(AfxWndProc)));
  // A window that already runs through the library's procedure keeps the plain default behind it.
  m_pfnSuper = old == AfxWndProc ? NULL : old;
  return TRUE;
}

BOOL CWnd::SubclassDlgItem(UINT nID, CWnd* pParent) {
  if (pParent == NULL) return FALSE;
  HWND hWndControl = ::GetDlgItem(pParent->m_hWnd, static_cast<int>(nID));
  return hWndControl != 0 && SubclassWindow(hWndControl);
}

BOOL CWnd::DestroyWindow() { return m_hWnd != 0 && ::DestroyWindow(m_hWnd); }

void CWnd::PostNcDestroy() {}

BOOL CWnd::PreTranslateMessage(MSG*) { return FALSE; }

void CWnd::GetWindowText(CString& rString) const {
  int length = GetWindowTextLength();
  // Room for length characters includes one more byte for the terminator, hence length + 1 in the
  // call below.
  char* buffer = rString.GetBuffer(length);
  ::GetWindowText(m_hWnd, buffer, length + 1);
  rString.ReleaseBuffer();
}

void CWnd::SetDlgItemText(int nID, LPCSTR lpszString) {
  if (HWND h = ::GetDlgItem(m_hWnd, nID)) ::SetWindowText(h, lpszString);
}

int CWnd::GetDlgItemText(int nID, LPSTR lpStr, int nMaxCount) const {
  HWND h = ::GetDlgItem(m_hWnd, nID);
  if (h == 0) {
    // A missing control reads as empty text, but only if the buffer can hold the terminator.
    if (nMaxCount > 0) lpStr[0] = '\0';
    return 0;
  }
  return ::GetWindowText(h, lpStr, nMaxCount);
}

// Converts the two corners as points, which relies on left, top and right, bottom lying next to
// each other in RECT.
void CWnd::ClientToScreen(LPRECT lpRect) const {
  ::ClientToScreen(m_hWnd, reinterpret_cast<LPPOINT>(&lpRect->left));
  ::ClientToScreen(m_hWnd, reinterpret_cast<LPPOINT>(&lpRect->right));
}

void CWnd::ScreenToClient(LPRECT lpRect) const {
  ::ScreenToClient(m_hWnd, reinterpret_cast<LPPOINT>(&lpRect->left));
  ::ScreenToClient(m_hWnd, reinterpret_cast<LPPOINT>(&lpRect->right));
}
