/*
 * Checks the order in which IdAllocator gives out numbers from small ranges: fresh ones ascending,
 * then freed ones from a queue, with requests for a particular number cutting across both.
 */
#include "id_allocator.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using hubx::IdAllocator;

std::vector<uint32_t> TakeAll(IdAllocator& a) {
  std::vector<uint32_t> got;
  // 0 means that nothing is left, so this loop empties the allocator.
  for (uint32_t n; (n = a.Take());) got.push_back(n);
  return got;
}

TEST(IdAllocator, FreshNumbersFirstThenFreedOnesInFreeingOrder) {
  IdAllocator a(10, 15);
  EXPECT_EQ(a.Take(), 10u);
  EXPECT_EQ(a.Take(), 11u);
  EXPECT_EQ(a.Take(), 12u);
  a.Release(11);
  a.Release(10);
  // 13 to 15 were not used yet and go first; 11 was freed before 10 and so precedes it.
  EXPECT_EQ(TakeAll(a), (std::vector<uint32_t>{13, 14, 15, 11, 10}));
  EXPECT_EQ(a.Take(), 0u) << "every number in use";
}

TEST(IdAllocator, NumbersTakenOnRequestAreSkippedAndRefusedTwice) {
  IdAllocator a(1, 6);
  EXPECT_TRUE(a.TakeNumber(3));
  EXPECT_FALSE(a.TakeNumber(3)) << "in use";
  EXPECT_FALSE(a.TakeNumber(0)) << "below the range";
  EXPECT_FALSE(a.TakeNumber(7)) << "above the range";
  EXPECT_EQ(TakeAll(a), (std::vector<uint32_t>{1, 2, 4, 5, 6}));
}

TEST(IdAllocator, ANumberFreedBeforeTheFreshOnesRunOutComesBackOnce) {
  IdAllocator a(1, 4);
  EXPECT_TRUE(a.TakeNumber(4));
  a.Release(4);  // not reached by the fresh numbers yet
  EXPECT_EQ(TakeAll(a), (std::vector<uint32_t>{1, 2, 3, 4}));
}

TEST(IdAllocator, ANumberFreedTwiceIsQueuedAtItsLastFreeing) {
  IdAllocator a(1, 3);
  TakeAll(a);
  a.Release(1);
  a.Release(2);
  // The queue held 1, 2. Had 1 kept its old place, the result would be 1, 2.
  EXPECT_TRUE(a.TakeNumber(1));  // taken on request out of the queue
  a.Release(1);                  // freed again: now behind 2
  EXPECT_EQ(TakeAll(a), (std::vector<uint32_t>{2, 1}));
}

}  // namespace
