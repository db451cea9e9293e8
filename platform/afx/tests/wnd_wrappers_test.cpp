// CWnd's wrappers of USER: what they hand back is the window's own state, as objects.
#include <gtest/gtest.h>

#include <vector>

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

COLORREF ClientPixel(CWnd& w, int x, int y) {
  HDC hdc = ::GetDC(w.m_hWnd);
  const COLORREF c = ::GetPixel(hdc, x, y);
  ::ReleaseDC(w.m_hWnd, hdc);
  return c;
}

// The top row of the vertical scroll bar's thumb as drawn, in window coordinates. The bar shows three
// raised buttons, the two arrows and the thumb between them, each starting with its black frame over a
// white highlight: the thumb's is the second such edge down the bar.
int ThumbTop(CWnd& w) {
  RECT window, client;
  ::GetWindowRect(w.m_hWnd, &window);
  ::GetClientRect(w.m_hWnd, &client);
  POINT origin{0, 0};
  ::ClientToScreen(w.m_hWnd, &origin);
  const int x = origin.x - window.left + client.right + GetSystemMetrics(SM_CXVSCROLL) / 2;
  HDC hdc = ::GetWindowDC(w.m_hWnd);
  std::vector<int> edges;
  const int barTop = origin.y - window.top;  // the bar runs beside the client area
  for (int y = barTop; y < barTop + client.bottom; ++y)
    if (::GetPixel(hdc, x, y - 1) == RGB(0, 0, 0) && ::GetPixel(hdc, x, y) == RGB(255, 255, 255)) edges.push_back(y);
  ::ReleaseDC(w.m_hWnd, hdc);
  return edges.size() == 3 ? edges[1] : -1;
}

TEST(AfxWndWrappers, CurrentMessageFontsDcsScrollBarsAndCaret) {
  win::Session session;
  win::user::RegisterStandardClasses();
  Probe w;
  ASSERT_TRUE(w.CreateEx(0, NULL, "probe", WS_OVERLAPPEDWINDOW | WS_VSCROLL, 0, 0, 200, 150, 0, 0));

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
  EXPECT_EQ(edit.GetFont(), &font) << "the font's permanent object";
  edit.SetFont(NULL);
  EXPECT_EQ(edit.GetFont(), nullptr);

  CDC* pDC = w.GetDC();
  ASSERT_NE(pDC, nullptr);
  EXPECT_NE(pDC->m_hDC, 0);
  EXPECT_EQ(w.ReleaseDC(pDC), 1);

  // What the operator sees of the wrappers: the thumb where the position puts it, the caret where it
  // was put.
  w.ShowWindow(SW_SHOW);
  w.SetScrollRange(SB_VERT, 0, 40, TRUE);
  const int top = ThumbTop(w);
  EXPECT_EQ(w.SetScrollPos(SB_VERT, 40), 0);
  const int bottom = ThumbTop(w);
  EXPECT_EQ(w.SetScrollPos(SB_VERT, 10), 40);
  const int quarter = ThumbTop(w);
  ASSERT_GT(top, 0);
  EXPECT_GT(bottom, top + 40) << "the thumb went down the bar";
  EXPECT_NEAR(quarter, top + (bottom - top) / 4, 2) << "a quarter of the range, a quarter of the way";
  EXPECT_EQ(w.GetScrollPos(SB_VERT), 10);
  int nMin = -1, nMax = -1;
  w.GetScrollRange(SB_VERT, &nMin, &nMax);
  EXPECT_EQ(nMin, 0);
  EXPECT_EQ(nMax, 40);

  w.SetFocus();
  w.CreateSolidCaret(2, 10);
  const COLORREF before = ClientPixel(w, 8, 6);
  CWnd::SetCaretPos(CPoint(7, 3));
  w.ShowCaret();
  EXPECT_NE(ClientPixel(w, 8, 6), before) << "the caret is drawn at (7, 3), 2 by 10";
  EXPECT_EQ(ClientPixel(w, 8, 14), before) << "and ends above y 13";
  EXPECT_EQ(ClientPixel(w, 10, 6), before) << "and left of x 9";
  EXPECT_EQ(CWnd::GetCaretPos(), CPoint(7, 3));
  w.HideCaret();

  edit.DestroyWindow();
  w.DestroyWindow();
  CWnd::DeleteTempMap();
}

}  // namespace
