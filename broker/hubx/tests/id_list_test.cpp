/*
 * Checks the size rule of id lists, first on plain memory and then on a FARPOOL block, whose real
 * size sets a second limit.
 */
#include "id_list.h"

#include <gtest/gtest.h>

#include <cstring>

#include "farpool.h"

namespace {

struct Case {
  const char* what;
  uint32_t size, count;
  bool valid;
};

TEST(IdList, SizeRuleOnListsOnTheStack) {
  // The overflowing count needs 8 + 4 * 0x40000000 bytes, which wraps to 8 in 32 bits and would
  // then match the stated size.
  const Case cases[] = {
      {"empty list", 8, 0, true},
      {"size below 8", 7, 0, false},
      {"size 0", 0, 0, false},
      {"two ids", 16, 2, true},
      {"larger than needed", 20, 2, true},
      {"size short of the count", 15, 2, false},
      {"count that overflows 32 bits", 8, 0x40000000u, false},
  };
  for (const Case& c : cases) {
    uint32_t block[8] = {c.size, c.count, 1, 2, 3};
    EXPECT_EQ(idlist::Valid(block), c.valid) << c.what;
  }
  EXPECT_FALSE(idlist::Valid(nullptr));
  EXPECT_FALSE(idlist::Valid(reinterpret_cast<void*>(~uintptr_t{0})));
}

TEST(IdList, AFarpoolListMayNotClaimMoreThanItsBlock) {
  DWORD ids[] = {5, 6};
  void* list = idlist::Make(ids, 2);
  ASSERT_NE(list, nullptr);
  EXPECT_TRUE(idlist::Valid(list));
  EXPECT_EQ(idlist::Ids(list), (std::vector<DWORD>{5, 6}));
  // 24 = 8 + 4 * 4 satisfies the size rule by itself; what gives the lie away is the block's own
  // size.
  uint32_t lie[2] = {24, 4};  // claims four ids in a block that holds two
  std::memcpy(list, lie, 8);
  EXPECT_FALSE(idlist::Valid(list));
  EXPECT_TRUE(idlist::Ids(list).empty());
  GLOBALFREEPOINTER(list);
}

}  // namespace
