// THRESH's module-wide state: the services it found, its resources and the control room.
#pragma once

#include <string>

#include "mask_bitmap.h"
#include "wintypes.h"

namespace thresh {

struct ModuleState {
  HINSTANCE instance = 0;
  DWORD controlRoomId = 0;       // the control room's instance
  bool controlRoomActivating = false;  // while the control-room window handles its own activation
  DWORD controlRoomClassId = 0;
  DWORD thresholdClassId = 0;
  DWORD reportClassId = 0;
  DWORD trapAgentClassId = 0;    // "Trap Agent", set by LocateAlarmServices
  DWORD alertVoyagerId = 0;      // the first "AlertVoyager"
  DWORD helpObjectId = 0;
  DWORD helpId = 0;
  HMENU menu = 0;                // menu 109
  HICON thresholdIcon = 0;       // icon 101
  HICON controlRoomIcon = 0;     // icon 102
  HICON lampIcon = 0;            // icon 113, the alarm lamp
  CMaskBitmap markers[4];        // bitmaps 112 to 115: above, below, crossing up, crossing down
};

ModuleState& Module();

// A language text, "" when it is missing.
std::string Text(WORD number);

// Loads the level markers and finds "Trap Agent" and the first "AlertVoyager"; 1 when both exist
// (both ids cleared otherwise).
BOOL LocateAlarmServices();

}  // namespace thresh
