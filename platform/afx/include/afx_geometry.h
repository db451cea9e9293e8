// CPoint, CSize and CRect: the Windows POINT, SIZE and RECT with the class library's operators. They
// derive from the plain structures, so a CRect* passes wherever an LPRECT is taken.
#pragma once

#include "win_user.h"
#include "wintypes.h"

// Gives the plain Windows structures constructors, comparison and arithmetic, so that sizes,
// points and rectangles convert into each other and combine in expressions. The classes add no
// data members, and the layout they inherit is what lets CRect hand out its corners as CPoint
// references. CRect leaves most of its work to the USER rectangle functions, called with this as
// the destination, and so follows their rules for empty rectangles. The compound operators change
// the object and return nothing, while the binary ones return a new value.
class CSize : public tagSIZE {
 public:
  CSize() { cx = cy = 0; }
  CSize(int initCX, int initCY) { cx = initCX, cy = initCY; }
  CSize(SIZE initSize) { cx = initSize.cx, cy = initSize.cy; }
  CSize(POINT initPt) { cx = initPt.x, cy = initPt.y; }
  // The low word is cx, the high word cy, as GetTextExtent answers (both signed 16-bit).
  CSize(DWORD dwSize) { cx = static_cast<SHORT>(LOWORD(dwSize)), cy = static_cast<SHORT>(HIWORD(dwSize)); }

  BOOL operator==(SIZE s) const { return cx == s.cx && cy == s.cy; }
  BOOL operator!=(SIZE s) const { return !(*this == s); }
  void operator+=(SIZE s) { cx += s.cx, cy += s.cy; }
  void operator-=(SIZE s) { cx -= s.cx, cy -= s.cy; }
  CSize operator+(SIZE s) const { return CSize(cx + s.cx, cy + s.cy); }
  CSize operator-(SIZE s) const { return CSize(cx - s.cx, cy - s.cy); }
  CSize operator-() const { return CSize(-cx, -cy); }
};

// Converts implicitly from a packed DWORD, so a mouse message's lParam can be passed where a
// CPoint is taken. The signed halves matter for points left of or above the origin: 0xFFFE0005
// gives x = 5 and y = -2, where unsigned halves would give y = 65534.
class CPoint : public tagPOINT {
 public:
  CPoint() { x = y = 0; }
  CPoint(int initX, int initY) { x = initX, y = initY; }
  CPoint(POINT initPt) { x = initPt.x, y = initPt.y; }
  CPoint(SIZE initSize) { x = initSize.cx, y = initSize.cy; }
  // A point packed as Windows packs it into an lParam or a DWORD: x in the low word, y in the high
  // word, both signed 16-bit.
  CPoint(DWORD dwPoint) { x = static_cast<SHORT>(LOWORD(dwPoint)), y = static_cast<SHORT>(HIWORD(dwPoint)); }

  void Offset(int xOffset, int yOffset) { x += xOffset, y += yOffset; }
  // The POINT and SIZE overloads both end in the two-integer one, so the addition is written once.
  void Offset(POINT point) { Offset(point.x, point.y); }
  void Offset(SIZE size) { Offset(size.cx, size.cy); }
  BOOL operator==(POINT p) const { return x == p.x && y == p.y; }
  BOOL operator!=(POINT p) const { return !(*this == p); }
  void operator+=(SIZE s) { x += s.cx, y += s.cy; }
  void operator-=(SIZE s) { x -= s.cx, y -= s.cy; }
  CPoint operator+(SIZE s) const { return CPoint(x + s.cx, y + s.cy); }
  // A point less a size is again a point, whereas a point less a point is the distance between
  // them.
  CPoint operator-(SIZE s) const { return CPoint(x - s.cx, y - s.cy); }
  CPoint operator-() const { return CPoint(-x, -y); }
  // CPoint(7, 9) - CPoint(2, 3) gives CSize(5, 6); the operand's type selects this overload over
  // the SIZE one.
  CSize operator-(POINT p) const { return CSize(x - p.x, y - p.y); }
};

// Holds edges, not a normalised rectangle: nothing here swaps left and right or top and bottom
// when they are reversed.
class CRect : public tagRECT {
 public:
  CRect() { left = top = right = bottom = 0; }
  CRect(int l, int t, int r, int b) { left = l, top = t, right = r, bottom = b; }
  CRect(const RECT& srcRect) { ::CopyRect(this, &srcRect); }
  CRect(LPCRECT lpSrcRect) { ::CopyRect(this, lpSrcRect); }
  // The order of the assignments matters, since right and bottom are computed from the left and
  // top just stored. Point (10, 20) with size (30, 40) gives 10, 20, 40, 60.
  CRect(POINT topLeft, SIZE size) { left = topLeft.x, top = topLeft.y, right = left + size.cx, bottom = top + size.cy; }

