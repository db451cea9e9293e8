// The session's one mouse cursor: SetCursor and the show count. A display follows the cursor
// through the listener.
#include <functional>

#include "win_controls.h"

namespace win::user {
namespace {
struct CursorState {
  HCURSOR cursor = 0;
  int shown = 0;  // the cursor shows while this is 0 or more
  std::function<void(HCURSOR)> listener;
};
CursorState& Cursor() {
  static CursorState state;
  return state;
}
void Tell() {
  auto& c = Cursor();
  if (c.listener) c.listener(c.shown >= 0 ? c.cursor : 0);
}
}  // namespace

void SetCursorListener(std::function<void(HCURSOR shown)> listener) {
  Cursor().listener = std::move(listener);
  Tell();
}

}  // namespace win::user

HCURSOR SetCursor(HCURSOR cursor) {
  auto& c = win::user::Cursor();
  const HCURSOR old = c.cursor;
  c.cursor = cursor;
  if (old != cursor) win::user::Tell();
  return old;
}

HCURSOR GetCursor() { return win::user::Cursor().cursor; }

int ShowCursor(BOOL show) {
  auto& c = win::user::Cursor();
  const bool before = c.shown >= 0;
  c.shown += show ? 1 : -1;
  if (before != (c.shown >= 0)) win::user::Tell();
  return c.shown;
}
