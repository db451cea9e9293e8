#pragma once

#include "wintypes.h"

namespace win {
void InjectKey(int vk, bool down);
void InjectMouse(UINT msg, int x, int y);
// delta in WM_MOUSEWHEEL units: 120 a notch, positive away from the user.
void InjectWheel(int delta, int x, int y);
}  // namespace win
