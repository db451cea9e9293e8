// What a child window uncovers in its parent. Every window keeps its own pixels, so uncovering needs
// no repaint, except in a parent with WS_CLIPCHILDREN: its DCs never drew under the child, so the
// area the child leaves is invalidated there, as Windows does.
#include "uncover.h"

#include "update_region.h"

namespace win {

void InvalidateUncovered(SessionImpl* s, Window* child, const RECT& before, const RECT* after) {
  if (!child->parent) return;
  Window* parent = s->Win(child->parent);
  if (!parent || parent->destroying || !(parent->style & WS_CLIPCHILDREN)) return;
  UpdateRegion left;
  left.Add(before);
  if (after) left.Subtract(*after);
  HWND p = child->parent;
  for (const RECT& r : std::vector<RECT>(left.Rects())) InvalidateRect(p, &r, TRUE);
}

}  // namespace win
