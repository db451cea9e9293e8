// The colour combo box: its palette and preselection, item height through a real owner-drawn combo
// box, and the pixels of an entry drawn whole, selected and deselected.
#include <gtest/gtest.h>

#include "afxwin.h"
#include "color_combo_box.h"
#include "win_controls.h"
#include "win_session.h"

namespace {

// Gives each test a real combo box in a popup window. An owner-drawn control asks its parent for
// the item height, so the parent is created first, and TearDown destroys the two in the opposite
// order.
class ColorComboBoxTest : public ::testing::Test {
 protected:
  void SetUp() override {
    win::user::RegisterStandardClasses();
    ASSERT_TRUE(parent.CreateEx(0, NULL, "colours", WS_POPUP | WS_VISIBLE, 0, 0, 200, 200, 0, 0));
    ASSERT_TRUE(combo.Create(WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED, CRect(5, 5, 105, 150),
                             &parent, 102));
  }
  void TearDown() override {
    combo.DestroyWindow();
    parent.DestroyWindow();
    CWnd::DeleteTempMap();
  }
  win::Session session;
  CWnd parent;
  CColorComboBox combo;
};

TEST_F(ColorComboBoxTest, PaletteInOrderAndTheWantedColourSelected) {
  struct Case {
    COLORREF wanted;
    int selected;
  } cases[] = {{RGB(0, 0, 255), 2}, {RGB(0, 0, 0), 0}, {RGB(255, 255, 255), 14}, {RGB(127, 127, 0), 11},
               {RGB(1, 2, 3), CB_ERR}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.wanted);
    // Starting each case from an empty list makes the count of 15 below the yield of a single
    // FillColors call.
    combo.ResetContent();
    combo.FillColors(c.wanted);
    ASSERT_EQ(combo.GetCount(), 15);
    EXPECT_EQ(combo.GetCurSel(), c.selected);
    if (c.selected >= 0) {
      EXPECT_EQ(combo.GetColor(), c.wanted);
    }
  }
  // The rows are those left by the last case, whose colour has no match, so the palette must be
  // filled in whole even then.
  for (int i = 0; i < 15; ++i) EXPECT_EQ(static_cast<COLORREF>(combo.GetItemData(i)), CColorComboBox::kPalette[i]);
  EXPECT_EQ(CColorComboBox::kPalette[1], RGB(0, 0, 127));
  EXPECT_EQ(CColorComboBox::kPalette[13], RGB(127, 127, 127));
  EXPECT_EQ(combo.GetItemHeight(0), 20) << "measured by the control through its parent";
}

// The closed combo box shows the chosen colour in its face, and the window colour without a choice.
TEST_F(ColorComboBoxTest, FaceShowsTheChosenColour) {
  // Index -1 sets the height of the closed box's face, not of the list rows, so (20, 10) below
  // falls inside it.
  combo.SetItemHeight(-1, CColorComboBox::kItemHeight);
  for (const auto& [wanted, face] : {std::pair{RGB(255, 0, 0), RGB(255, 0, 0)}, std::pair{RGB(1, 2, 3), RGB(255, 255, 255)}}) {
    SCOPED_TRACE(wanted);
    combo.ResetContent();
    combo.FillColors(wanted);
    // Invalidate only marks the window; UpdateWindow paints it before the call returns, so
    // GetPixel reads the new face.
    combo.Invalidate();
    combo.UpdateWindow();
    HDC dc = ::GetDC(combo.m_hWnd);
    EXPECT_EQ(::GetPixel(dc, 20, 10), face);
    ::ReleaseDC(combo.m_hWnd, dc);
  }
}

