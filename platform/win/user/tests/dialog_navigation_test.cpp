#include "dialog_navigation.h"

#include <gtest/gtest.h>

namespace {
using win::user::NavControl;
constexpr uint32_t G = 0x00020000u, T = 0x00010000u;

// A label, an edit, a radio group of three, a disabled check box, OK and Cancel.
std::vector<NavControl> Dialog() {
  return {
      {G, true, true},          // 0 static
      {T, true, true},          // 1 edit
      {G | T, true, true},      // 2 radio 1
      {0, true, true},          // 3 radio 2
      {0, true, true},          // 4 radio 3
      {G | T, false, true},     // 5 check box, disabled
      {G | T, true, true},      // 6 OK
      {T, true, false},         // 7 hidden
      {T, true, true},          // 8 Cancel
  };
}

TEST(DialogNavigation, TabSkipsDisabledHiddenAndNonStopsAndWraps) {
  const auto d = Dialog();
  EXPECT_EQ(win::user::NextTabControl(d, -1, false), 1);
  EXPECT_EQ(win::user::NextTabControl(d, 1, false), 2);
  EXPECT_EQ(win::user::NextTabControl(d, 2, false), 6);
  EXPECT_EQ(win::user::NextTabControl(d, 6, false), 8);
  EXPECT_EQ(win::user::NextTabControl(d, 8, false), 1);
  EXPECT_EQ(win::user::NextTabControl(d, 1, true), 8);
  EXPECT_EQ(win::user::NextTabControl(d, 3, true), 2);
  EXPECT_EQ(win::user::NextTabControl({}, -1, false), -1);
}

TEST(DialogNavigation, ArrowsStayInTheGroup) {
  const auto d = Dialog();
  EXPECT_EQ(win::user::NextGroupControl(d, 2, false), 3);
  EXPECT_EQ(win::user::NextGroupControl(d, 4, false), 2);
  EXPECT_EQ(win::user::NextGroupControl(d, 2, true), 4);
  EXPECT_EQ(win::user::NextGroupControl(d, 5, false), 5);  // nothing else usable: stays
  EXPECT_EQ(win::user::NextGroupControl(d, 6, false), 8);  // the hidden control is passed over
  int first = 0, last = 0;
  win::user::GroupBounds(d, 3, &first, &last);
  EXPECT_EQ(first, 2);
  EXPECT_EQ(last, 4);
}

}  // namespace
