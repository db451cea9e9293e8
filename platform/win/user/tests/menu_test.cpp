/*
 * Exercises the menu and accelerator tables through the API calls alone, without creating a
 * window. The resource file is attached once for the suite under a made-up module handle, and
 * tests then load menus and accelerators by name or build menus by hand. Every test must destroy
 * the menus it makes, because the fixture checks after each one that none is left alive.
 */
#include <gtest/gtest.h>

#include "accelerator_table.h"
#include "menu_table.h"
#include "ui_ids.h"
#include "win_controls.h"
#include "win_kernel.h"

namespace {
constexpr HINSTANCE kSample = 41;

class Menus : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    std::string error;
    ASSERT_TRUE(win::AttachModuleResourceFile(kSample, UI_SAMPLE_QVL, &error)) << error;
  }
  // A popup that was removed from its bar and not attached again or destroyed would be counted
  // here.
  void TearDown() override { EXPECT_EQ(win::user::LiveMenus(), 0u); }
};

std::string Text(HMENU m, UINT item, UINT flags) {
  char buf[64];
  GetMenuString(m, item, buf, sizeof buf, flags);
  return buf;
}

TEST_F(Menus, LoadedMenuKeepsItsTreeStatesAndTexts) {
  HMENU bar = LoadMenu(kSample, "MainMenu");
  ASSERT_NE(bar, 0);
  EXPECT_EQ(GetMenuItemCount(bar), 3);
  HMENU file = GetSubMenu(bar, 0);
  ASSERT_NE(file, 0);
  EXPECT_EQ(GetMenuItemCount(file), 4);
  // An item that opens a popup has no command id and answers -1, while the separator below answers
  // 0.
  EXPECT_EQ(GetMenuItemID(bar, 0), UINT(-1));
  EXPECT_EQ(GetMenuItemID(file, 0), UINT(IDM_OPEN));
  EXPECT_EQ(GetMenuItemID(file, 2), 0u);
  EXPECT_EQ(Text(bar, 0, MF_BYPOSITION), "&File");
  EXPECT_EQ(Text(bar, IDM_OPEN, MF_BYCOMMAND), "&Open...\tCtrl+O");  // by command searches the popups
  EXPECT_EQ(GetMenuState(bar, IDM_EXIT, MF_BYCOMMAND), UINT(MF_GRAYED));
  EXPECT_EQ(GetMenuState(bar, IDM_SAVE, MF_BYCOMMAND), UINT(MF_CHECKED));
  // For a popup item the high byte holds its number of items and the low byte its flags: four
  // items give 0x400, and with MF_POPUP 0x410.
  EXPECT_EQ(GetMenuState(bar, 0, MF_BYPOSITION), (4u << 8) | MF_POPUP);
  EXPECT_EQ(GetMenuState(bar, IDM_HELP, MF_BYCOMMAND) & MF_HELP, UINT(MF_HELP));
  EXPECT_EQ(GetMenuState(bar, 999, MF_BYCOMMAND), UINT(-1));
  EXPECT_EQ(LoadMenu(kSample, "NoSuchMenu"), 0);
  EXPECT_TRUE(DestroyMenu(bar));
  EXPECT_FALSE(IsMenu(file));  // the popups go with their menu
}

TEST_F(Menus, EnableAndCheckAnswerThePreviousState) {
  HMENU bar = LoadMenu(kSample, "MainMenu");
  EXPECT_EQ(EnableMenuItem(bar, IDM_EXIT, MF_BYCOMMAND | MF_ENABLED), MF_GRAYED);
  EXPECT_EQ(GetMenuState(bar, IDM_EXIT, MF_BYCOMMAND), 0u);
  EXPECT_EQ(EnableMenuItem(bar, 1, MF_BYPOSITION | MF_GRAYED | MF_DISABLED), MF_ENABLED);
  // The mask drops the item count in the high byte and leaves only the flags.
  EXPECT_EQ(GetMenuState(bar, 1, MF_BYPOSITION) & 0xFF, UINT(MF_POPUP | MF_GRAYED | MF_DISABLED));
  EXPECT_EQ(CheckMenuItem(bar, IDM_SAVE, MF_BYCOMMAND | MF_UNCHECKED), MF_CHECKED);
  EXPECT_EQ(CheckMenuItem(bar, IDM_SAVE, MF_BYCOMMAND | MF_CHECKED), MF_UNCHECKED);
  // A missing item answers -1, which stays distinct from a previous state of 0, enabled or
  // unchecked.
  EXPECT_EQ(EnableMenuItem(bar, 999, MF_BYCOMMAND), -1);
  EXPECT_EQ(CheckMenuItem(bar, 9, MF_BYPOSITION), -1);
  DestroyMenu(bar);
}

