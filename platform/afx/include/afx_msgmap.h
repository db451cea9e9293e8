// Message maps: each window class lists the messages it handles and the member functions that handle
// them; a message not listed is looked up in the base class's map, and in the end goes to the default
// procedure. The ON_ macros check each handler's signature at compile time.
#pragma once

#include <bit>

#include "wintypes.h"

class CWnd;

typedef void (CWnd::*AFX_PMSG)();

// A handler of any signature kept as AFX_PMSG; the dispatcher turns it back into its own type (all
// member function pointers of CWnd have one size and representation).
template <class F>
AFX_PMSG AfxStorePmsg(F pfn) {
  static_assert(sizeof(F) == sizeof(AFX_PMSG));
  return std::bit_cast<AFX_PMSG>(pfn);
}
template <class F>
F AfxLoadPmsg(AFX_PMSG pfn) {
  static_assert(sizeof(F) == sizeof(AFX_PMSG));
  return std::bit_cast<F>(pfn);
}

// How the dispatcher unpacks the message for the handler (Win16 packing of wParam and lParam).
enum AfxSig : UINT {
  AfxSig_end = 0,
  AfxSig_vv,     // void ()
  AfxSig_bv,     // BOOL ()
  AfxSig_wv,     // UINT ()
  AfxSig_is,     // int (LPCREATESTRUCT)
  AfxSig_vs,     // void (MINMAXINFO* in lParam)
  AfxSig_hv,     // HCURSOR ()
  AfxSig_vsz,    // void (LPCSTR in lParam)
  AfxSig_vw,     // void (UINT wParam)
  AfxSig_vb,     // void (BOOL wParam)
  AfxSig_bb,     // BOOL (BOOL wParam)
  AfxSig_vbw,    // void (BOOL wParam, UINT lParam)
  AfxSig_vwl,    // void (UINT wParam, LPARAM)
  AfxSig_vwii,   // void (UINT wParam, int LOWORD, int HIWORD)
  AfxSig_vii,    // void (int LOWORD, int HIWORD)
  AfxSig_vwww,   // void (UINT wParam, UINT LOWORD, UINT HIWORD)
  AfxSig_vwwh,   // void (UINT wParam, UINT LOWORD, HMENU HIWORD)
  AfxSig_vwp,    // void (UINT wParam, CPoint)
  AfxSig_wp,     // UINT (CPoint)
  AfxSig_vW,     // void (CWnd* from wParam)
  AfxSig_bD,     // BOOL (CDC* from wParam)
  AfxSig_hDWw,   // HBRUSH (CDC*, CWnd* LOWORD, UINT HIWORD)
  AfxSig_bWww,   // BOOL (CWnd* from wParam, UINT LOWORD, UINT HIWORD)
  AfxSig_vwWb,   // void (UINT wParam, CWnd* LOWORD, BOOL HIWORD)
  AfxSig_vbWW,   // void (BOOL wParam, CWnd* LOWORD, CWnd* HIWORD)
  AfxSig_vwwS,   // void (UINT wParam, UINT LOWORD, CScrollBar* HIWORD)
  AfxSig_vOWNER, // void (int wParam, pointer in lParam): WM_DRAWITEM, WM_MEASUREITEM, WM_DELETEITEM
  AfxSig_iOWNER, // int (int wParam, pointer in lParam): WM_COMPAREITEM
  AfxSig_lwl,    // LRESULT (WPARAM, LPARAM): ON_MESSAGE
  AfxSig_vPOS,   // void (WINDOWPOS* in lParam)
  AfxSig_vCALC,  // void (BOOL wParam, NCCALCSIZE_PARAMS* in lParam)
  AfxSig_cmd,    // void (): ON_COMMAND and ON_CONTROL
};

struct AFX_MSGMAP_ENTRY {
  UINT nMessage;  // the window message; WM_COMMAND for commands and control notifications
  UINT nCode;     // the notification code of a WM_COMMAND entry (0 for menu commands)
  UINT nID;       // the command or control id of a WM_COMMAND entry
  UINT nSig;
  AFX_PMSG pfn;
};

