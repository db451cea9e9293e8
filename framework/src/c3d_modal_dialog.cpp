#include "c3d_dialogs.h"
#include "ctl3d_calls.h"
#include "gsend.h"
#include "message_box.h"
#include "host_messages.h"
#include "qvleaf.h"

IMPLEMENT_DYNAMIC(C3DModalDialog, CModalDialog)

BEGIN_MESSAGE_MAP(C3DModalDialog, CModalDialog)
  ON_WM_DESTROY()
  ON_WM_CTLCOLOR()
  ON_COMMAND(8, OnHelp)
END_MESSAGE_MAP()

C3DModalDialog::C3DModalDialog(LPCSTR templateName, CWnd* parent, DWORD helpObject, DWORD helpId,
                               DWORD helpContext)
    : CModalDialog(templateName, parent), m_helpObject(helpObject), m_helpId(helpId), m_helpContext(helpContext) {}

C3DModalDialog::C3DModalDialog(UINT templateId, CWnd* parent, DWORD helpObject, DWORD helpId, DWORD helpContext)
    : CModalDialog(templateId, parent), m_helpObject(helpObject), m_helpId(helpId), m_helpContext(helpContext) {}

BOOL C3DModalDialog::OnInitDialog() {
  qv::ctl3d::SubclassDialog(m_hWnd);
  if (!IsNullObjectId(m_helpObject)) {
    // The old pair has to be read before the next line overwrites it.
    saved_ = GetHelpPair(m_helpObject);
    SetHelpPair(m_helpObject, {m_helpId, m_helpContext});
    // Tells Finish that saved_ holds a pair that was really read.
    holding_ = true;
  } else if (HWND parent = ::GetParent(m_hWnd); parent && ::IsWindowEnabled(parent)) {
    ::EnableWindow(parent, FALSE);
    disabledParent_ = parent;
  }
  return TRUE;
}

// May run twice, from EndDialog and again from OnDestroy: clearing holding_ and disabledParent_
// makes the second run do nothing, so it cannot overwrite a help pair set in between.
void C3DModalDialog::Finish() {
  if (holding_) SetHelpPair(m_helpObject, saved_);
  holding_ = false;
  // The dialog manager enables again only an owner that was enabled when the dialog came up.
  if (disabledParent_ && ::IsWindow(disabledParent_)) ::EnableWindow(disabledParent_, TRUE);
  disabledParent_ = 0;
}

void C3DModalDialog::EndDialog(int result) {
  // Before the base call, so that the parent is enabled again when Windows looks for the next
  // window to activate.
  Finish();
  CModalDialog::EndDialog(result);
}

// 1 and 2 are IDOK and IDCANCEL, the results that DoModal returns.
void C3DModalDialog::OnOK() { EndDialog(1); }

void C3DModalDialog::OnCancel() { EndDialog(2); }

void C3DModalDialog::OnDestroy() {
  Finish();  // ended without EndDialog
  CModalDialog::OnDestroy();
}

HBRUSH C3DModalDialog::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor) {
  return qv::ctl3d::CtlColor(CModalDialog::OnCtlColor(pDC, pWnd, nCtlColor), pDC ? pDC->m_hDC : 0,
                             pWnd ? pWnd->m_hWnd : 0, nCtlColor);
}

int C3DModalDialog::MessageBox(DWORD helpContext, LPCSTR text, LPCSTR caption, UINT style) {
  return MessageBoxWithHelp(m_helpObject, m_helpId, helpContext, m_hWnd, text, caption, style);
}

void C3DModalDialog::OnHelp() {
  if (!IsNullObjectId(m_helpObject)) GSend(0, m_helpObject, om::help::OM_HELP_COMMAND);
}
