// Dialogs in CTL3D's look that take part in the host's context help: while one is up the help
// object ("Help Manager Class" instance) holds the dialog's help id and context, and the previous
// pair is put back afterwards. Help object 0 means a dialog without help.
#pragma once

#include "afxwin.h"
#include "help_pair.h"
#include "qvexport.h"

// The application object of a plug-in: registers the module with CTL3D and has every dialog
// made from then on drawn in its look.
class C3DWinApp : public CWinApp {
  DECLARE_DYNAMIC(C3DWinApp)

 public:
  using CWinApp::CWinApp;
  BOOL InitInstance() override;
  int ExitInstance() override;
};

// A modeless dialog; it deletes itself once its window is gone, so it is made with new.
class C3DDialog : public CDialog {
  DECLARE_DYNAMIC(C3DDialog)

 public:
  // ownerObject: the broker object the dialog belongs to, which "HWND Map" names for the window.
  C3DDialog(DWORD helpObject, DWORD ownerObject, DWORD helpId, DWORD helpContext);

  // Answers 1 when the window was announced to the host and mapped to its owner object, else 0.
  BOOL OnInitDialog() override;
  // A box with its own help context, the dialog's help id and the dialog as owner.
  int MessageBox(DWORD helpContext, LPCSTR text, LPCSTR caption, UINT style);
  void ShowHelp();
  // The dialog's help at a point of the screen (0,0 outside the help mode): ShowHelp.
  virtual void OnHelpAt(CPoint point);

 protected:
  void OnDestroy() override;
  void PostNcDestroy() override;
  HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor) override;
  BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message) override;
  void OnHelpCommand();

  DWORD m_helpObject, m_ownerObject, m_helpId, m_helpContext;

 private:
  HWND disabledParent_ = 0;  // the parent a dialog without help disabled, enabled again at the end
  DECLARE_MESSAGE_MAP()
};

class C3DModalDialog : public CModalDialog {
  DECLARE_DYNAMIC(C3DModalDialog)

 public:
  C3DModalDialog(LPCSTR templateName, CWnd* parent, DWORD helpObject, DWORD helpId, DWORD helpContext);
  C3DModalDialog(UINT templateId, CWnd* parent, DWORD helpObject, DWORD helpId, DWORD helpContext);

  BOOL OnInitDialog() override;
  // Puts the help object's previous pair back and ends the dialog.
  void EndDialog(int result);
  void OnOK() override;      // 1
  void OnCancel() override;  // 2
  int MessageBox(DWORD helpContext, LPCSTR text, LPCSTR caption, UINT style);

 protected:
  void OnDestroy() override;
  HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor) override;
  void OnHelp();

  DWORD m_helpObject, m_helpId, m_helpContext;

 private:
  // Once, however the dialog ends: the saved pair back, the disabled parent enabled.
  void Finish();
  HelpPair saved_;
  bool holding_ = false;
  HWND disabledParent_ = 0;
  DECLARE_MESSAGE_MAP()
};

// The common dialogs in CTL3D's look (their hook is OPENHOOK) with the host's help: with a help
// object the pair (help id, help context) is set from construction to destruction, the dialog shows
// its Help button, and Help sends the help object OM_HELP_COMMAND.
class C3DFileDialog : public CFileDialog {
  DECLARE_DYNAMIC(C3DFileDialog)

 public:
  C3DFileDialog(BOOL openFileDialog, LPCSTR defaultExtension = NULL, LPCSTR fileName = NULL,
                DWORD flags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, LPCSTR filter = NULL, CWnd* parent = NULL,
                DWORD helpObject = 0, DWORD helpId = 0, DWORD helpContext = 0);
  ~C3DFileDialog() override;

  int DoModal() override;
  void OnHelp();

 protected:
  DWORD m_helpObject, m_helpId, m_helpContext;

 private:
  HelpPair saved_;
};

class C3DPrintDialog : public CPrintDialog {
  DECLARE_DYNAMIC(C3DPrintDialog)

 public:
  C3DPrintDialog(BOOL printSetupOnly,
                 DWORD flags = PD_ALLPAGES | PD_USEDEVMODECOPIES | PD_NOPAGENUMS | PD_HIDEPRINTTOFILE | PD_NOSELECTION,
                 CWnd* parent = NULL, DWORD helpObject = 0, DWORD helpId = 0, DWORD helpContext = 0);
  ~C3DPrintDialog() override;

  int DoModal() override;
  void OnHelp();

 protected:
  DWORD m_helpObject, m_helpId, m_helpContext;

 private:
  HelpPair saved_;
};

// The hook of the common dialogs: gives them CTL3D's look on WM_INITDIALOG and passes their Help
// button on to the help command of the 3-D dialog object that runs them; always 0, so that the
// dialog goes on with its own handling.
QV_EXPORT UINT CALLBACK OPENHOOK(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
