// CWnd's wrappers of USER: what they hand back is the window's own state, as objects.
#include <gtest/gtest.h>

#include "afxwin.h"
#include "win_session.h"

namespace {

// GetCurrentMessage is null outside a handler, as the test checks, so OnProbe copies the whole MSG
// into seen instead of keeping the pointer.
class Probe : public CWnd {
 public:
  MSG seen{};
  bool sawMessage = false;
  LRESULT OnProbe(WPARAM, LPARAM) {
    const MSG* pMsg = GetCurrentMessage();
    sawMessage = pMsg != NULL;
    if (pMsg != NULL) seen = *pMsg;
    return 0;
  }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(Probe, CWnd)
  ON_MESSAGE(WM_USER + 7, OnProbe)
END_MESSAGE_MAP()

TEST(AfxWndWrappers, CurrentMessageFontsDcsScrollBarsAndCaret) {
  win::Session session;
  win::user::RegisterStandardClasses();
  Probe w;
  ASSERT_TRUE(w.CreateEx(0, NULL, "probe", WS_OVERLAPPEDWINDOW | WS_VSCROLL, 0, 0, 200, 150, 0, 0));

  // CreateEx has already sent the window its creation messages, so null here covers the time after
  // a dispatch and not just before the first.
  EXPECT_EQ(CWnd::GetCurrentMessage(), nullptr) << "outside a handler";
  w.SendMessage(WM_USER + 7, 5, 6);
  ASSERT_TRUE(w.sawMessage);
  EXPECT_EQ(w.seen.hwnd, w.m_hWnd);
  EXPECT_EQ(w.seen.message, UINT(WM_USER + 7));
  EXPECT_EQ(w.seen.wParam, 5);
  EXPECT_EQ(w.seen.lParam, 6);

  CEdit edit;
  ASSERT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 100, 20), &w, 9));
  CFont font;
  ASSERT_TRUE(font.CreateFont(12, 0, 0, 0, 400, 0, 0, 0, 0, 0, 0, 0, 0, "Helv"));
  edit.SetFont(&font);
  // The comparison is by address: GetFont must give back this very CFont, not a second wrapper
  // around the same handle.
  EXPECT_EQ(edit.GetFont(), &font) << "the font's permanent object";
  edit.SetFont(NULL);
  EXPECT_EQ(edit.GetFont(), nullptr);

  CDC* pDC = w.GetDC();
  ASSERT_NE(pDC, nullptr);
  EXPECT_NE(pDC->m_hDC, 0);
  EXPECT_EQ(w.ReleaseDC(pDC), 1);

  w.SetScrollRange(SB_VERT, 0, 40, FALSE);
  // SetScrollPos returns the position it replaces, still 0 here. The new 25 lies inside the range
  // 0 to 40, so it is not clamped.
  EXPECT_EQ(w.SetScrollPos(SB_VERT, 25), 0);
  EXPECT_EQ(w.GetScrollPos(SB_VERT), 25);
  int nMin = -1, nMax = -1;
  w.GetScrollRange(SB_VERT, &nMin, &nMax);
  EXPECT_EQ(nMin, 0);
  EXPECT_EQ(nMax, 40);

  w.SetFocus();
  w.CreateSolidCaret(2, 10);
  CWnd::SetCaretPos(CPoint(7, 3));
  EXPECT_EQ(CWnd::GetCaretPos(), CPoint(7, 3));

  edit.DestroyWindow();
  w.DestroyWindow();
  CWnd::DeleteTempMap();
}

}  // namespace
