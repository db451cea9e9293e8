// The colour list box and the colour name combo box: colours kept in step with the rows as they are
// inserted and deleted, colour 0 shown as the window colour, lookups outside the rows refused, the
// row filled with its colour and framed dotted when selected.
#include <gtest/gtest.h>

#include "afxwin.h"
#include "color_lists.h"
#include "win_controls.h"
#include "win_gdi_windows.h"
#include "win_session.h"

namespace {

// Holds both controls in one popup window. The HASSTRINGS styles make the owner-drawn controls
// keep the texts themselves, and session, declared first, outlives the other members.
class ColorListsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    win::user::RegisterStandardClasses();
    ASSERT_TRUE(parent.CreateEx(0, NULL, "colours", WS_POPUP | WS_VISIBLE, 0, 0, 300, 200, 0, 0));
    ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE | LBS_OWNERDRAWFIXED | LBS_HASSTRINGS | WS_HSCROLL,
                            CRect(5, 5, 105, 150), &parent, 101));
    ASSERT_TRUE(combo.Create(WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS,
                             CRect(120, 5, 220, 150), &parent, 102));
  }
  void TearDown() override {
    combo.DestroyWindow();
    list.DestroyWindow();
    parent.DestroyWindow();
    CWnd::DeleteTempMap();
  }
  win::Session session;
  CWnd parent;
  ColorListBox list;
  ColorNameComboBox combo;
};

TEST_F(ColorListsTest, ColoursFollowTheRows) {
  // A null text is refused without taking a row, which the index 0 of the next call shows.
  EXPECT_EQ(list.AddString(nullptr, RGB(1, 2, 3)), -1);
  EXPECT_EQ(list.AddString("Information", RGB(255, 255, 0)), 0);
  EXPECT_EQ(list.AddString("Critical", RGB(255, 0, 0)), 1);
  // The rows are now yellow, 0 and red; inserting in the middle must push red from row 1 to row 2.
  EXPECT_EQ(list.InsertString(1, "Black", 0), 1);
  // The value 7 is a marker: it must survive the two refused lookups, 3 being one past the last
  // row.
  COLORREF c = 7;
  EXPECT_FALSE(list.GetColor(3, &c));
  EXPECT_FALSE(list.GetColor(-1, &c));
  EXPECT_EQ(c, 7u);
  ASSERT_TRUE(list.GetColor(1, &c));
  EXPECT_EQ(c, ::GetSysColor(COLOR_WINDOW)) << "colour 0 is shown as the window colour";
  list.DeleteString(0);
  ASSERT_TRUE(list.GetColor(1, &c));
  EXPECT_EQ(c, RGB(255, 0, 0)) << "the colours moved up with the rows";
  EXPECT_FALSE(list.GetColor(2, &c));
  EXPECT_GT(list.GetHorizontalExtent(), 0) << "the widest text measured";

  EXPECT_EQ(combo.AddString("Warning", RGB(0, 0, 255)), 0);
  // Inserting at the front moves the blue of "Warning" to row 1.
  EXPECT_EQ(combo.InsertString(0, "Information", RGB(255, 255, 0)), 0);
  ASSERT_TRUE(combo.GetColor(1, &c));
  EXPECT_EQ(c, RGB(0, 0, 255));
  combo.ResetContent();
  EXPECT_FALSE(combo.GetColor(0, &c));
}

TEST_F(ColorListsTest, ARowIsItsColourFramedDottedWhenSelected) {
  list.SetItemHeight(0, 16);
  list.AddString("Information", RGB(255, 255, 0));
  list.AddString("Critical", RGB(255, 0, 0));
  list.SetCurSel(1);
  CDC dc;
  ASSERT_TRUE(dc.CreateCompatibleDC(NULL));
  CBitmap surface;
  ASSERT_TRUE(surface.CreateBitmap(100, 16, 1, 24, NULL));
  CBitmap* old = dc.SelectObject(&surface);
  // Both passes draw on the same surface; going first, the unselected one cannot be given a frame
  // left by the other.
  for (UINT state : {0u, static_cast<UINT>(ODS_SELECTED)}) {
    DRAWITEMSTRUCT item{};
    item.CtlType = ODT_LISTBOX;
    // itemData stays 0, so the red expected below must come from the colour the list keeps for row
    // 1.
    item.itemID = 1;
    item.itemAction = ODA_DRAWENTIRE;
    item.itemState = state;
    item.hwndItem = list.m_hWnd;
    item.hDC = dc.GetSafeHdc();
    item.rcItem = {0, 0, 100, 16};
    list.DrawItem(&item);
    EXPECT_EQ(dc.GetPixel(0, 8) == RGB(255, 0, 0), state == 0) << "the left edge is framed only when selected";
    EXPECT_EQ(dc.GetPixel(90, 1), RGB(255, 0, 0)) << "the fill inside the frame";
    // The dotted frame: on the top edge every other pixel.
    const bool black0 = dc.GetPixel(50, 0) == RGB(0, 0, 0), black1 = dc.GetPixel(51, 0) == RGB(0, 0, 0);
    // Only the difference between two neighbours is tested, so the pattern may start with either a
    // dot or a gap.
    if (state) EXPECT_NE(black0, black1) << "dotted";
    else EXPECT_FALSE(black0 || black1) << "no frame without the selection";
  }
  dc.SelectObject(old);
}

}  // namespace
