// What a caller passes with OM_OPEN_TRAP_DIALOG (34) to the trap manager (instance 0 of
// "AlertVoyager") to open the trap configuration dialog for one trap: the agent windows and the
// thresholds do so. The caller owns the block; p1 = 0 opens the dialog for every trap.
#pragma once

#include <cstddef>

#include "wintypes.h"

#pragma pack(push, 1)
struct TrapDialogRequest {
  DWORD agentId;       // a "Trap Agent" object; with trapId the dialog shows that one trap
  DWORD trapId;        // a trap id of that agent's table
  WORD parentWindow;   // the dialog's parent; 0: the host's active MDI child (or the MDI client)
  char title[80];      // NUL-terminated; not empty: the dialog's caption
};
#pragma pack(pop)
static_assert(sizeof(TrapDialogRequest) == 90);
static_assert(offsetof(TrapDialogRequest, parentWindow) == 8 && offsetof(TrapDialogRequest, title) == 10);
