// Frame windows: CFrameWnd (a top-level window with a menu bar and accelerators), CMDIFrameWnd (a
// frame holding an MDI client) and CMDIChildWnd (a window inside that client). Frames live as long
// as their windows: allocate them with new; PostNcDestroy deletes them. When the application's main
// window goes, m_pMainWnd becomes NULL and WM_QUIT is posted.
#pragma once

#include "afx_menu.h"
#include "afx_wnd.h"
#include "win_controls.h"

class CFrameWnd : public CWnd {
  DECLARE_DYNAMIC(CFrameWnd)

 public:
  // Position and size chosen by USER (CW_USEDEFAULT).
  static const CRect rectDefault;

  CFrameWnd();
  ~CFrameWnd() override;

  // The menu is loaded by name from the current resource module and put on the window before
  // WM_CREATE reaches the message map; the frame destroys it with its window. FALSE when the menu
  // is missing or the window is refused.
  BOOL Create(LPCSTR lpszClassName, LPCSTR lpszWindowName, DWORD dwStyle = WS_OVERLAPPEDWINDOW,
              const RECT& rect = rectDefault, const CWnd* pParentWnd = NULL, LPCSTR lpszMenuName = NULL);
  // The accelerators that PreTranslateMessage applies, from the current resource module.
  BOOL LoadAccelTable(LPCSTR lpszResourceName);

  BOOL PreTranslateMessage(MSG* pMsg) override;
  HACCEL m_hAccelTable;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  // Deletes the object once its window, created in full, is gone. A frame whose creation fails is
  // left to its creator.
  void PostNcDestroy() override;
  // The menu the frame loaded and still owns; the creation puts it on the window.
  HMENU m_hMenuLoaded;

 private:
  void DestroyLoadedMenu(BOOL bTakeOffWindow);
  BOOL m_bDeleteWithWindow;
};

class CMDIChildWnd;

class CMDIFrameWnd : public CFrameWnd {
  DECLARE_DYNAMIC(CMDIFrameWnd)

 public:
  CMDIFrameWnd();

  // Makes the MDI client over the whole client area; the window menu (may be NULL) lists the
  // children. The frame's own OnCreate calls it with the pop-up second from the right of the menu
  // bar (the one left of Help); a class that replaces OnCreate calls it itself.
  virtual BOOL CreateClient(LPCREATESTRUCT lpCreateStruct, CMenu* pWindowMenu);

  void MDIActivate(CWnd* pWndActivate) { ::SendMessage(m_hWndMDIClient, WM_MDIACTIVATE, SafeHwnd(pWndActivate), 0); }
  // The active child (a temporary object when it has none of its own); *pbMaximized says whether
  // it is maximised.
  CMDIChildWnd* MDIGetActive(BOOL* pbMaximized = NULL) const;
  void MDIIconArrange() { ::SendMessage(m_hWndMDIClient, WM_MDIICONARRANGE, 0, 0); }
  void MDIMaximize(CWnd* pWnd) { ::SendMessage(m_hWndMDIClient, WM_MDIMAXIMIZE, SafeHwnd(pWnd), 0); }
  void MDINext() { ::SendMessage(m_hWndMDIClient, WM_MDINEXT, 0, 0); }
  void MDIRestore(CWnd* pWnd) { ::SendMessage(m_hWndMDIClient, WM_MDIRESTORE, SafeHwnd(pWnd), 0); }
  // Puts a new frame menu and window menu (either may be NULL: kept); answers the previous frame menu.
  CMenu* MDISetMenu(CMenu* pFrameMenu, CMenu* pWindowMenu);
  void MDITile() { ::SendMessage(m_hWndMDIClient, WM_MDITILE, 0, 0); }
  void MDITile(int nType) { ::SendMessage(m_hWndMDIClient, WM_MDITILE, nType, 0); }
  void MDICascade() { ::SendMessage(m_hWndMDIClient, WM_MDICASCADE, 0, 0); }

  // The Ctrl+F4 / Ctrl+F6 keys of the children first, then the frame's accelerators.
  BOOL PreTranslateMessage(MSG* pMsg) override;
  // A menu or accelerator command goes to the active child's object first, then to the frame's
  // map; DefFrameProc gets it when neither has an entry (the window menu's child ids).
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  // Messages without a handler go to DefFrameProc with the client.
  LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

  HWND m_hWndMDIClient;

 protected:
  int OnCreate(LPCREATESTRUCT lpCreateStruct) override;
  DECLARE_MESSAGE_MAP()
};

class CMDIChildWnd : public CFrameWnd {
  DECLARE_DYNAMIC(CMDIChildWnd)

 public:
  // A child of pParentWnd's MDI client (NULL: the application's main window, which must be an MDI
  // frame), made with WM_MDICREATE; FALSE when there is no such frame or the window is refused.
  BOOL Create(LPCSTR lpszClassName, LPCSTR lpszWindowName,
              DWORD dwStyle = WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW, const RECT& rect = rectDefault,
              CMDIFrameWnd* pParentWnd = NULL);

  // The frame whose client holds this child.
  CMDIFrameWnd* GetMDIFrame() const;
  void MDIDestroy();
  void MDIActivate();
  void MDIMaximize();
  void MDIRestore();

  // Messages without a handler go to DefMDIChildProc.
  LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  void SendToClient(UINT message) const;
};
