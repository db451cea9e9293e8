/*
 * Searches a list of control descriptions by index and touches no window, so the caller must turn
 * indexes back into handles. Both searches step through a ring, the whole list for Tab and one
 * group for the arrows.
 */
#include "dialog_navigation.h"

namespace win::user {
namespace {
// Windows' WS_GROUP and WS_TABSTOP bits.
constexpr uint32_t kGroup = 0x00020000u, kTabStop = 0x00010000u;

bool Usable(const NavControl& c) { return c.enabled && c.visible; }
}  // namespace

int NextTabControl(const std::vector<NavControl>& controls, int from, bool previous) {
  const int n = static_cast<int>(controls.size());
  if (n == 0) return -1;
  // Chosen so that the first step lands on index 0 going forward and on the last index going back.
  if (from < 0 || from >= n) from = previous ? 0 : n - 1;
  for (int k = 1; k <= n; ++k) {
    // Adding n keeps the remainder positive: from 0 back in 5 controls, -1 becomes 4.
    const int i = ((previous ? from - k : from + k) % n + n) % n;
    if (Usable(controls[i]) && (controls[i].style & kTabStop)) return i;
  }
  return -1;
}

void GroupBounds(const std::vector<NavControl>& controls, int from, int* first, int* last) {
  const int n = static_cast<int>(controls.size());
  int f = from;
  while (f > 0 && !(controls[f].style & kGroup)) --f;
  // Starts past from, whose own WS_GROUP must not end the group.
  int l = from + 1;
  while (l < n && !(controls[l].style & kGroup)) ++l;
  *first = f;
  *last = l - 1;
}

int NextGroupControl(const std::vector<NavControl>& controls, int from, bool previous) {
  const int n = static_cast<int>(controls.size());
  if (from < 0 || from >= n) return -1;
  int first = 0, last = 0;
  GroupBounds(controls, from, &first, &last);
  const int size = last - first + 1;
  for (int k = 1; k <= size; ++k) {
    const int off = ((from - first + (previous ? -k : k)) % size + size) % size;
    if (Usable(controls[first + off])) return first + off;
  }
  return from;
}

}  // namespace win::user
