// The crossing rule as a table: each level kind rising and falling through its level, a value equal
// to the level, a missing previous (first round) and a missing current (no value).
#include <gtest/gtest.h>

#include <cmath>

#include "crossing.h"

namespace {

using namespace thresh;

TEST(Crossing, EachKindRisingFallingAndMissing) {
  const double L = 50.0, N = NO_VALUE;
  struct Case {
    WORD type;
    double previous, current;
    WORD text;
  } cases[] = {
      // above: every round while above, strictly
      {kAbove, 40, 60, kTextAbove}, {kAbove, 60, 70, kTextAbove}, {kAbove, 60, 50, 0}, {kAbove, 60, 40, 0},
      {kAbove, N, 60, kTextAbove}, {kAbove, 60, N, 0},
      // below
      {kBelow, 60, 40, kTextBelow}, {kBelow, 40, 30, kTextBelow}, {kBelow, 40, 50, 0}, {kBelow, N, 40, kTextBelow},
      {kBelow, 40, N, 0},
      // crossing upward: once per crossing; from the level itself counts as a crossing
      {kCrossUp, 40, 60, kTextUp}, {kCrossUp, 50, 60, kTextUp}, {kCrossUp, 60, 70, 0}, {kCrossUp, 40, 50, 0},
      {kCrossUp, 60, 40, 0}, {kCrossUp, N, 60, kTextUpFirst}, {kCrossUp, N, 40, 0}, {kCrossUp, 40, N, 0},
      // crossing downward
      {kCrossDown, 60, 40, kTextDown}, {kCrossDown, 50, 40, kTextDown}, {kCrossDown, 40, 30, 0},
      {kCrossDown, 60, 50, 0}, {kCrossDown, 40, 60, 0}, {kCrossDown, N, 40, kTextDownFirst}, {kCrossDown, N, 60, 0},
      // an unknown kind never fires
      {3, 40, 60, 0}, {0, 60, 40, 0},
      // not a number fires nothing; an infinity is beyond every level
      {kAbove, 40, std::nan(""), 0}, {kCrossUp, std::nan(""), 60, 0}, {kAbove, 40, HUGE_VAL, kTextAbove},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "type " << c.type << " " << c.previous << " -> " << c.current);
    EXPECT_EQ(CrossingText(c.type, L, c.previous, c.current), c.text);
  }
}

TEST(Crossing, ASequenceFiresUpAndDownOncePerCrossing) {
  // A value that touches the level stays armed both ways.
  const double values[] = {NO_VALUE, 40, 50, 60, 70, 50, 40, 45, 55};
  const WORD up[] = {0, 0, 0, kTextUp, 0, 0, 0, 0, kTextUp};
  const WORD down[] = {0, kTextDownFirst, 0, 0, 0, 0, kTextDown, 0, 0};
  double previous = NO_VALUE;
  for (size_t i = 0; i < std::size(values); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(CrossingText(kCrossUp, 50, previous, values[i]), up[i]);
    EXPECT_EQ(CrossingText(kCrossDown, 50, previous, values[i]), down[i]);
    previous = values[i];
  }
}

}  // namespace
