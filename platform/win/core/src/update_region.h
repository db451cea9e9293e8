// A window's update region: disjoint rectangles in client coordinates. The core keeps its own small
// region (GDI's is not linked here); past kMaxRects pieces it falls back to their bounding box, which
// only repaints more than needed.
#pragma once

#include <vector>

#include "wintypes.h"

namespace win {

class UpdateRegion {
 public:
  static constexpr size_t kMaxRects = 64;

  void Add(const RECT& r);
  void Subtract(const RECT& r);
  void Clear() { rects_.clear(); }
  bool Empty() const { return rects_.empty(); }
  RECT Bounds() const;
  const std::vector<RECT>& Rects() const { return rects_; }

 private:
  std::vector<RECT> rects_;
};

}  // namespace win
