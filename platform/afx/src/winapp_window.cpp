// CWinApp's window part: the message loop, message filtering through the windows, and idle time.
#include "afxwin.h"
#include "wnd_map.h"

namespace {

// Runs idle work while the queue is empty, then takes one message, offers it to
// PreTranslateMessage and dispatches it if nobody claimed it. Filtering walks from the target
// window up through its parents. GetMessage returning 0, on WM_QUIT, ends the loop.
int RunLoop(CWinApp* pApp) {
  MSG msg;
  for (;;) {
    LONG idleCount = 0;
    while (!::PeekMessage(&msg, 0, 0, 0, PM_NOREMOVE) && pApp->OnIdle(idleCount++)) {
    }
    if (!::GetMessage(&msg, 0, 0, 0)) break;
    if (!pApp->PreTranslateMessage(&msg)) {
      ::TranslateMessage(&msg);
      ::DispatchMessage(&msg);
    }
  }
  return pApp->ExitInstance();
}

BOOL PreTranslate(CWinApp*, MSG* pMsg) {
  for (HWND h = pMsg->hwnd; h != 0; h = ::GetParent(h)) {
    CWnd* pWnd = CWnd::FromHandlePermanent(h);
    if (pWnd != NULL && pWnd->PreTranslateMessage(pMsg)) return TRUE;
  }
  return FALSE;
}

BOOL Idle(CWinApp*, LONG lCount) {
  // Once per idle period; pointers to temporary objects must not be kept past it.
  if (lCount == 0) CWnd::DeleteTempMap();
  return FALSE;
}

}  // namespace

namespace afx_detail {
extern const AFX_WINDOW_LAYER windowLayer = {RunLoop, PreTranslate, Idle};
}  // namespace afx_detail
