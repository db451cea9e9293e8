/*
 * Checks the scroll bar arithmetic: where each scroll code leads, and how positions and thumb
 * offsets convert, with results held inside the range.
 */
#include "scroll_math.h"

#include <gtest/gtest.h>

namespace {
using win::user::ScrollState;

TEST(ScrollMath, EveryCodeAndTheRangeEnds) {
  const ScrollState s{0, 100, 50};
  struct Case {
    int code, want;
  } cases[] = {{0, 49}, {1, 51}, {2, 40}, {3, 60}, {4, 77}, {5, 77}, {6, 0}, {7, 100}, {8, 50}};
  for (const auto& c : cases) EXPECT_EQ(win::user::ScrollTarget(s, c.code, 1, 10, 77), c.want) << c.code;
  EXPECT_EQ(win::user::ScrollTarget({0, 100, 95}, 3, 1, 10, 0), 100);
  EXPECT_EQ(win::user::ScrollTarget({0, 100, 0}, 0, 1, 10, 0), 0);
  EXPECT_EQ(win::user::ScrollTarget({5, 5, 5}, 1, 1, 10, 0), 5);  // an empty range holds its minimum
  EXPECT_EQ(win::user::ScrollTarget({0, 100, 0}, 4, 1, 10, 500), 100);
}

TEST(ScrollMath, ThumbRoundTrips) {
  const ScrollState s{-10, 10, 0};
  // The thumb can travel 116 - 16 = 100, and 0 is halfway from -10 to 10.
  EXPECT_EQ(win::user::ThumbOffset(s, 116, 16), 50);
  EXPECT_EQ(win::user::PositionFromThumb(s, 116, 16, 50), 0);
  EXPECT_EQ(win::user::PositionFromThumb(s, 116, 16, 1000), 10);
  EXPECT_EQ(win::user::ThumbOffset({0, 0, 0}, 116, 16), 0);
  EXPECT_EQ(win::user::ThumbOffset({0, 30000, 30000}, 30000, 16), 29984);  // no overflow on long tracks
}

}  // namespace
