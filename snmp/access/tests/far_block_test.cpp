/*
 * Checks the copying between far blocks and global memory handles. A far block starts with four
 * bytes holding its total size, prefix included, while a handle holds the data alone, so sizes
 * differ by 4 in each direction. The fixture compares the memory in use before and after a test,
 * so each test must free whatever it makes.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "far_block.h"
#include "farpool.h"
#include "farpool_debug.h"
#include "windows.h"

namespace {

DWORD Prefix(const void* block) {
  DWORD v;
  std::memcpy(&v, block, 4);
  return v;
}

// Reads the size from the handle itself, so a handle larger or smaller than the data shows up in
// the comparison.
std::vector<BYTE> HandleBytes(HGLOBAL h) {
  const DWORD size = GlobalSize(h);
  const auto* p = static_cast<const BYTE*>(GlobalLock(h));
  std::vector<BYTE> bytes(p, p + size);
  GlobalUnlock(h);
  return bytes;
}

class FarBlocks : public ::testing::Test {
 protected:
  void TearDown() override {
    EXPECT_EQ(farpool::LiveBlocks(), liveBefore_) << "far blocks leaked";
    EXPECT_EQ(win::GlobalMemoryInUse(), globalBefore_) << "global memory leaked";
  }
  // Both counts are taken while the fixture is constructed, before the test body allocates
  // anything. TearDown expects to find the same figures again.
  size_t liveBefore_ = farpool::LiveBlocks();
  DWORD globalBefore_ = win::GlobalMemoryInUse();
};

TEST_F(FarBlocks, ACopyCarriesItsSizeWithThePrefixAndComesBackAsAHandleOfTheData) {
  const BYTE data[10] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
  void* block = CopyToFarBlock(data, sizeof data);
  ASSERT_NE(block, nullptr);
  EXPECT_EQ(Prefix(block), 14u);
  EXPECT_EQ(std::memcmp(static_cast<BYTE*>(block) + 4, data, 10), 0);

  const HGLOBAL h = FarBlockToGlobal(block);
  ASSERT_NE(h, 0);
  EXPECT_EQ(HandleBytes(h), std::vector<BYTE>(data, data + 10));
  EXPECT_NE(GlobalFlags(h) & GMEM_DDESHARE, 0u);

  void* again = GlobalToFarBlock(h);
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(Prefix(again), 14u);
  EXPECT_EQ(std::memcmp(static_cast<BYTE*>(again) + 4, data, 10), 0);

  // Both conversions copy and leave their source alive, so the handle and the two blocks are freed
  // separately.
  GlobalFree(h);
  GLOBALFREEPOINTER(block);
  GLOBALFREEPOINTER(again);
}

TEST_F(FarBlocks, AHandleIsCopiedWhole) {
  const HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, 33);
  // Byte 32 is the last of 33. Behind the prefix it lands at 36, and the block's size is 33 + 4 =
  // 37, so a copy that lost the last byte would fail.
  static_cast<BYTE*>(GlobalLock(h))[32] = 0x5A;
  GlobalUnlock(h);
  void* block = GlobalToFarBlock(h);
  ASSERT_NE(block, nullptr);
  EXPECT_EQ(Prefix(block), 37u);
  EXPECT_EQ(static_cast<BYTE*>(block)[36], 0x5A);
  GLOBALFREEPOINTER(block);
  GlobalFree(h);
}

TEST_F(FarBlocks, NothingToCopyGivesNoBlock) {
  const BYTE data[1] = {0};
  EXPECT_EQ(CopyToFarBlock(nullptr, 4), nullptr);
  EXPECT_EQ(CopyToFarBlock(data, 0), nullptr);
  EXPECT_EQ(GlobalToFarBlock(0), nullptr);
  // This is a real handle with no data, unlike the 0 above, and it still has to be freed.
  const HGLOBAL empty = GlobalAlloc(GMEM_MOVEABLE, 0);
  EXPECT_EQ(GlobalToFarBlock(empty), nullptr);
  GlobalFree(empty);
  EXPECT_EQ(FarBlockToGlobal(nullptr), 0);
}

TEST_F(FarBlocks, APrefixOutsideTheBlockIsRefused) {
  // The block has 12 bytes, so a prefix from 4 to 12 is accepted and the handle gets the prefix
  // less 4: 12 gives 8. A prefix of 4 means no data, yet it still gives a handle. 13 would reach
  // past the block.
  struct Case {
    DWORD prefix;
    bool accepted;
    DWORD handleSize;
  } const cases[] = {
      {0, false, 0}, {3, false, 0}, {4, true, 0}, {12, true, 8}, {13, false, 0}, {0xFFFFFFFF, false, 0},
  };
  for (const auto& c : cases) {
    auto* block = static_cast<BYTE*>(GLOBALALLOCPOINTER(12));
    std::memcpy(block, &c.prefix, 4);
    const HGLOBAL h = FarBlockToGlobal(block);
    EXPECT_EQ(h != 0, c.accepted) << c.prefix;
    if (h) {
      EXPECT_EQ(GlobalSize(h), c.handleSize) << c.prefix;
      GlobalFree(h);
    }
    GLOBALFREEPOINTER(block);
  }
  // A block FARPOOL never handed out has no size to check the prefix against.
  BYTE forged[16] = {16, 0, 0, 0};
  EXPECT_EQ(FarBlockToGlobal(forged), 0);
}

TEST_F(FarBlocks, NoMemoryGivesNothingAndLeaksNothing) {
  const BYTE data[8] = {};
  farpool::FailAllocationAfter(0);
  EXPECT_EQ(CopyToFarBlock(data, sizeof data), nullptr);
  farpool::FailAllocationAfter(-1);

  void* block = CopyToFarBlock(data, sizeof data);
  // Four more bytes are allowed while the data needs eight, so the handle cannot be made. The far
  // block exists already and must survive the failure, since it is freed below.
  win::SetGlobalMemoryLimit(win::GlobalMemoryInUse() + 4);
  EXPECT_EQ(FarBlockToGlobal(block), 0);
  win::SetGlobalMemoryLimit(0);
  GLOBALFREEPOINTER(block);
}

}  // namespace
