// CFileDialog and CPrintDialog over USER's common dialogs, driven with keys and clicks; a derived
// class puts its own hooks and Help button into the records, as the framework's 3-D dialogs do.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../../win/kernel/tests/temp_dir.h"
#include "../../win/user/tests/script.h"
#include "afxwin.h"
#include "win_paths.h"
#include "win_session.h"

namespace {
using user_test::Script;

// The steps of a script run while DoModal is busy, when the common dialog is the active window;
// they reach it this way instead of through the CFileDialog object.
HWND Top() { return GetActiveWindow(); }

std::vector<std::string> Rows(int id) {
  std::vector<std::string> rows;
  HWND list = GetDlgItem(Top(), id);
  for (int i = 0; i < static_cast<int>(SendMessage(list, LB_GETCOUNT, 0, 0)); ++i) {
    char row[300] = "";
    SendMessage(list, LB_GETTEXT, i, reinterpret_cast<LPARAM>(row));
    rows.push_back(row);
  }
  return rows;
}

// CB_SETCURSEL sends no notification, so the CBN_SELCHANGE a user's click would cause is sent by
// hand. Without it the dialog would not learn of the new filter.
void SelectFilter(int index) {
  SendDlgItemMessage(Top(), cmb1, CB_SETCURSEL, index, 0);
  SendMessage(Top(), WM_COMMAND, cmb1, MAKELPARAM(GetDlgItem(Top(), cmb1), CBN_SELCHANGE));
}

class AfxCommonDialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    win::SetWindowsDirectoryFolder(windir.Path());
    tree.Write("a.txt", "a");
    tree.Write("b.log", "b");
    folder = win::WindowsPathOf(tree.Path());
  }
  // Drops the temporary CWnd objects that FromHandle made for windows without one of their own.
  void TearDown() override { CWnd::DeleteTempMap(); }
  // Made first and destroyed last, so the session still exists when the folders go.
  win::Session session;
  TempDir windir, tree;
  std::string folder;
};

TEST_F(AfxCommonDialogTest, FileDialogTakesTheLibrarysFilterString) {
  CFileDialog dlg(TRUE, NULL, NULL, OFN_HIDEREADONLY | OFN_FILEMUSTEXIST | OFN_NOCHANGEDIR,
                  "Text Files (*.txt)|*.txt|Logs (*.log)|*.log|All Files (*.*)|*.*||");
  // The record keeps a bare pointer; folder belongs to the fixture and outlives the dialog.
  dlg.m_ofn.lpstrInitialDir = folder.c_str();
  std::vector<std::vector<std::string>> lists;
  int types = 0;
  Script script({
      [&] { lists.push_back(Rows(lst1)); types = static_cast<int>(SendDlgItemMessage(Top(), cmb1, CB_GETCOUNT, 0, 0)); },
      [] { SelectFilter(1); },
      [&] { lists.push_back(Rows(lst1)); },
      [] { SendDlgItemMessage(Top(), lst1, LB_SETCURSEL, 0, 0); SetDlgItemText(Top(), edt1, "b.log"); },
      [] { Script::Press(VK_RETURN); },
  });
  ASSERT_EQ(dlg.DoModal(), IDOK);
  EXPECT_EQ(types, 3);
  EXPECT_EQ(lists[0], std::vector<std::string>{"a.txt"});
  EXPECT_EQ(lists[1], std::vector<std::string>{"b.log"});
  EXPECT_EQ(std::string(dlg.GetPathName()), folder + "\\b.log");
  EXPECT_EQ(std::string(dlg.GetFileName()), "b.log");
  EXPECT_EQ(std::string(dlg.GetFileExt()), "log");
  EXPECT_EQ(std::string(dlg.GetFileTitle()), "b");
  EXPECT_FALSE(dlg.GetReadOnlyPref());
  // nFilterIndex counts from 1, the combo box from 0: choice 1 is filter 2.
  EXPECT_EQ(dlg.m_ofn.nFilterIndex, 2u);
}

TEST_F(AfxCommonDialogTest, SaveDialogAppendsTheDefaultExtensionToTheInitialName) {
  CFileDialog dlg(FALSE, "txt", "report");
  dlg.m_ofn.lpstrInitialDir = folder.c_str();
  std::string shown;
  Script script({[&] { char t[64]; GetDlgItemText(Top(), edt1, t, sizeof t); shown = t; }, [] { Script::Press(VK_RETURN); }});
  ASSERT_EQ(dlg.DoModal(), IDOK);
  // The extension joins the name when the dialog is accepted, so the edit control still showed the
  // bare name.
  EXPECT_EQ(shown, "report");
  EXPECT_EQ(std::string(dlg.GetPathName()), folder + "\\report.txt");
  Script cancel({[] { Script::Press(VK_ESCAPE); }});
  EXPECT_EQ(dlg.DoModal(), IDCANCEL);
}

