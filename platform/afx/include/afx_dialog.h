// Dialogs from templates of the current resource module, by name or by number. The dialog window
// is attached to its object from its first message, so the message map sees everything the dialog
// manager sends; WM_INITDIALOG reaches OnInitDialog.
#pragma once

#include "afx_wnd.h"
#include "win_controls.h"

// A modeless dialog.
class CDialog : public CWnd {
  DECLARE_DYNAMIC(CDialog)

 public:
  CDialog() = default;
  BOOL Create(LPCSTR lpszTemplateName, CWnd* pParentWnd = NULL);
  BOOL Create(UINT nIDTemplate, CWnd* pParentWnd = NULL) { return Create(MAKEINTRESOURCE(nIDTemplate), pParentWnd); }

  // Answer TRUE to let the dialog manager put the focus on the first control.
  virtual BOOL OnInitDialog();
  // IDOK and IDCANCEL end the dialog with that result.
  virtual void OnOK();
  virtual void OnCancel();
  void EndDialog(int nResult) { ::EndDialog(m_hWnd, nResult); }

  BOOL IsDialogMessage(LPMSG lpMsg) { return ::IsDialogMessage(m_hWnd, lpMsg); }
  void NextDlgCtrl() const { ::SendMessage(m_hWnd, WM_NEXTDLGCTL, 0, 0); }
  void PrevDlgCtrl() const { ::SendMessage(m_hWnd, WM_NEXTDLGCTL, 1, 0); }
  void GotoDlgCtrl(CWnd* pWndCtrl) { ::SendMessage(m_hWnd, WM_NEXTDLGCTL, pWndCtrl->m_hWnd, TRUE); }
  void SetDefID(UINT nID) { ::SendMessage(m_hWnd, DM_SETDEFID, nID, 0); }
  DWORD GetDefID() const { return static_cast<DWORD>(::SendMessage(m_hWnd, DM_GETDEFID, 0, 0)); }

 protected:
  DECLARE_MESSAGE_MAP()
};

// A modal dialog: DoModal runs the dialog manager's loop until EndDialog, and answers its result
// (-1 when the dialog could not be made).
class CModalDialog : public CDialog {
  DECLARE_DYNAMIC(CModalDialog)

 public:
  explicit CModalDialog(LPCSTR lpszTemplateName, CWnd* pParentWnd = NULL);
  explicit CModalDialog(UINT nIDTemplate, CWnd* pParentWnd = NULL);
  virtual int DoModal();

 protected:
  // A template name is copied; a number stays a number (MAKEINTRESOURCE).
  CString m_strTemplateName;
  UINT m_nIDTemplate;
  CWnd* m_pParentWnd;
};
