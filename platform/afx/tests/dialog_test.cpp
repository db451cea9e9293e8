// Dialogs from templates and owner-drawn controls, on USER's dialog manager and controls.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "afxwin.h"
#include "afxwin_ids.h"
#include "win_resources.h"
#include "win_session.h"

namespace {

// Not a loaded module: the test's resources are registered under this number, and
// AfxSetResourceHandle makes the library look there for templates.
const HINSTANCE kInst = 0x4321;

// Records which overridables its parent's owner-draw messages reached.
class RecordingList : public CListBox {
 public:
  std::vector<std::string> calls;
  void DrawItem(LPDRAWITEMSTRUCT dis) override {
    calls.push_back("draw " + std::to_string(dis->itemData));
    CDC* pDC = CDC::FromHandle(dis->hDC);
    CBrush brush(RGB(0, 0, 255));
    pDC->FillRect(&dis->rcItem, &brush);
  }
  void MeasureItem(LPMEASUREITEMSTRUCT mis) override {
    calls.push_back("measure " + std::to_string(mis->itemData));
    // Items of a variable list may differ in height; data 1, 2 and 3 give 11, 12 and 13.
    mis->itemHeight = 10 + static_cast<UINT>(mis->itemData);
  }
  int CompareItem(LPCOMPAREITEMSTRUCT cis) override {
    calls.push_back("compare");
    return cis->itemData1 < cis->itemData2 ? -1 : cis->itemData1 > cis->itemData2 ? 1 : 0;
  }
  void DeleteItem(LPDELETEITEMSTRUCT dis) override { calls.push_back("delete " + std::to_string(dis->itemData)); }
};

class OwnerListDialog : public CModalDialog {
 public:
  OwnerListDialog() : CModalDialog("OwnerList") {}
  RecordingList list;
  CEdit edit;
  bool initialised = false;
  CString text;
  std::vector<int> order;

  BOOL OnInitDialog() override {
    initialised = true;
    // The edit comes from the template and is attached to its object, while the list is made in
    // code.
    EXPECT_TRUE(edit.SubclassDlgItem(IDC_TEXT, this));
    edit.SetWindowText("typed");
    EXPECT_TRUE(list.Create(WS_CHILD | WS_VISIBLE | LBS_OWNERDRAWVARIABLE | LBS_SORT, CRect(5, 30, 105, 90), this,
                            IDC_LIST));
    // Without LBS_HASSTRINGS the list keeps the pointer value itself as item data and reads no
    // string from it, so 3, 1 and 2 need no text. LBS_SORT has CompareItem decide the order.
    for (intptr_t data : {3, 1, 2}) list.AddString(reinterpret_cast<LPCSTR>(data));
    // Posted, not sent, so that OnCheck runs from the message loop after the dialog is set up.
    PostMessage(WM_USER + 5);
    return TRUE;
  }
  LRESULT OnCheck(WPARAM, LPARAM) {
    // Paints at once; the posted IDOK could otherwise close the dialog before the items were
    // drawn.
    list.UpdateWindow();
    for (int i = 0; i < list.GetCount(); ++i) order.push_back(static_cast<int>(list.GetItemData(i)));
    PostMessage(WM_COMMAND, IDOK, MAKELPARAM(0, BN_CLICKED));
    return 0;
  }
  void OnOK() override {
    char line[8];
    // EM_GETLINE copies no terminator. For "typed" it returns 5, the text fills line[1] to
    // line[5], and the zero goes to line[5 + 1].
    line[edit.GetLine(0, line + 1, sizeof line - 1) + 1] = '\0';  // an odd buffer address
    EXPECT_STREQ(line + 1, "typed");
    edit.GetWindowText(text);
    CModalDialog::OnOK();
  }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(OwnerListDialog, CModalDialog)
  ON_MESSAGE(WM_USER + 5, OnCheck)
END_MESSAGE_MAP()

class AfxDialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    ASSERT_TRUE(win::AttachModuleResources(kInst, tolvex_module_resources, tolvex_module_resources_size, &error))
        << error;
    AfxSetResourceHandle(kInst);
  }
  void TearDown() override {
    // The handle is reset before the resources behind it are detached.
    AfxSetResourceHandle(0);
    win::DetachModuleResources(kInst);
    CWnd::DeleteTempMap();
  }
  win::Session session;
};

