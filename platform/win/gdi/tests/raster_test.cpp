#include <gtest/gtest.h>

#include "gdi_fixture.h"

TEST(Lines, EndPointIsNotDrawn) {
  MemDC m(10, 10);
  MoveTo(m.dc, 1, 1);
  LineTo(m.dc, 5, 1);
  EXPECT_EQ(m.Picture(0, RECT{0, 0, 7, 3}), ".......\n.####..\n.......\n");
}
