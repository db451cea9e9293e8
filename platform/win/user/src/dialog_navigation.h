// Tab and group navigation over a dialog's controls in creation (z) order, as GetNextDlgTabItem,
// GetNextDlgGroupItem and IsDialogMessage's Tab and arrow keys walk them.
#pragma once

#include <cstdint>
#include <vector>

namespace win::user {

struct NavControl {
  uint32_t style = 0;  // WS_TABSTOP and WS_GROUP are read
  bool enabled = true;
  bool visible = true;
};

// The next (or previous) control with a tab stop that is visible and enabled, wrapping round;
// from -1 starts before the first. -1 when there is none; from itself when it is the only one.
int NextTabControl(const std::vector<NavControl>& controls, int from, bool previous);

// The next (or previous) visible, enabled control of from's group, wrapping inside the group. A group
// runs from a control with WS_GROUP up to the next one with WS_GROUP.
int NextGroupControl(const std::vector<NavControl>& controls, int from, bool previous);

// First and last index of from's group.
void GroupBounds(const std::vector<NavControl>& controls, int from, int* first, int* last);

}  // namespace win::user