TEST_F(Menus, BuildingEditingAndRemovingItems) {
  HMENU bar = CreateMenu();
  HMENU popup = CreatePopupMenu();
  EXPECT_TRUE(AppendMenu(popup, MF_STRING, 10, "Ten"));
  EXPECT_TRUE(AppendMenu(popup, MF_SEPARATOR, 0, nullptr));
  EXPECT_TRUE(AppendMenu(popup, MF_STRING | MF_GRAYED, 30, "Thirty"));
  // By command, the new item goes in before the one named: Ten, separator, Twenty, Thirty. Twenty
  // is therefore at position 2.
  EXPECT_TRUE(InsertMenu(popup, 30, MF_BYCOMMAND | MF_STRING, 20, "Twenty"));
  EXPECT_TRUE(InsertMenu(popup, 99, MF_BYPOSITION, 40, "Forty"));  // past the end appends
  EXPECT_TRUE(AppendMenu(bar, MF_POPUP, popup, "&Edit"));
  EXPECT_FALSE(AppendMenu(bar, MF_POPUP, 9999, "bad"));  // not a menu
  EXPECT_EQ(GetMenuItemCount(popup), 5);
  EXPECT_EQ(GetMenuItemID(popup, 2), 20u);
  // The call names bar, but item 20 is in its popup: a search by command goes down the tree.
  EXPECT_TRUE(ModifyMenu(bar, 20, MF_BYCOMMAND | MF_STRING | MF_CHECKED, 21, "Twenty-one"));
  EXPECT_EQ(GetMenuItemID(popup, 2), 21u);
  EXPECT_EQ(GetMenuState(popup, 21, MF_BYCOMMAND), UINT(MF_CHECKED));
  // Deleting the separator moves the later items up by one, so 21 passes from position 2 to 1.
  EXPECT_TRUE(DeleteMenu(popup, 1, MF_BYPOSITION));
  EXPECT_EQ(GetMenuItemID(popup, 1), 21u);
  EXPECT_FALSE(RemoveMenu(popup, 7, MF_BYPOSITION));
  // RemoveMenu only detaches a popup, which keeps its handle and can be attached again.
  // DeleteMenu, used below, destroys it too.
  EXPECT_TRUE(RemoveMenu(bar, 0, MF_BYPOSITION));  // the popup lives on
  EXPECT_TRUE(IsMenu(popup));
  EXPECT_EQ(GetMenuItemCount(bar), 0);
  EXPECT_TRUE(AppendMenu(bar, MF_POPUP, popup, "&Edit"));
  EXPECT_TRUE(DeleteMenu(bar, 0, MF_BYPOSITION));  // and now it goes
  EXPECT_FALSE(IsMenu(popup));
  EXPECT_TRUE(DestroyMenu(bar));
  EXPECT_FALSE(DestroyMenu(bar));
}

TEST_F(Menus, AcceleratorsMatchKeysAndShiftStates) {
  HACCEL accel = LoadAccelerators(kSample, "MainKeys");
  ASSERT_NE(accel, 0);
  const auto* table = win::user::AcceleratorTable(accel);
  ASSERT_NE(table, nullptr);
  using win::user::AccelKey;
  // Judging by the rows, a key is given as virtual key or character, Alt, the code, Shift and
  // Ctrl. A cmd of -1 means that no entry matches, as when Shift is down for an entry that does
  // not ask for it.
  struct Case {
    AccelKey key;
    int cmd;
  } cases[] = {
      {{false, false, 15, false, true}, IDM_OPEN},   // Ctrl+O arrives as character 15
      {{true, false, 0x70, false, false}, IDM_HELP}, // F1
      {{true, false, 0x70, true, false}, -1},        // Shift+F1 is not F1
      {{true, true, 'X', true, false}, IDM_EXIT},    // Alt+Shift+X
      {{true, true, 'X', false, false}, -1},
      {{false, true, 's', false, false}, IDM_SAVE},  // Alt+s as WM_SYSCHAR
      {{false, false, 's', false, false}, -1},
  };
  for (const auto& c : cases) EXPECT_EQ(win::user::MatchAccelerator(*table, c.key), c.cmd) << c.key.key;
  EXPECT_EQ(LoadAccelerators(kSample, "Nothing"), 0);
}

}  // namespace
