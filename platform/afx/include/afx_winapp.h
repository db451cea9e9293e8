// CWinApp, the application object of a program or a library, and the module state: the one
// application object of the module, its instance handle and the module its resources come from.
#pragma once

#include "afx_object.h"

class CWinApp : public CObject {
  DECLARE_DYNAMIC(CWinApp)

 public:
  // Becomes the module's application object; a module has exactly one.
  explicit CWinApp(const char* pszAppName = NULL);
  ~CWinApp() override;

  virtual BOOL InitInstance();
  virtual int ExitInstance();

  const char* m_pszAppName;
  HINSTANCE m_hInstance;
  HINSTANCE m_hPrevInstance;
  const char* m_lpCmdLine;
  int m_nCmdShow;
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