// The way a derived dialog takes part: its own hook, the object found again through lCustData.
class HookedFileDialog : public CFileDialog {
 public:
  explicit HookedFileDialog(CWnd* parent) : CFileDialog(TRUE, NULL, NULL, OFN_HIDEREADONLY, NULL, parent) {
    m_ofn.Flags |= OFN_ENABLEHOOK | OFN_SHOWHELP;
    m_ofn.lpfnHook = Hook;
    // The hook is a static function, so the record has to carry the object to it.
    m_ofn.lCustData = reinterpret_cast<LPARAM>(this);
  }
  std::vector<UINT> seen;
  bool helpShown = false;
  bool attached = false;

 private:
  // lParam points to the OPENFILENAME during WM_INITDIALOG, so the object is looked up inside that
  // branch. The FALSE at the end leaves other messages to the dialog.
  static UINT CALLBACK Hook(HWND h, UINT msg, WPARAM, LPARAM lParam) {
    if (msg == WM_INITDIALOG) {
      auto* self = reinterpret_cast<HookedFileDialog*>(reinterpret_cast<OPENFILENAME*>(lParam)->lCustData);
      self->seen.push_back(msg);
      // FromHandlePermanent finds no temporary wrappers, so a match proves that this very object
      // is attached to the window.
      self->attached = CWnd::FromHandlePermanent(h) == self && self->m_hWnd == h;
      self->helpShown = (::GetWindowLong(::GetDlgItem(h, pshHelp), GWL_STYLE) & WS_VISIBLE) != 0;  // the dialog itself shows later
      return TRUE;
    }
    return FALSE;
  }
};

class HelpListener : public CWnd {
 public:
  int helps = 0;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    // The system hands out this number at run time, and the same string gives the same number to
    // the dialog and to its owner.
    if (message == RegisterWindowMessage(HELPMSGSTRING)) {
      ++helps;
      return 0;
    }
    return CWnd::WindowProc(message, wParam, lParam);
  }
};

