// CWnd: a C++ object attached to a window. Windows made through Create/CreateEx or taken over with
// SubclassWindow run through the class library's window procedure, which looks the object up in the
// permanent map and calls its WindowProc; the message map then picks the handler. Handles met
// without an object get a temporary CWnd from FromHandle, deleted when the application is next idle.
#pragma once

#include "afx.h"
#include "afx_geometry.h"
#include "afx_msgmap.h"
#include "win_user.h"

class CBitmap;
class CDC;
class CFont;
class CMenu;
class CScrollBar;
struct tagDRAWITEMSTRUCT;
struct tagMEASUREITEMSTRUCT;
struct tagDELETEITEMSTRUCT;
struct tagCOMPAREITEMSTRUCT;

class CWnd : public CObject {
  DECLARE_DYNAMIC(CWnd)

 public:
  CWnd();
  // Destroys a window still attached (its WM_NCDESTROY detaches it first).
  ~CWnd() override;

  HWND m_hWnd;
  HWND GetSafeHwnd() const { return m_hWnd; }
  // The handle of a window object that may be NULL (0 then), for the calls that take "no window".
  static HWND SafeHwnd(const CWnd* pWnd) { return pWnd != NULL ? pWnd->m_hWnd : 0; }
  operator HWND() const { return GetSafeHwnd(); }

  // The permanent object of the window, else a temporary one (NULL for handle 0).
  static CWnd* FromHandle(HWND hWnd);
  // The permanent object only, or NULL.
  static CWnd* FromHandlePermanent(HWND hWnd);
  // Deletes the temporary objects of this module (windows, DCs and GDI objects); the application
  // does so at idle time, so a temporary pointer must not be kept past the message that got it.
  static void DeleteTempMap();

  // Puts the object into the permanent map; FALSE when it already has a window or the window
  // already has an object.
  BOOL Attach(HWND hWndNew);
  HWND Detach();
  // Attaches and routes the window's messages through the library's procedure; the old procedure
  // becomes the default one. FALSE (and nothing changed) when Attach fails.
  BOOL SubclassWindow(HWND hWnd);
  BOOL SubclassDlgItem(UINT nID, CWnd* pParent);

  // The class name NULL means the library's plain window class. The object is attached from the
  // window's first message on, so the message map sees WM_NCCREATE and WM_CREATE.
  BOOL Create(LPCSTR lpszClassName, LPCSTR lpszWindowName, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd,
              UINT nID);
  BOOL CreateEx(DWORD dwExStyle, LPCSTR lpszClassName, LPCSTR lpszWindowName, DWORD dwStyle, int x, int y,
                int nWidth, int nHeight, HWND hWndParent, HMENU nIDorHMenu, LPVOID lpParam = NULL);
  virtual BOOL DestroyWindow();

