/*
 * Drives LISTBOX windows through messages and input, and checks both what the box answers and what
 * it sends its owner. The fixture's Notes() collects the owner's measure, draw and delete
 * requests, so a test clears it just before a step whose messages are to be judged alone. Expected
 * rows come from dividing pixels by the row height: 10 in the fixed owner-drawn boxes, 16 in the
 * plain ones.
 */
#include <string>

#include "script.h"
#include "window_fixture.h"

namespace {
using user_test::Notes;

class ListBoxWindow : public user_test::UserTest {
 protected:
  // The id 600 is what Codes(600) uses to pick out this box's notifications.
  HWND Make(DWORD style, int height = 100) {
    return CreateWindow("LISTBOX", nullptr, WS_CHILD | WS_VISIBLE | style, 10, 10, 150, height, owner,
                        static_cast<HMENU>(600), 0, nullptr);
  }
  // Returns copies, so the result stays valid after Notes() is cleared.
  std::vector<DRAWITEMSTRUCT> Draws() const {
    std::vector<DRAWITEMSTRUCT> out;
    for (const auto& n : Notes())
      if (n.msg == WM_DRAWITEM) out.push_back(n.draw);
    return out;
  }
  // The y is in client pixels, so with rows of 10, y = 35 hits row 3. MK_LBUTTON goes with the
  // press only, since on release the button is already up.
  void Click(HWND list, int y, WPARAM keys) {
    SendMessage(list, WM_LBUTTONDOWN, keys | MK_LBUTTON, MAKELPARAM(5, y));
    SendMessage(list, WM_LBUTTONUP, keys, MAKELPARAM(5, y));
  }
};

TEST_F(ListBoxWindow, OwnerDrawVariableMeasuresEachRowAndKeepsItemData) {
  HWND list = Make(LBS_OWNERDRAWVARIABLE | LBS_EXTENDEDSEL | LBS_NOTIFY);
  // Without LBS_HASSTRINGS the lParam is stored as the row's data, not read as a string: the rows
  // hold 1000, 1004, 1008 and 1004.
  for (intptr_t d : {0, 1, 2, 1}) SendMessage(list, LB_ADDSTRING, 0, 1000 + d * 3 + d);  // data decides height
  int measured = 0;
  for (const auto& n : Notes()) measured += n.msg == WM_MEASUREITEM;
  EXPECT_EQ(measured, 4);
  EXPECT_EQ(SendMessage(list, LB_GETITEMDATA, 2, 0), 1008);
  EXPECT_EQ(SendMessage(list, LB_GETITEMHEIGHT, 0, 0), 10 + (1000 % 3) * 5);
  RECT r;
  ASSERT_EQ(SendMessage(list, LB_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&r)), 0);
  // Row 1 starts where row 0 ends: 1000 % 3 is 1, so row 0 is 15 pixels high.
  EXPECT_EQ(r.top, 10 + (1000 % 3) * 5);
  EXPECT_EQ(SendMessage(list, LB_SETITEMDATA, 9, 5), LB_ERR);
  Notes().clear();
  EXPECT_EQ(SendMessage(list, LB_DELETESTRING, 1, 0), 3);
  ASSERT_EQ(Notes().size(), 1u);
  EXPECT_EQ(Notes()[0].msg, UINT(WM_DELETEITEM));
  EXPECT_EQ(Notes()[0].code, 1004);  // the deleted row's own data
  Notes().clear();
  DestroyWindow(list);
  EXPECT_EQ(Notes().size(), 3u);  // every remaining row is deleted with the box
}

