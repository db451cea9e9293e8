// The library's window procedure and the message-map dispatch.
#include "afxwin.h"
#include "wnd_map.h"

namespace {

// The message being handled by the innermost WindowProc of this task, for Default().
struct CurrentMessage {
  // Default compares this with the object's own handle, so a call on another window's object
  // passes nothing on.
  HWND hwnd;
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
};
// Points into the stack frame of the running AfxWndProc, and is NULL while no message is being
// handled.
thread_local CurrentMessage* currentMessage = NULL;

// Searches from the most derived map towards the root, so an entry in a derived class hides one
// for the same message in its base.
const AFX_MSGMAP_ENTRY* FindEntry(const AFX_MSGMAP* map, UINT message, UINT code, UINT id) {
  for (; map != NULL; map = map->pfnGetBaseMap != NULL ? map->pfnGetBaseMap() : NULL) {
    for (const AFX_MSGMAP_ENTRY* e = map->lpEntries; e->nSig != AfxSig_end; ++e) {
      if (e->nMessage != message) continue;
      // Commands must match in both id and notification code; for other messages the number alone
      // decides, and callers pass 0 for the rest.
      if (message != WM_COMMAND || (e->nID == id && e->nCode == code)) return e;
    }
  }
  return NULL;
}

template <class F>
F As(AFX_PMSG pfn) {
  return AfxLoadPmsg<F>(pfn);
}

// Calls the handler with the message unpacked as its signature says.
LRESULT Dispatch(CWnd* w, const AFX_MSGMAP_ENTRY* e, WPARAM wParam, LPARAM lParam) {
  const UINT wp = static_cast<UINT>(wParam);
  const UINT lo = LOWORD(lParam);
  const UINT hi = HIWORD(lParam);
  switch (e->nSig) {
    case AfxSig_vv:
    // Command handlers take no arguments; OnCommand drops the 0 and reports the command as
    // handled.
    case AfxSig_cmd:
      (w->*As<void (CWnd::*)()>(e->pfn))();
      return 0;
    case AfxSig_bv:
      return (w->*As<BOOL (CWnd::*)()>(e->pfn))();
    case AfxSig_wv:
      return (w->*As<UINT (CWnd::*)()>(e->pfn))();
    case AfxSig_hv:
      return (w->*As<HCURSOR (CWnd::*)()>(e->pfn))();
    case AfxSig_is:
      return (w->*As<int (CWnd::*)(LPCREATESTRUCT)>(e->pfn))(reinterpret_cast<LPCREATESTRUCT>(lParam));
    case AfxSig_vs:
      (w->*As<void (CWnd::*)(MINMAXINFO*)>(e->pfn))(reinterpret_cast<MINMAXINFO*>(lParam));
      return 0;
    case AfxSig_vsz:
      (w->*As<void (CWnd::*)(LPCSTR)>(e->pfn))(reinterpret_cast<LPCSTR>(lParam));
      return 0;
    case AfxSig_vw:
      (w->*As<void (CWnd::*)(UINT)>(e->pfn))(wp);
      return 0;
    case AfxSig_vb:
      (w->*As<void (CWnd::*)(BOOL)>(e->pfn))(static_cast<BOOL>(wParam));
      return 0;
    case AfxSig_bb:
      return (w->*As<BOOL (CWnd::*)(BOOL)>(e->pfn))(static_cast<BOOL>(wParam));
    case AfxSig_vbw:
      (w->*As<void (CWnd::*)(BOOL, UINT)>(e->pfn))(static_cast<BOOL>(wParam), static_cast<UINT>(lParam));
      return 0;
    case AfxSig_vwl:
      (w->*As<void (CWnd::*)(UINT, LPARAM)>(e->pfn))(wp, lParam);
      return 0;
    // The casts to SHORT keep the sign of 16-bit coordinates: a low word of 0xFFF6 arrives as -10,
    // not 65526. The next case does the same.
    case AfxSig_vwii:
      (w->*As<void (CWnd::*)(UINT, int, int)>(e->pfn))(wp, static_cast<SHORT>(lo), static_cast<SHORT>(hi));
      return 0;
    case AfxSig_vii:
      (w->*As<void (CWnd::*)(int, int)>(e->pfn))(static_cast<SHORT>(lo), static_cast<SHORT>(hi));
      return 0;
    case AfxSig_vwww:
      (w->*As<void (CWnd::*)(UINT, UINT, UINT)>(e->pfn))(wp, lo, hi);
      return 0;
    case AfxSig_vwwh:
      (w->*As<void (CWnd::*)(UINT, UINT, HMENU)>(e->pfn))(wp, lo, static_cast<HMENU>(hi));
      return 0;
    case AfxSig_vwp:
      (w->*As<void (CWnd::*)(UINT, CPoint)>(e->pfn))(wp, CPoint(static_cast<DWORD>(lParam)));
      return 0;
    case AfxSig_wp:
      return (w->*As<UINT (CWnd::*)(CPoint)>(e->pfn))(CPoint(static_cast<DWORD>(lParam)));
    // Here and in the cases below, FromHandle may return a temporary object, so a handler must not
    // store the pointer for later.
    case AfxSig_vW:
      (w->*As<void (CWnd::*)(CWnd*)>(e->pfn))(CWnd::FromHandle(static_cast<HWND>(wParam)));
      return 0;
    case AfxSig_bD:
      return (w->*As<BOOL (CWnd::*)(CDC*)>(e->pfn))(CDC::FromHandle(static_cast<HDC>(wParam)));
    case AfxSig_hDWw:
      return (w->*As<HBRUSH (CWnd::*)(CDC*, CWnd*, UINT)>(e->pfn))(CDC::FromHandle(static_cast<HDC>(wParam)),
                                                                   CWnd::FromHandle(static_cast<HWND>(lo)), hi);
    case AfxSig_bWww:
      return (w->*As<BOOL (CWnd::*)(CWnd*, UINT, UINT)>(e->pfn))(CWnd::FromHandle(static_cast<HWND>(wParam)), lo,
                                                                 hi);
    case AfxSig_vwWb:
      (w->*As<void (CWnd::*)(UINT, CWnd*, BOOL)>(e->pfn))(wp, CWnd::FromHandle(static_cast<HWND>(lo)),
                                                          static_cast<BOOL>(hi));
      return 0;
    // Both window handles travel in lParam, one in each word.
    case AfxSig_vbWW:
      (w->*As<void (CWnd::*)(BOOL, CWnd*, CWnd*)>(e->pfn))(static_cast<BOOL>(wParam),
                                                           CWnd::FromHandle(static_cast<HWND>(lo)),
                                                           CWnd::FromHandle(static_cast<HWND>(hi)));
      return 0;
    case AfxSig_vwwS:
      // A scroll bar without an object of its own arrives as a temporary CWnd; CScrollBar adds no
      // data, so its wrappers work on either.
      (w->*As<void (CWnd::*)(UINT, UINT, CScrollBar*)>(e->pfn))(
          wp, lo, reinterpret_cast<CScrollBar*>(CWnd::FromHandle(static_cast<HWND>(hi))));
      return 0;
    case AfxSig_vOWNER: {
      const int id = static_cast<int>(wParam);
      // Three messages share this signature code but their handlers take different structures, so
      // the message number picks the type.
      if (e->nMessage == WM_DRAWITEM)
        (w->*As<void (CWnd::*)(int, tagDRAWITEMSTRUCT*)>(e->pfn))(id, reinterpret_cast<tagDRAWITEMSTRUCT*>(lParam));
      else if (e->nMessage == WM_MEASUREITEM)
        (w->*As<void (CWnd::*)(int, tagMEASUREITEMSTRUCT*)>(e->pfn))(id,
                                                                     reinterpret_cast<tagMEASUREITEMSTRUCT*>(lParam));
      else
        (w->*As<void (CWnd::*)(int, tagDELETEITEMSTRUCT*)>(e->pfn))(id, reinterpret_cast<tagDELETEITEMSTRUCT*>(lParam));
      // TRUE reports the owner-draw message as processed, unlike the 0 of the other void handlers.
      return TRUE;
    }
    // Kept apart from the case above because the handler's result is the sort order the control
    // needs.
    case AfxSig_iOWNER:
      return (w->*As<int (CWnd::*)(int, tagCOMPAREITEMSTRUCT*)>(e->pfn))(
          static_cast<int>(wParam), reinterpret_cast<tagCOMPAREITEMSTRUCT*>(lParam));
    case AfxSig_lwl:
      return (w->*As<LRESULT (CWnd::*)(WPARAM, LPARAM)>(e->pfn))(wParam, lParam);
    case AfxSig_vPOS:
      (w->*As<void (CWnd::*)(WINDOWPOS*)>(e->pfn))(reinterpret_cast<WINDOWPOS*>(lParam));
      return 0;
    case AfxSig_vCALC:
      (w->*As<void (CWnd::*)(BOOL, NCCALCSIZE_PARAMS*)>(e->pfn))(static_cast<BOOL>(wParam),
                                                                 reinterpret_cast<NCCALCSIZE_PARAMS*>(lParam));
      return 0;
  }
  // A signature without a case calls no handler and yields 0.
  return 0;
}

}  // namespace

