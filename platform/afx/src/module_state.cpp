// The module state: its application object, instance handle and resource module.
#include "afx.h"

namespace {
CWinApp* afxCurrentWinApp = NULL;
HINSTANCE afxCurrentInstanceHandle = 0;
HINSTANCE afxCurrentResourceHandle = 0;
const char* afxCurrentAppName = NULL;
// The way from the application object to the window code. While it is NULL, Run,
// PreTranslateMessage and OnIdle fall back to answers of their own.
const AFX_WINDOW_LAYER* afxWindowLayer = NULL;
}  // namespace

IMPLEMENT_DYNAMIC(CWinApp, CObject)

CWinApp::CWinApp(const char* pszAppName)
    : m_pszAppName(pszAppName), m_hInstance(0), m_hPrevInstance(0), m_lpCmdLine(NULL), m_nCmdShow(0), m_pMainWnd(NULL) {
  ASSERT(afxCurrentWinApp == NULL);
  // The first application object stays the current one; a later one does not replace it.
  if (afxCurrentWinApp == NULL) afxCurrentWinApp = this;
  if (pszAppName != NULL && afxCurrentAppName == NULL) afxCurrentAppName = pszAppName;
}

CWinApp::~CWinApp() {
  // Only the current object clears the globals, so destroying another leaves them alone.
  if (afxCurrentWinApp == this) {
    afxCurrentWinApp = NULL;
    afxCurrentAppName = NULL;
  }
}

BOOL CWinApp::InitInstance() { return TRUE; }

int CWinApp::ExitInstance() { return 0; }

void AfxSetWindowLayer(const AFX_WINDOW_LAYER* pLayer) { afxWindowLayer = pLayer; }

// With no window layer there is no loop to run, and the result is that of ExitInstance straight
// away.
int CWinApp::Run() { return afxWindowLayer != NULL ? afxWindowLayer->run(this) : ExitInstance(); }

BOOL CWinApp::PreTranslateMessage(MSG* pMsg) {
  return afxWindowLayer != NULL && afxWindowLayer->preTranslateMessage(this, pMsg);
}

BOOL CWinApp::OnIdle(LONG lCount) { return afxWindowLayer != NULL && afxWindowLayer->onIdle(this, lCount); }

CWinApp* AfxGetApp() { return afxCurrentWinApp; }

const char* AfxGetAppName() { return afxCurrentAppName; }

HINSTANCE AfxGetInstanceHandle() { return afxCurrentInstanceHandle; }

HINSTANCE AfxGetResourceHandle() {
  // Resources come from the instance itself until another module is set; setting 0 brings that
  // back.
  return afxCurrentResourceHandle != 0 ? afxCurrentResourceHandle : afxCurrentInstanceHandle;
}

void AfxSetResourceHandle(HINSTANCE hInstResource) { afxCurrentResourceHandle = hInstResource; }

BOOL AfxWinInit(HINSTANCE hInstance, HINSTANCE hPrevInstance, const char* lpCmdLine, int nCmdShow) {
  afxCurrentInstanceHandle = hInstance;
  // The application object has to exist by now to get these values; without one only the instance
  // handle is kept.
  if (CWinApp* pApp = afxCurrentWinApp) {
    pApp->m_hInstance = hInstance;
    pApp->m_hPrevInstance = hPrevInstance;
    // After this call the command line is never NULL, at worst empty.
    pApp->m_lpCmdLine = lpCmdLine != NULL ? lpCmdLine : "";
    pApp->m_nCmdShow = nCmdShow;
  }
  return TRUE;
}

BOOL AfxDllInit(HINSTANCE hInstance) {
  AfxWinInit(hInstance, 0, "", 0);
  CWinApp* pApp = afxCurrentWinApp;
  // A module without an application object counts as started; otherwise InitInstance decides.
  return pApp == NULL || pApp->InitInstance();
}

int AfxDllTerm() {
  CWinApp* pApp = afxCurrentWinApp;
  return pApp != NULL ? pApp->ExitInstance() : 0;
}