struct AFX_MSGMAP {
  const AFX_MSGMAP* (*pfnGetBaseMap)();  // null for the root
  const AFX_MSGMAP_ENTRY* lpEntries;
};

#define DECLARE_MESSAGE_MAP()                        \
 protected:                                          \
  static const AFX_MSGMAP* GetThisMessageMap();      \
  const AFX_MSGMAP* GetMessageMap() const override;  \
                                                     \
 private:

#define BEGIN_MESSAGE_MAP(theClass, baseClass)                                               \
  const AFX_MSGMAP* theClass::GetMessageMap() const { return GetThisMessageMap(); }           \
  const AFX_MSGMAP* theClass::GetThisMessageMap() {                                           \
    typedef theClass ThisClass;                                                               \
    typedef baseClass TheBaseClass;                                                           \
    static const AFX_MSGMAP_ENTRY _messageEntries[] = {
#define END_MESSAGE_MAP()                                                      \
  { 0, 0, 0, AfxSig_end, nullptr }                                             \
  }                                                                            \
  ;                                                                            \
  static const AFX_MSGMAP messageMap = {&TheBaseClass::GetThisMessageMap, &_messageEntries[0]}; \
  return &messageMap;                                                          \
  }

// The handler converted to the map's member type; the inner cast fixes (and so checks) its signature.
#define AFX_MSG_HANDLER(type, fn) AfxStorePmsg(static_cast<type>(&ThisClass::fn))

#define ON_COMMAND(id, memberFxn) {WM_COMMAND, 0, (UINT)(id), AfxSig_cmd, AFX_MSG_HANDLER(void (CWnd::*)(), memberFxn)},
#define ON_CONTROL(wNotifyCode, id, memberFxn) \
  {WM_COMMAND, (UINT)(WORD)(wNotifyCode), (UINT)(id), AfxSig_cmd, AFX_MSG_HANDLER(void (CWnd::*)(), memberFxn)},
#define ON_MESSAGE(message, memberFxn) \
  {(UINT)(message), 0, 0, AfxSig_lwl, AFX_MSG_HANDLER(LRESULT (CWnd::*)(WPARAM, LPARAM), memberFxn)},

// Control notifications.
#define ON_BN_CLICKED(id, memberFxn) ON_CONTROL(BN_CLICKED, id, memberFxn)
#define ON_BN_DOUBLECLICKED(id, memberFxn) ON_CONTROL(BN_DOUBLECLICKED, id, memberFxn)
#define ON_EN_CHANGE(id, memberFxn) ON_CONTROL(EN_CHANGE, id, memberFxn)
#define ON_EN_UPDATE(id, memberFxn) ON_CONTROL(EN_UPDATE, id, memberFxn)
#define ON_EN_SETFOCUS(id, memberFxn) ON_CONTROL(EN_SETFOCUS, id, memberFxn)
#define ON_EN_KILLFOCUS(id, memberFxn) ON_CONTROL(EN_KILLFOCUS, id, memberFxn)
#define ON_EN_MAXTEXT(id, memberFxn) ON_CONTROL(EN_MAXTEXT, id, memberFxn)
#define ON_LBN_SELCHANGE(id, memberFxn) ON_CONTROL(LBN_SELCHANGE, id, memberFxn)
#define ON_LBN_DBLCLK(id, memberFxn) ON_CONTROL(LBN_DBLCLK, id, memberFxn)
#define ON_LBN_SELCANCEL(id, memberFxn) ON_CONTROL(LBN_SELCANCEL, id, memberFxn)
#define ON_LBN_SETFOCUS(id, memberFxn) ON_CONTROL(LBN_SETFOCUS, id, memberFxn)
#define ON_LBN_KILLFOCUS(id, memberFxn) ON_CONTROL(LBN_KILLFOCUS, id, memberFxn)
#define ON_LBN_ERRSPACE(id, memberFxn) ON_CONTROL(LBN_ERRSPACE, id, memberFxn)
#define ON_CBN_SELCHANGE(id, memberFxn) ON_CONTROL(CBN_SELCHANGE, id, memberFxn)
#define ON_CBN_DBLCLK(id, memberFxn) ON_CONTROL(CBN_DBLCLK, id, memberFxn)
#define ON_CBN_SETFOCUS(id, memberFxn) ON_CONTROL(CBN_SETFOCUS, id, memberFxn)
#define ON_CBN_KILLFOCUS(id, memberFxn) ON_CONTROL(CBN_KILLFOCUS, id, memberFxn)
#define ON_CBN_EDITCHANGE(id, memberFxn) ON_CONTROL(CBN_EDITCHANGE, id, memberFxn)
#define ON_CBN_EDITUPDATE(id, memberFxn) ON_CONTROL(CBN_EDITUPDATE, id, memberFxn)
#define ON_CBN_DROPDOWN(id, memberFxn) ON_CONTROL(CBN_DROPDOWN, id, memberFxn)

