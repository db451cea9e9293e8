// The label-list editor: the caller's index survives sorting, Enter and Escape end the edit once,
// the owner hears it by window or broker message, the list never drops past half the screen, and
// the editor deletes itself with its window.
#include <gtest/gtest.h>

#include "cell_combo_box.h"
#include "cell_fixture.h"

namespace {

using cell_test::CellTest;
using cell_test::kEndEdit;

// Counts destructor runs, the only way to see that an editor deleted itself, as its pointer may
// not be used afterwards. SetUp sets it back to 0 for each test.
int deleted = 0;
class CountedCombo : public CellComboBox {
 public:
  ~CountedCombo() override { ++deleted; }
};

// The caller's indexes 0, 1, 2 stand at the sorted places 2, 0, 1, so no label has the same index
// in both orders and a mix-up shows.
const std::vector<std::string> kLabels = {"up", "down", "testing"};  // sorted: down, testing, up

class CellComboTest : public CellTest {
 protected:
  void SetUp() override {
    CellTest::SetUp();
    deleted = 0;
  }
  // The owner's part: destroy the editor when told the edit ended.
  void DestroyOnEnd() {
    // ParentProc calls this while it is still handling the end-of-edit message. The fixture clears
    // it before each test, so a test that wants the editor closed must ask for it.
    cell_test::OnEndEdit() = [](HWND editor) { DestroyWindow(editor); };
  }
  // The editor has to come from new, because it deletes itself with its window. The caller must
  // not delete it; destroying the window is what frees it.
  CountedCombo* Open(WORD* value, DWORD owner = 0, const std::vector<std::string>* labels = &kLabels) {
    auto* combo = new CountedCombo;
    EXPECT_EQ(combo->CreateDropList(RECT{20, 20, 140, 40}, parent, 100, labels, kEndEdit, owner, value), 1);
    return combo;
  }
};

TEST_F(CellComboTest, TheSortedListReportsTheCallersIndex) {
  WORD value = 2;  // "testing"
  CountedCombo* combo = Open(&value);
  // Taken now, since combo points to a deleted object once Enter has closed the window.
  const HWND h = combo->m_hWnd;
  EXPECT_EQ(GetFocus(), h);
  char text[32];
  SendMessage(h, CB_GETLBTEXT, 0, reinterpret_cast<LPARAM>(text));
  EXPECT_STREQ(text, "down") << "the list is sorted";
  EXPECT_EQ(SendMessage(h, CB_GETCURSEL, 0, 0), 1) << "testing, the caller's 2, is selected";
  // Moves from sorted place 1 to 2. The value must then go from 2 to the caller's 0, not to the
  // list's 2.
  Key(VK_DOWN);  // "up"
  DestroyOnEnd();
  Key(VK_RETURN);
  ASSERT_EQ(EndEdits().size(), 1u) << "Enter ends the edit once";
  EXPECT_EQ(EndEdits()[0].wParam, 1) << "committed";
  EXPECT_EQ(EndEdits()[0].lParam, static_cast<LPARAM>(h));
  EXPECT_EQ(value, 0) << "up is the caller's 0";
  EXPECT_FALSE(IsWindow(h));
  EXPECT_EQ(deleted, 1) << "the editor went with its window";
}

TEST_F(CellComboTest, EscapeEndsWithoutChangingTheValue) {
  WORD value = 0;
  CountedCombo* combo = Open(&value);
  const HWND h = combo->m_hWnd;
  // Moves the selection from "up" to "testing", the caller's 2, so a value still 0 after Escape
  // proves that nothing was written.
  Key(VK_UP);
  Key(VK_ESCAPE);
  ASSERT_EQ(EndEdits().size(), 1u);
  EXPECT_EQ(EndEdits()[0].wParam, 0);
  EXPECT_EQ(value, 0);
  EXPECT_TRUE(IsWindow(h)) << "the editor waits for its owner to close it";
  DestroyWindow(h);
  EXPECT_EQ(deleted, 1);
}

TEST_F(CellComboTest, AValueOutOfRangeSelectsTheFirstAndNoSelectionCommitsMinusOne) {
  WORD value = 9;
  CountedCombo* combo = Open(&value);
  EXPECT_EQ(combo->GetCurSel(), 0);
  combo->SetCurSel(-1);
  Key(VK_RETURN);
  // The value is a WORD, so -1 is stored as 0xFFFF.
  EXPECT_EQ(value, 0xFFFF);
  DestroyWindow(combo->m_hWnd);
}

TEST_F(CellComboTest, WithAnOwnerObjectTheBrokerMessageGoesToIt) {
  std::vector<std::pair<LPARAM, LPARAM>> told;
  auto* cls = MakeClass("Grid owner");
  // Set before Make, so that the object already has its message handler when it is made.
  cls->onMake = [&](fw_test::Thing& t) {
    t.onMessage = [&](fw_test::Thing&, DWORD, WORD message, LPARAM p1, LPARAM p2, LRESULT& r) {
      if (message != kEndEdit) return false;
      told.emplace_back(p1, p2);
      r = 0;
      return true;
    };
  };
  const DWORD owner = static_cast<DWORD>(cls->Make(100));
  ASSERT_NE(owner, 0u);
  WORD value = 1;
  CountedCombo* combo = Open(&value, owner);
  Key(VK_RETURN);
  ASSERT_EQ(told.size(), 1u);
  // The owner gets the same pair as a parent window would: the commit flag first, then the
  // editor's window.
  EXPECT_EQ(told[0].first, 1);
  EXPECT_EQ(told[0].second, static_cast<LPARAM>(combo->m_hWnd));
  EXPECT_TRUE(EndEdits().empty()) << "the parent window is not told as well";
  DestroyWindow(combo->m_hWnd);
}

TEST_F(CellComboTest, FiftyLabelsDropAtMostHalfTheScreen) {
  std::vector<std::string> many;
  // Starting at 100 gives each number three digits, so sorting as text keeps the numeric order.
  for (int i = 0; i < 50; ++i) many.push_back("label " + std::to_string(100 + i));
  WORD value = 0;
  CountedCombo* combo = Open(&value, 0, &many);
  RECT dropped;
  SendMessage(combo->m_hWnd, CB_GETDROPPEDCONTROLRECT, 0, reinterpret_cast<LPARAM>(&dropped));
  RECT face;
  GetWindowRect(combo->m_hWnd, &face);
  // The dropped rectangle includes the closed face, so the difference of the bottoms is the height
  // of the list alone.
  EXPECT_EQ(dropped.bottom - face.bottom, GetSystemMetrics(SM_CYFULLSCREEN) / 2);
  DestroyWindow(combo->m_hWnd);
  // Three labels need only their rows.
  combo = Open(&value);
  SendMessage(combo->m_hWnd, CB_GETDROPPEDCONTROLRECT, 0, reinterpret_cast<LPARAM>(&dropped));
  GetWindowRect(combo->m_hWnd, &face);
  // Bounds instead of an exact height, because the row height depends on the font: three rows must
  // take more than 24 and less than 80 pixels.
  EXPECT_LT(dropped.bottom - face.bottom, 80);
  EXPECT_GT(dropped.bottom - face.bottom, 3 * 8);
  DestroyWindow(combo->m_hWnd);
}

TEST_F(CellComboTest, ADropDownWithAnEditCommitsOnTheKeyUpOnce) {
  WORD value = 1;
  auto* combo = new CountedCombo;
  const DWORD dropDown = WS_CHILD | WS_VSCROLL | WS_TABSTOP | CBS_DROPDOWN;
  ASSERT_EQ(combo->Create(dropDown, RECT{20, 20, 140, 40}, parent, 100, &kLabels, kEndEdit, 0, &value), 1);
  const HWND edit = GetWindow(combo->m_hWnd, GW_CHILD);
  // Keys go to the window with the focus, here the combo box's inner edit and not the combo box
  // itself.
  SetFocus(edit);
  // Key() would press and release in one go; the two halves are sent apart to see which one
  // commits.
  session.KeyDown(VK_RETURN);
  session.RunUntilIdle();
  EXPECT_TRUE(EndEdits().empty()) << "not on the key-down";
  session.KeyUp(VK_RETURN);
  session.RunUntilIdle();
  ASSERT_EQ(EndEdits().size(), 1u);
  EXPECT_EQ(EndEdits()[0].wParam, 1);
  EXPECT_EQ(Text(edit), "down") << "Enter never reached the edit";
  // Other keys still edit.
  Type("x");
  EXPECT_EQ(Text(edit).back(), 'x');
  DestroyWindow(combo->m_hWnd);
  EXPECT_EQ(deleted, 1);
}

TEST_F(CellComboTest, CreationFailsWithoutAParentWindow) {
  // A local object will do here: no window is made, so none can take the object with it.
  CellComboBox combo;
  WORD value = 0;
  EXPECT_EQ(combo.CreateDropList(RECT{0, 0, 10, 10}, 0, 100, &kLabels, kEndEdit, 0, &value), 0);
  EXPECT_EQ(combo.m_hWnd, 0);
}

}  // namespace
