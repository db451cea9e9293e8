// The figures of the local system that Windows variables give, read from KERNEL, USER and STRESS.DLL.
#pragma once

#include "windows.h"

namespace sysgauge {

// The figure of a variable type (figure_ids.h) into *value; FALSE, with *value untouched, for an
// unknown type or a figure that cannot be read now (STRESS.DLL missing or unable to count).
BOOL ReadWindowsFigure(WORD type, double* value);
// At unload: lets go of STRESS.DLL when it was loaded.
void ReleaseStress();

}  // namespace sysgauge
