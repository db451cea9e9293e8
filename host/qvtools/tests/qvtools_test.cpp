/*
 * Tests the list box extent and the text popup on one top-level list box, which serves both as the
 * box to be widened and as the popup's owner.
 */
#include "qvtools.h"

#include <gtest/gtest.h>

#include "win_session.h"
#include "windows.h"

namespace {

class QvTools : public ::testing::Test {
 protected:
  void SetUp() override {
    win::user::RegisterStandardClasses();
    owner = CreateWindow("LISTBOX", nullptr, WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 200, 150, 0, 0, 0, nullptr);
  }
  void TearDown() override { DestroyWindow(owner); }
  win::Session session;
  HWND owner = 0;
};

TEST_F(QvTools, TheExtentGrowsToTheWidestTextAndNeverShrinks) {
  EXPECT_EQ(SendMessage(owner, LB_GETHORIZONTALEXTENT, 0, 0), 0);
  EXPECT_TRUE(ADJUSTHORIZONTALEXTENT(owner, "Run External Program: notify the operator"));
  const LRESULT wide = SendMessage(owner, LB_GETHORIZONTALEXTENT, 0, 0);
  EXPECT_GT(wide, 150);
  // The short text needs less than the extent already set, so the call succeeds and changes
  // nothing.
  EXPECT_TRUE(ADJUSTHORIZONTALEXTENT(owner, "Beep"));
  EXPECT_EQ(SendMessage(owner, LB_GETHORIZONTALEXTENT, 0, 0), wide);
  EXPECT_FALSE(ADJUSTHORIZONTALEXTENT(owner, nullptr));
  HWND button = CreateWindow("BUTTON", "OK", WS_CHILD, 0, 0, 40, 20, owner, 0, 0, nullptr);
  EXPECT_FALSE(ADJUSTHORIZONTALEXTENT(button, "text")) << "not a list box";
}

TEST_F(QvTools, APopupShowsItsTextUntilAClick) {
  // The click that ends it is waiting already: the popup comes up, reads it and goes.
  PostMessage(owner, WM_LBUTTONDOWN, 0, 0);
  // The waiting click is addressed to the owner, yet it ends the popup because the loop reads the
  // messages of all the task's windows. Width 0 takes the default of 300.
  EXPECT_TRUE(POPUPTEXT(owner, "linkDown\n\nA communication link failed.", 10, 20, 0, WM_LBUTTONDOWN));
  EXPECT_EQ(FindWindow("QVTOOLS Popup", nullptr), 0) << "gone again";
  // Both calls must be turned down before a popup appears, since no click is queued now that would
  // end its loop.
  EXPECT_FALSE(POPUPTEXT(owner, nullptr, 0, 0, 0, 0));
  EXPECT_FALSE(POPUPTEXT(0, "text", 0, 0, 0, 0));
}

}  // namespace
