// The list manager box driven as an operator drives it: keys, clicks, drags, the in-place editors,
// and what its lines look like.
#include <gtest/gtest.h>

#include "line_editors.h"
#include "shared_gdi.h"
#include "tree_fixture.h"

namespace {

class ListBoxTest : public TreeTest {
 protected:
  void SetUp() override {
    TreeTest::SetUp();
    model->Toggle(0);
    Add(1, {{11, "sysDescr.0  Tolvex test agent"}, {12, "sysName.0  router"}, {13, "ifAdminStatus.1  up(1)"},
            {14, "interfaces"}});
    box->SetFocus();
    session.RunUntilIdle();
    // Drops what the setup itself posted, so that the tests see only the messages they cause.
    view.posted.clear();
  }
};

// Keys reach the view as posted messages that carry the line number in wParam; without a current
// line nothing is posted.
TEST_F(ListBoxTest, KeysTellTheView) {
  EXPECT_EQ(box->CurrentLine(), -1) << "no line has had the focus yet";
  Key(VK_RETURN);
  Key(VK_ADD);
  EXPECT_EQ(view.posted.size(), 0u) << "nothing to tell about line -1";
  Key(VK_DOWN);
  EXPECT_EQ(box->CurrentLine(), 0) << "the focus line, once drawn";
  Key(VK_DOWN);
  EXPECT_EQ(box->CurrentLine(), 1);
  ASSERT_NE(Last(LMBN_SELECT), nullptr);
  EXPECT_EQ(Last(LMBN_SELECT)->wParam, 1u) << "the focus moved without a button";
  Key(VK_RETURN);
  ASSERT_NE(Last(LMBN_DBLCLK), nullptr);
  EXPECT_EQ(Last(LMBN_DBLCLK)->wParam, 1u);
  Key(VK_ADD);
  Key(VK_SUBTRACT);
  EXPECT_EQ(Last(AVM_EXPAND_ITEM)->wParam, 1u);
  EXPECT_EQ(Last(AVM_COLLAPSE_ITEM)->wParam, 1u);
}

// Page Down moves the caret by a page less one line, so that the old last line stays in view, and
// it stops at the last line.
TEST_F(ListBoxTest, PageDownOnTheLastPageSelectsTheLastLine) {
  for (DWORD id = 100; id < 130; ++id) model->SetItemText(id, nullptr, FALSE);
  auto* many = new CObArray;
  for (DWORD id = 100; id < 130; ++id) many->Add(new TreeEntry(id, 0, ("v." + std::to_string(id) + "  1").c_str(), 2));
  model->Toggle(4);  // interfaces
  model->AddChildren(14, many);
  session.RunUntilIdle();
  // Five lines from the setup and thirty new ones, so the last line is number 34.
  ASSERT_EQ(box->GetCount(), 35);
  const int visible = box->VisibleRows();
  Key(VK_NEXT);
  EXPECT_EQ(box->CurrentLine(), visible - 1);
  EXPECT_EQ(box->GetTopIndex(), visible - 1) << "the new caret line on top";
  EXPECT_EQ(box->GetSelCount(), 1);
  for (int i = 0; i < 4; ++i) Key(VK_NEXT);
  EXPECT_EQ(box->CurrentLine(), 34);
  EXPECT_EQ(box->GetSel(34), 1);
  EXPECT_EQ(box->GetSelCount(), 1);
  EXPECT_GE(box->GetTopIndex() + visible, 35) << "the last line shown";

  session.KeyDown(VK_SHIFT);
  Key(VK_UP);
  Key(VK_UP);
  session.KeyUp(VK_SHIFT);
  session.RunUntilIdle();
  // Read from the box after the two Up keys, so that the loop below starts at the line the caret
  // really reached.
  const int from = box->CurrentLine();
  session.KeyDown(VK_SHIFT);
  Key(VK_NEXT);
  session.KeyUp(VK_SHIFT);
  session.RunUntilIdle();
  EXPECT_EQ(box->CurrentLine(), 34);
  for (int i = from; i <= 34; ++i) EXPECT_EQ(box->GetSel(i), 1) << i << ": with Shift the lines are added";
}

// A press on a selected line might begin a drag, so the selection must not change before the
// button is released.
TEST_F(ListBoxTest, AClickOnASelectedLineSelectsItAloneOrWithCtrlDeselectsIt) {
  Click(At(1));
  session.KeyDown(VK_SHIFT);
  Click(At(3));
  session.KeyUp(VK_SHIFT);
  session.RunUntilIdle();
  ASSERT_EQ(box->GetSelCount(), 3);
  view.posted.clear();
  Click(At(2));  // a press on a selected line waits for the release
  ASSERT_NE(Last(LMBN_SELECT), nullptr) << "told at the release";
  EXPECT_EQ(box->GetSelCount(), 1);
  EXPECT_EQ(box->GetSel(2), 1);
  EXPECT_EQ(box->CurrentLine(), 2);

  session.KeyDown(VK_SHIFT);
  Click(At(4));
  session.KeyUp(VK_SHIFT);
  session.KeyDown(VK_CONTROL);
  Click(At(3));
  session.KeyUp(VK_CONTROL);
  session.RunUntilIdle();
  EXPECT_EQ(box->GetSel(3), 0) << "with Ctrl only the clicked line goes";
  EXPECT_EQ(box->GetSel(2), 1);
  EXPECT_EQ(box->GetSel(4), 1);
  EXPECT_EQ(CountPosted(LMBN_DRAG_MOVE), 0u);
}

// Two lines are selected first, because a drag begins with a press on a line that is already
// selected.
TEST_F(ListBoxTest, ADragStartsSixPixelsFromThePress) {
  Click(At(1));
  session.KeyDown(VK_SHIFT);
  Click(At(2));
  session.KeyUp(VK_SHIFT);
  const CPoint press = At(2);
  session.MouseButton(WM_LBUTTONDOWN, press.x, press.y);
  // The straight distance is about 7.1 pixels, yet no drag starts: the 6 pixels are measured along
  // each axis separately.
  session.MouseMove(press.x + 5, press.y + 5);
  session.RunUntilIdle();
  EXPECT_EQ(CountPosted(LMBN_DRAG_MOVE), 0u) << "5 pixels both ways is no drag";
  session.MouseMove(press.x + 6, press.y);
  session.RunUntilIdle();
  ASSERT_EQ(CountPosted(LMBN_DRAG_MOVE), 1u);
  EXPECT_EQ(Last(LMBN_DRAG_MOVE)->wParam, 1u) << "two lines were selected at the press";
  // Forgets the first drag message, so that the counts below show only what the further move and
  // the release post.
  view.posted.clear();
  session.MouseMove(press.x + 20, press.y);
  session.MouseButton(WM_LBUTTONUP, press.x + 20, press.y);
  session.RunUntilIdle();
  EXPECT_EQ(CountPosted(LMBN_DRAG_MOVE), 0u) << "one drag a press";
  EXPECT_EQ(CountPosted(LMBN_SELECT), 0u) << "the release of a drag selects nothing";
  // Without the drag, the release would have reduced the selection to the pressed line.
  EXPECT_EQ(box->GetSelCount(), 2) << "a drag keeps the selection";
}

// The in-place edit from opening to its two ends: Enter passes the text on as a value, Escape
// gives it up.
TEST_F(ListBoxTest, TheEditOpensOverTheValueAndCommitsItsText) {
  Click(At(2));  // sysName.0  router
  ASSERT_EQ(model->EditItem(), 0);
  ASSERT_TRUE(box->EditorOpen());
  EXPECT_NE(model->EditItem(), 0) << "a second editor is refused";
  CRect r;
  box->Editor()->GetWindowRect(&r);
  box->ScreenToClient(&r);
  EXPECT_EQ(r.top, 2 * 16);
  EXPECT_EQ(r.Height(), 19);
  EXPECT_GT(r.left, 2 * 16 + 20) << "after the glyphs and the name";
  char text[64];
  box->Editor()->GetWindowText(text, sizeof text);
  EXPECT_STREQ(text, "router");
  EXPECT_EQ(::GetFocus(), box->Editor()->m_hWnd);
  const std::string longValue(1000, 'x');
  box->Editor()->SetWindowText(longValue.c_str());
  // Plays the view's part: the box posts the editor's result, and the model must be given it to go
  // on to AVM_SET_VALUE or, after a cancel, to LMBN_REFRESHED.
  view.onPost = [&](const Posted& p) {
    if (p.message == LMBN_EDIT_RESULT) model->OnEditResult(static_cast<BOOL>(p.wParam), reinterpret_cast<CString*>(p.lParam));
  };
  Key(VK_RETURN);
  EXPECT_FALSE(box->EditorOpen());
  ASSERT_NE(Last(LMBN_EDIT_RESULT), nullptr);
  EXPECT_EQ(Last(LMBN_EDIT_RESULT)->wParam, 1u);
  ASSERT_NE(Last(AVM_SET_VALUE), nullptr);
  // The message carries a string on the heap that belongs to its receiver, here the test, which
  // deletes it below.
  auto* value = reinterpret_cast<CString*>(Last(AVM_SET_VALUE)->lParam);
  EXPECT_EQ(std::string(*value), longValue) << "values are longer than 255 characters";
  delete value;
  EXPECT_EQ(::GetFocus(), box->m_hWnd);

  ASSERT_EQ(model->EditItem(), 0);
  Key(VK_ESCAPE);
  EXPECT_FALSE(box->EditorOpen());
  EXPECT_EQ(Last(LMBN_EDIT_RESULT)->wParam, 0u);
  EXPECT_EQ(view.posted.back().message, LMBN_REFRESHED) << "a cancelled edit ends the operation";
}

TEST_F(ListBoxTest, TheEditorFollowsTheLineScrolledSideways) {
  view.onPost = [&](const Posted& p) {
    if (p.message == LMBN_EDIT_RESULT) model->OnEditResult(static_cast<BOOL>(p.wParam), reinterpret_cast<CString*>(p.lParam));
  };
  // A value of 301 characters makes the line wider than the box, and the recomputed extent lets it
  // scroll sideways.
  model->SetItemText(12, new CString("sysName.0  " + CString('x') + std::string(300, 'y').c_str()), TRUE);
  box->RecomputeExtent();
  Click(At(2));
  ASSERT_EQ(model->EditItem(), 0);
  CRect before;
  box->Editor()->GetWindowRect(&before);
  // The editor is closed before the scrolling and opened again after it, so two opening positions
  // are compared.
  Key(VK_ESCAPE);
  for (int i = 0; i < 5; ++i) box->SendMessage(WM_HSCROLL, SB_LINERIGHT);
  session.RunUntilIdle();
  const int offset = box->GetScrollPos(SB_HORZ);
  ASSERT_GT(offset, 0);
  ASSERT_EQ(model->EditItem(), 0);
  CRect after;
  box->Editor()->GetWindowRect(&after);
  // With an offset of 20, for example, the editor must open 20 pixels further left.
  EXPECT_EQ(after.left, before.left - offset) << "the value's place less the sideways scroll";
  Key(VK_ESCAPE);
}

// The index passed in refers to the labels as given, but the sorted combo box moves them, so the
// selection has to be made by text.
TEST_F(ListBoxTest, TheListPreselectsTheCurrentLabelByItsText) {
  Click(At(3));  // ifAdminStatus.1  up(1)
  auto* labels = new CStringArray;
  for (const char* l : {"up(1)", "down(2)", "testing(3)"}) labels->Add(l);
  // Index 0 is up(1) in the array; after sorting the order is down(2), testing(3), up(1), which
  // puts it at index 2.
  ASSERT_EQ(model->EditItemWithList(0, labels), 0);
  auto* combo = static_cast<CComboBox*>(box->Editor());
  ASSERT_EQ(combo->GetCount(), 3);
  CString first;
  combo->GetLBText(0, first);
  EXPECT_STREQ(first, "down(2)") << "the list is sorted";
  CString shown;
  combo->GetLBText(combo->GetCurSel(), shown);
  EXPECT_STREQ(shown, "up(1)") << "the label asked for, not the one now at its index";
  combo->SetCurSel(1);  // testing(3)
  MSG m{combo->m_hWnd, WM_KEYDOWN, VK_RETURN, 0, 0, {0, 0}};
  // Enter is offered to the box as a whole MSG. The result 1 says that the open list used the key;
  // with no list open it is 0.
  EXPECT_EQ(box->SendMessage(LMBM_HOOK_KEY, 0, reinterpret_cast<LPARAM>(&m)), 1);
  session.RunUntilIdle();
  EXPECT_FALSE(box->EditorOpen());
  ASSERT_NE(Last(LMBN_EDIT_RESULT), nullptr);
  auto* value = reinterpret_cast<CString*>(Last(LMBN_EDIT_RESULT)->lParam);
  EXPECT_STREQ(*value, "testing(3)");
  // No onPost handler passes this result to the model, so the string is still the test's to
  // delete.
  delete value;
  m.wParam = VK_RETURN;
  EXPECT_EQ(box->SendMessage(LMBM_HOOK_KEY, 0, reinterpret_cast<LPARAM>(&m)), 0) << "no list open";
}

TEST_F(ListBoxTest, TheFocusLineIsTheOneTheViewAsksAbout) {
  Click(At(4));  // interfaces
  EXPECT_EQ(model->FocusId(), 14u);
  model->PostCurrentItem();
  session.RunUntilIdle();
  // The receiver of AVM_ITEMS owns the array of ids, so the test deletes it after reading.
  const auto* ids = reinterpret_cast<const CDWordArray*>(Last(AVM_ITEMS)->lParam);
  ASSERT_EQ(ids->GetSize(), 1);
  EXPECT_EQ((*ids)[0], 14u);
  delete ids;
  std::unique_ptr<TreeEntry> copy(model->CopyOf(12));
  ASSERT_TRUE(copy);
  EXPECT_STREQ(copy->text, "sysName.0  router");
  // An id that is not in the model gives null; otherwise the caller owns the copy.
  EXPECT_EQ(model->CopyOf(99), nullptr);

  // Forgetting the focus line's hidden subtree: loaded, then collapsed, then forgotten.
  model->Toggle(4);
  Add(14, {{41, "ifNumber.0  4"}});
  model->Toggle(4);
  // Count includes lines hidden by a collapse: the five of the setup and the hidden ifNumber.0
  // make 6.
  EXPECT_EQ(model->Count(), 6);
  model->ForgetFocusLine();
  session.RunUntilIdle();
  EXPECT_EQ(model->Count(), 5);
  // The line itself stays, as a collapsed node and the last child of its parent; only its subtree
  // is gone.
  EXPECT_EQ(Glyphs(4), (std::vector<int>{GLYPH_LAST, GLYPH_NODE}));
  EXPECT_EQ(view.posted.back().message, LMBN_REFRESHED);
}

TEST_F(ListBoxTest, LinesShowGlyphsSelectionAndFocus) {
  Click(At(2));
  session.RunUntilIdle();
  HWND h = box->m_hWnd;
  // Line 2: glyph column 0 is a branch, then the page, then the selected text cell.
  EXPECT_EQ(Pixel(h, 7, 2 * 16 + 2), GetSysColor(COLOR_GRAYTEXT)) << "the dotted connector";
  EXPECT_EQ(Pixel(h, 16 + 4, 2 * 16 + 2), RGB(255, 255, 255)) << "the page's paper, on the highlight";
  const COLORREF highlight = GetSysColor(COLOR_HIGHLIGHT);
  int highlighted = 0, white = 0;
  // 86 pixels are sampled on each line. More than 40 must be highlight, which leaves room for
  // those covered by letters.
  for (int x = 34; x < 120; ++x) {
    highlighted += Pixel(h, x, 2 * 16 + 8) == highlight;
    white += Pixel(h, x, 1 * 16 + 8) == highlight;
  }
  EXPECT_GT(highlighted, 40) << "the selected line's text cell";
  EXPECT_EQ(white, 0) << "the line above is not selected";
  EXPECT_EQ(Pixel(h, 5, 0 * 16 + 8), RGB(255, 255, 0)) << "the expanded root's yellow folder";
  EXPECT_EQ(Pixel(h, 0, 0 * 16 + 8), RGB(0, 0, 0)) << "and its outline";
  // The focus frame: dotted pixels of the window-text colour on the cell's top edge.
  int dots = 0;
  // The frame is dotted, so only some of the 84 pixels sampled along the edge have the text
  // colour.
  for (int x = 16; x < 100; ++x) dots += Pixel(h, x, 2 * 16) == GetSysColor(COLOR_WINDOWTEXT);
  EXPECT_GT(dots, 10);
  std::string error;
  EXPECT_TRUE(win::gdi::WriteWindowPng(h, PICTURE_DIR "/list_lines.png", &error)) << error;
}

}  // namespace