// Window messages, each with the handler name and signature of CWnd.
#define AFX_ON_WM(msg, sig, type, fn) {msg, 0, 0, sig, AFX_MSG_HANDLER(type, fn)},
#define ON_WM_CREATE() AFX_ON_WM(WM_CREATE, AfxSig_is, int (CWnd::*)(LPCREATESTRUCT), OnCreate)
#define ON_WM_DESTROY() AFX_ON_WM(WM_DESTROY, AfxSig_vv, void (CWnd::*)(), OnDestroy)
#define ON_WM_NCCREATE() AFX_ON_WM(WM_NCCREATE, AfxSig_is, BOOL (CWnd::*)(LPCREATESTRUCT), OnNcCreate)
#define ON_WM_NCCALCSIZE() \
  AFX_ON_WM(WM_NCCALCSIZE, AfxSig_vCALC, void (CWnd::*)(BOOL, NCCALCSIZE_PARAMS*), OnNcCalcSize)
#define ON_WM_WINDOWPOSCHANGING() \
  AFX_ON_WM(WM_WINDOWPOSCHANGING, AfxSig_vPOS, void (CWnd::*)(WINDOWPOS*), OnWindowPosChanging)
#define ON_WM_WINDOWPOSCHANGED() \
  AFX_ON_WM(WM_WINDOWPOSCHANGED, AfxSig_vPOS, void (CWnd::*)(WINDOWPOS*), OnWindowPosChanged)