TEST_F(ListBoxWindow, PaintDrawsVisibleRowsEntireWithTheirStates) {
  HWND list = Make(LBS_OWNERDRAWFIXED | LBS_HASSTRINGS | LBS_EXTENDEDSEL, 35);
  for (const char* s : {"a", "b", "c", "d", "e"}) SendMessage(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(s));
  SendMessage(list, LB_SETSEL, TRUE, 1);
  Notes().clear();
  InvalidateRect(list, nullptr, TRUE);
  // UpdateWindow paints before it returns, so the draws are already noted on the next line.
  UpdateWindow(list);
  const auto draws = Draws();
  ASSERT_EQ(draws.size(), 4u);  // rows of 10 pixels in 35: three whole and a part
  for (size_t i = 0; i < draws.size(); ++i) {
    EXPECT_EQ(draws[i].itemAction, UINT(ODA_DRAWENTIRE));
    EXPECT_EQ(draws[i].itemID, i);
    EXPECT_EQ(draws[i].CtlType, UINT(ODT_LISTBOX));
    EXPECT_EQ(draws[i].hwndItem, list);
    EXPECT_EQ(draws[i].rcItem.top, static_cast<int>(i) * 10);
  }
  EXPECT_EQ(draws[1].itemState, UINT(ODS_SELECTED));
  // The box never got the focus, so no row carries ODS_FOCUS.
  EXPECT_EQ(draws[0].itemState, 0u);
  char text[8];
  EXPECT_EQ(SendMessage(list, LB_GETTEXT, 4, reinterpret_cast<LPARAM>(text)), 1);
  EXPECT_STREQ(text, "e");
}

TEST_F(ListBoxWindow, ExtendedClicksSendSelectAndFocusActionsAndNotify) {
  HWND list = Make(LBS_OWNERDRAWFIXED | LBS_HASSTRINGS | LBS_EXTENDEDSEL | LBS_NOTIFY);
  for (const char* s : {"a", "b", "c", "d", "e", "f"}) SendMessage(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(s));
  Click(list, 15, 0);  // row 1
  EXPECT_EQ(GetFocus(), list);
  Notes().clear();
  Click(list, 35, MK_SHIFT);  // rows 1 to 3
  std::vector<std::pair<UINT, UINT>> got;
  for (const auto& d : Draws()) got.push_back({d.itemID, d.itemAction});
  // Row 1 is already selected as the anchor and only loses the focus rectangle; rows 2 and 3
  // become selected, then 3 takes the focus.
  const std::vector<std::pair<UINT, UINT>> want = {
      {1, ODA_FOCUS}, {2, ODA_SELECT}, {3, ODA_SELECT}, {3, ODA_FOCUS}};
  EXPECT_EQ(got, want);
  EXPECT_EQ(Draws().back().itemState, UINT(ODS_SELECTED | ODS_FOCUS));
  EXPECT_EQ(Codes(600), (std::vector<int>{LBN_SELCHANGE}));
  Click(list, 55, MK_CONTROL);  // row 5 joins
  int sel[8] = {};
  // Control adds to the selection instead of replacing it, giving rows 1, 2, 3 and 5.
  EXPECT_EQ(SendMessage(list, LB_GETSELITEMS, 8, reinterpret_cast<LPARAM>(sel)), 4);
  EXPECT_EQ(sel[3], 5);
  EXPECT_EQ(SendMessage(list, LB_GETCARETINDEX, 0, 0), 5);
  EXPECT_EQ(SendMessage(list, LB_GETSELCOUNT, 0, 0), 4);
  EXPECT_EQ(SendMessage(list, LB_SETCURSEL, 0, 0), LB_ERR);  // not for a multiple-selection box
}

TEST_F(ListBoxWindow, KeysWithShiftExtendThroughTheSessionInput) {
  HWND list = Make(LBS_EXTENDEDSEL | LBS_NOTIFY);
  for (int i = 0; i < 20; ++i) SendMessage(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(("row " + std::to_string(100 + i)).c_str()));
  SetFocus(list);
  Key(VK_DOWN);
  // WM_KEYDOWN carries no Shift state, so the key must be held through the input rather than
  // passed in a message.
  KeyWith(VK_SHIFT, VK_DOWN);
  KeyWith(VK_SHIFT, VK_DOWN);
  EXPECT_EQ(SendMessage(list, LB_GETSELCOUNT, 0, 0), 3);
  Key(VK_END);
  EXPECT_EQ(SendMessage(list, LB_GETSELCOUNT, 0, 0), 1);
  // 100 / 16 leaves six whole rows, so End puts row 14 on top and row 19 last.
  EXPECT_EQ(SendMessage(list, LB_GETTOPINDEX, 0, 0), 20 - 100 / 16);
  EXPECT_EQ(GetScrollPos(list, SB_VERT), 0);  // no WS_VSCROLL: no bar to track
  SendMessage(list, WM_CHAR, 'r', 0);  // a letter finds the next row starting with it
  // The search starts behind the caret on row 19 and wraps round to row 0.
  EXPECT_EQ(SendMessage(list, LB_GETCARETINDEX, 0, 0), 0);
}

