// The common dialogs as classes: CFileDialog (Open and Save As) and CPrintDialog (Print and Print
// Setup) over USER's GetOpenFileName, GetSaveFileName and PrintDlg. The records are public, so a
// derived class sets hooks, templates and flags in m_ofn or m_pd before DoModal. While DoModal runs
// the object is attached to the dialog window, so a derived class's message map sees its messages
// (a Help button handler, for one) before the hook and the common dialog do; OK and Cancel go on to
// the common dialog, which checks the choice and ends the dialog.
#pragma once

#include <string>

#include "afx_dialog.h"
#include "commdlg.h"

class CFileDialog : public CModalDialog {
  DECLARE_DYNAMIC(CFileDialog)

 public:
  // lpszFilter is the library's form: "Text Files (*.txt)|*.txt|All Files (*.*)|*.*||".
  CFileDialog(BOOL bOpenFileDialog, LPCSTR lpszDefExt = NULL, LPCSTR lpszFileName = NULL,
              DWORD dwFlags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, LPCSTR lpszFilter = NULL,
              CWnd* pParentWnd = NULL);
  CFileDialog(const CFileDialog&) = delete;  // m_ofn points into the object
  CFileDialog& operator=(const CFileDialog&) = delete;

  OPENFILENAME m_ofn;

  // IDOK or IDCANCEL (also when the dialog failed: CommDlgExtendedError says why).
  int DoModal() override;
  void OnOK() override;
  void OnCancel() override;

  CString GetPathName() const;  // "C:\DATA\TRAPS.LOG"
  CString GetFileName() const;  // "TRAPS.LOG"
  CString GetFileExt() const;   // "LOG"
  CString GetFileTitle() const; // "TRAPS"
  BOOL GetReadOnlyPref() const { return (m_ofn.Flags & OFN_READONLY) != 0; }

 protected:
  BOOL m_bOpenFileDialog;
  char m_szFileTitle[64];
  char m_szFileName[260];
  std::string m_strFilter;  // the filter with NULs for bars; m_ofn points into it
};

class CPrintDialog : public CModalDialog {
  DECLARE_DYNAMIC(CPrintDialog)

 public:
  CPrintDialog(BOOL bPrintSetupOnly,
               DWORD dwFlags = PD_ALLPAGES | PD_USEDEVMODECOPIES | PD_NOPAGENUMS | PD_HIDEPRINTTOFILE | PD_NOSELECTION,
               CWnd* pParentWnd = NULL);
  // Frees the DEVMODE and DEVNAMES blocks it holds; a DC from PD_RETURNDC is the caller's.
  ~CPrintDialog() override;
  CPrintDialog(const CPrintDialog&) = delete;  // the blocks belong to one object
  CPrintDialog& operator=(const CPrintDialog&) = delete;

  PRINTDLG m_pd;

  int DoModal() override;
  void OnOK() override;
  void OnCancel() override;
  // The default printer without a dialog (and its DC with PD_RETURNDC).
  BOOL GetDefaults();
  // The printer DC of the last DoModal or GetDefaults with PD_RETURNDC; the caller deletes it.
  HDC GetPrinterDC() const;

  int GetCopies() const;
  BOOL PrintCollate() const { return (m_pd.Flags & PD_COLLATE) != 0; }
  BOOL PrintAll() const { return !PrintRange() && !PrintSelection(); }
  BOOL PrintRange() const { return (m_pd.Flags & PD_PAGENUMS) != 0; }
  BOOL PrintSelection() const { return (m_pd.Flags & PD_SELECTION) != 0; }
  int GetFromPage() const { return PrintRange() ? static_cast<int>(m_pd.nFromPage) : -1; }
  int GetToPage() const { return PrintRange() ? static_cast<int>(m_pd.nToPage) : -1; }
  LPDEVMODE GetDevMode() const;  // locked for the caller; null when there is none
  CString GetDeviceName() const;
  CString GetDriverName() const;
  CString GetPortName() const;   // the PDF file the pages go to
};
