/*
 * Checks how the handle table hands out 16-bit numbers: counting up from 1, then reusing freed
 * numbers in the order they were freed, with 0 as the failure value. The last test covers the
 * report of leaked and doubly freed handles.
 */
#include "handle_table.h"

#include <gtest/gtest.h>

#include <set>

namespace {

TEST(HandleTable, NumbersAreReusedAsLateAsPossible) {
  win::HandleTable<int> t("test");
  uint16_t a = t.Add(std::make_unique<int>(1));
  uint16_t b = t.Add(std::make_unique<int>(2));
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, 2);
  t.Remove(a);
  // A freed number waits until every never-used number is gone.
  std::set<uint16_t> seen;
  // 1 and 2 are already used up, so these 65,533 additions take 3 to 65,535 and leave the freed 1
  // as the sole number still available.
  for (int i = 0; i < 0xFFFF - 2; ++i) seen.insert(t.Add(std::make_unique<int>(i)));
  EXPECT_FALSE(seen.count(a));
  EXPECT_EQ(t.Add(std::make_unique<int>(0)), a);
  EXPECT_EQ(t.Add(std::make_unique<int>(0)), 0) << "table full";
}

TEST(HandleTable, FreedNumbersComeBackFirstFreedFirst) {
  win::HandleTable<int> t("test");
  for (int i = 0; i < 0xFFFF; ++i) t.Add(std::make_unique<int>(i));
  t.Remove(300);
  t.Remove(7);
  EXPECT_EQ(t.Add(std::make_unique<int>(0)), 300);
  EXPECT_EQ(t.Add(std::make_unique<int>(0)), 7);
}

TEST(HandleTable, ReportsLeaksAndDoubleFrees) {
  win::HandleTable<int> t("test");
  uint16_t a = t.Add(std::make_unique<int>(1));
  uint16_t b = t.Add(std::make_unique<int>(2));
  EXPECT_NE(t.Remove(a), nullptr);
  EXPECT_EQ(t.Remove(a), nullptr);
  EXPECT_EQ(t.Remove(0), nullptr);
  auto r = t.Report();
  EXPECT_EQ(r.leaked, std::vector<uint16_t>{b});
  // Removing 0, which is not a handle, is recorded like a second free, in call order.
  EXPECT_EQ(r.doubleFreed, (std::vector<uint16_t>{a, 0}));
  EXPECT_EQ(t.Get(a), nullptr);
  EXPECT_EQ(*t.Get(b), 2);
}

}  // namespace
