// CFrameWnd: a top-level window with the menu and accelerators of the current resource module,
// living as long as its window.
#include "afxwin.h"

IMPLEMENT_DYNAMIC(CFrameWnd, CWnd)

const CRect CFrameWnd::rectDefault(CW_USEDEFAULT, CW_USEDEFAULT, 0, 0);

CFrameWnd::CFrameWnd() : m_hAccelTable(0), m_hMenuLoaded(0), m_bDeleteWithWindow(FALSE) {}

CFrameWnd::~CFrameWnd() { DestroyLoadedMenu(TRUE); }

BOOL CFrameWnd::Create(LPCSTR lpszClassName, LPCSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                       const CWnd* pParentWnd, LPCSTR lpszMenuName) {
  if (m_hWnd != 0) return FALSE;
  if (lpszMenuName != NULL) {
    HMENU hMenu = ::LoadMenu(AfxGetResourceHandle(), lpszMenuName);
    if (hMenu == 0) return FALSE;
    DestroyLoadedMenu(FALSE);
    m_hMenuLoaded = hMenu;
  }
  // rectDefault leaves position and size to USER; its width is not a number to subtract.
  const bool bDefault = rect.left == CW_USEDEFAULT;
  const int cx = bDefault ? CW_USEDEFAULT : rect.right - rect.left;
  const int cy = bDefault ? CW_USEDEFAULT : rect.bottom - rect.top;
  if (CreateEx(0, lpszClassName, lpszWindowName, dwStyle, rect.left, bDefault ? CW_USEDEFAULT : rect.top, cx, cy,
               SafeHwnd(pParentWnd), m_hMenuLoaded))
    return TRUE;
  DestroyLoadedMenu(TRUE);
  return FALSE;
}

BOOL CFrameWnd::LoadAccelTable(LPCSTR lpszResourceName) {
  m_hAccelTable = ::LoadAccelerators(AfxGetResourceHandle(), lpszResourceName);
  return m_hAccelTable != 0;
}

BOOL CFrameWnd::PreTranslateMessage(MSG* pMsg) {
  return m_hAccelTable != 0 && m_hWnd != 0 && ::TranslateAccelerator(m_hWnd, m_hAccelTable, pMsg);
}

LRESULT CFrameWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  // USER keeps no menu from CreateWindow for a top-level window: the frame puts its own on before
  // its map sees WM_CREATE, so OnCreate finds it there.
  if (message == WM_CREATE && m_hMenuLoaded != 0 && !(GetStyle() & WS_CHILD) && ::GetMenu(m_hWnd) == 0)
    ::SetMenu(m_hWnd, m_hMenuLoaded);
  LRESULT result = CWnd::WindowProc(message, wParam, lParam);
  if (message == WM_CREATE && result != -1) m_bDeleteWithWindow = TRUE;
  if (message == WM_NCDESTROY) {
    DestroyLoadedMenu(FALSE);
    // The application's main window is gone: the program ends, and the pointer does not outlive it.
    CWinApp* pApp = AfxGetApp();
    if (pApp != NULL && pApp->m_pMainWnd == this) {
      pApp->m_pMainWnd = NULL;
      ::PostQuitMessage(0);
    }
  }
  return result;
}

void CFrameWnd::PostNcDestroy() {
  if (m_bDeleteWithWindow) delete this;
}

// bTakeOffWindow: the window lives on and may still show the menu.
void CFrameWnd::DestroyLoadedMenu(BOOL bTakeOffWindow) {
  if (m_hMenuLoaded == 0) return;
  if (bTakeOffWindow && ::IsWindow(m_hWnd) && ::GetMenu(m_hWnd) == m_hMenuLoaded) ::SetMenu(m_hWnd, 0);
  ::DestroyMenu(m_hMenuLoaded);
  m_hMenuLoaded = 0;
}