#define ON_WM_QUERYOPEN() AFX_ON_WM(WM_QUERYOPEN, AfxSig_bv, BOOL (CWnd::*)(), OnQueryOpen)
#define ON_WM_NCDESTROY() AFX_ON_WM(WM_NCDESTROY, AfxSig_vv, void (CWnd::*)(), OnNcDestroy)
#define ON_WM_PAINT() AFX_ON_WM(WM_PAINT, AfxSig_vv, void (CWnd::*)(), OnPaint)
#define ON_WM_NCPAINT() AFX_ON_WM(WM_NCPAINT, AfxSig_vv, void (CWnd::*)(), OnNcPaint)
#define ON_WM_CLOSE() AFX_ON_WM(WM_CLOSE, AfxSig_vv, void (CWnd::*)(), OnClose)
#define ON_WM_CANCELMODE() AFX_ON_WM(WM_CANCELMODE, AfxSig_vv, void (CWnd::*)(), OnCancelMode)
#define ON_WM_CHILDACTIVATE() AFX_ON_WM(WM_CHILDACTIVATE, AfxSig_vv, void (CWnd::*)(), OnChildActivate)
#define ON_WM_SYSCOLORCHANGE() AFX_ON_WM(WM_SYSCOLORCHANGE, AfxSig_vv, void (CWnd::*)(), OnSysColorChange)
#define ON_WM_FONTCHANGE() AFX_ON_WM(WM_FONTCHANGE, AfxSig_vv, void (CWnd::*)(), OnFontChange)
#define ON_WM_TIMECHANGE() AFX_ON_WM(WM_TIMECHANGE, AfxSig_vv, void (CWnd::*)(), OnTimeChange)
#define ON_WM_QUERYENDSESSION() AFX_ON_WM(WM_QUERYENDSESSION, AfxSig_bv, BOOL (CWnd::*)(), OnQueryEndSession)
#define ON_WM_QUERYDRAGICON() AFX_ON_WM(WM_QUERYDRAGICON, AfxSig_hv, HCURSOR (CWnd::*)(), OnQueryDragIcon)
#define ON_WM_GETDLGCODE() AFX_ON_WM(WM_GETDLGCODE, AfxSig_wv, UINT (CWnd::*)(), OnGetDlgCode)
#define ON_WM_GETMINMAXINFO() AFX_ON_WM(WM_GETMINMAXINFO, AfxSig_vs, void (CWnd::*)(MINMAXINFO*), OnGetMinMaxInfo)
#define ON_WM_WININICHANGE() AFX_ON_WM(WM_WININICHANGE, AfxSig_vsz, void (CWnd::*)(LPCSTR), OnWinIniChange)
#define ON_WM_TIMER() AFX_ON_WM(WM_TIMER, AfxSig_vw, void (CWnd::*)(UINT), OnTimer)
#define ON_WM_ENABLE() AFX_ON_WM(WM_ENABLE, AfxSig_vb, void (CWnd::*)(BOOL), OnEnable)
#define ON_WM_ENDSESSION() AFX_ON_WM(WM_ENDSESSION, AfxSig_vb, void (CWnd::*)(BOOL), OnEndSession)
#define ON_WM_NCACTIVATE() AFX_ON_WM(WM_NCACTIVATE, AfxSig_bb, BOOL (CWnd::*)(BOOL), OnNcActivate)
#define ON_WM_SHOWWINDOW() AFX_ON_WM(WM_SHOWWINDOW, AfxSig_vbw, void (CWnd::*)(BOOL, UINT), OnShowWindow)
#define ON_WM_SYSCOMMAND() AFX_ON_WM(WM_SYSCOMMAND, AfxSig_vwl, void (CWnd::*)(UINT, LPARAM), OnSysCommand)
#define ON_WM_PARENTNOTIFY() AFX_ON_WM(WM_PARENTNOTIFY, AfxSig_vwl, void (CWnd::*)(UINT, LPARAM), OnParentNotify)
#define ON_WM_SIZE() AFX_ON_WM(WM_SIZE, AfxSig_vwii, void (CWnd::*)(UINT, int, int), OnSize)
#define ON_WM_MOVE() AFX_ON_WM(WM_MOVE, AfxSig_vii, void (CWnd::*)(int, int), OnMove)
#define ON_WM_MENUSELECT() AFX_ON_WM(WM_MENUSELECT, AfxSig_vwwh, void (CWnd::*)(UINT, UINT, HMENU), OnMenuSelect)
#define AFX_ON_WM_KEY(msg, fn) AFX_ON_WM(msg, AfxSig_vwww, void (CWnd::*)(UINT, UINT, UINT), fn)
#define ON_WM_CHAR() AFX_ON_WM_KEY(WM_CHAR, OnChar)
#define ON_WM_KEYDOWN() AFX_ON_WM_KEY(WM_KEYDOWN, OnKeyDown)
#define ON_WM_KEYUP() AFX_ON_WM_KEY(WM_KEYUP, OnKeyUp)
#define ON_WM_SYSCHAR() AFX_ON_WM_KEY(WM_SYSCHAR, OnSysChar)
#define ON_WM_SYSKEYDOWN() AFX_ON_WM_KEY(WM_SYSKEYDOWN, OnSysKeyDown)
#define ON_WM_SYSKEYUP() AFX_ON_WM_KEY(WM_SYSKEYUP, OnSysKeyUp)
#define AFX_ON_WM_MOUSE(msg, fn) AFX_ON_WM(msg, AfxSig_vwp, void (CWnd::*)(UINT, CPoint), fn)
#define ON_WM_MOUSEMOVE() AFX_ON_WM_MOUSE(WM_MOUSEMOVE, OnMouseMove)
#define ON_WM_LBUTTONDOWN() AFX_ON_WM_MOUSE(WM_LBUTTONDOWN, OnLButtonDown)
#define ON_WM_LBUTTONUP() AFX_ON_WM_MOUSE(WM_LBUTTONUP, OnLButtonUp)
#define ON_WM_LBUTTONDBLCLK() AFX_ON_WM_MOUSE(WM_LBUTTONDBLCLK, OnLButtonDblClk)
#define ON_WM_RBUTTONDOWN() AFX_ON_WM_MOUSE(WM_RBUTTONDOWN, OnRButtonDown)
#define ON_WM_RBUTTONUP() AFX_ON_WM_MOUSE(WM_RBUTTONUP, OnRButtonUp)
#define ON_WM_RBUTTONDBLCLK() AFX_ON_WM_MOUSE(WM_RBUTTONDBLCLK, OnRButtonDblClk)
#define ON_WM_NCLBUTTONDOWN() AFX_ON_WM_MOUSE(WM_NCLBUTTONDOWN, OnNcLButtonDown)
#define ON_WM_NCLBUTTONUP() AFX_ON_WM_MOUSE(WM_NCLBUTTONUP, OnNcLButtonUp)
#define ON_WM_NCMOUSEMOVE() AFX_ON_WM_MOUSE(WM_NCMOUSEMOVE, OnNcMouseMove)
#define ON_WM_NCHITTEST() AFX_ON_WM(WM_NCHITTEST, AfxSig_wp, UINT (CWnd::*)(CPoint), OnNcHitTest)
#define ON_WM_SETFOCUS() AFX_ON_WM(WM_SETFOCUS, AfxSig_vW, void (CWnd::*)(CWnd*), OnSetFocus)
#define ON_WM_KILLFOCUS() AFX_ON_WM(WM_KILLFOCUS, AfxSig_vW, void (CWnd::*)(CWnd*), OnKillFocus)
#define ON_WM_ERASEBKGND() AFX_ON_WM(WM_ERASEBKGND, AfxSig_bD, BOOL (CWnd::*)(CDC*), OnEraseBkgnd)
#define ON_WM_ICONERASEBKGND() AFX_ON_WM(WM_ICONERASEBKGND, AfxSig_bD, BOOL (CWnd::*)(CDC*), OnIconEraseBkgnd)
#define ON_WM_CTLCOLOR() AFX_ON_WM(WM_CTLCOLOR, AfxSig_hDWw, HBRUSH (CWnd::*)(CDC*, CWnd*, UINT), OnCtlColor)
#define ON_WM_SETCURSOR() AFX_ON_WM(WM_SETCURSOR, AfxSig_bWww, BOOL (CWnd::*)(CWnd*, UINT, UINT), OnSetCursor)
#define ON_WM_ACTIVATE() AFX_ON_WM(WM_ACTIVATE, AfxSig_vwWb, void (CWnd::*)(UINT, CWnd*, BOOL), OnActivate)
#define ON_WM_MDIACTIVATE() AFX_ON_WM(WM_MDIACTIVATE, AfxSig_vbWW, void (CWnd::*)(BOOL, CWnd*, CWnd*), OnMDIActivate)
#define ON_WM_HSCROLL() AFX_ON_WM(WM_HSCROLL, AfxSig_vwwS, void (CWnd::*)(UINT, UINT, CScrollBar*), OnHScroll)
#define ON_WM_VSCROLL() AFX_ON_WM(WM_VSCROLL, AfxSig_vwwS, void (CWnd::*)(UINT, UINT, CScrollBar*), OnVScroll)
#define ON_WM_DRAWITEM() \
  AFX_ON_WM(WM_DRAWITEM, AfxSig_vOWNER, void (CWnd::*)(int, tagDRAWITEMSTRUCT*), OnDrawItem)
#define ON_WM_MEASUREITEM() \
  AFX_ON_WM(WM_MEASUREITEM, AfxSig_vOWNER, void (CWnd::*)(int, tagMEASUREITEMSTRUCT*), OnMeasureItem)
#define ON_WM_DELETEITEM() \
  AFX_ON_WM(WM_DELETEITEM, AfxSig_vOWNER, void (CWnd::*)(int, tagDELETEITEMSTRUCT*), OnDeleteItem)
#define ON_WM_COMPAREITEM() \
  AFX_ON_WM(WM_COMPAREITEM, AfxSig_iOWNER, int (CWnd::*)(int, tagCOMPAREITEMSTRUCT*), OnCompareItem)
