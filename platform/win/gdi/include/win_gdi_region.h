// A region: a set of pixels kept as y-x banded rectangles (sorted by top, then left; rectangles of one
// band share top and bottom; none overlap; touching bands with the same spans are merged).
#pragma once

#include <vector>

#include "wintypes.h"

namespace win::gdi {

class Region {
 public:
  Region() = default;
  explicit Region(const RECT& r);

  enum class Op { And, Or, Xor, Diff };
  static Region Combine(const Region& a, const Region& b, Op op);

  const std::vector<RECT>& Rects() const { return rects_; }
  bool Empty() const { return rects_.empty(); }
  RECT Box() const;
  bool Contains(int x, int y) const;
  bool Intersects(const RECT& r) const;
  void Offset(int dx, int dy);
  // NULLREGION, SIMPLEREGION or COMPLEXREGION.
  int Kind() const;
  bool operator==(const Region& o) const;

 private:
  std::vector<RECT> rects_;
};

}  // namespace win::gdi
