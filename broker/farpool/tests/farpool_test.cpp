#include "farpool.h"

#include <gtest/gtest.h>

#include <cstring>

#include "farpool_debug.h"

namespace {

TEST(FarPool, BlocksAreZeroFilledAndKnowTheirSize) {
  for (DWORD size : {0u, 1u, 4u, 166u, 65536u}) {
    auto* p = static_cast<unsigned char*>(GLOBALALLOCPOINTER(size));
    ASSERT_NE(p, nullptr) << size;
    EXPECT_EQ(FarBlockSize(p), size);
    for (DWORD i = 0; i < size; ++i) ASSERT_EQ(p[i], 0) << "byte " << i << " of " << size;
    EXPECT_TRUE(GLOBALFREEPOINTER(p));
    EXPECT_EQ(FarBlockSize(p), 0xFFFFFFFFu) << "freed blocks have no size";
  }
}

TEST(FarPool, InteriorAndForeignPointersHaveNoSize) {
  char* p = static_cast<char*>(GLOBALALLOCPOINTER(16));
  int local = 0;
  EXPECT_EQ(FarBlockSize(p + 4), 0xFFFFFFFFu);
  EXPECT_EQ(FarBlockSize(&local), 0xFFFFFFFFu);
  EXPECT_EQ(FarBlockSize(nullptr), 0xFFFFFFFFu);
  GLOBALFREEPOINTER(p);
}

TEST(FarPool, BadFreesAreRefusedAndReported) {
  int local = 0;
  void* p = GLOBALALLOCPOINTER(8);
  ASSERT_TRUE(GLOBALFREEPOINTER(p));
  EXPECT_FALSE(GLOBALFREEPOINTER(p)) << "double free";
  EXPECT_FALSE(GLOBALFREEPOINTER(&local)) << "unknown pointer";
  EXPECT_FALSE(GLOBALFREEPOINTER(nullptr)) << "null is not an error worth reporting";
  farpool::Report r = farpool::TakeBadFrees();
  ASSERT_EQ(r.doubleFrees.size(), 1u);
  EXPECT_EQ(r.doubleFrees[0], p);
  ASSERT_EQ(r.unknownFrees.size(), 1u);
  EXPECT_EQ(r.unknownFrees[0], &local);
  EXPECT_TRUE(farpool::TakeBadFrees().Clean()) << "taken reports are forgotten";
}

TEST(FarPool, ReportListsLeakedBlocksWithSizeAndSerial) {
  size_t before = farpool::LiveBlocks();
  void* p = GLOBALALLOCPOINTER(42);
  uint64_t serial = farpool::AllocationSerial();
  farpool::Report r = farpool::GetReport();
  ASSERT_EQ(r.leaked.size(), before + 1);
  bool found = false;
  for (const auto& b : r.leaked)
    if (b.address == p) {
      found = true;
      EXPECT_EQ(b.size, 42u);
      EXPECT_EQ(b.serial, serial);
    }
  EXPECT_TRUE(found);
  EXPECT_NE(r.Text().find("leaked 42 bytes"), std::string::npos);
  GLOBALFREEPOINTER(p);
  EXPECT_EQ(farpool::LiveBlocks(), before);
}

TEST(FarPool, SimulatedOutOfMemoryFailsExactlyTheChosenAllocation) {
  farpool::FailAllocationAfter(1);
  void* a = GLOBALALLOCPOINTER(4);
  void* b = GLOBALALLOCPOINTER(4);
  void* c = GLOBALALLOCPOINTER(4);
  EXPECT_NE(a, nullptr);
  EXPECT_EQ(b, nullptr);
  EXPECT_NE(c, nullptr) << "the simulation fails one allocation only";
  GLOBALFREEPOINTER(a);
  GLOBALFREEPOINTER(c);
  farpool::FailAllocationAfter(-1);
}

}  // namespace
