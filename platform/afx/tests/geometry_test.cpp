/*
 * Checks the value arithmetic of points, sizes and rectangles; no session or window is needed. The
 * first test covers signed coordinates packed into a DWORD and the operators between points and
 * sizes. The second covers rectangle operators, where the right and bottom edges lie outside, and
 * carries one rectangle through successive changes, so the order of its steps matters.
 */
#include <gtest/gtest.h>

#include "afxwin.h"

namespace {

TEST(GeometryTest, PointsAndSizesUnpackSignedWords) {
  // As a word -3 is 0xFFFD. It has to be sign-extended when unpacked, or x would be 65533.
  CPoint p(static_cast<DWORD>(MAKELONG(static_cast<WORD>(-3), 7)));
  EXPECT_EQ(p, CPoint(-3, 7));
  CSize s(static_cast<DWORD>(MAKELONG(10, static_cast<WORD>(-1))));
  EXPECT_EQ(s, CSize(10, -1));
  EXPECT_EQ(CPoint(5, 5) - CPoint(2, 1), CSize(3, 4));
  EXPECT_EQ(CPoint(1, 1) + CSize(2, 3), CPoint(3, 4));
  EXPECT_EQ(-CSize(2, -3), CSize(-2, 3));
  CPoint q(1, 2);
  q.Offset(CSize(1, 1));
  // q goes from (1, 2) to (2, 3) and then to (2, 0).
  q -= CSize(0, 3);
  EXPECT_EQ(q, CPoint(2, 0));
}

TEST(GeometryTest, RectOperatorsFollowUsersRectangleRules) {
  const CRect a(0, 0, 10, 10), b(5, 5, 20, 15), apart(30, 30, 40, 40);
  EXPECT_EQ(a & b, CRect(5, 5, 10, 10));
  // The union is the bounding box, so it also covers corners that neither rectangle contains.
  EXPECT_EQ(a | b, CRect(0, 0, 20, 15));
  EXPECT_TRUE((a & apart).IsRectEmpty()) << "disjoint rectangles intersect in the empty rectangle";
  EXPECT_TRUE((a & apart).IsRectNull());
  EXPECT_EQ(a + CPoint(2, 3), CRect(2, 3, 12, 13));
  EXPECT_EQ(b - CPoint(5, 5), CRect(0, 0, 15, 10));
  EXPECT_EQ(b.Width(), 15);
  EXPECT_EQ(b.Height(), 10);
  EXPECT_EQ(b.Size(), CSize(15, 10));
  EXPECT_EQ(b.TopLeft(), CPoint(5, 5));
  EXPECT_EQ(b.BottomRight(), CPoint(20, 15));
  EXPECT_TRUE(a.PtInRect(CPoint(0, 0)));
  EXPECT_FALSE(a.PtInRect(CPoint(10, 5))) << "the right edge is outside";
  CRect c(a);
  c.InflateRect(2, 1);
  EXPECT_EQ(c, CRect(-2, -1, 12, 11));
  c &= b;
  EXPECT_EQ(c, CRect(5, 5, 12, 11));
  c |= apart;
  EXPECT_EQ(c, CRect(5, 5, 40, 40));
  // BottomRight gives access to the rectangle's own corner, so assigning to it changes c.
  c.BottomRight() = CPoint(6, 7);
  EXPECT_EQ(c, CRect(5, 5, 6, 7));
  EXPECT_EQ(CRect(CPoint(1, 2), CSize(3, 4)), CRect(1, 2, 4, 6));
  RECT raw = CRect(1, 2, 3, 4);
  EXPECT_EQ(CRect(&raw), CRect(1, 2, 3, 4));
}

}  // namespace
