// What a visible window uncovers when it moves, shrinks, hides, goes or changes its place in the
// z-order, where the windows under it never drew (see uncover.cpp).
#pragma once

#include <vector>

#include "session_impl.h"

namespace win {

// before and after are the window's rectangles in its parent's client coordinates; after is null
// when the window no longer shows at all.
void InvalidateUncovered(SessionImpl* s, Window* w, const RECT& before, const RECT* after);
// w's siblings were in the order before (top first) and are now in their present order.
void InvalidateRestacked(SessionImpl* s, Window* w, const std::vector<HWND>& before);

}  // namespace win
