// The severity dialog (template 103), opened from the trap dialog: adds, removes, renames, recolours
// and reorders the severities and edits each one's actions, on working copies that OK (or Apply, 6)
// writes back to the "Severity" objects.
#pragma once

#include "afxwin.h"

namespace alertvoy {

// Runs the dialog at the screen position; 1 (OK), 6 (Apply) or 2 (Cancel); -1 when the severities
// could not be read.
int RunSeverityDialog(CWnd* parent, POINT topLeft);

}  // namespace alertvoy
