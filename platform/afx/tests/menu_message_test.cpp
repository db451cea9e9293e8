// WM_INITMENU and WM_INITMENUPOPUP reach their handlers with the menu as a CMenu.
#include <gtest/gtest.h>

#include <vector>

#include "afxwin.h"
#include "win_session.h"

namespace {

class MenuOwner : public CWnd {
 public:
  // The handle is stored beside the pointer because the object may be a temporary one. WM_INITMENU
  // carries no index or system flag, so OnInitMenu records 0 and FALSE for them.
  struct Heard {
    CMenu* pMenu;
    HMENU hMenu;
    UINT nIndex;
    BOOL bSysMenu;
  };
  std::vector<Heard> heard;
  void OnInitMenu(CMenu* pMenu) override { heard.push_back({pMenu, pMenu->m_hMenu, 0, FALSE}); }
  void OnInitMenuPopup(CMenu* pPopupMenu, UINT nIndex, BOOL bSysMenu) override {
    heard.push_back({pPopupMenu, pPopupMenu->m_hMenu, nIndex, bSysMenu});
  }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(MenuOwner, CWnd)
  ON_WM_INITMENU()
  ON_WM_INITMENUPOPUP()
END_MESSAGE_MAP()

TEST(AfxMenuMessages, HandlersGetTheMenusObjectsAndTheUnpackedArguments) {
  win::Session session;
  CMenu bar;
  ASSERT_TRUE(bar.CreateMenu());
  HMENU popup = ::CreatePopupMenu();
  // Once appended, the pop-up belongs to the bar and is destroyed with it, so the test does not
  // free it.
  ASSERT_TRUE(bar.AppendMenu(MF_POPUP, popup, "&File"));
  MenuOwner owner;
  ASSERT_TRUE(owner.CreateEx(0, NULL, "owner", WS_OVERLAPPEDWINDOW, 0, 0, 100, 80, 0, 0));
  ASSERT_TRUE(owner.SetMenu(&bar));

  owner.SendMessage(WM_INITMENU, bar.m_hMenu);
  // The low word of lParam is the pop-up's index and the high word the system menu flag.
  owner.SendMessage(WM_INITMENUPOPUP, popup, MAKELPARAM(3, FALSE));
  owner.SendMessage(WM_INITMENUPOPUP, popup, MAKELPARAM(0, TRUE));
  ASSERT_EQ(owner.heard.size(), 3u);
  EXPECT_EQ(owner.heard[0].pMenu, &bar) << "the bar's permanent object";
  EXPECT_EQ(owner.heard[1].hMenu, popup) << "a temporary object for a menu without one";
  EXPECT_EQ(owner.heard[1].nIndex, 3u);
  EXPECT_FALSE(owner.heard[1].bSysMenu);
  EXPECT_EQ(owner.heard[2].nIndex, 0u);
  EXPECT_TRUE(owner.heard[2].bSysMenu);

  // The bar is taken off first because destroying a window also destroys the menu it carries, and
  // that menu still belongs to the bar object.
  owner.SetMenu(NULL);
  owner.DestroyWindow();
  // There is no fixture here, so the temporary objects are dropped by hand while the session still
  // exists.
  CWnd::DeleteTempMap();
}

}  // namespace