// Draws one entry 40 x 20 into a memory DC filled with grey, as the combo box would ask.
class EntryPixels : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dc.CreateCompatibleDC(NULL));
    ASSERT_TRUE(surface.CreateBitmap(40, 20, 1, 24, NULL));
    old = dc.SelectObject(&surface);
    CBrush grey(RGB(192, 192, 192));
    dc.FillRect(CRect(0, 0, 40, 20), &grey);
  }
  void TearDown() override {
    // GDI refuses to delete a bitmap that is selected in a DC, and surface is destroyed before dc,
    // so the old bitmap goes back first.
    dc.SelectObject(old);
    CWnd::DeleteTempMap();
  }
  // Fills the structure by hand because box has no window; the colour travels in itemData.
  void Draw(UINT action, UINT state, COLORREF color) {
    DRAWITEMSTRUCT item{};
    item.CtlType = ODT_COMBOBOX;
    item.itemID = 3;
    item.itemAction = action;
    item.itemState = state;
    item.hDC = dc.GetSafeHdc();
    item.rcItem = {0, 0, 40, 20};
    item.itemData = color;
    box.DrawItem(&item);
  }
  win::Session session;
  CColorComboBox box;
  CDC dc;
  CBitmap surface;
  CBitmap* old = nullptr;
};

TEST_F(EntryPixels, WholeEntryIsASwatchFramedInBlack) {
  const COLORREF red = RGB(255, 0, 0);
  Draw(ODA_DRAWENTIRE, 0, red);
  EXPECT_EQ(dc.GetPixel(2, 2), RGB(0, 0, 0)) << "frame at inset 2";
  // An inset of 2 in the 40 x 20 entry ends at 40 - 2 - 1 = 37 and 20 - 2 - 1 = 17.
  EXPECT_EQ(dc.GetPixel(37, 17), RGB(0, 0, 0));
  EXPECT_EQ(dc.GetPixel(3, 3), red);
  EXPECT_EQ(dc.GetPixel(20, 10), red);
  EXPECT_EQ(dc.GetPixel(1, 1), RGB(192, 192, 192)) << "outside the swatch untouched";
}

TEST_F(EntryPixels, SelectionRingsBlackThenDeselectionGivesThemBack) {
  const COLORREF red = RGB(255, 0, 0);
  Draw(ODA_DRAWENTIRE, ODS_SELECTED, red);
  EXPECT_EQ(dc.GetPixel(3, 3), RGB(0, 0, 0)) << "inner frame at inset 3";
  EXPECT_EQ(dc.GetPixel(36, 16), RGB(0, 0, 0));
  EXPECT_EQ(dc.GetPixel(4, 4), red);
  EXPECT_EQ(dc.GetPixel(1, 1), RGB(0, 0, 0)) << "dots at odd x on the top edge";
  EXPECT_EQ(dc.GetPixel(2, 1), RGB(192, 192, 192));
  EXPECT_EQ(dc.GetPixel(1, 5), RGB(0, 0, 0)) << "odd y on the left edge";
  EXPECT_EQ(dc.GetPixel(38, 17), RGB(0, 0, 0)) << "right edge at right - 2, odd y";
  EXPECT_EQ(dc.GetPixel(38, 16), RGB(192, 192, 192));

  // Draws over the selected entry on the same surface, so black left by the first call must be
  // painted out.
  Draw(ODA_SELECT, 0, red);
  EXPECT_EQ(dc.GetPixel(3, 3), red) << "the inner frame in the entry's colour again";
  EXPECT_EQ(dc.GetPixel(1, 1), RGB(255, 255, 255)) << "dots white when not selected";
  EXPECT_EQ(dc.GetPixel(2, 1), RGB(192, 192, 192));
}

TEST_F(EntryPixels, FocusAloneAndNoEntryDrawNoSwatch) {
  Draw(ODA_FOCUS, 0, RGB(255, 0, 0));
  EXPECT_EQ(dc.GetPixel(20, 10), RGB(192, 192, 192));
  DRAWITEMSTRUCT item{};
  // An item of -1 is how Windows asks for an entry when there is none, as in an empty list; the
  // window colour is expected in its place.
  item.itemID = static_cast<UINT>(-1);
  item.itemAction = ODA_DRAWENTIRE;
  item.hDC = dc.GetSafeHdc();
  item.rcItem = {0, 0, 40, 20};
  box.DrawItem(&item);
  EXPECT_EQ(dc.GetPixel(20, 10), GetSysColor(COLOR_WINDOW));
}

}  // namespace