// Every message of a subclassed window enters here. The object is looked up by handle, the message
// is recorded for Default, and WindowProc decides what to do with it; after the window's last
// message, the object is released.
LRESULT CALLBACK AfxWndProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
  CWnd* pWnd = CWnd::FromHandlePermanent(hWnd);
  // Also the path after Detach, when the procedure is still installed but no object answers.
  if (pWnd == NULL) return ::DefWindowProc(hWnd, message, wParam, lParam);
  CurrentMessage here{hWnd, message, wParam, lParam};
  CurrentMessage* outer = currentMessage;
  // Handlers can send messages that re-enter this function, so the previous record is kept in
  // outer and put back afterwards.
  currentMessage = &here;
  // A handler may detach or delete the object, which is why the map is asked again below before
  // pWnd is used.
  LRESULT result = pWnd->WindowProc(message, wParam, lParam);
  currentMessage = outer;
  // The window is gone: the object lets go of it, and may delete itself in PostNcDestroy.
  if (message == WM_NCDESTROY && CWnd::FromHandlePermanent(hWnd) == pWnd) {
    // The former procedure goes back only if ours is still the installed one; otherwise a later
    // subclassing would be cut out of the chain.
    if (pWnd->m_pfnSuper != NULL &&
        reinterpret_cast<WNDPROC>(::GetWindowLong(hWnd, GWL_WNDPROC)) == AfxWndProc)
      ::SetWindowLong(hWnd, GWL_WNDPROC, reinterpret_cast<intptr_t>(pWnd->m_pfnSuper));
    // Detached before PostNcDestroy, so that an object deleting itself there does not try to
    // destroy the window again.
    pWnd->Detach();
    // pWnd may be dangling after this call; only the local result is used from here on.
    pWnd->PostNcDestroy();
  }
  return result;
}

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  // Commands take their own route because they are matched by id and code; one that OnCommand does
  // not handle still gets default processing.
  if (message == WM_COMMAND) return OnCommand(wParam, lParam) ? 0 : DefWindowProc(message, wParam, lParam);
  const AFX_MSGMAP_ENTRY* e = FindEntry(GetMessageMap(), message, 0, 0);
  if (e == NULL) return DefWindowProc(message, wParam, lParam);
  return Dispatch(this, e, wParam, lParam);
}

