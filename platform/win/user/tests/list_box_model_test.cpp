/*
 * Checks ListBoxModel without any window: row order, searching, selection, caret, anchor and
 * scrolling are driven by direct calls and read back through its getters. Click, Key and
 * CharSearch stand in for user input, and the last two also take the height of the client area in
 * pixels, which paging and scrolling depend on. Each test builds its own model, and its later
 * expectations rest on the state that earlier calls left, so the order of calls matters.
 */
#include "list_box_model.h"

#include <gtest/gtest.h>

namespace {
using win::user::ListBoxModel;
using win::user::ListKey;
using win::user::ListRow;
using win::user::SelectMode;

// Rows have strings and a default height of 16 pixels, which the client heights passed to Key
// assume: 160 is ten rows. Each row's data equals the index it was added with.
ListBoxModel Filled(SelectMode mode, int n, bool sorted = false) {
  ListBoxModel m(mode, sorted, true, 16);
  for (int i = 0; i < n; ++i) m.Add(ListRow{.text = "row " + std::to_string(i), .data = i});
  return m;
}

std::vector<int> Sel(const ListBoxModel& m) { return m.SelItems(); }

// A row whose text equals one already there, case aside, goes in after it: "BETA" lands behind
// "beta", and "alpha" behind "Alpha".
TEST(ListBoxModel, SortedAddKeepsOrderCaseInsensitiveAndStableForEquals) {
  ListBoxModel m(SelectMode::Single, true, true, 16);
  for (const char* s : {"beta", "Alpha", "gamma", "BETA", "alpha"}) m.Add(ListRow{.text = s});
  std::vector<std::string> got;
  for (int i = 0; i < m.Count(); ++i) got.push_back(m.Row(i).text);
  EXPECT_EQ(got, (std::vector<std::string>{"Alpha", "alpha", "beta", "BETA", "gamma"}));
}

TEST(ListBoxModel, OwnerSortUsesTheComparator) {
  ListBoxModel m(SelectMode::Single, true, false, 16);
  // The sign of the difference decides: for data 3 and 9 it is 6, so 9 goes first and the rows end
  // up as 9, 3, 1.
  m.SetCompare([](const ListRow& a, const ListRow& b) { return int(b.data - a.data); });  // descending
  for (int v : {3, 9, 1}) m.Add(ListRow{.text = {}, .data = v});
  EXPECT_EQ(m.Row(0).data, 9);
  EXPECT_EQ(m.Row(2).data, 1);
  EXPECT_EQ(m.Find(-1, "", 1, false), 2);  // rows without strings match on their data
}

// The search begins at the row after the start index and compares without regard to case. From 0
// it tries "sysName" first and answers 1; from -1 it begins at row 0.
TEST(ListBoxModel, FindPrefixWrapsAndExactNeedsWholeText) {
  ListBoxModel m(SelectMode::Single, false, true, 16);
  for (const char* s : {"system", "sysName", "ifTable", "sys"}) m.Add(ListRow{.text = s});
  EXPECT_EQ(m.Find(-1, "SYS", 0, false), 0);
  EXPECT_EQ(m.Find(0, "sys", 0, false), 1);
  EXPECT_EQ(m.Find(3, "sys", 0, false), 0);  // wraps round after the last row
  // An exact search passes over "system" and "sysName", which merely begin with the text, and
  // stops at row 3. Next, "at" finds nothing, because a match inside "ifTable" is no prefix.
  EXPECT_EQ(m.Find(-1, "sys", 0, true), 3);
  EXPECT_EQ(m.Find(-1, "at", 0, false), -1);
  EXPECT_EQ(m.Find(99, "if", 0, false), 2);  // a start out of range searches everything
}

TEST(ListBoxModel, SingleSelectionFollowsCurSelAndDeletes) {
  ListBoxModel m = Filled(SelectMode::Single, 5);
  EXPECT_EQ(m.CurSel(), -1);
  EXPECT_TRUE(m.SetCurSel(3));
  EXPECT_EQ(m.CurSel(), 3);
  EXPECT_EQ(m.SelCount(), -1);            // LB_GETSELCOUNT is an error here
  EXPECT_FALSE(m.SetSel(true, 1));        // and so is LB_SETSEL
  m.Delete(1);
  EXPECT_EQ(m.CurSel(), 2);               // the selected row moved up with the rows below 1
  m.Delete(2);
  EXPECT_EQ(m.CurSel(), -1);              // the selected row itself went
  EXPECT_FALSE(m.SetCurSel(7));
  // Three rows are left, so 7 is refused, while -1 is a valid argument that clears the selection.
  EXPECT_TRUE(m.SetCurSel(-1));
}

// Caret, anchor and selection are row indices, so a row inserted above them must push all three
// from 2 to 3, or they would point at a different row. The new row starts unselected.
TEST(ListBoxModel, InsertMovesMarksBelow) {
  ListBoxModel m = Filled(SelectMode::Extended, 5);
  m.Click(2, false, false);
  m.Insert(0, ListRow{.text = "new"});
  EXPECT_EQ(m.Caret(), 3);
  EXPECT_EQ(m.Anchor(), 3);
  EXPECT_EQ(Sel(m), std::vector<int>{3});
  EXPECT_FALSE(m.IsSelected(0));
}

// One click and the state expected after it. The steps share one model, so selected is the whole
// selection so far, not the change made by this click.
struct ExtendedStep {
  int row;
  bool shift, ctrl;
  std::vector<int> selected;
  // The fixed end of a later Shift range; a click without Shift moves it, a click with Shift
  // leaves it.
  int anchor;
};

TEST(ListBoxModel, ExtendedSelectionWithShiftAndCtrlClicks) {
  const std::vector<ExtendedStep> steps = {
      {2, false, false, {2}, 2},
      {5, true, false, {2, 3, 4, 5}, 2},        // Shift: anchor to the click
      {0, true, false, {0, 1, 2}, 2},           // the range turns round the anchor
      {7, false, true, {0, 1, 2, 7}, 7},        // Ctrl toggles one and moves the anchor
      {9, true, true, {0, 1, 2, 7, 8, 9}, 7},   // Shift+Ctrl adds the range, keeps the rest
      {1, false, true, {0, 2, 7, 8, 9}, 1},     // Ctrl on a selected row deselects it
      {4, false, false, {4}, 4},                // a plain click starts again
  };
  ListBoxModel m = Filled(SelectMode::Extended, 10);
  for (size_t i = 0; i < steps.size(); ++i) {
    const auto& s = steps[i];
    m.Click(s.row, s.shift, s.ctrl);
    EXPECT_EQ(Sel(m), s.selected) << "step " << i;
    EXPECT_EQ(m.Anchor(), s.anchor) << "step " << i;
    EXPECT_EQ(m.Caret(), s.row) << "step " << i;
  }
}

// Key answers whether the selection changed, not whether the key did something: Ctrl+Down moves
// the caret from 5 to 6 and still answers false.
TEST(ListBoxModel, ExtendedKeysMoveExtendAndMoveCaretAlone) {
  ListBoxModel m = Filled(SelectMode::Extended, 10);
  m.Click(3, false, false);
  EXPECT_TRUE(m.Key(ListKey::Down, true, false, 160));
  EXPECT_TRUE(m.Key(ListKey::Down, true, false, 160));
  EXPECT_EQ(Sel(m), (std::vector<int>{3, 4, 5}));
  EXPECT_FALSE(m.Key(ListKey::Down, false, true, 160));  // Ctrl+Down: caret only
  EXPECT_EQ(m.Caret(), 6);
  EXPECT_EQ(Sel(m), (std::vector<int>{3, 4, 5}));
  EXPECT_TRUE(m.Key(ListKey::Space, false, true, 160));  // Ctrl+Space toggles the caret row
  EXPECT_EQ(Sel(m), (std::vector<int>{3, 4, 5, 6}));
  EXPECT_TRUE(m.Key(ListKey::Home, false, false, 160));
  EXPECT_EQ(Sel(m), std::vector<int>{0});
  // The plain Home before this moved the anchor to row 0, so Shift+End covers rows 0 to 9.
  EXPECT_TRUE(m.Key(ListKey::End, true, false, 160));
  EXPECT_EQ(m.SelCount(), 10);
}

TEST(ListBoxModel, MultipleSelectionTogglesWithClickAndSpace) {
  ListBoxModel m = Filled(SelectMode::Multiple, 6);
  m.Click(1, false, false);
  m.Click(4, true, false);  // Shift means nothing special here
  EXPECT_EQ(Sel(m), (std::vector<int>{1, 4}));
  m.Click(1, false, false);
  EXPECT_EQ(Sel(m), std::vector<int>{4});
  EXPECT_FALSE(m.Key(ListKey::Down, false, false, 96));  // arrows move the caret only
  EXPECT_EQ(m.Caret(), 2);
  EXPECT_TRUE(m.Key(ListKey::Space, false, false, 96));
  EXPECT_EQ(Sel(m), (std::vector<int>{2, 4}));
  EXPECT_EQ(m.CurSel(), 2);  // LB_GETCURSEL answers the caret in a multiple-selection box
  // The ends may come in either order: 5 to 3 selects rows 3, 4 and 5 and keeps row 2, which was
  // selected before.
  EXPECT_TRUE(m.SelectRange(true, 5, 3));
  EXPECT_EQ(Sel(m), (std::vector<int>{2, 3, 4, 5}));
  // Row -1 stands for all rows.
  EXPECT_TRUE(m.SetSel(false, -1));
  EXPECT_EQ(m.SelCount(), 0);
}

TEST(ListBoxModel, PagingScrollsTheTopToKeepTheCaretVisible) {
  ListBoxModel m = Filled(SelectMode::Single, 100);
  const int client = 16 * 10;  // ten rows
  m.Key(ListKey::Down, false, false, client);
  EXPECT_EQ(m.CurSel(), 0);  // the first arrow selects the first row
  // A page moves the caret by the visible rows less one, so one row stays in view: 0 to 9, then 9
  // to 18, when the top becomes 9 to show rows 9 to 18. End puts the caret on 99 with rows 90 to
  // 99 in view, and PageUp goes back to 90.
  m.Key(ListKey::PageDown, false, false, client);
  EXPECT_EQ(m.CurSel(), 9);
  EXPECT_EQ(m.Top(), 0);
  m.Key(ListKey::PageDown, false, false, client);
  EXPECT_EQ(m.CurSel(), 18);
  EXPECT_EQ(m.Top(), 9);
  m.Key(ListKey::End, false, false, client);
  EXPECT_EQ(m.Top(), 90);
  m.Key(ListKey::PageUp, false, false, client);
  EXPECT_EQ(m.CurSel(), 90);
  m.Key(ListKey::Home, false, false, client);
  EXPECT_EQ(m.Top(), 0);
}

TEST(ListBoxModel, VariableHeightsDecideRowsUnderThePointAndVisibility) {
  ListBoxModel m(SelectMode::Single, false, true, 16);
  // The rows start at 0, 10, 40, 60 and 100 and end at 110. So y 10 is already row 1, y 59 is the
  // last pixel of row 2, and 200 lies below all rows.
  for (int h : {10, 30, 20, 40, 10}) m.Add(ListRow{.text = "x", .height = h});
  EXPECT_EQ(m.RowAt(0), 0);
  EXPECT_EQ(m.RowAt(10), 1);
  EXPECT_EQ(m.RowAt(59), 2);
  EXPECT_EQ(m.RowAt(200), -1);
  EXPECT_EQ(m.RowTopY(3), 60);
  m.EnsureVisible(3, 60);  // rows 2 and 3 (20 + 40) just fit
  EXPECT_EQ(m.Top(), 2);
  // Positions count from the top row: row 0 lies 10 + 30 pixels above row 2.
  EXPECT_EQ(m.RowTopY(0), -40);
}

TEST(ListBoxModel, CharSearchSelectsTheNextRowWithThatLetter) {
  ListBoxModel m(SelectMode::Single, true, true, 16);
  for (const char* s : {"apple", "avocado", "banana"}) m.Add(ListRow{.text = s});
  EXPECT_TRUE(m.CharSearch('a', 48));
  EXPECT_EQ(m.CurSel(), 0);
  // The search goes on after the current row, so the same letter moves from "apple" to "avocado"
  // instead of finding row 0 again; case is ignored.
  EXPECT_TRUE(m.CharSearch('A', 48));
  EXPECT_EQ(m.CurSel(), 1);
  EXPECT_FALSE(m.CharSearch('z', 48));
}

}  // namespace
