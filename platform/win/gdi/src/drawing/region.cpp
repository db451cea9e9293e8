// Region arithmetic by bands: the y edges of both operands cut the plane into bands, and in each
// band the x spans of the operands are combined like sets of intervals.
#include <algorithm>

#include "win_gdi.h"

namespace win::gdi {
namespace {

using Spans = std::vector<std::pair<int, int>>;

// The x spans of the region on band [y0, y1), which no rectangle edge crosses.
Spans SpansAt(const std::vector<RECT>& rects, int y0) {
  Spans s;
  for (const RECT& r : rects)
    if (r.top <= y0 && y0 < r.bottom) s.emplace_back(r.left, r.right);
  return s;
}

// Spans are half-open, so of two that meet at x only the right one covers it.
bool Covers(const Spans& s, int x) {
  for (auto& [a, b] : s)
    if (a <= x && x < b) return true;
  return false;
}

// Cuts the row at every span edge and tests each piece at its left end, which is enough because no
// edge falls inside a piece. With a = [0,10) and b = [5,15) the cuts are 0, 5, 10, 15: And keeps
// [5,10), Xor keeps [0,5) and [10,15).
Spans CombineSpans(const Spans& a, const Spans& b, Region::Op op) {
  std::vector<int> xs;
  for (auto& [l, r] : a) xs.insert(xs.end(), {l, r});
  for (auto& [l, r] : b) xs.insert(xs.end(), {l, r});
  std::sort(xs.begin(), xs.end());
  xs.erase(std::unique(xs.begin(), xs.end()), xs.end());
  Spans out;
  for (size_t i = 0; i + 1 < xs.size(); ++i) {
    bool ia = Covers(a, xs[i]), ib = Covers(b, xs[i]);
    bool keep = op == Region::Op::And ? (ia && ib)
                : op == Region::Op::Or ? (ia || ib)
                : op == Region::Op::Xor ? (ia != ib)
                                        : (ia && !ib);
    if (!keep) continue;
    // Adjoining pieces are joined, so Or in that example gives the single span [0,15). The band
    // comparison in Combine relies on spans being this long.
    if (!out.empty() && out.back().second == xs[i])
      out.back().second = xs[i + 1];
    else
      out.emplace_back(xs[i], xs[i + 1]);
  }
  return out;
}

}  // namespace

// An empty or inverted rectangle gives the empty region, so no degenerate rectangle is stored.
Region::Region(const RECT& r) {
  if (r.left < r.right && r.top < r.bottom) rects_.push_back(r);
}

// The result lists bands from top to bottom and spans from left to right within each. ForClipped
// depends on that order when it stops at the first rectangle below its row. Building into a
// separate region lets a caller assign the result over one of the operands.
Region Region::Combine(const Region& a, const Region& b, Op op) {
  std::vector<int> ys;
  for (const RECT& r : a.rects_) ys.insert(ys.end(), {r.top, r.bottom});
  for (const RECT& r : b.rects_) ys.insert(ys.end(), {r.top, r.bottom});
  std::sort(ys.begin(), ys.end());
  // Duplicate edges would produce bands of zero height.
  ys.erase(std::unique(ys.begin(), ys.end()), ys.end());
  Region out;
  Spans prev;
  size_t prevStart = 0;
  for (size_t i = 0; i + 1 < ys.size(); ++i) {
    int y0 = ys[i], y1 = ys[i + 1];
    Spans s = CombineSpans(SpansAt(a.rects_, y0), SpansAt(b.rects_, y0), op);
    // A band with the same spans as the one just above it extends that band.
    bool touches = !out.rects_.empty() && out.rects_.back().bottom == y0;
    if (!s.empty() && touches && s == prev) {
      // Every rectangle of the previous band grows, not just the last. prevStart and prev stay as
      // they are, so a third equal band can extend it again: x 0-10 over y 0-5 and 5-10 becomes
      // one rectangle, y 0-10.
      for (size_t k = prevStart; k < out.rects_.size(); ++k) out.rects_[k].bottom = y1;
      continue;
    }
    prevStart = out.rects_.size();
    for (auto& [l, r] : s) out.rects_.push_back(RECT{l, y0, r, y1});
    prev = std::move(s);
  }
  return out;
}

RECT Region::Box() const {
  if (rects_.empty()) return RECT{0, 0, 0, 0};
  RECT b = rects_.front();
  for (const RECT& r : rects_) {
    b.left = std::min(b.left, r.left);
    b.top = std::min(b.top, r.top);
    b.right = std::max(b.right, r.right);
    b.bottom = std::max(b.bottom, r.bottom);
  }
  return b;
}

bool Region::Contains(int x, int y) const {
  for (const RECT& r : rects_)
    if (r.left <= x && x < r.right && r.top <= y && y < r.bottom) return true;
  return false;
}

// Touching edges do not count, and an empty q intersects nothing.
bool Region::Intersects(const RECT& q) const {
  for (const RECT& r : rects_)
    if (std::max(r.left, q.left) < std::min(r.right, q.right) &&
        std::max(r.top, q.top) < std::min(r.bottom, q.bottom))
      return true;
  return false;
}

void Region::Offset(int dx, int dy) {
  for (RECT& r : rects_) {
    r.left += dx;
    r.right += dx;
    r.top += dy;
    r.bottom += dy;
  }
}

// Counts stored rectangles, so the merging in Combine is what lets two halves of a rectangle
// report SIMPLEREGION.
int Region::Kind() const {
  return rects_.empty() ? NULLREGION : rects_.size() == 1 ? SIMPLEREGION : COMPLEXREGION;
}

// Compares the lists in order, which works as a comparison of areas because Combine always splits
// the same area the same way.
bool Region::operator==(const Region& o) const {
  if (rects_.size() != o.rects_.size()) return false;
  for (size_t i = 0; i < rects_.size(); ++i) {
    const RECT &a = rects_[i], &b = o.rects_[i];
    if (a.left != b.left || a.top != b.top || a.right != b.right || a.bottom != b.bottom) return false;
  }
  return true;
}

}  // namespace win::gdi
