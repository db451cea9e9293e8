/*
 * Drives ClientTable with a liveness callback backed by a plain set, so a test opens or destroys a
 * window by editing that set. The tests pin ten slots, the reuse of a freed slot in place, and
 * repeated registration. Handle 0 follows rules of its own: it is counted but never listed.
 */
#include "client_table.h"

#include <gtest/gtest.h>

#include <set>

namespace {

struct Table {
  std::set<HWND> windows;
  ClientTable t{[this](HWND w) { return windows.count(w) != 0; }};
  HWND Open(HWND w) {
    windows.insert(w);
    return w;
  }
};

TEST(ClientTable, TheEleventhClientIsRefusedUntilOneLeaves) {
  Table c;
  for (HWND w = 1; w <= 10; ++w) ASSERT_TRUE(c.t.Register(c.Open(w)));
  EXPECT_FALSE(c.t.Register(c.Open(11)));
  EXPECT_EQ(c.t.Count(), 10);
  EXPECT_TRUE(c.t.Unregister(4));
  EXPECT_FALSE(c.t.Unregister(4));
  EXPECT_TRUE(c.t.Register(11));
  // 11 sits where 4 was: the list follows slot order, not order of arrival.
  EXPECT_EQ(c.t.Clients(), (std::vector<HWND>{1, 2, 3, 11, 5, 6, 7, 8, 9, 10}));
}

TEST(ClientTable, ASecondRegistrationTakesNoSecondSlot) {
  Table c;
  EXPECT_TRUE(c.t.Register(c.Open(7)));
  EXPECT_TRUE(c.t.Register(7));
  EXPECT_EQ(c.t.Count(), 1);
  EXPECT_EQ(c.t.Clients(), (std::vector<HWND>{7}));
  EXPECT_TRUE(c.t.Unregister(7));
  EXPECT_EQ(c.t.Count(), 0);
}

TEST(ClientTable, AWindowGoneWithoutUnregisteringFreesItsSlot) {
  Table c;
  for (HWND w = 1; w <= 10; ++w) c.t.Register(c.Open(w));
  // Nothing tells the table, so Count can drop to 9 only by asking the callback again.
  c.windows.erase(3);
  EXPECT_EQ(c.t.Count(), 9) << "the program may close once its last live client is gone";
  EXPECT_TRUE(c.t.Register(c.Open(42)));
  EXPECT_EQ(c.t.Clients()[2], 42);
  EXPECT_FALSE(c.t.Register(99)) << "no such window";
}

TEST(ClientTable, TheNullHandleCountsWithoutASlot) {
  Table c;
  EXPECT_FALSE(c.t.Unregister(0));
  EXPECT_TRUE(c.t.Register(0));
  EXPECT_TRUE(c.t.Register(0));
  // Unlike 7 above, handle 0 is counted once per registration and needs as many Unregister calls.
  EXPECT_EQ(c.t.Count(), 2);
  EXPECT_TRUE(c.t.Clients().empty());
  EXPECT_TRUE(c.t.Unregister(0));
  EXPECT_TRUE(c.t.Unregister(0));
  EXPECT_FALSE(c.t.Unregister(0));
  EXPECT_EQ(c.t.Count(), 0);
}

}  // namespace
