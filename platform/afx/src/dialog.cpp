// CDialog and CModalDialog over the dialog manager.
#include "afxwin.h"
#include "wnd_map.h"

namespace {

// The dialog procedure behind every dialog object: the object's message map has already seen the
// message (the window runs through the library's procedure), so only WM_INITDIALOG is left to do.
BOOL CALLBACK AfxDlgProc(HWND hWnd, UINT message, WPARAM, LPARAM) {
  // FALSE tells the dialog manager that the message was not handled, so its default processing
  // goes on.
  if (message != WM_INITDIALOG) return FALSE;
  // The cast gives NULL both when no object is attached to the window and when the object is not a
  // CDialog.
  CDialog* pDlg = dynamic_cast<CDialog*>(CWnd::FromHandlePermanent(hWnd));
  // TRUE lets the dialog manager set the initial focus; an override that sets the focus itself
  // returns FALSE.
  return pDlg != NULL ? pDlg->OnInitDialog() : TRUE;
}

}  // namespace

IMPLEMENT_DYNAMIC(CDialog, CWnd)
IMPLEMENT_DYNAMIC(CModalDialog, CDialog)

BEGIN_MESSAGE_MAP(CDialog, CWnd)
  ON_COMMAND(IDOK, OnOK)
  ON_COMMAND(IDCANCEL, OnCancel)
END_MESSAGE_MAP()

BOOL CDialog::Create(LPCSTR lpszTemplateName, CWnd* pParentWnd) {
  if (m_hWnd != 0) return FALSE;
  HWND hWnd;
  {
    // The scope ties the window about to be made to this object, so that WM_INITDIALOG, sent
    // before CreateDialog returns, already finds it. The inner block ends the scope as soon as the
    // call is over.
    afx_detail::CreationScope scope(this);
    hWnd = ::CreateDialog(AfxGetResourceHandle(), lpszTemplateName, CWnd::SafeHwnd(pParentWnd),
                          AfxDlgProc);
  }
  // A handle alone is not enough: the window must also be the one attached to this object.
  return hWnd != 0 && m_hWnd == hWnd;
}

void CWnd::CheckDlgButton(int nIDButton, UINT nCheck) { ::CheckDlgButton(m_hWnd, nIDButton, nCheck); }

UINT CWnd::IsDlgButtonChecked(int nIDButton) const { return ::IsDlgButtonChecked(m_hWnd, nIDButton); }

void CWnd::CheckRadioButton(int nIDFirstButton, int nIDLastButton, int nIDCheckButton) {
  ::CheckRadioButton(m_hWnd, nIDFirstButton, nIDLastButton, nIDCheckButton);
}

void CWnd::SetDlgItemInt(int nID, UINT nValue, BOOL bSigned) { ::SetDlgItemInt(m_hWnd, nID, nValue, bSigned); }

UINT CWnd::GetDlgItemInt(int nID, BOOL* lpTrans, BOOL bSigned) const {
  // A result of 0 can mean the number 0 or text that is no number; *lpTrans tells the two apart.
  return ::GetDlgItemInt(m_hWnd, nID, lpTrans, bSigned);
}

LRESULT CWnd::SendDlgItemMessage(int nID, UINT message, WPARAM wParam, LPARAM lParam) {
  return ::SendDlgItemMessage(m_hWnd, nID, message, wParam, lParam);
}

BOOL CDialog::OnInitDialog() { return TRUE; }

// IDOK becomes the result that DoModal returns to its caller.
void CDialog::OnOK() { EndDialog(IDOK); }

void CDialog::OnCancel() { EndDialog(IDCANCEL); }

// An id of 0 marks a template given by name; DoModal chooses between the two by it.
CModalDialog::CModalDialog(LPCSTR lpszTemplateName, CWnd* pParentWnd)
    : m_strTemplateName(lpszTemplateName), m_nIDTemplate(0), m_pParentWnd(pParentWnd) {}

CModalDialog::CModalDialog(UINT nIDTemplate, CWnd* pParentWnd) : m_nIDTemplate(nIDTemplate), m_pParentWnd(pParentWnd) {}

int CModalDialog::DoModal() {
  // DialogBox also answers -1 when it fails to make the dialog, so one check covers both cases.
  if (m_hWnd != 0) return -1;
  LPCSTR lpszTemplate =
      m_nIDTemplate != 0 ? MAKEINTRESOURCE(m_nIDTemplate) : static_cast<LPCSTR>(m_strTemplateName);
  afx_detail::CreationScope scope(this);
  return ::DialogBox(AfxGetResourceHandle(), lpszTemplate, CWnd::SafeHwnd(m_pParentWnd),
                     AfxDlgProc);
}
