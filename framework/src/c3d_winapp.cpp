/*
 * Registers the application with CTL3D for automatic subclassing at start, and unregisters before
 * releasing the library at exit.
 */
#include "c3d_dialogs.h"
#include "ctl3d_calls.h"

IMPLEMENT_DYNAMIC(C3DWinApp, CWinApp)

BOOL C3DWinApp::InitInstance() {
  qv::ctl3d::Register(m_hInstance);
  qv::ctl3d::AutoSubclass(m_hInstance);
  return TRUE;
}

int C3DWinApp::ExitInstance() {
  qv::ctl3d::Unregister(m_hInstance);
  qv::ctl3d::Release();
  return 0;
}

