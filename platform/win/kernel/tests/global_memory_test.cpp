/*
 * Exercises the global heap through its handles: allocation, lock counts, resizing, lookup by
 * address, failure on dead handles and the memory limit. A handle stays the same while its block
 * may move, so the tests lock it to reach the bytes and check what a lock forbids. The limit and
 * the handle table are shared by the whole process, which is why the fixture restores both after
 * each test.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "win_kernel.h"
#include "win_kernel_debug.h"

namespace {

class GlobalMemory : public ::testing::Test {
 protected:
  // Limit 0 means no limit. The reset also drops blocks a test leaves behind, as the limit test
  // does with two of them, so that they don't count in the next one.
  void TearDown() override {
    win::SetGlobalMemoryLimit(0);
    win::ResetKernelHandles();
  }
};

TEST_F(GlobalMemory, SizeIsExactlyWhatWasAskedAndZeroInitFills) {
  // Size 0 must still give a real handle and a pointer; 65536 and 100001 don't fit in 16 bits, and
  // the odd sizes would reveal rounding.
  for (DWORD size : {0u, 1u, 10u, 65536u, 100001u}) {
    HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT | GMEM_DDESHARE, size);
    ASSERT_NE(h, 0) << size;
    EXPECT_EQ(GlobalSize(h), size);
    auto* p = static_cast<uint8_t*>(GlobalLock(h));
    ASSERT_NE(p, nullptr);
    for (DWORD i = 0; i < size; ++i) ASSERT_EQ(p[i], 0) << i;
    GlobalUnlock(h);
    EXPECT_EQ(GlobalFree(h), 0);
  }
  EXPECT_EQ(win::KernelHandleReport(), "");
}

TEST_F(GlobalMemory, LockCountOfMoveableBlocksOnlyAndShareFlag) {
  HGLOBAL m = GlobalAlloc(GMEM_MOVEABLE | GMEM_DDESHARE, 8);
  HGLOBAL f = GlobalAlloc(GMEM_FIXED, 8);
  // Equality, not a bit test: with no locks held the share flag is the only thing reported, and
  // GMEM_MOVEABLE is not.
  EXPECT_EQ(GlobalFlags(m), static_cast<UINT>(GMEM_DDESHARE));
  void* p1 = GlobalLock(m);
  void* p2 = GlobalLock(m);
  EXPECT_EQ(p1, p2);
  EXPECT_EQ(GlobalFlags(m) & GMEM_LOCKCOUNT, 2u);
  // The result tells whether the block is still locked: true going from 2 to 1, false on reaching
  // 0.
  EXPECT_TRUE(GlobalUnlock(m));
  EXPECT_FALSE(GlobalUnlock(m));
  EXPECT_FALSE(GlobalUnlock(m)) << "unlocking an unlocked block stays at 0";
  EXPECT_EQ(GlobalFlags(m) & GMEM_LOCKCOUNT, 0u);
  // Fixed blocks are not counted, as on Windows.
  GlobalLock(f);
  EXPECT_EQ(GlobalFlags(f) & GMEM_LOCKCOUNT, 0u);
  GlobalFree(m);
  GlobalFree(f);
}

TEST_F(GlobalMemory, ReAllocKeepsContentsZeroesGrowthAndPinsLockedBlocks) {
  HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, 4);
  // This lock is kept on purpose. With the two taken below the count reaches 3, hence the three
  // unlocks before the block may move.
  std::memcpy(GlobalLock(h), "abcd", 4);
  // Locked: growing in place is impossible, so it fails without GMEM_MOVEABLE...
  EXPECT_EQ(GlobalReAlloc(h, 1000, GMEM_ZEROINIT), 0);
  EXPECT_EQ(GlobalSize(h), 4u);
  // ...and shrinking keeps the pointer.
  void* before = GlobalLock(h);
  EXPECT_EQ(GlobalReAlloc(h, 2, 0), h);
  EXPECT_EQ(GlobalLock(h), before);
  GlobalUnlock(h);
  GlobalUnlock(h);
  GlobalUnlock(h);
  EXPECT_EQ(GlobalReAlloc(h, 300, GMEM_MOVEABLE | GMEM_ZEROINIT), h);
  auto* p = static_cast<uint8_t*>(GlobalLock(h));
  EXPECT_EQ(GlobalSize(h), 300u);
  EXPECT_EQ(std::memcmp(p, "ab", 2), 0);
  // Bytes 2 and 3 once held "cd". Growth has to be zeroed from the shrunken size of 2, not from
  // the first size of 4, or they would show up again.
  for (int i = 2; i < 300; ++i) ASSERT_EQ(p[i], 0) << "byte " << i << " after growing back";
  GlobalUnlock(h);
  // GMEM_MODIFY changes the properties, not the size.
  EXPECT_EQ(GlobalReAlloc(h, 5, GMEM_MODIFY | GMEM_DISCARDABLE), h);
  EXPECT_EQ(GlobalSize(h), 300u);
  EXPECT_TRUE(GlobalFlags(h) & GMEM_DISCARDABLE);
  GlobalFree(h);
}

TEST_F(GlobalMemory, HandleFromAnyPointerInsideTheBlock) {
  HGLOBAL a = GlobalAlloc(GMEM_MOVEABLE, 16);
  HGLOBAL b = GlobalAlloc(GMEM_MOVEABLE, 16);
  auto* pa = static_cast<char*>(GlobalLock(a));
  auto* pb = static_cast<char*>(GlobalLock(b));
  EXPECT_EQ(GlobalHandle(pa), a);
  // Offset 15 is the last byte of the 16-byte block.
  EXPECT_EQ(GlobalHandle(pa + 15), a);
  EXPECT_EQ(GlobalHandle(pb + 3), b);
  EXPECT_EQ(GlobalHandle(nullptr), 0);
  int local;
  EXPECT_EQ(GlobalHandle(&local), 0);
  GlobalFree(a);
  EXPECT_EQ(GlobalHandle(pb), b);
  GlobalFree(b);
}

TEST_F(GlobalMemory, BadHandlesAndTheDebugReport) {
  HGLOBAL a = GlobalAlloc(GMEM_MOVEABLE, 8);
  HGLOBAL b = GlobalAlloc(GMEM_MOVEABLE, 8);
  EXPECT_EQ(GlobalFree(a), 0);
  // GlobalFree answers 0 on success and gives the handle back on failure.
  EXPECT_EQ(GlobalFree(a), a) << "a second free fails";
  EXPECT_EQ(GlobalLock(a), nullptr);
  EXPECT_EQ(GlobalSize(a), 0u);
  EXPECT_EQ(GlobalFlags(a), static_cast<UINT>(GMEM_INVALID_HANDLE));
  EXPECT_EQ(GlobalReAlloc(a, 4, GMEM_MOVEABLE), 0);
  // The report is taken while b is still allocated, so b counts as leaked; the second free of a is
  // remembered separately.
  EXPECT_EQ(win::KernelHandleReport(),
            "global memory: leaked " + std::to_string(b) + "; doubly freed " + std::to_string(a) + "\n");
  GlobalFree(b);
}

TEST_F(GlobalMemory, LimitMakesAllocationsFailAndFiguresFollowIt) {
  win::SetGlobalMemoryLimit(1000);
  EXPECT_LE(GetFreeSpace(0), 1000u);
  HGLOBAL a = GlobalAlloc(GMEM_MOVEABLE, 600);
  ASSERT_NE(a, 0);
  EXPECT_EQ(GetFreeSpace(0), 400u);
  EXPECT_EQ(GlobalCompact(0), 400u);
  EXPECT_EQ(LocalCompact(0), 400u);
  // 600 of 1000 bytes are taken, so 401 is one too many, while the 400 asked for further down fits
  // exactly.
  EXPECT_EQ(GlobalAlloc(GMEM_MOVEABLE, 401), 0);
  EXPECT_EQ(GlobalReAlloc(a, 1001, GMEM_MOVEABLE), 0);
  // A failed resize leaves the old block and its size alone.
  EXPECT_EQ(GlobalSize(a), 600u);
  EXPECT_NE(GlobalAlloc(GMEM_MOVEABLE, 400), 0);
  EXPECT_EQ(win::GlobalMemoryInUse(), 1000u);
  win::SetGlobalMemoryLimit(0);
  EXPECT_GT(GetFreeSpace(0), 0u);
  // With the limit gone the free memory can be far above 64K, but the local heap's answer must
  // still fit in 16 bits.
  EXPECT_LE(LocalCompact(0), 0xFFFFu);
}

// A size from damaged data must neither end the session nor stall it zeroing gigabytes: a block is
// zero without its pages being touched, and one larger than the free memory is refused.
TEST_F(GlobalMemory, AHugeBlockIsRefusedPastTheFreeMemoryAndNeverTouchedWhole) {
  const DWORD huge = 0xC0000000u;
  // Read before the allocation, since it decides which outcome is right on this machine: refusal
  // below 3 GiB free, otherwise a usable block.
  const DWORD free = GetFreeSpace(0);
  HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, huge);
  if (free < huge) {
    EXPECT_EQ(h, 0) << "more than the system has free";
    return;
  }
  ASSERT_NE(h, 0);
  // Volatile makes both reads really happen. Only the first and last byte are read, so the pages
  // between stay untouched.
  auto* p = static_cast<volatile uint8_t*>(GlobalLock(h));
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p[0], 0);
  EXPECT_EQ(p[huge - 1], 0);
  GlobalUnlock(h);
  EXPECT_EQ(GlobalFree(h), 0);
}

}  // namespace
