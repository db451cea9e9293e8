// CWnd's objects and handles: the permanent and temporary maps, Attach/Detach and subclassing.
#include <unordered_map>

#include "afxwin.h"
#include "temp_tables.h"
#include "wnd_map.h"

namespace {

std::unordered_map<HWND, CWnd*>& PermanentMap() {
  static std::unordered_map<HWND, CWnd*> map;
  return map;
}

afx_detail::TempTable<CWnd>& TempWnds() {
  static afx_detail::TempTable<CWnd> table([](CWnd& w) { w.m_hWnd = 0; });
  return table;
}

// Installed with the window map, so that any program with windows has CWinApp's message loop.
const bool windowLayerInstalled = (AfxSetWindowLayer(&afx_detail::windowLayer), true);

}  // namespace

namespace afx_detail {
CWnd* PermanentWnd(HWND hWnd) {
  auto it = PermanentMap().find(hWnd);
  return it == PermanentMap().end() ? NULL : it->second;
}
}  // namespace afx_detail

IMPLEMENT_DYNAMIC(CWnd, CObject)

CWnd::CWnd() : m_hWnd(0), m_pfnSuper(NULL) {}

CWnd::~CWnd() {
  if (m_hWnd != 0 && FromHandlePermanent(m_hWnd) == this) DestroyWindow();
}

CWnd* CWnd::FromHandle(HWND hWnd) {
  if (hWnd == 0) return NULL;
  if (CWnd* p = FromHandlePermanent(hWnd)) return p;
  return TempWnds().Get(hWnd, [](CWnd& w, HANDLE h) { w.m_hWnd = h; });
}

CWnd* CWnd::FromHandlePermanent(HWND hWnd) { return afx_detail::PermanentWnd(hWnd); }

void CWnd::DeleteTempMap() { afx_detail::EmptyTempTables(); }

BOOL CWnd::Attach(HWND hWndNew) {
  if (hWndNew == 0 || m_hWnd != 0 || !::IsWindow(hWndNew)) return FALSE;
  if (!PermanentMap().emplace(hWndNew, this).second) return FALSE;
  m_hWnd = hWndNew;
  return TRUE;
}

HWND CWnd::Detach() {
  HWND h = m_hWnd;
  if (h != 0) {
    auto it = PermanentMap().find(h);
    if (it != PermanentMap().end() && it->second == this) PermanentMap().erase(it);
  }
  m_hWnd = 0;
  return h;
}

BOOL CWnd::SubclassWindow(HWND hWnd) {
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
    if (nMaxCount > 0) lpStr[0] = '\0';
    return 0;
  }
  return ::GetWindowText(h, lpStr, nMaxCount);
}

void CWnd::ClientToScreen(LPRECT lpRect) const {
  ::ClientToScreen(m_hWnd, reinterpret_cast<LPPOINT>(&lpRect->left));
  ::ClientToScreen(m_hWnd, reinterpret_cast<LPPOINT>(&lpRect->right));
}

void CWnd::ScreenToClient(LPRECT lpRect) const {
  ::ScreenToClient(m_hWnd, reinterpret_cast<LPPOINT>(&lpRect->left));
  ::ScreenToClient(m_hWnd, reinterpret_cast<LPPOINT>(&lpRect->right));
}
