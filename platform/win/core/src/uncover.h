// What a visible child leaves uncovered in its parent when it moves, shrinks, hides or goes.
#pragma once

#include "session_impl.h"

namespace win {

// before and after are the child's rectangles in the parent's client coordinates; after is null
// when the child no longer shows at all.
void InvalidateUncovered(SessionImpl* s, Window* child, const RECT& before, const RECT* after);

}  // namespace win
