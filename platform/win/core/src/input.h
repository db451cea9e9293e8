#pragma once

#include "wintypes.h"

namespace win {
void InjectKey(int vk, bool down);
void InjectMouse(UINT msg, int x, int y);
}  // namespace win
