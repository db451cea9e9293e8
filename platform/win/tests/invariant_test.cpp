/*
 * Checks TOLVEX_ASSERT in whichever build is compiled: the debug one must die quoting the
 * condition, the release one must leave it unevaluated.
 */
#include "invariant.h"

#include <gtest/gtest.h>

namespace {

#ifndef NDEBUG
TEST(Invariant, ABrokenOneStopsTheDebugBuildNamingItsCondition) {
  int left = 1, right = 2;
  EXPECT_DEATH(TOLVEX_ASSERT(left == right), "invariant broken: left == right");
  TOLVEX_ASSERT(left != right);  // a kept one costs nothing more
}
#else
TEST(Invariant, TheReleaseBuildDoesNotEvenEvaluateTheCondition) {
  int evaluated = 0;
  TOLVEX_ASSERT(++evaluated == 0);
  EXPECT_EQ(evaluated, 0);
}
#endif

}  // namespace
