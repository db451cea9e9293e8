// CWinApp, the application object of a program or a library, and the module state: the one
// application object of the module, its instance handle and the module its resources come from.
#pragma once

#include "afx_object.h"

class CWnd;
class CWinApp;

// The window layer (afxwin) puts its message loop here when it is linked in; without it a CWinApp
// has no loop to run (a library's application object never runs one).
struct AFX_WINDOW_LAYER {
  int (*run)(CWinApp* pApp);
  BOOL (*preTranslateMessage)(CWinApp* pApp, MSG* pMsg);
  BOOL (*onIdle)(CWinApp* pApp, LONG lCount);
};
void AfxSetWindowLayer(const AFX_WINDOW_LAYER* pLayer);

class CWinApp : public CObject {
  DECLARE_DYNAMIC(CWinApp)

 public:
  // Becomes the module's application object; a module has exactly one.
  explicit CWinApp(const char* pszAppName = NULL);
  ~CWinApp() override;

  virtual BOOL InitInstance();
  virtual int ExitInstance();
  // The message loop: messages go through PreTranslateMessage, OnIdle runs while the queue is
  // empty; answers ExitInstance's result after WM_QUIT.
  virtual int Run();
  // The windows from the message's window up to the top each get PreTranslateMessage; TRUE when
  // one of them took the message.
  virtual BOOL PreTranslateMessage(MSG* pMsg);
  // Count 0 deletes the temporary objects of FromHandle; answers whether more idle work remains.
  virtual BOOL OnIdle(LONG lCount);

  const char* m_pszAppName;
  HINSTANCE m_hInstance;
  HINSTANCE m_hPrevInstance;
  const char* m_lpCmdLine;
  int m_nCmdShow;
  CWnd* m_pMainWnd;
};

CWinApp* AfxGetApp();
const char* AfxGetAppName();
HINSTANCE AfxGetInstanceHandle();
// The module that string and other resources are loaded from; the instance itself until set.
HINSTANCE AfxGetResourceHandle();
void AfxSetResourceHandle(HINSTANCE hInstResource);

// Records the instance in the module state and in the application object. Always TRUE.
BOOL AfxWinInit(HINSTANCE hInstance, HINSTANCE hPrevInstance, const char* lpCmdLine, int nCmdShow);
// Library start and end: AfxWinInit, then the application's InitInstance (its answer is the result);
// AfxDllTerm runs ExitInstance and answers its result (0 without an application object).
BOOL AfxDllInit(HINSTANCE hInstance);
int AfxDllTerm();