TEST_F(AfxCommonDialogTest, DerivedDialogsSetTheirHooksAndHelp) {
  HelpListener parent;
  // The Help button's message goes to the owner, so the dialog needs a real window as its parent.
  ASSERT_TRUE(parent.CreateEx(0, NULL, "Owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 300, 200, 0, 0));
  HookedFileDialog dlg(&parent);
  dlg.m_ofn.lpstrInitialDir = folder.c_str();
  Script script({
      [] { SendMessage(Top(), WM_COMMAND, pshHelp, MAKELPARAM(GetDlgItem(Top(), pshHelp), BN_CLICKED)); },
      [] { Script::Press(VK_ESCAPE); },
  });
  // Help leaves the dialog open; Escape in the second step ends it.
  EXPECT_EQ(dlg.DoModal(), IDCANCEL);
  EXPECT_EQ(dlg.seen, std::vector<UINT>{WM_INITDIALOG});
  EXPECT_TRUE(dlg.helpShown);
  EXPECT_TRUE(dlg.attached);  // the object stands for the dialog window while it is up
  EXPECT_EQ(dlg.m_hWnd, 0);
  EXPECT_EQ(parent.helps, 1);
  parent.DestroyWindow();
}

// A derived dialog whose message map takes the Help button itself.
class OwnHelpFileDialog : public CFileDialog {
 public:
  explicit OwnHelpFileDialog(CWnd* parent) : CFileDialog(TRUE, NULL, NULL, OFN_HIDEREADONLY | OFN_SHOWHELP, NULL, parent) {}
  int helps = 0;
  void OnHelpButton() { ++helps; }
  DECLARE_MESSAGE_MAP()
};

// Commands without an entry go on to the map of CFileDialog. The one entry takes pshHelp, so OK
// keeps its usual way.
BEGIN_MESSAGE_MAP(OwnHelpFileDialog, CFileDialog)
  ON_COMMAND(pshHelp, OnHelpButton)
END_MESSAGE_MAP()

TEST_F(AfxCommonDialogTest, MessageMapsOfDerivedDialogsSeeTheDialogsCommands) {
  HelpListener parent;
  ASSERT_TRUE(parent.CreateEx(0, NULL, "Owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 300, 200, 0, 0));
  OwnHelpFileDialog dlg(&parent);
  dlg.m_ofn.lpstrInitialDir = folder.c_str();
  Script script({
      [] { SendMessage(Top(), WM_COMMAND, pshHelp, MAKELPARAM(GetDlgItem(Top(), pshHelp), BN_CLICKED)); },
      [] { SetDlgItemText(Top(), edt1, "missing.txt"); },
      [] { Script::Press(VK_RETURN); },  // OK still goes to the common dialog, which takes the name
  });
  // The flags lack OFN_FILEMUSTEXIST, so a name with no file behind it is accepted.
  EXPECT_EQ(dlg.DoModal(), IDOK);
  EXPECT_EQ(dlg.helps, 1);
  EXPECT_EQ(parent.helps, 0);  // the map took the command: no help message
  EXPECT_EQ(std::string(dlg.GetPathName()), folder + "\\missing.txt");
  parent.DestroyWindow();
}

TEST_F(AfxCommonDialogTest, PrintDialogDefaultsAndDoModal) {
  CPrintDialog dlg(FALSE);
  // Fills the record from the default printer without showing a dialog.
  ASSERT_TRUE(dlg.GetDefaults());
  EXPECT_EQ(std::string(dlg.GetDeviceName()), "PDF Printer");
  EXPECT_EQ(std::string(dlg.GetDriverName()), "PDF");
  EXPECT_EQ(std::string(dlg.GetPortName()), windir.File("PRINT.PDF"));
  ASSERT_NE(dlg.GetPrinterDC(), 0);
  // The DC belongs to the caller, once for GetDefaults and again for DoModal, so each is deleted.
  DeleteDC(dlg.GetPrinterDC());

  // Starts as true so that the later check also fails if the step never ran.
  bool pagesEnabled = true;
  Script script({[&] { pagesEnabled = IsWindowEnabled(GetDlgItem(Top(), rad3)); }, [] { Script::Press(VK_RETURN); }});
  ASSERT_EQ(dlg.DoModal(), IDOK);
  EXPECT_FALSE(pagesEnabled);  // PD_NOPAGENUMS by default
  EXPECT_TRUE(dlg.PrintAll());
  EXPECT_FALSE(dlg.PrintRange());
  EXPECT_FALSE(dlg.PrintSelection());
  // The answer is -1 because no page range was chosen.
  EXPECT_EQ(dlg.GetFromPage(), -1);
  EXPECT_EQ(dlg.GetCopies(), 1);
  ASSERT_NE(dlg.GetPrinterDC(), 0);
  EXPECT_EQ(GetDeviceCaps(dlg.GetPrinterDC(), LOGPIXELSY), 300);
  DeleteDC(dlg.GetPrinterDC());
}

class SetupOnlyDialog : public CPrintDialog {
 public:
  SetupOnlyDialog() : CPrintDialog(TRUE) {
    m_pd.Flags |= PD_ENABLESETUPHOOK | PD_ENABLEPRINTHOOK | PD_SHOWHELP;
    // Both hooks are the same function; the caption it records tells which of the two dialogs
    // started it.
    m_pd.lpfnSetupHook = Hook;
    m_pd.lpfnPrintHook = Hook;
    m_pd.lCustData = reinterpret_cast<LPARAM>(this);
  }
  std::vector<std::string> inits;

 private:
  static UINT CALLBACK Hook(HWND h, UINT msg, WPARAM, LPARAM lParam) {
    if (msg != WM_INITDIALOG) return FALSE;
    char caption[32];
    ::GetWindowText(h, caption, sizeof caption);
    reinterpret_cast<SetupOnlyDialog*>(reinterpret_cast<PRINTDLG*>(lParam)->lCustData)->inits.push_back(caption);
    return TRUE;
  }
};

TEST_F(AfxCommonDialogTest, PrintSetupOnlyRunsTheSetupHook) {
  SetupOnlyDialog dlg;
  Script script({[] { Script::Press(VK_RETURN); }});
  ASSERT_EQ(dlg.DoModal(), IDOK);
  // A single entry shows that the print dialog, whose hook is set too, did not come up.
  EXPECT_EQ(dlg.inits, std::vector<std::string>{"Print Setup"});
  EXPECT_EQ(dlg.GetPrinterDC(), 0);  // setup makes no DC
  EXPECT_EQ(std::string(dlg.GetDeviceName()), "PDF Printer");
}

}  // namespace
