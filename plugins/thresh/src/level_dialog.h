// "CUSTOMIZELEVEL": value, type and trap enable flag of one threshold level, with a preview of the
// four markers beside the type buttons.
#pragma once

#include "afxwin.h"
#include "levels.h"

namespace thresh {

// Runs the dialog for the level; 1 when accepted (value and type set, the trap renamed).
BOOL EditLevel(ThresholdLevel& level, CWnd* parent);

}  // namespace thresh
