#include "c3d_dialogs.h"
#include "ctl3d_calls.h"
#include "gsend.h"
#include "message_box.h"
#include "object_directory.h"
#include "host_messages.h"
#include "qvleaf.h"

IMPLEMENT_DYNAMIC(C3DDialog, CDialog)

BEGIN_MESSAGE_MAP(C3DDialog, CDialog)
  ON_WM_DESTROY()
  ON_WM_CTLCOLOR()
  ON_WM_SETCURSOR()
  ON_COMMAND(8, OnHelpCommand)
  ON_COMMAND(9, OnHelpCommand)
END_MESSAGE_MAP()

namespace {
// -1 is also what BrokerCall returns when it gets no parameter block, so a failed send counts as
// no answer.
bool Answered(LRESULT reply) { return reply != 0 && reply != -1; }
}  // namespace

C3DDialog::C3DDialog(DWORD helpObject, DWORD ownerObject, DWORD helpId, DWORD helpContext)
    : m_helpObject(helpObject), m_ownerObject(ownerObject), m_helpId(helpId), m_helpContext(helpContext) {}

BOOL C3DDialog::OnInitDialog() {
  qv::ctl3d::SubclassDialog(m_hWnd);
  HWND parent = ::GetParent(m_hWnd);
  // Only a parent that is enabled now is disabled and remembered; one disabled earlier by someone
  // else stays disabled when this dialog goes.
  if (IsNullObjectId(m_helpObject) && parent && ::IsWindowEnabled(parent)) {
    ::EnableWindow(parent, FALSE);
    disabledParent_ = parent;
  }
  DWORD map = GetInstanceOfClass("HWND Map", 0);
  DWORD host = GetInstanceOfClass("Tolvex", 0);
  // FALSE does not cancel the dialog: it only keeps the dialog manager from setting the default
  // focus. Neither object is told of the window in that case.
  if (!IsValidObjectId(m_ownerObject) || !map || !host) return FALSE;
  GSend(0, map, om::hwndmap::OM_HWNDMAP_ADD_ID, m_hWnd, m_ownerObject);
  GSend(0, host, om::host::OM_HOST_DIALOG, m_hWnd, 1);
  return TRUE;
}

void C3DDialog::OnDestroy() {
  if (DWORD host = GetInstanceOfClass("Tolvex", 0)) GSend(0, host, om::host::OM_HOST_DIALOG, m_hWnd, 0);
  if (DWORD map = GetInstanceOfClass("HWND Map", 0)) GSend(0, map, om::hwndmap::OM_HWNDMAP_REMOVE, m_hWnd);
  // The parent may have been destroyed first, hence the IsWindow test.
  if (disabledParent_ && ::IsWindow(disabledParent_)) ::EnableWindow(disabledParent_, TRUE);
  disabledParent_ = 0;
  CDialog::OnDestroy();
}

// The object must come from new, and nobody may use it once its window is gone.
void C3DDialog::PostNcDestroy() { delete this; }

HBRUSH C3DDialog::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor) {
  // The base class is asked first so that its brush can serve when CTL3D returns none.
  return qv::ctl3d::CtlColor(CDialog::OnCtlColor(pDC, pWnd, nCtlColor), pDC ? pDC->m_hDC : 0,
                             pWnd ? pWnd->m_hWnd : 0, nCtlColor);
}

BOOL C3DDialog::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message) {
  WORD record[2] = {0, 32};
  if (!IsNullObjectId(m_helpObject) &&
      Answered(GSend(0, m_helpObject, om::help::OM_HELP_SET_CURSOR, reinterpret_cast<LPARAM>(record))))
    return TRUE;  // the help object set its help cursor
  return CDialog::OnSetCursor(pWnd, nHitTest, message);
}

int C3DDialog::MessageBox(DWORD helpContext, LPCSTR text, LPCSTR caption, UINT style) {
  return MessageBoxWithHelp(m_helpObject, m_helpId, helpContext, m_hWnd, text, caption, style);
}

void C3DDialog::ShowHelp() {
  if (!IsNullObjectId(m_helpObject)) GSend(0, m_helpObject, om::help::OM_HELP_SHOW, m_helpId, m_helpContext);
}

void C3DDialog::OnHelpAt(CPoint) { ShowHelp(); }

void C3DDialog::OnHelpCommand() {
  CPoint point(0, 0);
  LRESULT position = IsNullObjectId(m_helpObject) ? 0 : GSend(0, m_helpObject, om::help::OM_HELP_CURSOR_POS);
  // Each half passes through SHORT to keep its sign: 0xFFF60014 gives x = 20 and y = -10. Without
  // an answer the point stays (0, 0).
  if (Answered(position)) point = CPoint(static_cast<SHORT>(LOWORD(position)), static_cast<SHORT>(HIWORD(position)));
  OnHelpAt(point);
}
