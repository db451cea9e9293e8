// CMDIFrameWnd and CMDIChildWnd over USER's MDI client, DefFrameProc and DefMDIChildProc.
#include "afxwin.h"
#include "wnd_map.h"

namespace {
// The id of the first child in the window menu, as the class library numbers them.
constexpr UINT kFirstMdiChild = 0xFF00;

// The window's default procedure is the MDI one unless it was subclassed from a class with a
// procedure of its own (m_pfnSuper other than the plain default).
bool HasOwnSuper(WNDPROC pfnSuper) { return pfnSuper != NULL && pfnSuper != ::DefWindowProc; }
}  // namespace

IMPLEMENT_DYNAMIC(CMDIFrameWnd, CFrameWnd)
IMPLEMENT_DYNAMIC(CMDIChildWnd, CFrameWnd)

BEGIN_MESSAGE_MAP(CMDIFrameWnd, CFrameWnd)
  ON_WM_CREATE()
END_MESSAGE_MAP()

CMDIFrameWnd::CMDIFrameWnd() : m_hWndMDIClient(0) {}

BOOL CMDIFrameWnd::CreateClient(LPCREATESTRUCT, CMenu* pWindowMenu) {
  if (m_hWndMDIClient != 0) return FALSE;
  CLIENTCREATESTRUCT ccs{pWindowMenu != NULL ? pWindowMenu->m_hMenu : static_cast<HMENU>(0), kFirstMdiChild};
  CRect rect;
  GetClientRect(&rect);
  m_hWndMDIClient = ::CreateWindowEx(0, "MDICLIENT", NULL, WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, rect.left,
                                     rect.top, rect.Width(), rect.Height(), m_hWnd, 0, AfxGetInstanceHandle(), &ccs);
  return m_hWndMDIClient != 0;
}

int CMDIFrameWnd::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CFrameWnd::OnCreate(lpCreateStruct) == -1) return -1;
  // The window menu is the pop-up left of the rightmost one (Help), as the user-interface rules have it.
  CMenu* pWindowMenu = NULL;
  HMENU hBar = ::GetMenu(m_hWnd);
  const int nItems = hBar != 0 ? ::GetMenuItemCount(hBar) : 0;
  if (nItems >= 2) pWindowMenu = CMenu::FromHandle(::GetSubMenu(hBar, nItems - 2));
  return CreateClient(lpCreateStruct, pWindowMenu) ? 0 : -1;
}

CMDIChildWnd* CMDIFrameWnd::MDIGetActive(BOOL* pbMaximized) const {
  const LRESULT answer = ::SendMessage(m_hWndMDIClient, WM_MDIGETACTIVE, 0, 0);
  if (pbMaximized != NULL) *pbMaximized = HIWORD(answer) != 0;
  // A child without an object of its own comes as a temporary CWnd; CMDIChildWnd's non-virtual
  // members need nothing but the handle, as with CScrollBar.
  return static_cast<CMDIChildWnd*>(CWnd::FromHandle(static_cast<HWND>(LOWORD(answer))));
}

CMenu* CMDIFrameWnd::MDISetMenu(CMenu* pFrameMenu, CMenu* pWindowMenu) {
  const LRESULT old = ::SendMessage(m_hWndMDIClient, WM_MDISETMENU, 0,
                                    MAKELPARAM(pFrameMenu != NULL ? pFrameMenu->m_hMenu : 0,
                                               pWindowMenu != NULL ? pWindowMenu->m_hMenu : 0));
  return CMenu::FromHandle(static_cast<HMENU>(LOWORD(old)));
}

BOOL CMDIFrameWnd::PreTranslateMessage(MSG* pMsg) {
  if (m_hWndMDIClient != 0 && ::TranslateMDISysAccel(m_hWndMDIClient, pMsg)) return TRUE;
  return CFrameWnd::PreTranslateMessage(pMsg);
}

BOOL CMDIFrameWnd::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (LOWORD(lParam) == 0 && m_hWndMDIClient != 0) {  // no control: a menu or an accelerator
    const HWND hActive = static_cast<HWND>(LOWORD(::SendMessage(m_hWndMDIClient, WM_MDIGETACTIVE, 0, 0)));
    CWnd* pChild = hActive != 0 ? CWnd::FromHandlePermanent(hActive) : NULL;
    if (pChild != NULL && pChild->OnCommand(wParam, lParam)) return TRUE;
  }
  return CFrameWnd::OnCommand(wParam, lParam);
}

LRESULT CMDIFrameWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCDESTROY) m_hWndMDIClient = 0;  // USER has destroyed it with its children
  if (HasOwnSuper(m_pfnSuper)) return ::CallWindowProc(m_pfnSuper, m_hWnd, message, wParam, lParam);
  return ::DefFrameProc(m_hWnd, m_hWndMDIClient, message, wParam, lParam);
}

BOOL CMDIChildWnd::Create(LPCSTR lpszClassName, LPCSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                          CMDIFrameWnd* pParentWnd) {
  if (m_hWnd != 0) return FALSE;
  if (pParentWnd == NULL) {
    CWinApp* pApp = AfxGetApp();
    CWnd* pMain = pApp != NULL ? pApp->m_pMainWnd : NULL;
    if (pMain != NULL && pMain->IsKindOf(RUNTIME_CLASS(CMDIFrameWnd))) pParentWnd = static_cast<CMDIFrameWnd*>(pMain);
  }
  if (pParentWnd == NULL || pParentWnd->m_hWndMDIClient == 0) return FALSE;
  if (lpszClassName == NULL) lpszClassName = AfxRegisterWndClass(0);
  const bool bDefault = rect.left == CW_USEDEFAULT;
  MDICREATESTRUCT mcs{lpszClassName,
                      lpszWindowName,
                      AfxGetInstanceHandle(),
                      rect.left,
                      bDefault ? CW_USEDEFAULT : rect.top,
                      bDefault ? CW_USEDEFAULT : rect.right - rect.left,
                      bDefault ? CW_USEDEFAULT : rect.bottom - rect.top,
                      static_cast<LONG>(dwStyle),
                      0};
  HWND hWnd;
  {
    afx_detail::CreationScope scope(this);
    hWnd = static_cast<HWND>(
        ::SendMessage(pParentWnd->m_hWndMDIClient, WM_MDICREATE, 0, reinterpret_cast<LPARAM>(&mcs)));
  }
  return hWnd != 0 && m_hWnd == hWnd;
}

CMDIFrameWnd* CMDIChildWnd::GetMDIFrame() const {
  CWnd* pFrame = CWnd::FromHandlePermanent(::GetParent(::GetParent(m_hWnd)));
  return pFrame != NULL && pFrame->IsKindOf(RUNTIME_CLASS(CMDIFrameWnd)) ? static_cast<CMDIFrameWnd*>(pFrame) : NULL;
}

void CMDIChildWnd::SendToClient(UINT message) const { ::SendMessage(::GetParent(m_hWnd), message, m_hWnd, 0); }

void CMDIChildWnd::MDIDestroy() { SendToClient(WM_MDIDESTROY); }
void CMDIChildWnd::MDIActivate() { SendToClient(WM_MDIACTIVATE); }
void CMDIChildWnd::MDIMaximize() { SendToClient(WM_MDIMAXIMIZE); }
void CMDIChildWnd::MDIRestore() { SendToClient(WM_MDIRESTORE); }

LRESULT CMDIChildWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (HasOwnSuper(m_pfnSuper)) return ::CallWindowProc(m_pfnSuper, m_hWnd, message, wParam, lParam);
  return ::DefMDIChildProc(m_hWnd, message, wParam, lParam);
}
