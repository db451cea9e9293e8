// Window creation with the object attached from the window's first message, and the library's
// window classes.
#include <cstdio>
#include <map>
#include <string>
#include <tuple>

#include "afxwin.h"
#include "wnd_map.h"

namespace {

// The object waiting for the window CreateEx is making. A task-local pair, since each task runs on
// a thread of its own and may be suspended inside a creation (a WM_CREATE that sends to another task).
thread_local CWnd* pendingWnd = NULL;
thread_local HHOOK createHook = 0;

LRESULT CALLBACK CreateHookProc(int code, WPARAM wParam, LPARAM lParam) {
  const CWPSTRUCT* cwp = reinterpret_cast<const CWPSTRUCT*>(lParam);
  // WM_GETMINMAXINFO (overlapped windows) or WM_NCCREATE is a new window's first message.
  if (code >= 0 && pendingWnd != NULL && (cwp->message == WM_GETMINMAXINFO || cwp->message == WM_NCCREATE) &&
      CWnd::FromHandlePermanent(cwp->hwnd) == NULL) {
    CWnd* pWnd = pendingWnd;
    pendingWnd = NULL;
    pWnd->SubclassWindow(cwp->hwnd);
  }
  return CallNextHookEx(createHook, code, wParam, lParam);
}

}  // namespace

namespace afx_detail {

// Creations nest (a WM_CREATE handler or a dialog's OnInitDialog creating windows): each keeps its
// own object, and the outermost one the task's single hook (a second hook with the same procedure
// would call itself through CallNextHookEx).
CreationScope::CreationScope(CWnd* pWnd) : outerPending_(pendingWnd), ownsHook_(createHook == 0) {
  pendingWnd = pWnd;
  if (ownsHook_) createHook = SetWindowsHookEx(WH_CALLWNDPROC, CreateHookProc, 0, GetCurrentTask());
}

CreationScope::~CreationScope() {
  if (ownsHook_) {
    UnhookWindowsHookEx(createHook);
    createHook = 0;
  }
  pendingWnd = outerPending_;
}

}  // namespace afx_detail

BOOL CWnd::CreateEx(DWORD dwExStyle, LPCSTR lpszClassName, LPCSTR lpszWindowName, DWORD dwStyle, int x, int y,
                    int nWidth, int nHeight, HWND hWndParent, HMENU nIDorHMenu, LPVOID lpParam) {
  if (m_hWnd != 0) return FALSE;
  if (lpszClassName == NULL) lpszClassName = AfxRegisterWndClass(0);
  HWND hWnd;
  {
    afx_detail::CreationScope scope(this);
    hWnd = ::CreateWindowEx(dwExStyle, lpszClassName, lpszWindowName, dwStyle, x, y, nWidth, nHeight, hWndParent,
                            nIDorHMenu, AfxGetInstanceHandle(), lpParam);
  }
  // A window refused in WM_NCCREATE or WM_CREATE has already been destroyed and detached.
  return hWnd != 0 && m_hWnd == hWnd;
}

BOOL CWnd::Create(LPCSTR lpszClassName, LPCSTR lpszWindowName, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd,
                  UINT nID) {
  return CreateEx(0, lpszClassName, lpszWindowName, dwStyle | WS_CHILD, rect.left, rect.top, rect.right - rect.left,
                  rect.bottom - rect.top, CWnd::SafeHwnd(pParentWnd), static_cast<HMENU>(nID));
}

LPCSTR AfxRegisterWndClass(UINT nClassStyle, HCURSOR hCursor, HBRUSH hbrBackground, HICON hIcon) {
  // One class per set of attributes; the procedure is the plain default one, since the library's
  // procedure is put on each window as it is created. The name is kept for the module's life; the
  // class is registered again when its session has gone (tests run one session after another).
  static std::map<std::tuple<UINT, HCURSOR, HBRUSH, HICON>, std::string> names;
  auto key = std::make_tuple(nClassStyle, hCursor, hbrBackground, hIcon);
  char name[48];
  std::snprintf(name, sizeof name, "Afx:%x:%x:%x:%x", nClassStyle, hCursor, hbrBackground, hIcon);
  const std::string& kept = names.emplace(key, name).first->second;
  WNDCLASS wc{};
  if (::GetClassInfo(AfxGetInstanceHandle(), kept.c_str(), &wc)) return kept.c_str();
  wc.style = nClassStyle;
  wc.lpfnWndProc = ::DefWindowProc;
  wc.hInstance = AfxGetInstanceHandle();
  wc.hCursor = hCursor;
  wc.hbrBackground = hbrBackground;
  wc.hIcon = hIcon;
  wc.lpszClassName = kept.c_str();
  if (!RegisterClass(&wc)) AfxThrowResourceException();
  return kept.c_str();
}