TEST_F(ListBoxWindow, SortedOwnerDrawWithoutStringsAsksTheOwnerToCompare) {
  user_test::OwnerHook() = [](HWND, UINT m, WPARAM, LPARAM l, bool* handled) -> LRESULT {
    if (m != WM_COMPAREITEM) return 0;
    *handled = true;
    auto* c = reinterpret_cast<COMPAREITEMSTRUCT*>(l);
    // The data is unsigned, so a subtraction would wrap instead of turning negative.
    return c->itemData1 < c->itemData2 ? -1 : c->itemData1 > c->itemData2 ? 1 : 0;
  };
  HWND list = Make(LBS_OWNERDRAWFIXED | LBS_SORT);
  for (intptr_t d : {30, 10, 20}) SendMessage(list, LB_ADDSTRING, 0, d);
  EXPECT_EQ(SendMessage(list, LB_GETITEMDATA, 0, 0), 10);
  EXPECT_EQ(SendMessage(list, LB_GETITEMDATA, 2, 0), 30);
  // The 20 is matched as row data; -1 starts the search at the first row.
  EXPECT_EQ(SendMessage(list, LB_FINDSTRING, static_cast<WPARAM>(-1), 20), 1);
}

TEST_F(ListBoxWindow, ScrollMessagesMoveTheTopRow) {
  HWND list = Make(WS_VSCROLL, 80);
  for (int i = 0; i < 30; ++i) SendMessage(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>("x"));
  int min = 0, max = 0;
  GetScrollRange(list, SB_VERT, &min, &max);
  EXPECT_EQ(max, 30 - 80 / 16);
  SendMessage(list, WM_VSCROLL, SB_PAGEDOWN, 0);
  // Five rows fit, and a page moves by four, keeping one row of the old view.
  EXPECT_EQ(SendMessage(list, LB_GETTOPINDEX, 0, 0), 4);
  // The thumb position travels in the low word of lParam.
  SendMessage(list, WM_VSCROLL, SB_THUMBPOSITION, MAKELPARAM(12, 0));
  EXPECT_EQ(SendMessage(list, LB_GETTOPINDEX, 0, 0), 12);
  EXPECT_EQ(GetScrollPos(list, SB_VERT), 12);
  SendMessage(list, WM_VSCROLL, SB_BOTTOM, 0);
  EXPECT_EQ(SendMessage(list, LB_GETTOPINDEX, 0, 0), max);
}

// LB_SETTOPINDEX goes no further than the scroll range, so the last row ends at the bottom; a list
// that grows shows rows above its top rather than space below its last row.
TEST_F(ListBoxWindow, TheTopRowStopsWhereTheLastRowIsInView) {
  HWND list = Make(WS_VSCROLL, 80);
  for (int i = 0; i < 30; ++i) SendMessage(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>("x"));
  EXPECT_EQ(SendMessage(list, LB_SETTOPINDEX, 29, 0), 0);
  // Asking for 29 succeeds but stops at 25, where rows 25 to 29 fill the box.
  EXPECT_EQ(SendMessage(list, LB_GETTOPINDEX, 0, 0), 30 - 80 / 16);
  EXPECT_EQ(SendMessage(list, LB_SETTOPINDEX, 30, 0), LB_ERR);
  RECT r;
  GetWindowRect(list, &r);
  SetWindowPos(list, 0, 0, 0, r.right - r.left, 160, SWP_NOMOVE | SWP_NOZORDER);
  // Ten rows now fit, so the top moves back from 25 to 20.
  EXPECT_EQ(SendMessage(list, LB_GETTOPINDEX, 0, 0), 30 - 160 / 16);
}

}  // namespace
