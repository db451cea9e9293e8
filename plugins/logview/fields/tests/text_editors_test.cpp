// The plain and multi-line text cell editors.
#include <gtest/gtest.h>

#include "edit_fixture.h"

namespace {

using edit_test::EditTest;

TEST_F(EditTest, TheTextEditorTakesAndGivesItsText) {
  // The test frees nothing by hand: the editor is made with new and the closing DestroyWindow is
  // its only end here.
  auto* e = new TextCellEdit;
  ASSERT_TRUE(e->CreateInCell(edit_test::kCell, parent, 100, edit_test::kEndEdit, 0));
  const HWND h = e->m_hWnd;
  EXPECT_EQ(SendMessage(h, CEM_SETVALUE, 0, reinterpret_cast<LPARAM>("router.lab")), 1);
  // Five bytes hold four characters and the terminating zero, so "router.lab" comes back as
  // "rout"; the answer 4 leaves the zero out.
  char buf[5];
  EXPECT_EQ(SendMessage(h, CEM_GETVALUE, sizeof buf, reinterpret_cast<LPARAM>(buf)), 4);
  EXPECT_STREQ(buf, "rout") << "within the buffer";
  Key(VK_END);
  Type("x");
  Key(VK_RETURN);
  EXPECT_EQ(Text(h), "router.labx") << "Enter does not reach the control";
  ASSERT_EQ(EndEdits().size(), 1u);
  EXPECT_EQ(EndEdits()[0].wParam, 1);
  // Reporting Enter left the editor open, so Escape can report as well: 1 stands for commit, 0 for
  // cancel.
  Key(VK_ESCAPE);
  EXPECT_EQ(EndEdits().size(), 2u);
  EXPECT_EQ(EndEdits()[1].wParam, 0);
  DestroyWindow(h);
}

TEST_F(EditTest, ThePasswordEditorHidesItsCharacters) {
  auto* e = new TextCellEdit;
  ASSERT_TRUE(e->Create(0x408100A0, edit_test::kCell, parent, 100, edit_test::kEndEdit, 0));
  Type("secret");
  // Only the display is masked; the window text still reads back as typed.
  EXPECT_EQ(Text(e->m_hWnd), "secret");
  EXPECT_NE(SendMessage(e->m_hWnd, EM_GETPASSWORDCHAR, 0, 0), 0);
  DestroyWindow(e->m_hWnd);
}

TEST_F(EditTest, CtrlEnterBreaksALineAndEnterCommits) {
  auto* e = new MultiLineCellEdit;
  ASSERT_TRUE(e->CreateInCell(edit_test::kCell, parent, 100, edit_test::kEndEdit, 0));
  const HWND h = e->m_hWnd;
  Type("one");
  KeyWith(VK_CONTROL, VK_RETURN);
  Type("two");
  // The break is stored as carriage return and line feed, and no end of editing is reported for
  // it.
  EXPECT_EQ(Text(h), "one\r\ntwo");
  EXPECT_TRUE(EndEdits().empty());
  Key(VK_RETURN);
  ASSERT_EQ(EndEdits().size(), 1u);
  EXPECT_EQ(Text(h), "one\r\ntwo");
  // Never lower than half the full screen, never below the parent's client area.
  RECT r, client;
  GetWindowRect(h, &r);
  GetClientRect(parent, &client);
  POINT top{0, r.top};
  ScreenToClient(parent, &top);
  EXPECT_EQ(r.bottom - r.top, std::min<LONG>(GetSystemMetrics(SM_CYFULLSCREEN) / 2, client.bottom - top.y));
  // The requested height of 10 is overridden while the new top is kept, so the limit is reckoned
  // from y = 30.
  SetWindowPos(h, 0, 0, 30, 200, 10, SWP_NOZORDER);
  GetWindowRect(h, &r);
  EXPECT_EQ(r.bottom - r.top, std::min<LONG>(GetSystemMetrics(SM_CYFULLSCREEN) / 2, client.bottom - 30));
  DestroyWindow(h);
}

}  // namespace