TEST_F(AfxDialogTest, ModalDialogByNameWithAnOwnerDrawnList) {
  OwnerListDialog dlg;
  EXPECT_EQ(dlg.DoModal(), IDOK);
  EXPECT_TRUE(dlg.initialised);
  EXPECT_EQ(dlg.text, "typed") << "OnOK read the subclassed edit before the dialog went";
  EXPECT_EQ(dlg.order, (std::vector<int>{1, 2, 3})) << "CompareItem sorted the items";
  EXPECT_EQ(dlg.m_hWnd, 0);
  EXPECT_EQ(dlg.list.m_hWnd, 0);
  auto count = [&](const std::string& prefix) {
    int n = 0;
    // rfind with start 0 can match at the front alone, so this adds 1 for each call with the
    // prefix.
    for (const auto& c : dlg.list.calls) n += c.rfind(prefix, 0) == 0;
    return n;
  };
  EXPECT_EQ(count("measure"), 3);
  // Sorting three items takes at least two comparisons; how many more is up to the list box, as
  // are repeated draws.
  EXPECT_GE(count("compare"), 2);
  EXPECT_GE(count("draw"), 3);
  EXPECT_EQ(count("delete"), 3) << "every item is deleted with the list box";
}

class NumberedDialog : public CModalDialog {
 public:
  NumberedDialog() : CModalDialog(IDD_NUMBERED) {}
  BOOL OnInitDialog() override {
    SetDlgItemText(IDC_TEXT, "42");
    // The cancel waits in the queue until the modal loop runs, and OnCancel reads the number while
    // the control still exists.
    PostMessage(WM_COMMAND, IDCANCEL, 0);
    return TRUE;
  }
  void OnCancel() override {
    value = GetDlgItemInt(IDC_TEXT);
    CModalDialog::OnCancel();
  }
  UINT value = 0;
};

TEST_F(AfxDialogTest, ModalDialogByNumberEndsWithCancel) {
  NumberedDialog dlg;
  EXPECT_EQ(dlg.DoModal(), IDCANCEL);
  EXPECT_EQ(dlg.value, 42u);
}

TEST_F(AfxDialogTest, MissingTemplateAnswersMinusOne) {
  CModalDialog missing("NoSuchDialog");
  EXPECT_EQ(missing.DoModal(), -1);
  EXPECT_EQ(missing.m_hWnd, 0);
  // The creation hook is gone with the failed dialog: the next window has no object.
  HWND plain = CreateWindow("BUTTON", "b", WS_POPUP, 0, 0, 5, 5, 0, 0, 0, NULL);
  EXPECT_EQ(CWnd::FromHandlePermanent(plain), nullptr);
  DestroyWindow(plain);
}

TEST_F(AfxDialogTest, MenusKeepTheirObjects) {
  CMenu menu;
  ASSERT_TRUE(menu.CreatePopupMenu());
  EXPECT_TRUE(menu.AppendMenu(MF_STRING, 7, "&Seven"));
  CMenu sub;
  ASSERT_TRUE(sub.CreatePopupMenu());
  EXPECT_TRUE(menu.AppendMenu(MF_POPUP, sub.m_hMenu, "&More"));
  // Detaching keeps the destructor of sub from destroying a menu that its parent destroys as well.
  HMENU hSub = sub.Detach();  // the parent menu owns it now
  EXPECT_EQ(menu.GetMenuItemCount(), 2u);
  EXPECT_EQ(menu.GetMenuItemID(0), 7u);
  CMenu* temp = menu.GetSubMenu(1);
  ASSERT_NE(temp, nullptr);
  EXPECT_EQ(temp->m_hMenu, hSub);
  EXPECT_EQ(CMenu::FromHandle(menu.m_hMenu), &menu);
  char text[16];
  EXPECT_EQ(menu.GetMenuString(7, text, sizeof text, MF_BYCOMMAND), 6);
  EXPECT_STREQ(text, "&Seven");

  // A window's menu bar.
  CMenu bar;
  ASSERT_TRUE(bar.CreateMenu());
  ASSERT_TRUE(bar.AppendMenu(MF_STRING, 9, "&Nine"));
  CWnd frame;
  ASSERT_TRUE(frame.CreateEx(0, NULL, "frame", WS_OVERLAPPEDWINDOW, 0, 0, 100, 80, 0, 0));
  EXPECT_TRUE(frame.SetMenu(&bar));
  EXPECT_EQ(frame.GetMenu(), &bar);
  // A window destroys its menu bar with itself, so the bar is taken off first and stays with its
  // CMenu object.
  EXPECT_TRUE(frame.SetMenu(NULL));
  EXPECT_EQ(frame.GetMenu(), nullptr);
  frame.DestroyWindow();
}

}  // namespace