  // Message handling.
  virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);
  virtual LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam);
  // WM_COMMAND: the message map's ON_COMMAND/ON_CONTROL entry for the id and code; FALSE when none.
  virtual BOOL OnCommand(WPARAM wParam, LPARAM lParam);
  // Called after the window is gone and the object detached; an object that lives as long as its
  // window deletes itself here.
  virtual void PostNcDestroy();
  virtual BOOL PreTranslateMessage(MSG* pMsg);
  // The default procedure with the message being handled now.
  LRESULT Default();

  // Wrappers of USER.
  DWORD GetStyle() const { return static_cast<DWORD>(::GetWindowLong(m_hWnd, GWL_STYLE)); }
  DWORD GetExStyle() const { return static_cast<DWORD>(::GetWindowLong(m_hWnd, GWL_EXSTYLE)); }
  LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) {
    return ::SendMessage(m_hWnd, message, wParam, lParam);
  }
  BOOL PostMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) {
    return ::PostMessage(m_hWnd, message, wParam, lParam);
  }
  void SetWindowText(LPCSTR lpszString) { ::SetWindowText(m_hWnd, lpszString); }
  int GetWindowText(LPSTR lpszStringBuf, int nMaxCount) const {
    return ::GetWindowText(m_hWnd, lpszStringBuf, nMaxCount);
  }
  void GetWindowText(CString& rString) const;
  int GetWindowTextLength() const { return ::GetWindowTextLength(m_hWnd); }
  CWnd* GetDlgItem(int nID) const { return FromHandle(::GetDlgItem(m_hWnd, nID)); }
  int GetDlgCtrlID() const { return ::GetDlgCtrlID(m_hWnd); }
  void SetDlgItemText(int nID, LPCSTR lpszString);
  int GetDlgItemText(int nID, LPSTR lpStr, int nMaxCount) const;
  CWnd* GetParent() const { return FromHandle(::GetParent(m_hWnd)); }
  CWnd* SetParent(CWnd* pWndNewParent) { return FromHandle(::SetParent(m_hWnd, SafeHwnd(pWndNewParent))); }
  CWnd* GetWindow(UINT nCmd) const { return FromHandle(::GetWindow(m_hWnd, nCmd)); }
  CWnd* GetTopWindow() const { return FromHandle(::GetTopWindow(m_hWnd)); }
  CWnd* GetNextWindow(UINT nFlag = GW_HWNDNEXT) const { return FromHandle(::GetNextWindow(m_hWnd, nFlag)); }
  BOOL IsChild(const CWnd* pWnd) const { return ::IsChild(m_hWnd, SafeHwnd(pWnd)); }
  BOOL ShowWindow(int nCmdShow) { return ::ShowWindow(m_hWnd, nCmdShow); }
  BOOL IsWindowVisible() const { return ::IsWindowVisible(m_hWnd); }
  BOOL IsIconic() const { return ::IsIconic(m_hWnd); }
  BOOL IsZoomed() const { return ::IsZoomed(m_hWnd); }
  BOOL EnableWindow(BOOL bEnable = TRUE) { return ::EnableWindow(m_hWnd, bEnable); }
  BOOL IsWindowEnabled() const { return ::IsWindowEnabled(m_hWnd); }
  void MoveWindow(int x, int y, int nWidth, int nHeight, BOOL bRepaint = TRUE) {
    ::MoveWindow(m_hWnd, x, y, nWidth, nHeight, bRepaint);
  }
  void MoveWindow(LPCRECT lpRect, BOOL bRepaint = TRUE) {
    MoveWindow(lpRect->left, lpRect->top, lpRect->right - lpRect->left, lpRect->bottom - lpRect->top, bRepaint);
  }
  BOOL SetWindowPos(const CWnd* pWndInsertAfter, int x, int y, int cx, int cy, UINT nFlags) {
    return ::SetWindowPos(m_hWnd, SafeHwnd(pWndInsertAfter), x, y, cx, cy, nFlags);
  }
  void BringWindowToTop() { ::BringWindowToTop(m_hWnd); }
  void GetWindowRect(LPRECT lpRect) const { ::GetWindowRect(m_hWnd, lpRect); }
  void GetClientRect(LPRECT lpRect) const { ::GetClientRect(m_hWnd, lpRect); }
  void ClientToScreen(LPPOINT lpPoint) const { ::ClientToScreen(m_hWnd, lpPoint); }
  void ClientToScreen(LPRECT lpRect) const;
  void ScreenToClient(LPPOINT lpPoint) const { ::ScreenToClient(m_hWnd, lpPoint); }
  void ScreenToClient(LPRECT lpRect) const;
  CWnd* SetFocus() { return FromHandle(::SetFocus(m_hWnd)); }
  static CWnd* GetFocus() { return FromHandle(::GetFocus()); }
  CWnd* SetActiveWindow() { return FromHandle(::SetActiveWindow(m_hWnd)); }
  static CWnd* GetActiveWindow() { return FromHandle(::GetActiveWindow()); }
  CWnd* SetCapture() { return FromHandle(::SetCapture(m_hWnd)); }
  static CWnd* GetCapture() { return FromHandle(::GetCapture()); }
  static CWnd* GetDesktopWindow() { return FromHandle(::GetDesktopWindow()); }
  static CWnd* FindWindow(LPCSTR lpszClassName, LPCSTR lpszWindowName) {
    return FromHandle(::FindWindow(lpszClassName, lpszWindowName));
  }
  void Invalidate(BOOL bErase = TRUE) { ::InvalidateRect(m_hWnd, NULL, bErase); }
  void InvalidateRect(LPCRECT lpRect, BOOL bErase = TRUE) { ::InvalidateRect(m_hWnd, lpRect, bErase); }
  void ValidateRect(LPCRECT lpRect) { ::ValidateRect(m_hWnd, lpRect); }
  void UpdateWindow() { ::UpdateWindow(m_hWnd); }
  BOOL GetUpdateRect(LPRECT lpRect, BOOL bErase = FALSE) { return ::GetUpdateRect(m_hWnd, lpRect, bErase); }
  void SetRedraw(BOOL bRedraw = TRUE) { ::SendMessage(m_hWnd, WM_SETREDRAW, bRedraw, 0); }
  void CloseWindow() { ::CloseWindow(m_hWnd); }
  BOOL OpenIcon() { return ::OpenIcon(m_hWnd); }
  static CWnd* WindowFromPoint(POINT point) { return FromHandle(::WindowFromPoint(point)); }
  CWnd* ChildWindowFromPoint(POINT point) const { return FromHandle(::ChildWindowFromPoint(m_hWnd, point)); }
  // The message that the innermost handler of this task is handling; NULL outside a handler.
  static const MSG* GetCurrentMessage();
  // The client area's and the whole window's DC as temporary objects; ReleaseDC gives them back.
  CDC* GetDC();
  CDC* GetWindowDC();
  int ReleaseDC(CDC* pDC);
  // WM_SETFONT and WM_GETFONT; the font arrives as a temporary object unless it has one (NULL: none).
  void SetFont(CFont* pFont, BOOL bRedraw = TRUE);
  CFont* GetFont() const;
  // Dialog items and menus: these need USER's controls (win_user_ui) linked in.
  void CheckDlgButton(int nIDButton, UINT nCheck);
  UINT IsDlgButtonChecked(int nIDButton) const;
  void CheckRadioButton(int nIDFirstButton, int nIDLastButton, int nIDCheckButton);
  void SetDlgItemInt(int nID, UINT nValue, BOOL bSigned = TRUE);
  UINT GetDlgItemInt(int nID, BOOL* lpTrans = NULL, BOOL bSigned = TRUE) const;
  LRESULT SendDlgItemMessage(int nID, UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
  CMenu* GetMenu() const;
  BOOL SetMenu(CMenu* pMenu);
  void DrawMenuBar();
  CMenu* GetSystemMenu(BOOL bRevert) const;
  int MessageBox(LPCSTR lpszText, LPCSTR lpszCaption = NULL, UINT nType = MB_OK);
  CWnd* GetNextDlgTabItem(CWnd* pWndCtl, BOOL bPrevious = FALSE) const;
  CWnd* GetNextDlgGroupItem(CWnd* pWndCtl, BOOL bPrevious = FALSE) const;
  // The window's own scroll bars (SB_HORZ, SB_VERT).
  int GetScrollPos(int nBar) const;
  int SetScrollPos(int nBar, int nPos, BOOL bRedraw = TRUE);
  void GetScrollRange(int nBar, LPINT lpMinPos, LPINT lpMaxPos) const;
  void SetScrollRange(int nBar, int nMinPos, int nMaxPos, BOOL bRedraw = TRUE);
  void ShowScrollBar(UINT nBar, BOOL bShow = TRUE);
  // The caret: a bitmap's shape (NULL: a solid block), or a solid or grey block of the given size.
  void CreateCaret(CBitmap* pBitmap);
  void CreateSolidCaret(int nWidth, int nHeight);
  void CreateGrayCaret(int nWidth, int nHeight);
  void HideCaret();
  void ShowCaret();
  static void SetCaretPos(POINT point);
  static CPoint GetCaretPos();

  UINT SetTimer(UINT nIDEvent, UINT nElapse, TIMERPROC lpfnTimer) {
    return ::SetTimer(m_hWnd, nIDEvent, nElapse, lpfnTimer);
  }
  BOOL KillTimer(int nIDEvent) { return ::KillTimer(m_hWnd, nIDEvent); }

  // Message handlers; each does what the default procedure does with the message.
  virtual int OnCreate(LPCREATESTRUCT lpCreateStruct);
  virtual BOOL OnNcCreate(LPCREATESTRUCT lpCreateStruct);
  // With bCalcValidRects FALSE only rgrc[0] is there (a plain RECT): the client area to make.
  virtual void OnNcCalcSize(BOOL bCalcValidRects, NCCALCSIZE_PARAMS* lpncsp);
  virtual void OnWindowPosChanging(WINDOWPOS* lpwndpos);
  virtual void OnWindowPosChanged(WINDOWPOS* lpwndpos);
  virtual BOOL OnQueryOpen();
  virtual void OnDestroy();
  virtual void OnNcDestroy();
  virtual void OnPaint();
  virtual void OnNcPaint();
  virtual void OnClose();
  virtual void OnCancelMode();
  virtual void OnChildActivate();
  virtual void OnSysColorChange();
  virtual void OnFontChange();
  virtual void OnTimeChange();
  virtual BOOL OnQueryEndSession();
  virtual void OnEndSession(BOOL bEnding);
  virtual HCURSOR OnQueryDragIcon();
  virtual UINT OnGetDlgCode();
  virtual void OnGetMinMaxInfo(MINMAXINFO* lpMMI);
  virtual void OnWinIniChange(LPCSTR lpszSection);
  virtual void OnTimer(UINT nIDEvent);
  virtual void OnEnable(BOOL bEnable);
  virtual BOOL OnNcActivate(BOOL bActive);
  virtual void OnShowWindow(BOOL bShow, UINT nStatus);
  virtual void OnSysCommand(UINT nID, LPARAM lParam);
  virtual void OnParentNotify(UINT message, LPARAM lParam);
  virtual void OnSize(UINT nType, int cx, int cy);
  virtual void OnMove(int x, int y);
  virtual void OnMenuSelect(UINT nItemID, UINT nFlags, HMENU hSysMenu);
  // The menu arrives as a CMenu (afx_menu.h): the bar's or popup's permanent object, else a temporary.
  virtual void OnInitMenu(CMenu* pMenu);
  virtual void OnInitMenuPopup(CMenu* pPopupMenu, UINT nIndex, BOOL bSysMenu);
  virtual void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags);
  virtual void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
  virtual void OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags);
  virtual void OnSysChar(UINT nChar, UINT nRepCnt, UINT nFlags);
  virtual void OnSysKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
  virtual void OnSysKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags);
  virtual void OnMouseMove(UINT nFlags, CPoint point);
  virtual void OnLButtonDown(UINT nFlags, CPoint point);
  virtual void OnLButtonUp(UINT nFlags, CPoint point);
  virtual void OnLButtonDblClk(UINT nFlags, CPoint point);
  virtual void OnRButtonDown(UINT nFlags, CPoint point);
  virtual void OnRButtonUp(UINT nFlags, CPoint point);
  virtual void OnRButtonDblClk(UINT nFlags, CPoint point);
  virtual void OnNcLButtonDown(UINT nHitTest, CPoint point);
  virtual void OnNcLButtonUp(UINT nHitTest, CPoint point);
  virtual void OnNcMouseMove(UINT nHitTest, CPoint point);
  virtual UINT OnNcHitTest(CPoint point);
  virtual void OnSetFocus(CWnd* pOldWnd);
  virtual void OnKillFocus(CWnd* pNewWnd);
  virtual BOOL OnEraseBkgnd(CDC* pDC);
  virtual BOOL OnIconEraseBkgnd(CDC* pDC);
  virtual HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);
  virtual BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
  virtual void OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized);
  virtual void OnMDIActivate(BOOL bActivate, CWnd* pActivateWnd, CWnd* pDeactivateWnd);
  virtual void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
  virtual void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
  // The owner-draw messages go on to the control they are about (the child with that id) when its
  // object draws its own items; otherwise to the default procedure.
  virtual void OnDrawItem(int nIDCtl, tagDRAWITEMSTRUCT* lpDrawItemStruct);
  virtual void OnMeasureItem(int nIDCtl, tagMEASUREITEMSTRUCT* lpMeasureItemStruct);
  virtual void OnDeleteItem(int nIDCtl, tagDELETEITEMSTRUCT* lpDeleteItemStruct);
  virtual int OnCompareItem(int nIDCtl, tagCOMPAREITEMSTRUCT* lpCompareItemStruct);

 protected:
  // Asked by the parent to draw, measure, delete or compare one of this control's items (message
  // WM_DRAWITEM ... WM_COMPAREITEM, lParam the item structure): TRUE when it did, with the answer
  // in *pResult. The owner-drawn control classes override it with their overridables.
  virtual BOOL OnChildOwnerDraw(UINT message, LPARAM lParam, LRESULT* pResult);

  static const AFX_MSGMAP* GetThisMessageMap();
  virtual const AFX_MSGMAP* GetMessageMap() const;

  // The message-map targets of ON_WM_INITMENU and ON_WM_INITMENUPOPUP: they turn the menu handle
  // into a CMenu, so they live with CMenu and only windows with those entries need USER's menus.
  LRESULT OnInitMenuMessage(WPARAM wParam, LPARAM lParam);
  LRESULT OnInitMenuPopupMessage(WPARAM wParam, LPARAM lParam);

  // The procedure the window had before the library's took over (the class's own for windows the
  // library created); the default procedure calls it.
  WNDPROC m_pfnSuper;

 private:
  BOOL ReflectOwnerDraw(UINT message, int nIDCtl, const void* lpItemStruct, LRESULT* pResult);
  friend LRESULT CALLBACK AfxWndProc(HWND, UINT, WPARAM, LPARAM);
};

// The window procedure of every window with an object.
LRESULT CALLBACK AfxWndProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);

// A window class of this module with the library's procedure behind it, registered on first use;
// the name stays valid for the module's life.
LPCSTR AfxRegisterWndClass(UINT nClassStyle, HCURSOR hCursor = 0, HBRUSH hbrBackground = 0, HICON hIcon = 0);