BOOL CWnd::OnCommand(WPARAM wParam, LPARAM lParam) {
  // Code 1 without a control is a command from an accelerator: ON_COMMAND's, as a menu's code 0 is.
  const UINT nCode = LOWORD(lParam) == 0 && HIWORD(lParam) == 1 ? 0 : HIWORD(lParam);
  // An accelerator's lParam of 0x00010000 (no control, code 1) is looked up with code 0, while
  // code 1 from a control stays 1. The id is the low 16 bits of wParam.
  const AFX_MSGMAP_ENTRY* e = FindEntry(GetMessageMap(), WM_COMMAND, nCode, static_cast<WORD>(wParam));
  if (e == NULL) return FALSE;
  // Finding an entry is what makes the command handled; the handler's result is not looked at.
  Dispatch(this, e, wParam, lParam);
  return TRUE;
}

LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  // A subclassed control keeps its own behaviour this way. CallWindowProc is used because the
  // stored value need not be a directly callable address.
  if (m_pfnSuper != NULL) return ::CallWindowProc(m_pfnSuper, m_hWnd, message, wParam, lParam);
  return ::DefWindowProc(m_hWnd, message, wParam, lParam);
}

const MSG* CWnd::GetCurrentMessage() {
  // One copy per thread: the returned pointer stays valid, but the next call on the same thread
  // overwrites its contents.
  thread_local MSG msg;
  if (currentMessage == NULL) return NULL;
  // Time and cursor position are not recorded, so both are zero in the copy.
  msg = MSG{currentMessage->hwnd, currentMessage->message, currentMessage->wParam, currentMessage->lParam, 0, {0, 0}};
  return &msg;
}

LRESULT CWnd::Default() {
  // Outside a message (a handler called directly) there is nothing to pass on.
  if (currentMessage == NULL || currentMessage->hwnd != m_hWnd) return 0;
  // Goes to DefWindowProc and not WindowProc, so the message map is not searched again and the
  // calling handler is not re-entered.
  return DefWindowProc(currentMessage->message, currentMessage->wParam, currentMessage->lParam);
}

// The root map: the owner-draw messages reach CWnd's handlers, which pass them on to the control.
const AFX_MSGMAP* CWnd::GetThisMessageMap() {
  typedef CWnd ThisClass;
  // The AfxSig_end entry stops FindEntry; without it the scan would run past the array.
  static const AFX_MSGMAP_ENTRY entries[] = {
      ON_WM_DRAWITEM() ON_WM_MEASUREITEM() ON_WM_DELETEITEM() ON_WM_COMPAREITEM() {0, 0, 0, AfxSig_end, nullptr}};
  // The NULL base ends the search through the maps here.
  static const AFX_MSGMAP map = {NULL, entries};
  return &map;
}

// The search starts at the map this returns, so a derived class has to return its own for its
// entries to be seen.
const AFX_MSGMAP* CWnd::GetMessageMap() const { return GetThisMessageMap(); }
