#include "update_region.h"

#include <algorithm>

namespace win {

namespace {

bool IsEmpty(const RECT& r) { return r.right <= r.left || r.bottom <= r.top; }

// The parts of r outside cut: up to four pieces (the bands above and below, then left and right).
void Outside(const RECT& r, const RECT& cut, std::vector<RECT>& out) {
  RECT i{std::max(r.left, cut.left), std::max(r.top, cut.top), std::min(r.right, cut.right), std::min(r.bottom, cut.bottom)};
  if (IsEmpty(i)) {
    out.push_back(r);
    return;
  }
  for (RECT piece : {RECT{r.left, r.top, r.right, i.top}, RECT{r.left, i.bottom, r.right, r.bottom},
                     RECT{r.left, i.top, i.left, i.bottom}, RECT{i.right, i.top, r.right, i.bottom}})
    if (!IsEmpty(piece)) out.push_back(piece);
}

}  // namespace

void UpdateRegion::Add(const RECT& r) {
  if (IsEmpty(r)) return;
  // Keep the rectangles disjoint: only what no rectangle covers yet is added.
  std::vector<RECT> fresh{r};
  for (const RECT& have : rects_) {
    std::vector<RECT> next;
    for (const RECT& f : fresh) Outside(f, have, next);
    fresh.swap(next);
    if (fresh.empty()) return;
  }
  rects_.insert(rects_.end(), fresh.begin(), fresh.end());
  if (rects_.size() > kMaxRects) rects_ = {Bounds()};
}

void UpdateRegion::Subtract(const RECT& r) {
  if (IsEmpty(r)) return;
  std::vector<RECT> next;
  for (const RECT& have : rects_) Outside(have, r, next);
  rects_.swap(next);
  if (rects_.size() > kMaxRects) rects_ = {Bounds()};
}

RECT UpdateRegion::Bounds() const {
  if (rects_.empty()) return RECT{};
  RECT b = rects_.front();
  for (const RECT& r : rects_)
    b = RECT{std::min(b.left, r.left), std::min(b.top, r.top), std::max(b.right, r.right), std::max(b.bottom, r.bottom)};
  return b;
}

}  // namespace win