  // Negative when the edges are reversed: left 40 and right 10 give -30.
  int Width() const { return right - left; }
  int Height() const { return bottom - top; }
  CSize Size() const { return CSize(Width(), Height()); }
  // Views left and top as a CPoint in place, so writing through the reference changes the
  // rectangle. This relies on the two fields being adjacent in x, y order and on CPoint having
  // neither data members nor virtual functions of its own. Moving this corner leaves the opposite
  // one where it is and so changes the size.
  CPoint& TopLeft() { return *reinterpret_cast<CPoint*>(&left); }
  CPoint& BottomRight() { return *reinterpret_cast<CPoint*>(&right); }
  const CPoint& TopLeft() const { return *reinterpret_cast<const CPoint*>(&left); }
  const CPoint& BottomRight() const { return *reinterpret_cast<const CPoint*>(&right); }
  // Lets a CRect be passed without & to functions that fill in a RECT; a const object offers only
  // the read-only conversion below.
  operator LPRECT() { return this; }
  operator LPCRECT() const { return this; }

  BOOL IsRectEmpty() const { return ::IsRectEmpty(this); }
  // Stricter than IsRectEmpty: 5, 5, 5, 9 has no width and so is empty, but it is not null.
  BOOL IsRectNull() const { return left == 0 && right == 0 && top == 0 && bottom == 0; }
  // The left and top edges count as inside, the right and bottom ones do not.
  BOOL PtInRect(POINT point) const { return ::PtInRect(this, point); }
  void SetRect(int x1, int y1, int x2, int y2) { ::SetRect(this, x1, y1, x2, y2); }
  void SetRectEmpty() { ::SetRectEmpty(this); }
  void CopyRect(LPCRECT lpSrcRect) { ::CopyRect(this, lpSrcRect); }
  BOOL EqualRect(LPCRECT lpRect) const { return ::EqualRect(this, lpRect); }
  // Moves all four edges, so the width changes by twice x: 10, 10, 20, 20 inflated by 2, 3 becomes
  // 8, 7, 22, 23. Negative values shrink.
  void InflateRect(int x, int y) { ::InflateRect(this, x, y); }
  void InflateRect(SIZE size) { ::InflateRect(this, size.cx, size.cy); }
  void OffsetRect(int x, int y) { ::OffsetRect(this, x, y); }
  void OffsetRect(POINT point) { ::OffsetRect(this, point.x, point.y); }
  void OffsetRect(SIZE size) { ::OffsetRect(this, size.cx, size.cy); }
  // Answers FALSE and leaves this rectangle empty when the two do not overlap.
  BOOL IntersectRect(LPCRECT lpRect1, LPCRECT lpRect2) { return ::IntersectRect(this, lpRect1, lpRect2); }
  BOOL UnionRect(LPCRECT lpRect1, LPCRECT lpRect2) { return ::UnionRect(this, lpRect1, lpRect2); }

  void operator=(const RECT& srcRect) { ::CopyRect(this, &srcRect); }
  BOOL operator==(const RECT& rect) const { return ::EqualRect(this, &rect); }
  BOOL operator!=(const RECT& rect) const { return !::EqualRect(this, &rect); }
  void operator+=(POINT point) { OffsetRect(point); }
  void operator-=(POINT point) { OffsetRect(-point.x, -point.y); }
  // The same rectangle is source and destination here, as it is for the union below, so the USER
  // function must cope with its output overwriting an input.
  void operator&=(const RECT& rect) { ::IntersectRect(this, this, &rect); }
  void operator|=(const RECT& rect) { ::UnionRect(this, this, &rect); }
  CRect operator+(POINT point) const {
    CRect r(*this);
    r.OffsetRect(point);
    return r;
  }
  CRect operator-(POINT point) const {
    CRect r(*this);
    r.OffsetRect(-point.x, -point.y);
    return r;
  }
  CRect operator&(const RECT& rect2) const {
    CRect r;
    ::IntersectRect(&r, this, &rect2);
    return r;
  }
  CRect operator|(const RECT& rect2) const {
    CRect r;
    ::UnionRect(&r, this, &rect2);
    return r;
  }
};
