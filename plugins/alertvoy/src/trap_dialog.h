// The trap configuration dialog (template 102): every "Trap Agent" with its traps, or the one trap of
// a TrapDialogRequest; per trap the enabled flag, the severity and the trap's own actions, edited on
// copies that OK applies to the agents.
#pragma once

#include "trap_dialog_request.h"
#include "wintypes.h"

namespace alertvoy {

// Runs the dialog modally; 1 when confirmed, 2 when cancelled, -1 when it could not be made.
int RunTrapDialog(HWND parent, const TrapDialogRequest* request);

}  // namespace alertvoy
